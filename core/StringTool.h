#pragma once
// The shared text tools: the order of texts as the user expects it, and the folding of 8-bit
// characters that the date parser compares with.
#include <atomic>

#include "platform/runtime/UnicodeString.h"

// Whether the text order compares runs of digits as numbers ("Jan 9" before "Jan 10"). On unless
// the test setting that simulates the old order is on; changed only on the user-interface thread.
extern std::atomic<bool> UseDigitsAsNumbers;

namespace nsStringTool {

// Flags of Compare; other bits are ignored.
enum CompareFlags : unsigned {
  IgnoreCase = 1,
  IgnoreDiacritics = 0x20,
};

// The text order of lists and sorted tables: -1, 0 or 1. A null pointer sorts before every text,
// the empty one included; two nulls are equal. With UseDigitsAsNumbers clear the texts are compared
// as their Windows-1252 form with digits one by one, and only IgnoreCase counts.
int Compare(const char16_t* a, const char16_t* b, unsigned flags);
int Compare(const UnicodeString& a, const UnicodeString& b, unsigned flags);

// A Windows-1252 byte folded for loose comparison: ASCII letters to lower case, accented letters
// to their base letter; every other byte answers itself.
char FoldCharToAscii(char c);

}  // namespace nsStringTool
