/*
 * Looks up rows of the tag table by name or by code. The name searches share one array of row
 * pointers sorted by name, which the first search builds and later ones reuse. Code and label
 * lookups accept a tag with one extra character at its end, while FindTag takes the exact name
 * only.
 */
#include "model/fields/TagTable.h"

#include <algorithm>
#include <array>

namespace {

std::u16string_view NameOf(const TagEntry* entry) { return entry->Name; }

// The rows by name in code-unit order, built once.
const std::array<const TagEntry*, kTagTableCount>& SortedTags() {
  static const std::array<const TagEntry*, kTagTableCount> sorted = [] {
    std::array<const TagEntry*, kTagTableCount> rows{};
    for (size_t i = 0; i < kTagTableCount; ++i) rows[i] = &kTagTable[i];
    std::sort(rows.begin(), rows.end(), [](const TagEntry* a, const TagEntry* b) { return NameOf(a) < NameOf(b); });
    return rows;
  }();
  return sorted;
}

// The exact name wins. Otherwise one last character is dropped, once: a known name with one
// character added is found, with two added it is not.
const TagEntry* FindTagOrShorter(const UnicodeString& tag) {
  if (const TagEntry* entry = FindTag(tag)) return entry;
  if (tag.IsEmpty()) return nullptr;
  return FindTag(tag.SubString(1, tag.Length() - 1));
}

}  // namespace

const TagEntry* FindTag(const UnicodeString& name) {
  const auto& sorted = SortedTags();
  const std::u16string_view key = name.view();
  const auto found = std::lower_bound(sorted.begin(), sorted.end(), key,
                                      [](const TagEntry* entry, std::u16string_view k) { return NameOf(entry) < k; });
  // lower_bound stops at the first name not below the key, which may be a different name, so
  // equality decides.
  if (found == sorted.end() || NameOf(*found) != key) return nullptr;
  return *found;
}

int32_t LookupTagCode(const UnicodeString& tag) {
  const TagEntry* entry = FindTagOrShorter(tag);
  return entry ? entry->Code : 0;
}

UnicodeString LookupTagLabel(const UnicodeString& tag) {
  const TagEntry* entry = FindTagOrShorter(tag);
  if (!entry || !entry->Label) return UnicodeString();
  return UnicodeString(entry->Label);
}

UnicodeString LookupTagName(int32_t code) {
  for (const TagEntry* entry : SortedTags()) {
    if (entry->Code == code) return UnicodeString(entry->Name);
  }
  return UnicodeString();
}
