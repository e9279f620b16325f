#include "core/Translate.h"

#include <algorithm>
#include <mutex>

#include "core/Memory.h"
#include "core/StringTool.h"

namespace {

// The table whose lookups run in reverse on this thread, if any.
thread_local const Translate* reversedOnThisThread = nullptr;

bool SourceLess(const Translate::Pair& a, const Translate::Pair& b) {
  return nsStringTool::Compare(a.Source, b.Source, 0) < 0;
}

bool TranslationLess(const Translate::Pair& a, const Translate::Pair& b) {
  return nsStringTool::Compare(a.Translation, b.Translation, 0) < 0;
}

}  // namespace

void Translate::Clear() {
  std::unique_lock lock(mutex_);
  bySource_.clear();
  byTranslation_.clear();
  text_.clear();
  language_ = 0;
  loaded_ = false;
}

void Translate::SetPairs(std::vector<char16_t> text, std::vector<Pair> pairs, uint32_t language) {
  // Later pairs first, and a stable sort, so that the first of equal keys is the last one given.
  std::reverse(pairs.begin(), pairs.end());
  std::vector<Pair> byTranslation = pairs;
  std::stable_sort(pairs.begin(), pairs.end(), SourceLess);
  std::stable_sort(byTranslation.begin(), byTranslation.end(), TranslationLess);

  std::unique_lock lock(mutex_);
  loaded_ = !pairs.empty();
  language_ = loaded_ ? language : 0;
  text_ = loaded_ ? std::move(text) : std::vector<char16_t>();
  bySource_ = std::move(pairs);
  byTranslation_ = std::move(byTranslation);
}

const char16_t* Translate::Find(const char16_t* text, bool reverse) const {
  if (!loaded_ || !text || text[0] == 0) return text;
  const std::vector<Pair>& pairs = reverse ? byTranslation_ : bySource_;
  int position = 0;
  const bool found = BinarySearch(text, position, pairs.data(), sizeof(Pair), static_cast<int>(pairs.size()),
                                  [reverse](const void* key, const void* record) {
                                    const Pair& pair = *static_cast<const Pair*>(record);
                                    return nsStringTool::Compare(static_cast<const char16_t*>(key),
                                                                 reverse ? pair.Translation : pair.Source, 0);
                                  });
  if (!found) return text;
  return reverse ? pairs[position].Source : pairs[position].Translation;
}

const char16_t* Translate::Lookup(const char16_t* text) const {
  std::shared_lock lock(mutex_);
  return Find(text, IsReverse());
}

UnicodeString Translate::LookupString(const UnicodeString& text) const {
  // Copied under the lock, so a table filled again meanwhile cannot pull the text away.
  std::shared_lock lock(mutex_);
  const char16_t* found = Find(text.c_str(), IsReverse());
  return found == text.c_str() ? text : UnicodeString(found);
}

UnicodeString Translate::UntranslateCStr(const char16_t* text) const {
  std::shared_lock lock(mutex_);
  return UnicodeString(Find(text, true));
}

UnicodeString Translate::Untranslate(const UnicodeString& text) const {
  std::shared_lock lock(mutex_);
  const char16_t* found = Find(text.c_str(), true);
  return found == text.c_str() ? text : UnicodeString(found);
}

void Translate::SetReverse(bool on) {
  if (on) {
    reversedOnThisThread = this;
  } else if (reversedOnThisThread == this) {
    reversedOnThisThread = nullptr;
  }
}

bool Translate::IsReverse() const { return reversedOnThisThread == this; }

uint32_t Translate::GetLanguage() const {
  std::shared_lock lock(mutex_);
  return language_;
}

bool Translate::IsLoaded() const {
  std::shared_lock lock(mutex_);
  return loaded_;
}

Translate& TheTranslate() {
  static Translate table;
  return table;
}

UnicodeString TranslateString(Translate& translator, const UnicodeString& text) {
  return translator.LookupString(text);
}
