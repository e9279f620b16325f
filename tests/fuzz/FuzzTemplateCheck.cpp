// Fuzz target of the template lexer and the check pass: arbitrary bytes as a template in memory
// (UTF-16 units two bytes at a time), cut into tokens in both scanner modes and then checked. Every
// run must end, and the nesting bound must hold the stack.
#include <cstddef>
#include <cstdint>
#include <string>

#include "reports/engine/Sjab.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2) units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  UnicodeString text(units);
  for (int mode : {0, TagTokens::kCompareMode}) {
    UnicodeString copied;
    extendedFile in(&text, FileMode::InMemory);
    extendedFile out(&copied, FileMode::InMemory);
    in.Open("rb");
    out.Open("wb");
    TagTokens tokens;
    int index = 0;
    while (tokens.NextToken(in, out, index, false, mode) != 0 || index != 0) {
    }
  }
  UnicodeString report;
  UnicodeString copied;
  extendedFile log(&report, FileMode::InMemory);
  extendedFile in(&text, FileMode::InMemory);
  extendedFile scratch(&copied, FileMode::InMemory);
  log.Open("wb");
  in.Open("rb");
  scratch.Open("wb");
  Sjab sjab(log);
  while (sjab.ParseBlock(in, scratch) != 0 && !sjab.Stopped()) {
  }
  return 0;
}
