#pragma once
// The one text order of the system: lists, sorted tables and indexes order their texts with it. It
// decides order only; whether two texts are the same stored text is decided by exact or case-folded
// code units (UnicodeString::Compare/CompareIC), never by this order.
//
// Digit runs compare as numbers ("Jan 9" before "Jan 10"). Blanks and punctuation always count, so
// "a-b", "a b" and "ab" are three different places in the order. Safe to call from any thread.
#include <string>
#include <string_view>

#include "platform/runtime/UnicodeString.h"

namespace Collation {

enum Flags : unsigned {
  IgnoreCase = 1,
  IgnoreDiacritics = 0x20,
};

// Answers -1, 0 or 1. With `digitsAsNumbers` false (the setting that simulates the old order)
// digits compare one by one and only IgnoreCase counts, as the old order knew no other flag.
int Compare(std::u16string_view a, std::u16string_view b, unsigned flags, bool digitsAsNumbers = true);

inline int Compare(const UnicodeString& a, const UnicodeString& b, unsigned flags,
                   bool digitsAsNumbers = true) {
  return Compare(a.view(), b.view(), flags, digitsAsNumbers);
}

// A key whose byte order (std::string comparison) is the order of Compare with the same flags and
// mode, equal keys included. Sorting many texts compares their keys instead of the texts: one key per
// text costs less than the text comparisons of a sort.
std::string SortKey(std::u16string_view text, unsigned flags, bool digitsAsNumbers = true);

}  // namespace Collation
