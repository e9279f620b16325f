/*
 * Compares, replaces, copies, converts and escapes text. Comparison runs through CompareViews,
 * which chooses between two orders by a program-wide switch; SortKey makes the same choice, so
 * that keys and comparisons agree. The pointer functions work on zero-terminated text and accept
 * null, while positions in a UnicodeString count from 1. The HTML functions differ in which
 * characters they replace and with what: some chain ReplaceChar, others pass one of the reference
 * functions to EscapeEach.
 */
#include "core/StringTool.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "core/Memory.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Collation.h"
#include "platform/runtime/Format.h"

// Read anew at each comparison and each sort key. Keys made under one setting are not comparable
// with keys made under the other, so stored keys have to be rebuilt after a change.
std::atomic<bool> UseDigitsAsNumbers{true};

namespace nsStringTool {

namespace {

// The old order saw only what the 8-bit code page can hold: other characters count as "?".
UnicodeString AsOldOrderSees(std::u16string_view text) {
  return CodePage::FromCp1252(CodePage::ToCp1252(UnicodeString(text)));
}

int CompareViews(std::u16string_view a, std::u16string_view b, unsigned flags) {
  if (UseDigitsAsNumbers.load(std::memory_order_relaxed)) {
    return Collation::Compare(a, b, flags & (IgnoreCase | IgnoreDiacritics), true);
  }
  // This order ignores IgnoreDiacritics and honours only IgnoreCase.
  return Collation::Compare(AsOldOrderSees(a), AsOldOrderSees(b), flags & IgnoreCase, false);
}

// Searches only the source text, from behind the last match, so inserted text is never looked at
// again. That makes it finish even when the replacement contains the text sought.
UnicodeString ReplaceInOnePass(const UnicodeString& text, const UnicodeString& from, const UnicodeString& to) {
  UnicodeString result;
  int start = 1;
  for (int p = text.Pos(from); p > 0; p = text.Pos(from, start)) {
    result += text.SubString(start, p - start) + to;
    start = p + from.Length();
  }
  return result + text.SubString(start, text.Length() - start + 1);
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
  // Runs after the lower-casing, so the ranges win where both apply. Byte 0xC9, for instance, lies
  // in 0xC8-0xCB and becomes 'e'; a byte in no range stays itself.
  for (const FoldRange& r : kFoldRanges) {
    for (int i = r.first; i <= r.last; ++i) table[i] = r.letter;
  }
  return table;
}

constexpr std::array<char, 256> kFoldTable = MakeFoldTable();

template <typename Char>
Char* CopyCounted(Char* target, const Char* source, size_t n) {
  if (!target) return nullptr;
  if (!source) return target;
  // A count of 0 means the whole text with its terminator, so the target must have room for all of
  // it.
  if (n == 0) {
    std::copy(source, source + std::char_traits<Char>::length(source) + 1, target);
    return target;
  }
  size_t i = 0;
  // Writes exactly n units. "ab" with n = 5 is filled up with three zeros, while "abcd" with n = 3
  // gives "abc" without a terminator.
  for (; i < n && source[i] != 0; ++i) target[i] = source[i];
  std::fill(target + i, target + n, Char(0));
  return target;
}

}  // namespace

int Compare(const char16_t* a, const char16_t* b, unsigned flags) {
  // Null sorts before any text, the empty one included, and two nulls are equal.
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  return CompareViews(a, b, flags);
}

int Compare(const UnicodeString& a, const UnicodeString& b, unsigned flags) {
  return CompareViews(a.view(), b.view(), flags);
}

int CompareView(std::u16string_view a, std::u16string_view b, unsigned flags) { return CompareViews(a, b, flags); }

UnicodeString ReplaceAll(const UnicodeString& text, const UnicodeString& from, const UnicodeString& to) {
  if (from == to || from.IsEmpty()) return text;
  // A replacement that contains the text sought would be found again without end, so that case
  // takes the single pass. Otherwise matches formed by a replacement are replaced too: removing
  // "ab" from "aabb" leaves "ab" and then nothing.
  if (to.Pos(from) > 0) return ReplaceInOnePass(text, from, to);
  UnicodeString result = text;
  for (int p = result.Pos(from); p > 0;) {
    result.Delete(p, from.Length());
    if (!to.IsEmpty()) result.Insert(to, p);
    // The text before p held no occurrence, so a new one starts at most one length before p.
    p = result.Pos(from, std::max(1, p - from.Length() + 1));
  }
  return result;
}

UnicodeString ReplaceChar(const UnicodeString& text, char16_t c, const UnicodeString& to) {
  if (text.view().find(c) == std::u16string_view::npos) return text;
  UnicodeString result;
  // Each unit is looked at once, so the replacement may itself contain c, as HtmlEscape needs for
  // the ampersand.
  for (char16_t unit : text.view()) {
    if (unit == c) {
      result += to;
    } else {
      result += unit;
    }
  }
  return result;
}

UnicodeString Left(const UnicodeString& s, int n) {
  // A count of zero or less answers the whole text, not an empty one; Right follows the same rule.
  if (n <= 0 || n >= s.Length()) return s;
  return s.SubString(1, n);
}

UnicodeString Right(const UnicodeString& s, int n) {
  if (n <= 0 || n > s.Length()) return s;
  return s.SubString(s.Length() - n + 1, n);
}

size_t StrLenW(const char16_t* s) { return s ? std::char_traits<char16_t>::length(s) : 0; }

size_t StrLenA(const char* s) { return s ? std::strlen(s) : 0; }

size_t StrSizeW(const char16_t* s) { return 2 * StrLenW(s); }

const char16_t* StrStrW(const char16_t* text, const char16_t* part) {
  if (!text || !part) return nullptr;
  const std::u16string_view haystack(text);
  // An empty part is found at the start, so the answer is then text itself.
  const size_t at = haystack.find(std::u16string_view(part));
  return at == std::u16string_view::npos ? nullptr : text + at;
}

char16_t* StrStrW(char16_t* text, const char16_t* part) {
  return const_cast<char16_t*>(StrStrW(static_cast<const char16_t*>(text), part));
}

// The copy comes from MemNew and belongs to the caller.
char16_t* StrDupW(const char16_t* s) {
  if (!s) return nullptr;
  const size_t units = StrLenW(s) + 1;
  auto* copy = static_cast<char16_t*>(MemNew(units * sizeof(char16_t)));
  if (copy) std::copy(s, s + units, copy);
  return copy;
}

// A null operand gives a fresh copy of the other one. Otherwise the block of a is resized, so it
// must come from this allocator, and the caller goes on with the returned pointer.
char16_t* StrCatW(char16_t* a, const char16_t* b) {
  if (!a) return StrDupW(b);
  if (!b) return StrDupW(a);
  const size_t lengthA = StrLenW(a);
  const size_t units = lengthA + StrLenW(b) + 1;
  if (!MemResize(a, static_cast<int64_t>((lengthA + 1) * sizeof(char16_t)),
                 static_cast<int64_t>(units * sizeof(char16_t)))) {
    return nullptr;
  }
  // The count includes the terminator of b.
  std::copy(b, b + (units - lengthA), a + lengthA);
  return a;
}

char16_t* StrCopyW(char16_t* target, const char16_t* source, size_t n) { return CopyCounted(target, source, n); }

char* StrCopyA(char* target, const char* source, size_t n) { return CopyCounted(target, source, n); }

std::string SortKey(const UnicodeString& text, unsigned flags) {
  // The flags and the text conversion must stay the same as in CompareViews, or sorting by key
  // would differ from sorting by Compare.
  if (UseDigitsAsNumbers.load(std::memory_order_relaxed)) {
    return Collation::SortKey(text.view(), flags & (IgnoreCase | IgnoreDiacritics), true);
  }
  return Collation::SortKey(AsOldOrderSees(text.view()).view(), flags & IgnoreCase, false);
}

// The cast matters where char is signed: a byte from 0x80 up would otherwise give a negative
// index.
char FoldCharToAscii(char c) { return kFoldTable[static_cast<unsigned char>(c)]; }

}  // namespace nsStringTool

