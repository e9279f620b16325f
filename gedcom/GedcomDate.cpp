// GEDCOM date values: qualifiers (with the Dutch words and signs), FROM/TO and BET/AND ranges,
// English and Dutch month names, month numbers and era words, into packed dates.
#include <algorithm>
#include <array>
#include <string>

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "gedcom/Gedcom.h"

namespace {

using View = std::u16string_view;

bool IsLetterOrDigit(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); }
bool IsTokenChar(char16_t c) { return IsLetterOrDigit(c) || c == u'.'; }
bool IsQualifierChar(char16_t c) { return (c >= u'A' && c <= u'Z') || c == u'<' || c == u'>' || c == u'~' || c == u'±'; }

// The text with a-z raised to A-Z. A date value is short: it is copied onto the stack, and only a
// longer one into a string of its own.
class UpperCopy {
 public:
  explicit UpperCopy(View text) {
    data_ = text.size() <= inline_.size() ? inline_.data() : (heap_.resize(text.size()), heap_.data());
    size_ = text.size();
    for (size_t k = 0; k < size_; ++k) {
      data_[k] = nsStringTool::AsciiUpper(text[k]);
    }
  }
  UpperCopy(const UpperCopy&) = delete;
  UpperCopy& operator=(const UpperCopy&) = delete;

  char16_t* Data() { return data_; }
  View Text() const { return View(data_, size_); }

 private:
  std::array<char16_t, 64> inline_;
  std::u16string heap_;
  char16_t* data_;
  size_t size_;
};

