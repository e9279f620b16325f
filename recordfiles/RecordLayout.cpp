/*
 * Compares and converts the raw bytes of record fields: equality under a bit mask, equality of
 * zero-ended texts, and inline texts in Windows-1252 or UTF-16. The readers stop at the first zero
 * or at the field's limit, and the writers clear the whole field before they copy, so nothing of a
 * longer earlier text stays behind.
 */
#include "recordfiles/RecordLayout.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/runtime/CodePage.h"

namespace recordlayout {

bool EqualUnderMask(const void* a, const void* b, const uint8_t* mask, size_t size) {
  const auto* pa = static_cast<const uint8_t*>(a);
  const auto* pb = static_cast<const uint8_t*>(b);
  for (size_t i = 0; i < size; ++i) {
    // XOR leaves the differing bits: under mask 0xF0, 0x12 and 0x15 differ only by 0x07 and count
    // as equal.
    if (((pa[i] ^ pb[i]) & mask[i]) != 0) return false;
  }
  return true;
}

bool EqualZeroEnded(const char* a, const char* b, size_t capacity) {
  for (size_t i = 0; i < capacity; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

UnicodeString GetAnsiText(const char* field, size_t capacity) {
  const size_t length = strnlen(field, capacity);
  return CodePage::FromCp1252(std::string_view(field, length));
}

void SetAnsiText(char* field, size_t capacity, const UnicodeString& text) {
  const std::string bytes = CodePage::ToCp1252(text);
  // One byte stays free for the ending zero, so capacity must be at least 1.
  const size_t length = std::min(bytes.size(), capacity - 1);
  std::memset(field, 0, capacity);
  std::memcpy(field, bytes.data(), length);
}

UnicodeString GetWideText(const char16_t* field, size_t maxUnits) {
  size_t length = 0;
  while (length < maxUnits && field[length] != 0) ++length;
  return UnicodeString(std::u16string_view(field, length));
}

void SetWideText(char16_t* field, size_t capacity, size_t maxUnits, const UnicodeString& text) {
  const std::u16string_view units = text.view();
  const size_t length = std::min({units.size(), maxUnits, capacity});
  std::fill(field, field + capacity, u'\0');
  std::copy(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(length), field);
}

}  // namespace recordlayout
