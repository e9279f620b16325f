#pragma once
// The genealogical date: one 32-bit word, stored in record files as it stands.
//
//   bit  0      sign: the year lies before the era
//   bits 1-15   year 1-16380; 0 none; 16381 given as "?"; 16382 not given
//   bits 16-19  month 1-12; 0 none; 13 given as "?"; 14 not given
//   bits 20-25  day 1-31; 0 none; 32 given as "?"; 33 not given
//   bits 26-27  qualifier: 0 exact, 1 before, 2 about, 3 after
//   bits 28-29  uncertainty: nonzero shows the date with "?"
//   bits 30-31  flags owned by other code; carried unchanged
//
// A period (a difference, or the argument of AddPeriod) uses the same layout: years, months and days
// in their fields and the qualifier meaning exact, less than, about or more than.
#include <cstdint>
#include <string_view>

#include "platform/runtime/UnicodeString.h"

class PackedDate {
 public:
  // Special part values.
  static constexpr int kYearUnknown = 16381;   // "?"
  static constexpr int kYearNotGiven = 16382;
  static constexpr int kMonthUnknown = 13;
  static constexpr int kMonthNotGiven = 14;
  static constexpr int kDayUnknown = 32;
  static constexpr int kDayNotGiven = 33;
  static constexpr int kMaxYear = 16380;

  enum Qualifier { Exact = 0, Before = 1, About = 2, After = 3 };

  // Today's local date.
  PackedDate();
  explicit PackedDate(unsigned value) : value_(value) {}
  // Each part is masked into its field; no range check.
  PackedDate(int day, int month, int year);
  // The parsed date text; the empty date when nothing was recognised.
  explicit PackedDate(const UnicodeString& text);

  unsigned GetValue() const { return value_; }
  void SetValue(unsigned value) { value_ = value; }
  void SetToday();

  // The part, or 0 when the field holds a special value.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int IsNegative() const { return static_cast<int>(value_ & 1u); }
  // 0 for a year given as "?" or a date qualified after; the year negated before the era.
  int GetSignedYear() const;
  // The qualifier in the order exact 0, after 1, before 2, about 3.
  int GetQualifierIndex() const;
  UnicodeString GetQualifierSign() const;

  // Raw fields, special values included.
  int YearField() const { return static_cast<int>((value_ >> 1) & 0x7FFFu); }
  int MonthField() const { return static_cast<int>((value_ >> 16) & 15u); }
  int DayField() const { return static_cast<int>((value_ >> 20) & 63u); }
  int QualifierField() const { return static_cast<int>((value_ >> 26) & 3u); }
  int UncertaintyField() const { return static_cast<int>((value_ >> 28) & 3u); }

  // Calendar: the Julian rule before the reform of October 1582, the reformed rule from then on.
  static bool IsLeapYear(int year);
  static int DaysInMonth(int month, int year, bool negative);
  // 1 Sunday ... 7 Saturday; -1 for a negative year or a month or day out of range.
  static int Zeller(int year, int month, int day, bool julian);
  static int WeekdayOf(int year, int month, int day);
  int GetWeekday() const;
  static PackedDate FirstDayOfWeekOne(int year);
  // ISO 8601 week number; -1 for a year below 1.
  static int WeekNumberOf(int year, int month, int day);
  int GetWeekNumber() const;

  // Both rebuild the word (sign, qualifier, uncertainty and flags cleared) and return it. A date
  // with a special part ("?" or not given) is left as it is.
  unsigned AddPeriod(unsigned period);
  unsigned AddDays(int days);  // a negative count changes nothing
  void DecrementYear();
  // Turns a before or after date into the nearest exact date.
  void ResolveQualifier();

  static unsigned Difference(unsigned a, unsigned b);
  unsigned Difference(const PackedDate& other);

  // Order for comparing two dates. Writes into both operands: a nonzero value with year field 0
  // becomes the year 1 before the era. `orderable` is cleared when a year is unknown.
  static int16_t Compare(PackedDate& x, PackedDate& y, bool* orderable = nullptr);
  // Order for sorting lists: the empty date first, before < exact = about < after within a day.
  static int16_t CompareRaw(unsigned a, unsigned b);
  // A number per date whose order is the order of CompareRaw, equal for the dates it finds equal:
  // sorting many records compares these, computed once per record.
  static uint32_t CompareKey(unsigned value);
  static unsigned NormaliseForCompare(unsigned value);
  static void OrderPair(unsigned& a, unsigned& b);

  // Text forms. Modes: 0 numeric with the regional date separator, 1 words, 2 digits run together,
  // 3 year-month-day digits (a sortable key). With `feasts`, a complete date also names its weekday
  // or its feast day.
  static UnicodeString Format(const PackedDate& date, int mode = 0, bool feasts = false);
  // As Format without feasts, into a string that keeps its room where it alone holds it: for a
  // caller that formats a date for every event of a report.
  static void FormatInto(const PackedDate& date, int mode, UnicodeString& into);
  // As Format, with the Dutch words as they stand (month names still translated).
  static UnicodeString FormatUntranslated(const PackedDate& date, int mode = 0, bool feasts = false);
  static UnicodeString FormatHtml(const PackedDate& date);
  // 0 none, 1 New Year's Eve, 2 New Year's Day, 3-4 Christmas, 5-10 Easter, Good Friday,
  // Ascension and Whitsun.
  static int FeastDay(unsigned value);

 private:
  unsigned value_ = 0;
};

static_assert(sizeof(PackedDate) == 4, "stored as one 32-bit word");

// Month number of a month name or its prefix ("?" is 13), the number of a text starting with a
// digit, -1 for nothing.
int MonthFromText(std::string_view text);
UnicodeString MonthName(int month);
UnicodeString WeekdayName(int weekday);
// Easter Sunday for the years 326-4099 (the Julian computation before 1583, the Gregorian one from
// 1583 on); other years leave the outputs as they were.
void EasterSunday(int year, int& month, int& day);
// Method 1 computes by the Julian calendar, method 3 by the reformed one.
void EasterDate(int year, int method, int& month, int& day);