View Trimmed(View text) {
  const size_t first = text.find_first_not_of(u" \t\r\n");
  if (first == View::npos) return {};
  const size_t last = text.find_last_not_of(u" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The first occurrence of `word` standing as a word of its own ("TO" is not found in OCTOBER).
size_t FindWord(View text, View word) {
  for (size_t at = text.find(word); at != View::npos; at = text.find(word, at + 1)) {
    const bool startsWord = at == 0 || !IsLetterOrDigit(text[at - 1]);
    const size_t end = at + word.size();
    if (startsWord && (end == text.size() || !IsLetterOrDigit(text[end]))) return at;
  }
  return View::npos;
}

View From(View text, size_t at) { return at < text.size() ? text.substr(at) : View(); }
View Between(View text, size_t from, size_t to) { return from < to ? text.substr(from, to - from) : View(); }

bool IsEraWord(View word) {
  static constexpr std::array<View, 7> kEra = {u"BC", u"BC.", u"B.C.", u"BCE", u"BCE.", u"B.C.E.", u"VC"};
  return std::find(kEra.begin(), kEra.end(), word) != kEra.end();
}

int QualifierOf(View word) {
  static constexpr std::array<std::pair<View, int>, 15> kWords = {{
      {u"TO", 0}, {u"FROM", 0}, {u"BEF", 1}, {u"VOOR", 1}, {u"<", 1}, {u"AFT", 3}, {u"NA", 3}, {u">", 3},
      {u"ABT", 2}, {u"CAL", 2}, {u"EST", 2}, {u"CIRCA", 2}, {u"~", 2}, {u"±", 2}, {u"CA", 2},
  }};
  if (word == u"ROND") return 2;
  for (const auto& [w, q] : kWords) {
    if (w == word) return q;
  }
  return -1;
}

uint32_t Pack(int sign, int year, int month, int day, int qualifier) {
  return static_cast<uint32_t>(sign & 1) | (static_cast<uint32_t>(year & 0x7FFF) << 1) |
         (static_cast<uint32_t>(month & 15) << 16) | (static_cast<uint32_t>(day & 63) << 20) |
         (static_cast<uint32_t>(qualifier & 3) << 26);
}

// A run of decimal digits only, else -1.
int Number(View word) {
  if (word.empty() || word.size() > 6) return -1;
  int value = 0;
  for (char16_t c : word) {
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value;
}

}  // namespace

int Gedcom::ParseYear(View word) {
  const int year = Number(word);
  return year < 0 || year > PackedDate::kMaxYear ? PackedDate::kYearUnknown : year;
}

int Gedcom::ParseDay(View word) {
  const int day = Number(word);
  return day < 0 || day > 31 ? PackedDate::kDayUnknown : day;
}

int Gedcom::ParseMonth(View word) {
  static const std::array<std::pair<View, int>, 56> kMonths = {{
      {u"JAN", 1},  {u"1", 1},        {u"01", 1},         {u"JANUARI", 1},  {u"JANUARY", 1},
      {u"FEB", 2},  {u"2", 2},        {u"02", 2},         {u"FEBRUARI", 2}, {u"FEBRUARY", 2},
      {u"MAR", 3},  {u"3", 3},        {u"03", 3},         {u"MARCH", 3},    {u"MRT", 3},
      {u"MAART", 3}, {u"MAA", 3},     {u"APR", 4},        {u"4", 4},        {u"04", 4},
      {u"APRIL", 4}, {u"MAY", 5},     {u"5", 5},          {u"05", 5},       {u"MEI", 5},
      {u"JUN", 6},  {u"6", 6},        {u"06", 6},         {u"JUNE", 6},     {u"JUNI", 6},
      {u"JUL", 7},  {u"7", 7},        {u"07", 7},         {u"JULY", 7},     {u"JULI", 7},
      {u"AUG", 8},  {u"8", 8},        {u"08", 8},         {u"AUGUST", 8},   {u"AUGUSTUS", 8},
      {u"SEP", 9},  {u"9", 9},        {u"09", 9},         {u"SEPTEMBER", 9}, {u"OCT", 10},
      {u"10", 10},  {u"OCTOBER", 10}, {u"OKT", 10},       {u"OKTOBER", 10}, {u"NOV", 11},
      {u"11", 11},  {u"NOVEMBER", 11}, {u"DEC", 12},      {u"12", 12},      {u"DECEMBER", 12},
      {u"EMPTY", 14},
  }};
  if (word == u"0" || word == u"00") return PackedDate::kMonthNotGiven;
  for (const auto& [w, m] : kMonths) {
    // Length and first letter first: nearly every entry differs in one of them.
    if (w.size() == word.size() && w[0] == word[0] && w == word) return m;
  }
  return PackedDate::kMonthUnknown;
}

namespace {

// A date of a text already in capitals, trimmed here.
void ParseUpperDate(View text, uint32_t& result) {
  const View s = Trimmed(text);
  if (s.empty()) return;

  // A qualifier word can stand only at the very start.
  size_t pos = 0;
  int qualifier = 0;
  size_t wordEnd = 0;
  while (wordEnd < s.size() && IsQualifierChar(s[wordEnd])) ++wordEnd;
  if (wordEnd > 0) {
    const View word = s.substr(0, wordEnd);
    const int q = QualifierOf(word);
    if (q >= 0) qualifier = q;
    pos = q < 0 && Gedcom::ParseMonth(word) != PackedDate::kMonthUnknown ? 0 : wordEnd;
  }

  // Up to four tokens; a text that ends in other characters ends in an empty token.
  std::array<View, 4> tokens{};
  size_t n = 0;
  size_t start = View::npos;
  for (size_t i = pos; i <= s.size() && n < 4; ++i) {
    const bool tokenChar = i < s.size() && IsTokenChar(s[i]);
    if (tokenChar && start == View::npos) start = i;
    if (tokenChar || start == View::npos) continue;
    tokens[n] = s.substr(start, i - start);
    start = View::npos;
    if (i < s.size()) ++n;  // characters follow this token
  }
  if (n >= 4) {
    result = 0;
    return;
  }

  int sign = 0;
  int year = PackedDate::kYearUnknown;
  int month = PackedDate::kMonthUnknown;
  int day = PackedDate::kDayUnknown;
  const bool era = n >= 1 && IsEraWord(tokens[n]);
  if (n == 0 || (n == 1 && era)) {
    year = Gedcom::ParseYear(tokens[0]);
  } else if (n == 1 || (n == 2 && era)) {
    month = Gedcom::ParseMonth(tokens[0]);
    year = Gedcom::ParseYear(tokens[1]);
  } else {
    day = Gedcom::ParseDay(tokens[0]);
    month = Gedcom::ParseMonth(tokens[1]);
    year = Gedcom::ParseYear(tokens[2]);
  }
  if (era) sign = 1;
  // Parts not read keep their unknown marker, so this is "nothing of the date is known".
  if (year == PackedDate::kYearUnknown && month == PackedDate::kMonthUnknown && day == PackedDate::kDayUnknown) {
    result = 0;
    return;
  }
  const int length = PackedDate::DaysInMonth(month, year, sign != 0);
  if (day <= 31 && length != 0 && day > length) day = length;
  result = Pack(sign, year, month, day, qualifier);
}

}  // namespace

void Gedcom::ParseDateRange(View text, uint32_t& first, uint32_t& second) {
  first = 0;
  second = 0;
  if (text.empty()) return;
  UpperCopy upper(text);
  // The Gregorian calendar escape says what is read anyway; a date of another calendar is not
  // read as a Gregorian one.
  static constexpr View kGregorian = u"@#DGREGORIAN@";
  for (size_t at = upper.Text().find(kGregorian); at != View::npos; at = upper.Text().find(kGregorian, at))
    std::fill_n(upper.Data() + at, kGregorian.size(), u' ');
  const View s = upper.Text();
  if (s.find(u"@#") != View::npos) return;
  const size_t from = FindWord(s, u"FROM");
  const size_t to = FindWord(s, u"TO");
  const size_t bet = FindWord(s, u"BET");
  const size_t andAt = FindWord(s, u"AND");
  constexpr size_t none = View::npos;
  if (from != none && to != none) {
    ParseUpperDate(From(s, to + 3), second);
    ParseUpperDate(Between(s, from + 5, to), first);
  } else if (bet != none && andAt != none) {
    ParseUpperDate(From(s, andAt + 4), second);
    ParseUpperDate(Between(s, bet + 4, andAt), first);
  } else if (to != none) {
    ParseUpperDate(s, second);
  } else if (from != none) {
    ParseUpperDate(s, first);
  } else {
    ParseUpperDate(s, first);
    ParseUpperDate(s, second);
  }
}

void Gedcom::ParseDate(View text, uint32_t& result) {
  const UpperCopy upper(Trimmed(text));
  ParseUpperDate(upper.Text(), result);
}
