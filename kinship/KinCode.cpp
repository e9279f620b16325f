/*
 * Derives the generation from a path number and writes a kinship code as text.
 */
#include "kinship/KinCode.h"

#include <bit>
#include <string>

uint32_t Generatie(uint64_t number) {
  return number == 0 ? 0 : static_cast<uint32_t>(std::bit_width(number) - 1);
}

UnicodeString GetKinCodeText(const KinCodeBase& code) {
  std::string text = code.Up == 0 ? std::string() : std::to_string(code.Up);
  if (code.Down != 0 && code.Down != 1) {
    const std::string down = std::to_string(code.Down);
    // Without a set width a single digit is padded to two: up 4 with down 2 gives "4.02", with
    // down 12 "4.12". Longer numbers are not cut.
    const size_t width = code.Width != 0 ? code.Width : (down.size() == 1 ? 2 : down.size());
    text += '.';
    if (down.size() < width) text.append(width - down.size(), '0');
    text += down;
  }
  return UnicodeString::FromUtf8(text);
}

UnicodeString KinCode::GetText() const { return GetKinCodeText(*this); }