UnicodeString CharToString(char c) { return CodePage::FromCp1252(std::string_view(&c, 1)); }

UnicodeString IntToStrPadded(int value, char16_t pad, int width) {
  const UnicodeString digits = IntToStr(value);
  // A number that already fills the width comes back uncut; 7 with '0' and width 3 gives 007.
  if (digits.Length() >= width) return digits;
  const int target = value < 0 ? width - 1 : width;
  return UnicodeString(target - digits.Length(), pad) + digits;
}

UnicodeString KeepAlphanumeric(const UnicodeString& text) {
  UnicodeString result;
  for (char16_t c : text.view()) {
    // Only the unaccented Latin letters and the digits stay; an accented letter is dropped, not
    // folded.
    const bool keep = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (keep) result += c;
  }
  return result;
}

bool IsAllDigits(const UnicodeString& text) {
  const std::u16string_view v = text.view();
  // Empty text counts as all digits, so callers that need a number test for it separately.
  return std::all_of(v.begin(), v.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

std::string ToAnsiString(const UnicodeString& text) { return CodePage::ToCp1252(text); }

UnicodeString ULongToString(uint32_t value) { return IntToStr(value); }

namespace {

// Escapes text character by character; `escape` answers the replacement, or null to keep the
// character.
template <typename Escape>
UnicodeString EscapeEach(const UnicodeString& text, Escape escape) {
  UnicodeString result;
  for (char16_t c : text.view()) {
    const char16_t* replacement = escape(c);
    // An empty replacement is not null: it drops the character. That is how a carriage return
    // disappears and a CR LF pair yields one line break.
    if (replacement) {
      result += replacement;
    } else {
      result += c;
    }
  }
  return result;
}

// The ampersand is not in the list and passes through, so references already in the text keep
// working.
const char16_t* NamedReference(char16_t c) {
  switch (c) {
    case u'>': return u"&gt;";
    case u'<': return u"&lt;";
    case u'"': return u"&quot;";
    case u'\u00A9': return u"&copy;";
    case u'\n': return u"<br />";
    case u'\r': return u"";
    default: return nullptr;
  }
}

const char16_t* NumericReference(char16_t c) {
  switch (c) {
    case u'"': return u"&#34;";
    case u'&': return u"&#38;";
    case u'<': return u"&#60;";
    case u'>': return u"&#62;";
    case u'\u00A9': return u"&#169;";
    case u'\u00B1': return u"&#177;";
    case u'\u20AC': return u"&#8364;";
    case u'\u2020': return u"&#8224;";
    // The brackets of this line break are themselves written as references, so the tag appears
    // only after one decoding.
    case u'\n': return u"&#60;br/&#62;";
    case u'\r': return u"";
    default: return nullptr;
  }
}

const char16_t* EntityReference(char16_t c) {
  switch (c) {
    case u'>': return u"&gt;";
    case u'<': return u"&lt;";
    case u'~': return u"&#126;";
    case u'\u00A9': return u"&copy;";
    case u'\u00B1': return u"&plusmn;";
    case u'"': return u"&quot;";
    case u'\'': return u"&rsquo;";
    case u'\n': return u"<br />";
    case u'\r': return u"";
    default: return nullptr;
  }
}

}  // namespace

UnicodeString HtmlEscapeLtGt(const UnicodeString& text) {
  return nsStringTool::ReplaceChar(nsStringTool::ReplaceChar(text, u'>', u"&gt;"), u'<', u"&lt;");
}

UnicodeString HtmlEscape(const UnicodeString& text) {
  // The ampersand has to go first; done later, it would also escape the ampersands that the other
  // replacements bring in.
  UnicodeString escaped = nsStringTool::ReplaceChar(text, u'&', u"&amp;");
  return nsStringTool::ReplaceChar(HtmlEscapeLtGt(escaped), u'"', u"&quot;");
}

UnicodeString TextToHtml(const UnicodeString& text) { return EscapeEach(text, NamedReference); }

UnicodeString TextToHtmlNumeric(const UnicodeString& text) { return EscapeEach(text, NumericReference); }

const char16_t* CharToHtmlEntity(char16_t c) {
  if (const char16_t* reference = EntityReference(c)) return reference;
  // One buffer per thread: report threads write HTML while the user-interface thread does.
  thread_local char16_t single[2] = {0, 0};
  // The pointer holds this character only until the thread's next call that finds no reference, so
  // the caller uses or copies it before then.
  single[0] = c;
  return single;
}

UnicodeString ColorToHtml(uint32_t color) {
  // Red is the lowest byte and blue the third, while HTML writes red first: 0x00CC8040 becomes
  // #4080CC. The top byte is ignored.
  return Format(u"#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
