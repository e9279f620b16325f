#pragma once
// Installs translation pairs in the program's one table for the life of the object, so that tests
// can see which texts pass through the translation and which do not. Header-only: only programs
// that link the core library include it.
#include <string>
#include <utility>
#include <vector>

#include "core/Translate.h"

namespace testsupport {

class TranslationScope {
 public:
  using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

  explicit TranslationScope(const Pairs& pairs) {
    std::vector<char16_t> text;
    std::vector<std::pair<size_t, size_t>> offsets;
    for (const auto& [source, translation] : pairs) {
      const size_t s = text.size();
      text.insert(text.end(), source.begin(), source.end());
      text.push_back(0);
      const size_t t = text.size();
      text.insert(text.end(), translation.begin(), translation.end());
      text.push_back(0);
      offsets.emplace_back(s, t);
    }
    std::vector<Translate::Pair> list;
    for (const auto& [s, t] : offsets) list.push_back({text.data() + s, text.data() + t});
    TheTranslate().SetPairs(std::move(text), std::move(list), 0);
  }
  ~TranslationScope() { TheTranslate().Clear(); }
  TranslationScope(const TranslationScope&) = delete;
  TranslationScope& operator=(const TranslationScope&) = delete;
};

}  // namespace testsupport
