// The text forms of PackedDate: the free-form date parser, the four display modes, month, weekday
// and feast-day names, and the Easter computation behind the movable feasts.
#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "core/DateReading.h"
#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "platform/runtime/RegionalSettings.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Parsing

constexpr unsigned kRoleUnknown = 1;
constexpr unsigned kRoleDay = 2;
constexpr unsigned kRoleMonth = 4;
constexpr unsigned kRoleYear = 8;
constexpr unsigned kRoleQualifier = 16;
constexpr unsigned kPartRoles = kRoleDay | kRoleMonth | kRoleYear;

// The list of five places and the 31-character word buffer bound what one text can hold; longer
// words and digit runs are cut, further tokens dropped.
constexpr int kMaxTokens = 5;
constexpr int kMaxReadTokens = 4;
constexpr size_t kMaxRun = 31;

struct Token {
  int value;
  unsigned roles;
  bool monthWord;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsFoldedLetter(char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int QualifierOfWord(const std::string& word) {
  if (word == "voor") return PackedDate::Before;
  if (word == "na") return PackedDate::After;
  static const char* const kAbout[] = {"ca", "omstreeks", "circa", "rond", "ongeveer", "abt", "about"};
  for (const char* about : kAbout) {
    if (word == about) return PackedDate::About;
  }
  return 0;
}

// The number of a run of digits, held at INT_MAX when it does not fit.
int NumberOf(std::string_view digits) {
  long long n = 0;
  for (char c : digits) {
    n = n * 10 + (c - '0');
    if (n > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(n);
}

class DateParser {
 public:
  explicit DateParser(std::string text) : s_(std::move(text)) {}

  unsigned Parse() {
    ReadPrefix();
    if (pos_ >= s_.size()) return 0;
    int read = 0;
    while (pos_ < s_.size() && read < kMaxReadTokens && count_ < kMaxTokens) {
      // Only the start can hold a character that begins no token ("(1900)"): it separates too,
      // rather than standing for a number 0.
      if (!StartsToken(s_[pos_])) {
        ++pos_;
        continue;
      }
      if (!ReadToken()) break;
      ++read;
      SkipSeparators();
    }
    for (size_t rest = pos_; rest < s_.size(); ++rest) {
      if (StartsToken(s_[rest])) lossy_ = true;  // tokens left unread
    }
    return Assign();
  }

  // Whether part of the text was not used: an unknown word, a token dropped or overruled by a later
  // one, or tokens beyond those read.
  bool Lossy() const { return lossy_; }

 private:
  char At(size_t i) const { return i < s_.size() ? s_[i] : '\0'; }
  void SkipBlanks() {
    while (IsBlank(At(pos_))) ++pos_;
  }
  void SkipSeparators() {
    while (pos_ < s_.size() && s_[pos_] != '?' && !IsAsciiLetter(s_[pos_]) && !IsDigit(s_[pos_])) ++pos_;
  }
  void Add(int value, unsigned roles, bool monthWord = false) {
    if (count_ < kMaxTokens) tokens_[count_++] = {value, roles, monthWord};
  }
  bool AnyEarlierHasOnly(unsigned role) const {
    for (int i = 0; i < count_; ++i) {
      if (tokens_[i].roles == role) return true;
    }
    return false;
  }
  void RemoveFromEarlier(unsigned role) {
    for (int i = 0; i < count_; ++i) {
      if (tokens_[i].roles == role) lossy_ = true;
      tokens_[i].roles &= ~role;
    }
  }

  void ReadPrefix() {
    const char first = At(0);
    int qualifier = 0;
    if (first == '<') qualifier = PackedDate::Before;
    if (first == '>') qualifier = PackedDate::After;
    if (first == '~' || first == '\xB1') qualifier = PackedDate::About;
    if (qualifier != 0) {
      Add(qualifier, kRoleQualifier);
      ++pos_;
      SkipBlanks();
    }
    if (At(pos_) == '-') {
      negative_ = true;
      ++pos_;
      SkipBlanks();
    }
    SkipBlanks();
  }

  static bool StartsToken(char c) {
    return c == '?' || IsDigit(c) || IsFoldedLetter(nsStringTool::FoldCharToAscii(c));
  }

  // Reads one token at pos_; false when reading stops after a long digit run.
  bool ReadToken() {
    if (s_[pos_] == '?') {
      Add(0, kRoleUnknown);
      ++pos_;
      return true;
    }
    if (IsFoldedLetter(nsStringTool::FoldCharToAscii(s_[pos_]))) {
      ReadWord();
      return true;
    }
    return ReadNumber();
  }

  void ReadWord() {
    std::string word;
    for (; pos_ < s_.size(); ++pos_) {
      const char c = nsStringTool::FoldCharToAscii(s_[pos_]);
      if (!IsFoldedLetter(c)) break;
      if (word.size() < kMaxRun) word += c;
    }
    if (const int qualifier = QualifierOfWord(word)) {
      Add(qualifier, kRoleQualifier);
      return;
    }
    RemoveFromEarlier(kRoleMonth);
    const int month = MonthFromText(word);
    if (month < 1 || month > 12) lossy_ = true;
    Add(month, kRoleMonth, true);
  }

  bool ReadNumber() {
    std::string digits;
    for (; pos_ < s_.size() && IsDigit(s_[pos_]); ++pos_) {
      if (digits.size() < kMaxRun) digits += s_[pos_];
    }
    if (digits.size() > 4) {
      // Day, month and year written together.
      const int day = NumberOf(std::string_view(digits).substr(0, 2));
      const int month = NumberOf(std::string_view(digits).substr(2, 2));
      // A day or month that names none would be kept as "?".
      if (day < 1 || day > 31 || month < 1 || month > 12) lossy_ = true;
      Add(day, kRoleDay);
      Add(month, kRoleMonth);
      Add(NumberOf(std::string_view(digits).substr(4)), kRoleYear);
      return false;
    }
    const int value = NumberOf(digits);
    unsigned roles = kRoleYear;
    if (value <= 12) {
      roles = kRoleDay | (AnyEarlierHasOnly(kRoleMonth) ? 0u : kRoleMonth) |
              (AnyEarlierHasOnly(kRoleYear) ? 0u : kRoleYear);
    } else if (value <= 31) {
      roles = kRoleDay | (AnyEarlierHasOnly(kRoleYear) ? 0u : kRoleYear);
    } else {
      RemoveFromEarlier(kRoleYear);
    }
    Add(value, roles);
    return true;
  }

  // A token that stands alone (beside a leading qualifier) is a year, or a month when it is a word.
  void AssignLone(const Token& t) {
    if (t.roles & (kRoleUnknown | kRoleQualifier)) return;
    if (t.monthWord) {
      month_ = t.value;
    } else {
      year_ = t.value;
    }
  }

  // A part set twice keeps the later value: the earlier one is lost ("12-13-1218").
  void Overwrite(int& part, int value) {
    if (part != -1) lossy_ = true;
    part = value;
  }

  void AssignInOrder(const Token& t) {
    if (t.roles & kRoleQualifier) {
      qualifier_ = t.value & 3;
      return;
    }
    const unsigned roles = t.roles & kPartRoles;
    if (t.roles == kRoleDay) Overwrite(day_, t.value);
    else if (t.roles == kRoleMonth) Overwrite(month_, t.value);
    else if (t.roles == kRoleYear) Overwrite(year_, t.value);
    else if ((roles & kRoleDay) && day_ == -1) day_ = t.value;
    else if ((roles & kRoleMonth) && month_ == -1) month_ = t.value;
    else if ((roles & kRoleYear) && year_ == -1) year_ = t.value;
    else {
      // Only a "?" is meant to fill the next open part; any other value is lost here.
      if (!(t.roles & kRoleUnknown)) lossy_ = true;
      if (day_ == -1) day_ = PackedDate::kDayUnknown;
      else if (month_ == -1) month_ = PackedDate::kMonthUnknown;
      else if (year_ == -1) year_ = PackedDate::kYearUnknown;
      else lossy_ = true;
    }
  }

  unsigned Assign() {
    if (count_ == 1) {
      AssignLone(tokens_[0]);
    } else if (count_ == 2 && (tokens_[0].roles & kRoleQualifier)) {
      qualifier_ = tokens_[0].value & 3;
      AssignLone(tokens_[1]);
    } else {
      for (int i = 0; i < count_; ++i) AssignInOrder(tokens_[i]);
    }
    if (month_ > 14) {
      month_ = PackedDate::kMonthUnknown;
      lossy_ = true;
    }
    if (day_ >= 1 && day_ <= 31 && month_ >= 1 && month_ <= 12) {
      // A day the month does not have (31-02) is read as the month's last.
      const int last = PackedDate::DaysInMonth(month_, year_, negative_);
      if (day_ > last) {
        day_ = last;
        lossy_ = true;
      }
    }
    if (year_ == -1) year_ = PackedDate::kYearNotGiven;
    if (month_ == -1) month_ = PackedDate::kMonthNotGiven;
    if (day_ == -1) day_ = PackedDate::kDayNotGiven;
    const PackedDate d(day_, month_, year_);
    if (d.YearField() > PackedDate::kMaxYear && d.MonthField() > 12 && d.DayField() > 31) return 0;
    return d.GetValue() | (negative_ ? 1u : 0u) | (static_cast<unsigned>(qualifier_) << 26);
  }

  std::string s_;
  size_t pos_ = 0;
  Token tokens_[kMaxTokens] = {};
  int count_ = 0;
  bool negative_ = false;
  int qualifier_ = 0;
  int year_ = -1;
  int month_ = -1;
  int day_ = -1;
  bool lossy_ = false;
};

// ---------------------------------------------------------------------------------------------
// Formatting

const char16_t* const kFeastNames[11] = {
    nullptr,          nullptr,         u"nieuwjaarsdag", u"Eerste Kerstdag", u"Tweede Kerstdag", u"paaszondag",
    u"paasmaandag",   u"Goede vrijdag", u"Hemelvaart",   u"pinksterzondag",  u"pinkstermaandag",
};

const char16_t* const kWeekdayNames[8] = {nullptr,     u"zondag",    u"maandag", u"dinsdag",
                                          u"woensdag", u"donderdag", u"vrijdag", u"zaterdag"};

const char16_t* const kMonthNames[14] = {nullptr,    u"januari",  u"februari", u"maart",    u"april",
                                         u"mei",     u"juni",     u"juli",     u"augustus", u"september",
                                         u"oktober", u"november", u"december", u"?"};

// The word as the table has it now. The text stays valid until the table changes and this thread
// looks up again, so it is copied out before the next word is asked for.
std::u16string_view Word(const char16_t* dutch, bool translate) {
  return translate ? TranslateLiteral(dutch).view() : std::u16string_view(dutch);
}

// The month's name as the table has it now; "0" for a number that names no month.
std::u16string_view MonthWord(int month) {
  if (month < 1 || month > 13) return u"0";
  return Word(kMonthNames[month], true);
}

// "00" to "99": a date's digits written two at a time.
constexpr auto kDigitPairs = [] {
  std::array<std::array<char16_t, 2>, 100> pairs{};
  for (int i = 0; i < 100; ++i) pairs[i] = {static_cast<char16_t>(u'0' + i / 10), static_cast<char16_t>(u'0' + i % 10)};
  return pairs;
}();

// The units of one date text, written in place while they fit (a report formats a date for every
// event it shows); a longer text, such as one with long translated words, goes on in a string.
class DateUnits {
 public:
  void Add(std::u16string_view units) {
    if (units.size() == 1) return Add(units[0]);  // a separator: no call to copy one unit
    if (count_ + units.size() > kHeld) return Spill(units);
    std::char_traits<char16_t>::copy(held_ + count_, units.data(), units.size());
    count_ += units.size();
  }
  void Add(char16_t unit) {
    if (count_ >= kHeld) return Spill(std::u16string_view(&unit, 1));
    held_[count_++] = unit;
  }
  void AddWord(const char16_t* dutch, bool translate) {
    Add(Word(dutch, translate));
    Add(u' ');
  }
  // Decimal digits of a value from 0 to 99999 (any day, month or year field), at least `width` of
  // them (zeros in front).
  void AddDigits(unsigned value, size_t width) {
    const size_t n = std::max(width, DigitCount(value));
    if (count_ + n > kHeld) {
      char16_t digits[8];
      WriteDigits(digits + n, value, n);
      return Spill(std::u16string_view(digits, n));
    }
    count_ += n;
    WriteDigits(held_ + count_, value, n);
  }
  // Two decimal digits of a value below 100.
  void AddTwoDigits(unsigned value) { Add(std::u16string_view(kDigitPairs[value].data(), 2)); }
  // Empty again; a text that went on in the string stays there.
  void Clear() {
    if (Spilled()) {
      long_.clear();
    } else {
      count_ = 0;
    }
  }
  std::u16string_view View() const {
    return Spilled() ? std::u16string_view(long_) : std::u16string_view(held_, count_);
  }

 private:
  static constexpr size_t kHeld = 64;
  static size_t DigitCount(unsigned value) {
    return value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : value < 10000 ? 4 : 5;
  }
  // The last `n` digits of `value`, written backwards from `end`, two at a time.
  static void WriteDigits(char16_t* end, unsigned value, size_t n) {
    for (; n >= 2; n -= 2, value /= 100) {
      end -= 2;
      end[0] = kDigitPairs[value % 100][0];
      end[1] = kDigitPairs[value % 100][1];
    }
    if (n > 0) *--end = static_cast<char16_t>(u'0' + value % 10);
  }
  bool Spilled() const { return count_ > kHeld; }
  // Out of line: only long translated words come here, and the fast paths stay small.
  [[gnu::noinline]] void Spill(std::u16string_view units) {
    if (!Spilled()) long_.assign(held_, count_);
    long_ += units;
    count_ = kHeld + 1;  // every later unit follows in the string
  }

  char16_t held_[kHeld];
  size_t count_ = 0;
  std::u16string long_;
};

// The qualifier, and in words "op" or "in" for an exact date.
void AddQualifier(DateUnits& out, int qualifier, bool words, bool complete, bool translate) {
  switch (qualifier) {
    case PackedDate::Before: return words ? out.AddWord(u"voor", translate) : out.Add(u'<');
    case PackedDate::About: return words ? out.AddWord(u"omstreeks", translate) : out.Add(u'\u00B1');
    case PackedDate::After: return words ? out.AddWord(u"na", translate) : out.Add(u'>');
    default:
      if (words) out.AddWord(complete ? u"op" : u"in", translate);
  }
}

// The feast name that replaces the leading text, and the weekday, of a complete date.
void AddFeastAndWeekday(DateUnits& out, const PackedDate& date, bool translate) {
  const int feast = PackedDate::FeastDay(date.GetValue());
  if (kFeastNames[feast]) {
    out.Clear();
    out.AddWord(kFeastNames[feast], translate);
  }
  const bool nameOnly = feast == 5 || feast == 6 || feast == 7 || feast == 9 || feast == 10;
  // A date before the era has no weekday here (GetWeekday answers -1).
  const int weekday = date.GetWeekday();
  if (!nameOnly && date.YearField() >= 326 && weekday >= 1) out.AddWord(kWeekdayNames[weekday], translate);
}

// The fields of a date text and whether it is written in words.
struct DateFields {
  int year;
  int month;
  int day;
  bool words;
};

// A date with every part and no qualifier: "op" in words, and one that can fall on a feast.
bool IsComplete(const DateFields& f, int qualifier) {
  return f.year < PackedDate::kYearUnknown && f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= 31 &&
         qualifier == PackedDate::Exact;
}

// Puts the mode's separator between the parts of a date text that show.
class PartJoiner {
 public:
  PartJoiner(DateUnits& out, std::u16string_view separator) : out_(out), separator_(separator) {}
  // The text, with a separator added when a part was written before.
  DateUnits& Next() {
    if (shown_) out_.Add(separator_);
    shown_ = true;
    return out_;
  }

 private:
  DateUnits& out_;
  std::u16string_view separator_;
  bool shown_ = false;
};

// The day, month or year of a date text: its digits, "?", a month name or nothing.
void AddDay(PartJoiner& join, const DateFields& f) {
  if (f.day <= 31 && f.words) return join.Next().AddDigits(static_cast<unsigned>(f.day), 1);
  if (f.day <= 31) return join.Next().AddTwoDigits(static_cast<unsigned>(f.day));
  if (f.words ? f.day == PackedDate::kDayUnknown : f.month <= 12) join.Next().Add(u'?');
}

void AddMonth(PartJoiner& join, const DateFields& f) {
  // Month names follow the table in both forms of the words.
  if (f.month <= 12 && f.words) return join.Next().Add(MonthWord(f.month));
  if (f.month <= 12) return join.Next().AddTwoDigits(static_cast<unsigned>(f.month));
  if (!f.words && f.day <= 31) join.Next().Add(u'?');
}

void AddYear(PartJoiner& join, const DateFields& f) {
  if (f.year < PackedDate::kYearUnknown) return join.Next().AddDigits(static_cast<unsigned>(f.year), 1);
  if (f.words ? f.year == PackedDate::kYearUnknown : !(f.day > 31 && f.month > 12)) join.Next().Add(u'?');
}

// The three parts in the order of the mode.
void AddParts(DateUnits& out, const DateFields& f, int mode) {
  const std::u16string_view separator = f.words    ? std::u16string_view(u" ")
                                        : mode == 0 ? RegionalSettings::DateSeparator().view()
                                                    : std::u16string_view();
  PartJoiner join(out, separator);
  if (mode == 3) {
    AddYear(join, f);
    AddMonth(join, f);
    AddDay(join, f);
    return;
  }
  AddDay(join, f);
  AddMonth(join, f);
  AddYear(join, f);
}

// The units of a date's text in `text`; false, adding nothing, for a date without any field.
bool BuildDate(DateUnits& text, const PackedDate& date, int mode, bool feasts, bool translate) {
  const DateFields f{date.YearField(), date.MonthField(), date.DayField(), mode == 1};
  if (f.year == 0 && f.month == 0 && f.day == 0) return false;
  const bool words = f.words;
  const bool negative = date.IsNegative() != 0;
  // Only the words ("op" or "in") and the feasts ask whether the date is complete.
  const bool complete = (words || feasts) && IsComplete(f, date.QualifierField());

  if (mode == 0 && date.UncertaintyField() != 0) text.Add(u"? ");
  AddQualifier(text, date.QualifierField(), words, complete, translate);
  if (!words && negative) text.Add(u'-');
  if (feasts && complete) AddFeastAndWeekday(text, date, translate);
  AddParts(text, f, mode);
  if (words && negative) text.Add(u" VC");
  if (words && date.UncertaintyField() != 0) text.Add(u'?');
  return true;
}

UnicodeString FormatDate(const PackedDate& date, int mode, bool feasts, bool translate) {
  DateUnits text;
  if (!BuildDate(text, date, mode, feasts, translate)) return u"";
  return UnicodeString(text.View());
}

long long CivilDays(int year, int month, int day) {
  using namespace std::chrono;
  const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                           std::chrono::day{static_cast<unsigned>(day)}};
  return sys_days{ymd}.time_since_epoch().count();
}

}  // namespace

PackedDate::PackedDate(const UnicodeString& text) {
  std::string bytes = ToAnsiString(text);
  if (bytes.empty()) return;
  value_ = DateParser(std::move(bytes)).Parse();
}

bool DateReading::HoldsAsTyped(const UnicodeString& text) {
  std::string bytes = ToAnsiString(text);
  if (bytes.find_first_not_of(" \t") == std::string::npos) return true;
  DateParser parser(std::move(bytes));
  return parser.Parse() != 0 && !parser.Lossy();
}

UnicodeString PackedDate::Format(const PackedDate& date, int mode, bool feasts) {
  return FormatDate(date, mode, feasts, true);
}

void PackedDate::FormatInto(const PackedDate& date, int mode, UnicodeString& into) {
  DateUnits text;
  BuildDate(text, date, mode, false, true);
  const std::u16string_view units = text.View();
  into.Assign(units.data(), static_cast<int>(units.size()));
}

UnicodeString PackedDate::FormatUntranslated(const PackedDate& date, int mode, bool feasts) {
  return FormatDate(date, mode, feasts, false);
}

UnicodeString PackedDate::FormatHtml(const PackedDate& date) { return HtmlEscapeLtGt(Format(date, 0, false)); }

int PackedDate::FeastDay(unsigned value) {
  const PackedDate date(value);
  const int year = date.YearField();
  if (value == 0 || date.IsNegative() || year < 1583 || year > 4099) return 0;
  const int month = date.MonthField();
  const int day = date.DayField();
  if (month == 1 && day == 1) return 2;
  if (month == 12 && day == 31) return 1;
  if (month == 12 && day == 25) return 3;
  if (month == 12 && day == 26) return 4;

  int easterMonth = 0;
  int easterDay = 0;
  EasterSunday(year, easterMonth, easterDay);
  static constexpr struct {
    int offset;
    int code;
  } kMovable[] = {{0, 5}, {1, 6}, {-2, 7}, {39, 8}, {49, 9}, {50, 10}};
  const long long easter = CivilDays(year, easterMonth, easterDay);
  for (const auto& feast : kMovable) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{easter + feast.offset}}};
    if (static_cast<unsigned>(ymd.month()) == static_cast<unsigned>(month) &&
        static_cast<unsigned>(ymd.day()) == static_cast<unsigned>(day)) {
      return feast.code;
    }
  }
  return 0;
}

