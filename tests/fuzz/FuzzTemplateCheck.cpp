// Fuzz target of the template lexer and the check pass: arbitrary bytes as a template in memory
// (UTF-16 units two bytes at a time), cut into tokens in both scanner modes and then checked. Every
// run must end, and the nesting bound must hold the stack.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/reports/engine/EngineFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2) units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  enginetest::Lex(units, 0);
  enginetest::Lex(units, TagTokens::kCompareMode);
  enginetest::Check(units);
  return 0;
}
