// Fuzz target of the translation-file parser: the input's first byte picks the quote check, the
// rest is the decoded text as UTF-16 units. Every pair must lie inside the text and end in a 0 unit
// there, and the table must take the pairs and answer lookups.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/TranslationFile.h"

namespace {

bool Inside(const std::vector<char16_t>& text, const char16_t* p) {
  if (p < text.data() || p >= text.data() + text.size()) return false;
  const size_t room = static_cast<size_t>(text.data() + text.size() - p);
  return std::u16string_view(p, room).find(u'\0') != std::u16string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool checkQuotes = (data[0] & 1) != 0;
  const size_t units = (size - 1) / 2;
  std::vector<char16_t> text(units + 1, 0);
  std::memcpy(text.data(), data + 1, units * 2);

  TranslationParse parse;
  if (!ParseTranslationText(text, checkQuotes, parse)) return 0;
  for (const Translate::Pair& pair : parse.Pairs) {
    if (!Inside(text, pair.Source) || !Inside(text, pair.Translation)) __builtin_trap();
  }
  const std::vector<Translate::Pair> pairs = parse.Pairs;
  Translate table;
  table.SetPairs(std::move(text), std::move(parse.Pairs), parse.Language);
  for (const Translate::Pair& pair : pairs) {
    if (!table.Lookup(pair.Source)) __builtin_trap();
  }
  return 0;
}