int MonthFromText(std::string_view text) {
  if (text.empty()) return -1;
  if (IsDigit(text[0])) {
    size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    return NumberOf(text.substr(0, n));
  }
  static constexpr struct {
    const char* name;
    int month;
  } kNames[] = {
      {"?", 13},        {"januari", 1},  {"january", 1}, {"februari", 2}, {"february", 2}, {"maart", 3},
      {"mrt", 3},       {"march", 3},    {"april", 4},   {"mei", 5},      {"may", 5},      {"juni", 6},
      {"june", 6},      {"juli", 7},     {"july", 7},    {"augustus", 8}, {"september", 9}, {"oktober", 10},
      {"october", 10},  {"november", 11}, {"december", 12},
  };
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (const auto& entry : kNames) {
    const std::string_view name(entry.name);
    const size_t n = std::min(name.size(), text.size());
    bool match = true;
    for (size_t i = 0; i < n && match; ++i) match = lower(text[i]) == name[i];
    if (match) return entry.month;
  }
  return -1;
}

UnicodeString MonthName(int month) {
  return UnicodeString(MonthWord(month));
}

UnicodeString WeekdayName(int weekday) {
  if (weekday < 1 || weekday > 7) return u"";
  return TranslateString(TheTranslate(), kWeekdayNames[weekday]);
}

