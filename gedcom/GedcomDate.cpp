// GEDCOM date values: qualifiers (with the Dutch words and signs), FROM/TO and BET/AND ranges,
// English and Dutch month names, month numbers and era words, into packed dates.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomCalendars.h"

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
  static const std::array<std::pair<View, int>, 57> kMonths = {{
      {u"JAN", 1},  {u"1", 1},        {u"01", 1},         {u"JANUARI", 1},  {u"JANUARY", 1},
      {u"FEB", 2},  {u"2", 2},        {u"02", 2},         {u"FEBRUARI", 2}, {u"FEBRUARY", 2},
      {u"MAR", 3},  {u"3", 3},        {u"03", 3},         {u"MARCH", 3},    {u"MRT", 3},
      {u"MAART", 3}, {u"MAA", 3},     {u"APR", 4},        {u"4", 4},        {u"04", 4},
      {u"APRIL", 4}, {u"MAY", 5},     {u"5", 5},          {u"05", 5},       {u"MEI", 5},
      {u"JUN", 6},  {u"6", 6},        {u"06", 6},         {u"JUNE", 6},     {u"JUNI", 6},
      {u"JUL", 7},  {u"7", 7},        {u"07", 7},         {u"JULY", 7},     {u"JULI", 7},
      {u"AUG", 8},  {u"8", 8},        {u"08", 8},         {u"AUGUST", 8},   {u"AUGUSTUS", 8},
      {u"SEP", 9},  {u"9", 9},        {u"09", 9},         {u"SEPTEMBER", 9}, {u"SEPT", 9}, {u"OCT", 10},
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

using nsGedcomCalendars::Calendar;

// A day or month word of a written date may end in a full stop ("12. MAR."): read without it.
View WithoutStop(View word) { return word.size() > 1 && word.back() == u'.' ? word.substr(0, word.size() - 1) : word; }

// A month word of the French republican or Hebrew calendar: 1-13 in the order of its year, else 0.
int CalendarMonth(Calendar calendar, View word) {
  static constexpr std::array<View, 13> kFrench = {u"VEND", u"BRUM", u"FRIM", u"NIVO", u"PLUV", u"VENT", u"GERM",
                                                   u"FLOR", u"PRAI", u"MESS", u"THER", u"FRUC", u"COMP"};
  static constexpr std::array<View, 13> kHebrew = {u"TSH", u"CSH", u"KSL", u"TVT", u"SHV", u"ADR", u"ADS",
                                                   u"NSN", u"IYR", u"SVN", u"TMZ", u"AAV", u"ELL"};
  const auto& names = calendar == Calendar::French ? kFrench : kHebrew;
  const auto it = std::find(names.begin(), names.end(), word);
  return it == names.end() ? 0 : static_cast<int>(it - names.begin()) + 1;
}

// The escape of a calendar whose days are turned into the tree's, at `at` of `s`.
std::optional<Calendar> EscapeAt(View s, size_t at, size_t& length) {
  static constexpr View kFrench = u"@#DFRENCH R@";
  static constexpr View kHebrew = u"@#DHEBREW@";
  const View rest = From(s, at);
  length = rest.starts_with(kFrench) ? kFrench.size() : rest.starts_with(kHebrew) ? kHebrew.size() : 0;
  if (length == 0) return std::nullopt;
  return length == kFrench.size() ? Calendar::French : Calendar::Hebrew;
}

// The calendar a date written without an escape is in, by its month word: the month words of the
// French republican and Hebrew calendars are no month of the tree's, and other programs write
// such dates so.
std::optional<Calendar> CalendarOfMonthWord(View s) {
  for (size_t start = 0; start < s.size();) {
    const size_t end = std::min(s.find(u' ', start), s.size());
    const View word = WithoutStop(s.substr(start, end - start));
    start = end + 1;
    if (word.size() < 3 || word[0] < u'A' || word[0] > u'Z') continue;  // digits mostly
    if (CalendarMonth(Calendar::French, word) != 0) return Calendar::French;
    if (CalendarMonth(Calendar::Hebrew, word) != 0) return Calendar::Hebrew;
  }
  return std::nullopt;
}

bool HasOtherEscape(View s) {
  size_t length = 0;
  for (size_t at = s.find(u"@#"); at != View::npos; at = s.find(u"@#", at + 1)) {
    if (!EscapeAt(s, at, length)) return true;
  }
  return false;
}

// The tree's date of a day, month or year of another calendar (day and month 0 when not given). A
// day is held as its day; a month or year as much of it as all its days share: the month when they
// fall in one month of the tree's calendar, else the year in which it begins.
bool CalendarDate(Calendar calendar, int year, int month, int day, int qualifier, uint32_t& result) {
  using nsGedcomCalendars::DaysInMonth;
  const int lastMonth = month == 0 ? 13 : month;
  const int length = DaysInMonth(calendar, year, lastMonth);
  if (length == 0 || (month != 0 && day > 31)) return false;
  const int firstDay = day == 0 ? 1 : std::min(day, length);  // past the month's end: its last day
  const int64_t first = nsGedcomCalendars::DayNumber(calendar, year, month == 0 ? 1 : month, firstDay);
  const int64_t last = day != 0 ? first : nsGedcomCalendars::DayNumber(calendar, year, lastMonth, length);
  int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
  nsGedcomCalendars::TreeDayOf(first, y1, m1, d1);
  nsGedcomCalendars::TreeDayOf(last, y2, m2, d2);
  if (y1 < 1 || y1 > PackedDate::kMaxYear) return false;
  if (first == last) {
    result = Pack(0, y1, m1, d1, qualifier);
  } else if (y1 == y2 && m1 == m2) {
    result = Pack(0, y1, m1, PackedDate::kDayUnknown, qualifier);
  } else {
    result = Pack(0, y1, PackedDate::kMonthUnknown, PackedDate::kDayUnknown, qualifier);
  }
  return true;
}

// Tokens of a date of another calendar: year, month and year, or day, month and year.
bool CalendarTokens(Calendar calendar, const std::array<View, 4>& tokens, size_t n, int qualifier, uint32_t& result) {
  if (n > 2) return false;
  const int year = Number(tokens[n]);
  const int month = n == 0 ? 0 : CalendarMonth(calendar, WithoutStop(tokens[n - 1]));
  const int day = n == 2 ? Number(WithoutStop(tokens[0])) : 0;
  if (year < 1 || (n > 0 && month == 0) || (n == 2 && day < 1)) return false;
  return CalendarDate(calendar, year, month, day, qualifier, result);
}

// A run of digits of a dual year after its first year ("1708/9", "1637/38", "1027/1028"): the
// later year, when it is the year after the first; -1 otherwise.
int DualYear(int firstYear, size_t firstDigits, View second) {
  const int digits = Number(second);
  if (digits < 0 || second.size() > firstDigits || firstDigits < 3) return -1;
  int power = 1;
  for (size_t k = 0; k < second.size(); ++k) power *= 10;
  int later = firstYear - firstYear % power + digits;
  if (later <= firstYear) later += power;
  return later == firstYear + 1 ? later : -1;
}

bool IsDateSeparator(char16_t c) { return c == u' ' || c == u'\t' || c == u',' || c == u'-' || c == u'/'; }

// A date of a text already in capitals, trimmed here. Strict (a DATE line of another program):
// false when any part of the text is not read as a part of the date, and `dual` set when a dual
// year was read as its later year. Lenient (the program's own _DATE lines): always true. A date of
// another calendar is read strictly and turned into the tree's.
bool ParseUpperDate(View text, uint32_t& result, bool strict = false, bool* dual = nullptr,
                    std::optional<Calendar> calendar = std::nullopt) {
  View s = Trimmed(text);
  if (s.empty()) return true;

  // "1850?" is a date the writer was not sure of: about 1850.
  bool doubtful = false;
  if (strict && s.back() == u'?') {
    doubtful = true;
    s = Trimmed(s.substr(0, s.size() - 1));
    if (s.empty()) return true;
  }

  // A qualifier word can stand only at the very start.
  size_t pos = 0;
  int qualifier = 0;
  size_t wordEnd = 0;
  while (wordEnd < s.size() && IsQualifierChar(s[wordEnd])) ++wordEnd;
  if (wordEnd > 0) {
    const View word = s.substr(0, wordEnd);
    int q = QualifierOf(word);
    if (q < 0 && strict) q = word == u"ABOUT" ? 2 : word == u"BEFORE" ? 1 : word == u"AFTER" ? 3 : -1;
    if (q >= 0) qualifier = q;
    const bool month = q < 0 && (calendar ? CalendarMonth(*calendar, WithoutStop(word)) != 0
                                          : Gedcom::ParseMonth(strict ? WithoutStop(word) : word) != PackedDate::kMonthUnknown);
    if (strict && q < 0 && !month) return false;  // a word the date has no place for
    pos = month ? 0 : wordEnd;
    if (strict && q >= 0 && pos < s.size() && s[pos] == u'.') ++pos;  // "ABT."
  }

  // Up to four tokens; a text that ends in other characters ends in an empty token.
  std::array<View, 4> tokens{};
  size_t n = 0;
  size_t start = View::npos;
  int dualYear = -1;
  size_t dualToken = 4;
  for (size_t i = pos; i <= s.size() && n < 4; ++i) {
    const bool tokenChar = i < s.size() && IsTokenChar(s[i]);
    if (strict && !tokenChar && i < s.size() && !IsDateSeparator(s[i])) return false;
    if (tokenChar && start == View::npos) start = i;
    if (tokenChar || start == View::npos) continue;
    tokens[n] = s.substr(start, i - start);
    start = View::npos;
    if (i < s.size() && s[i] == u'/' && dualToken == 4) {
      // A dual year ends the date; its second part is not a token of its own.
      size_t end = i + 1;
      while (end < s.size() && s[end] >= u'0' && s[end] <= u'9') ++end;
      const int first = Number(tokens[n]);
      const int later = first < 0 ? -1 : DualYear(first, tokens[n].size(), s.substr(i + 1, end - i - 1));
      if (later >= 0) {
        dualYear = later;
        dualToken = n;
        i = end - 1;
        if (end == s.size()) break;  // the loop would end on the empty rest
      }
    }
    if (i < s.size()) ++n;  // characters follow this token
  }
  if (n >= 4) {
    result = 0;
    return !strict;
  }
  if (strict && tokens[n].empty()) return false;  // the text ends in other characters
  if (calendar) {
    // No dual years and no eras in these calendars.
    if (dualToken < 4 || IsEraWord(tokens[n])) return false;
    return CalendarTokens(*calendar, tokens, n, doubtful && qualifier == 0 ? 2 : qualifier, result);
  }

  auto year = [&](size_t k) { return k == dualToken ? dualYear : Gedcom::ParseYear(tokens[k]); };
  auto month = [&](size_t k) { return Gedcom::ParseMonth(strict ? WithoutStop(tokens[k]) : tokens[k]); };
  auto day = [&](size_t k) { return Gedcom::ParseDay(strict ? WithoutStop(tokens[k]) : tokens[k]); };
  int sign = 0;
  int y = PackedDate::kYearUnknown;
  int m = PackedDate::kMonthUnknown;
  int d = PackedDate::kDayUnknown;
  const bool era = n >= 1 && IsEraWord(tokens[n]);
  if (n == 0 || (n == 1 && era)) {
    y = year(0);
  } else if (n == 1 || (n == 2 && era)) {
    m = month(0);
    y = year(1);
  } else {
    d = day(0);
    m = month(1);
    y = year(2);
    if (strict && n == 3 && !era) return false;
    if (strict && d == PackedDate::kDayUnknown) return false;
  }
  if (strict && (y == PackedDate::kYearUnknown || (n >= 1 && !(n == 1 && era) && m == PackedDate::kMonthUnknown))) {
    return false;
  }
  if (era) sign = 1;
  if (dual && dualToken < 4) *dual = true;
  // Parts not read keep their unknown marker, so this is "nothing of the date is known".
  if (y == PackedDate::kYearUnknown && m == PackedDate::kMonthUnknown && d == PackedDate::kDayUnknown) {
    result = 0;
    return true;
  }
  const int length = PackedDate::DaysInMonth(m, y, sign != 0);
  if (d <= 31 && length != 0 && d > length) d = length;
  if (doubtful && qualifier == 0) qualifier = 2;
  result = Pack(sign, y, m, d, qualifier);
  return true;
}

// Where a period written with a hyphen is split ("1498-1510"): at its one hyphen, when a year
// of three or four digits stands on either side; npos otherwise.
size_t HyphenRange(View s) {
  const size_t at = s.find(u'-');
  if (at == View::npos || s.find(u'-', at + 1) != View::npos) return View::npos;
  auto yearAt = [](View part, bool atEnd) {
    part = Trimmed(part);
    size_t k = 0;
    if (atEnd) {
      while (k < part.size() && part[part.size() - 1 - k] >= u'0' && part[part.size() - 1 - k] <= u'9') ++k;
    } else {
      while (k < part.size() && part[k] >= u'0' && part[k] <= u'9') ++k;
    }
    return k >= 3 && k <= 4;
  };
  return yearAt(s.substr(0, at), true) && yearAt(s.substr(at + 1), false) ? at : View::npos;
}

// A dual year written with a hyphen ("28 JAN 1456-1457", "30 APR 782 - 783", "FEB 1637-38"): the
// same text with a "/" in its place, as a dual year is written in GEDCOM; empty when the text is
// no such date. A year alone before the hyphen ("1456-1457") is a period.
std::u16string HyphenDualYear(View s) {
  const size_t at = s.find(u'-');
  if (at == View::npos || s.find(u'-', at + 1) != View::npos) return {};
  const View before = Trimmed(s.substr(0, at));
  const View after = Trimmed(s.substr(at + 1));
  size_t digits = 0;
  while (digits < before.size() && before[before.size() - 1 - digits] >= u'0' && before[before.size() - 1 - digits] <= u'9') {
    ++digits;
  }
  const size_t yearAt = before.size() - digits;
  if (digits == 0 || yearAt == 0 || IsTokenChar(before[yearAt - 1]) || Number(after) < 0) return {};
  if (DualYear(Number(before.substr(yearAt)), digits, after) < 0) return {};
  std::u16string dual(before);
  dual += u'/';
  dual += after;
  return dual;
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

uint8_t Gedcom::ParseDateValue(View text, uint32_t& first, uint32_t& second) {
  first = 0;
  second = 0;
  const View trimmed = Trimmed(text);
  if (trimmed.empty()) return 0;
  UpperCopy upper(trimmed);
  static constexpr View kGregorian = u"@#DGREGORIAN@";
  for (size_t at = upper.Text().find(kGregorian); at != View::npos; at = upper.Text().find(kGregorian, at))
    std::fill_n(upper.Data() + at, kGregorian.size(), u' ');
  // A Julian date is held as its day, month and year; its text goes along, which says the calendar.
  static constexpr View kJulian = u"@#DJULIAN@";
  bool julian = false;
  for (size_t at = upper.Text().find(kJulian); at != View::npos; at = upper.Text().find(kJulian, at)) {
    std::fill_n(upper.Data() + at, kJulian.size(), u' ');
    julian = true;
  }
  // A French republican or Hebrew date is turned into the tree's day, month or year; its text goes
  // along as well. Its escape stands before the whole value or before each date of it.
  View s = Trimmed(upper.Text());
  size_t escape = 0;
  const std::optional<Calendar> whole = EscapeAt(s, 0, escape);
  s = Trimmed(s.substr(escape));
  bool converted = false;
  bool dual = false;
  auto one = [&](View part, uint32_t& out) {
    std::optional<Calendar> calendar = whole;
    std::u16string blanked;
    if (const size_t at = part.find(u"@#"); at != View::npos) {
      calendar = EscapeAt(part, at, escape);
      blanked.assign(part);
      std::fill_n(blanked.begin() + static_cast<std::ptrdiff_t>(at), escape, u' ');
      part = blanked;
    } else if (!calendar) {
      calendar = CalendarOfMonthWord(part);
    }
    converted = converted || calendar.has_value();
    if (part.find(u"@#") == View::npos && ParseUpperDate(part, out, true, &dual, calendar)) return true;
    out = 0;
    return false;
  };
  auto remarks = [&](bool held) {
    if (!held) first = second = 0;
    return static_cast<uint8_t>((held && !julian && !converted ? 0 : kDateNotHeld) | (dual ? kDateDualYear : 0));
  };
  // Other calendars, and a phrase alone, are not dates of this tree.
  if (s.empty() || HasOtherEscape(s) || s[0] == u'(') return remarks(false);
  constexpr size_t none = View::npos;
  if (s.starts_with(u"INT") && (s.size() == 3 || !IsTokenChar(s[3]))) {
    // An interpreted date: the date is held, the phrase that explains it (which may hold any
    // word, FROM and TO too) is not.
    const size_t phrase = s.find(u'(');
    const bool held = one(Between(s, 3, phrase == none ? s.size() : phrase), first);
    second = first;
    return static_cast<uint8_t>(remarks(held) | (phrase != none ? kDateNotHeld : 0));
  }
  if (const size_t phrase = s.find(u'('); phrase != none && s.back() == u')') {
    // The same without INT, as some programs write it ("1995 (from age)"): a single date only.
    const bool held = one(s.substr(0, phrase), first);
    second = first;
    return static_cast<uint8_t>(remarks(held) | kDateNotHeld);
  }
  const size_t from = FindWord(s, u"FROM");
  const size_t to = FindWord(s, u"TO");
  const size_t bet = FindWord(s, u"BET");
  const size_t andAt = FindWord(s, u"AND");
  if (from == 0 && to != none) return remarks(one(Between(s, 5, to), first) && one(From(s, to + 3), second));
  if (bet != none || andAt != none) {
    if (bet != 0 || andAt == none) return remarks(false);
    return remarks(one(Between(s, 4, andAt), first) && one(From(s, andAt + 4), second));
  }
  if (from != none || to != none) {
    if ((from != none && from != 0) || (to != none && to != 0)) return remarks(false);
    return remarks(one(s, from == 0 ? first : second));
  }
  if (const std::u16string dual = HyphenDualYear(s); !dual.empty()) {
    const bool held = one(dual, first);
    second = first;
    return remarks(held);
  }
  if (const size_t hyphen = HyphenRange(s); hyphen != none) {
    return remarks(one(s.substr(0, hyphen), first) && one(s.substr(hyphen + 1), second));
  }
  const bool held = one(s, first);
  second = first;
  return remarks(held);
}

void Gedcom::ParseDate(View text, uint32_t& result) {
  const UpperCopy upper(Trimmed(text));
  ParseUpperDate(upper.Text(), result);
}
