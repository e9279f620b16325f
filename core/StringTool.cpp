#include "core/StringTool.h"

#include <array>
#include <string_view>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Collation.h"

std::atomic<bool> UseDigitsAsNumbers{true};

namespace nsStringTool {

namespace {

int CompareViews(std::u16string_view a, std::u16string_view b, unsigned flags) {
  if (UseDigitsAsNumbers.load(std::memory_order_relaxed)) {
    return Collation::Compare(a, b, flags & (IgnoreCase | IgnoreDiacritics), true);
  }
  // The old order saw only what the 8-bit code page can hold: other characters count as "?".
  const UnicodeString a8 = CodePage::FromCp1252(CodePage::ToCp1252(UnicodeString(a)));
  const UnicodeString b8 = CodePage::FromCp1252(CodePage::ToCp1252(UnicodeString(b)));
  return Collation::Compare(a8, b8, flags & IgnoreCase, false);
}

struct FoldRange {
  unsigned char first;
  unsigned char last;
  char letter;
};

// Windows-1252 letters with a mark, by their base letter.
constexpr FoldRange kFoldRanges[] = {
    {0x80, 0x80, 'e'}, {0xC8, 0xCB, 'e'}, {0xE8, 0xEB, 'e'},
    {0x8C, 0x8C, 'o'}, {0x9C, 0x9C, 'o'}, {0xB0, 0xB0, 'o'}, {0xD2, 0xD6, 'o'}, {0xD8, 0xD8, 'o'},
    {0xF2, 0xF6, 'o'}, {0xF8, 0xF8, 'o'},
    {0x9F, 0x9F, 'y'}, {0xDD, 0xDD, 'y'}, {0xFD, 0xFD, 'y'}, {0xFF, 0xFF, 'y'},
    {0xA1, 0xA1, 'i'}, {0xCC, 0xCF, 'i'}, {0xEC, 0xEF, 'i'},
    {0xA3, 0xA3, 'l'},
    {0xA9, 0xA9, 'c'}, {0xC7, 0xC7, 'c'}, {0xE7, 0xE7, 'c'},
    {0xAE, 0xAE, 'r'},
    {0xBF, 0xBF, '?'},
    {0xC0, 0xC6, 'a'}, {0xE0, 0xE6, 'a'},
    {0xD0, 0xD0, 'p'}, {0xDE, 0xDE, 'p'}, {0xFE, 0xFE, 'p'},
    {0xD1, 0xD1, 'n'}, {0xF1, 0xF1, 'n'},
    {0xD9, 0xDC, 'u'}, {0xF9, 0xFC, 'u'},
    {0xDF, 0xDF, 's'},
    {0xF0, 0xF0, 'd'},
};

constexpr std::array<char, 256> MakeFoldTable() {
  std::array<char, 256> table{};
  for (int i = 0; i < 256; ++i) {
    const bool upper = i >= 'A' && i <= 'Z';
    table[i] = static_cast<char>(upper ? i - 'A' + 'a' : i);
  }
  for (const FoldRange& r : kFoldRanges) {
    for (int i = r.first; i <= r.last; ++i) table[i] = r.letter;
  }
  return table;
}

constexpr std::array<char, 256> kFoldTable = MakeFoldTable();

}  // namespace

int Compare(const char16_t* a, const char16_t* b, unsigned flags) {
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  return CompareViews(a, b, flags);
}

int Compare(const UnicodeString& a, const UnicodeString& b, unsigned flags) {
  return CompareViews(a.view(), b.view(), flags);
}

char FoldCharToAscii(char c) { return kFoldTable[static_cast<unsigned char>(c)]; }

}  // namespace nsStringTool
