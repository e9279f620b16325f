#pragma once
// The shared text tools: the order of texts as the user expects it, replacing and cutting, null-safe
// operations on zero-terminated wide strings kept in pool buffers, small conversions, and the
// escaping of plain text for the HTML that reports and grid cells are made of. All of them may run
// on any thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
// The same order for texts held elsewhere (a pool's image), without copying them.
int CompareView(std::u16string_view a, std::u16string_view b, unsigned flags);
inline int CompareStrPtr(const UnicodeString& a, const char16_t* b, unsigned flags) {
  return Compare(a.c_str(), b, flags);
}

// Every occurrence of `from` replaced by `to`, searching again from the start after each
// replacement, so that the answer holds no `from` ('aab', 'ab' -> 'b' gives 'b'). When `to` holds
// `from` that would never end: then one pass from left to right, which does not search the text it
// inserts.
UnicodeString ReplaceAll(const UnicodeString& text, const UnicodeString& from, const UnicodeString& to);
// Every `c` replaced by `to`, in one pass.
UnicodeString ReplaceChar(const UnicodeString& text, char16_t c, const UnicodeString& to);

// The first or last n characters; the whole text when n <= 0 or n is beyond its length.
UnicodeString Left(const UnicodeString& s, int n);
UnicodeString Right(const UnicodeString& s, int n);

// Zero-terminated strings; a null pointer counts as an empty string where that makes sense.
size_t StrLenW(const char16_t* s);
size_t StrLenA(const char* s);
size_t StrSizeW(const char16_t* s);  // bytes, terminator not counted
// The first occurrence of `part` in `text`; null when there is none or either is null. An empty
// part answers `text`.
const char16_t* StrStrW(const char16_t* text, const char16_t* part);
char16_t* StrStrW(char16_t* text, const char16_t* part);
// A copy in a new pool buffer; null for null or when the pool has no memory.
char16_t* StrDupW(const char16_t* s);
// `a` with `b` appended, growing a's pool buffer, which may move: write a = StrCatW(a, b). With
// either null a new copy of the other. Null when the pool has no memory; `a` is then unchanged
// and still the caller's.
char16_t* StrCatW(char16_t* a, const char16_t* b);
// n = 0 copies the whole source with its terminator; otherwise exactly n units are written: the
// source, then zeros when it is shorter (no terminator when it has n units or more). A null
// target answers null; a null source leaves the target as it is.
char16_t* StrCopyW(char16_t* target, const char16_t* source, size_t n);
char* StrCopyA(char* target, const char* source, size_t n);

// A key per text for sorting many texts: keys compare (as std::string) exactly as Compare compares
// their texts with the same flags.
std::string SortKey(const UnicodeString& text, unsigned flags);

// A Windows-1252 byte folded for loose comparison: ASCII letters to lower case, accented letters
// to their base letter; every other byte answers itself.
char FoldCharToAscii(char c);

// a-z raised to A-Z; every other unit answers itself. For tags, dates and names, mostly ASCII.
constexpr char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }
constexpr char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

}  // namespace nsStringTool

// A text of one Windows-1252 character.
UnicodeString CharToString(char c);
// The decimal text of `value` with `pad` put in front until it is `width` long; a negative value
// keeps its sign behind the pad and comes out one shorter ('0-5' for -5 in width 4).
UnicodeString IntToStrPadded(int value, char16_t pad, int width);
// Only the ASCII digits and letters, in their order.
UnicodeString KeepAlphanumeric(const UnicodeString& text);
// True when every character is a digit 0-9, and for an empty text.
bool IsAllDigits(const UnicodeString& text);
// The text in Windows-1252; a character it cannot hold becomes '?'.
std::string ToAnsiString(const UnicodeString& text);
UnicodeString ULongToString(uint32_t value);

// HTML. The escapes keep ampersands, so texts that already hold character references stay as they
// are.
// ">" and "<" escaped; quotes kept.
UnicodeString HtmlEscapeLtGt(const UnicodeString& text);
// "&", "<", ">" and '"' escaped, ampersands included: the one escape for every text from the
// tree's value lists (names, places, notes) that goes into HTML, so that no such text can add
// markup or links of its own.
UnicodeString HtmlEscape(const UnicodeString& text);
// Named references for > < " and the copyright sign; a line feed becomes "<br />", a carriage
// return is dropped.
UnicodeString TextToHtml(const UnicodeString& text);
// Decimal references for " & < > and a few signs; a line feed becomes "<br/>" written with
// references itself, a carriage return is dropped.
UnicodeString TextToHtmlNumeric(const UnicodeString& text);
// The text that stands for one character in HTML output. For a character that needs no escape the
// answer is a buffer of the calling thread, valid until its next call.
const char16_t* CharToHtmlEntity(char16_t c);
// A colour 0x00BBGGRR as "#RRGGBB".
UnicodeString ColorToHtml(uint32_t color);