void EasterSunday(int year, int& month, int& day) {
  if (year < 326 || year >= 4100) return;
  // The reformed calendar holds from October 1582, so the first Easter it governs is that of 1583.
  EasterDate(year, year < 1583 ? 1 : 3, month, day);
}

void EasterDate(int year, int method, int& month, int& day) {
  const int f = year / 100;
  const int g = year % 19;
  const int t = year % 100;
  const int d = (t + t / 4) % 7;
  int a;
  int c;
  if (method == 1) {
    a = ((225 - 11 * g) % 30) + 21;
    c = (40 - f) % 7;
  } else {
    int p = (f - 15) / 2 + 202 - 11 * g;
    switch (f) {
      case 21: case 24: case 25: case 27: case 28: case 29: case 30: case 31: case 32: case 34: case 35: case 38:
        p -= 1;
        break;
      case 33: case 36: case 37: case 39: case 40:
        p -= 2;
        break;
      default:
        break;
    }
    p %= 30;
    a = p + 21;
    if (p == 29) --a;
    if (p == 28 && g > 10) --a;
    c = (40 - f) % 4;
    if (c == 3) c = 4;
    if (c > 1) ++c;
  }
  const int b = (a - 19) % 7;
  const int e = ((20 - b - c - d) % 7) + 1;
  const int n = a + e;
  if (n >= 62) {
    month = 5;
    day = n - 61;
  } else if (n < 32) {
    month = 3;
    day = n;
  } else {
    month = 4;
    day = n - 31;
  }
}
