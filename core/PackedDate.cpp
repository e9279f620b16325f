/*
 * Does the arithmetic, calendar reckoning and ordering for dates packed into one 32-bit word.
 * Split unpacks the fields into plain integers, the With helpers replace one field and keep the
 * other bits, and CarryDays builds the result of an addition as a new word. Week numbers combine
 * the weekday of 4 January with month lengths that change rule in October 1582. There are two
 * orders: Compare lets an unknown month or day equal any other and writes into its operands, while
 * CompareRaw and CompareKey share NormaliseForCompare and suit sorting. Difference puts its pair
 * in CompareRaw order before it subtracts.
 */
#include "core/PackedDate.h"

#include <utility>

#include "platform/runtime/Clock.h"

namespace {

// Indexed by the month field: 0, 13 and 14 (none, "?" and not given) have length 0. February
// stands at 28 here, but DaysInMonth works it out itself.
constexpr int kDaysInMonth[15] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 0, 0};

constexpr unsigned kSignBit = 1u;
constexpr unsigned kYearMask = 0x7FFFu << 1;
constexpr unsigned kMonthMask = 15u << 16;
constexpr unsigned kDayMask = 63u << 20;
constexpr unsigned kQualifierMask = 3u << 26;

// The parts of a word, widened for arithmetic.
struct Parts {
  bool negative;
  int year;
  int month;
  int day;
  int qualifier;
};

// The fields come out raw, special codes included, so callers test them before calculating.
// Uncertainty and flags are left behind.
Parts Split(unsigned w) {
  PackedDate d(w);
  return {d.IsNegative() != 0, d.YearField(), d.MonthField(), d.DayField(), d.QualifierField()};
}

// Clears the field and then fills it with the masked number, so a value too large for it cannot
// spill into its neighbours. Sign, uncertainty and flags survive, which a rebuild through the
// three-part constructor would lose.
unsigned WithYear(unsigned w, int year) {
  return (w & ~kYearMask) | ((static_cast<unsigned>(year) & 0x7FFFu) << 1);
}
unsigned WithMonth(unsigned w, int month) {
  return (w & ~kMonthMask) | ((static_cast<unsigned>(month) & 15u) << 16);
}
unsigned WithDay(unsigned w, int day) {
  return (w & ~kDayMask) | ((static_cast<unsigned>(day) & 63u) << 20);
}
unsigned WithQualifier(unsigned w, int qualifier) {
  return (w & ~kQualifierMask) | ((static_cast<unsigned>(qualifier) & 3u) << 26);
}
unsigned WithSign(unsigned w, bool negative) { return negative ? (w | kSignBit) : (w & ~kSignBit); }

// The rule of the few operations that meet year 0: it stands for the year 1 before the era.
unsigned YearZeroAsOneBeforeEra(unsigned w) {
  // The empty word is left alone, so it stays recognisable as no date. A word with only a month,
  // say May, does become May of the year 1 before the era.
  if (w == 0 || PackedDate(w).YearField() != 0) return w;
  return WithSign(WithYear(w, 1), true);
}

bool IsSpecialYear(int year) { return year == PackedDate::kYearUnknown || year == PackedDate::kYearNotGiven; }

bool HasSpecialPart(const Parts& p) {
  return p.year > PackedDate::kMaxYear || p.month > 12 || p.day > 31;
}

// Carries a day beyond its month into the following months; the word is rebuilt without sign,
// qualifier, uncertainty or flags.
unsigned CarryDays(int year, int month, int day) {
  // Takes off one month length at a time. Day 61 of January 1901 becomes day 30 of February, which
  // has 28, and so 2 March. A month 0 has length 0, so any day above 0 moves on to January with
  // its number unchanged.
  while (day > PackedDate::DaysInMonth(month, year, false)) {
    day -= PackedDate::DaysInMonth(month, year, false);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return PackedDate(day, month, year).GetValue();
}

int Sign(int difference) { return (difference > 0) - (difference < 0); }

// Day position within its month for counting days; October 1582 lost the days 5 to 14.
int DayIndex(int year, int month, int day) {
  // In October 1582 the 4th has index 4, the 15th index 5 and the 31st index 21, which matches the
  // 21 days that DaysInMonth gives for that month.
  if (year != 1582 || month != 10) return day;
  if (day >= 15) return day - 10;
  if (day >= 5) return 4;
  return day;
}

}  // namespace

// A default-constructed date is today, not the empty date; the empty one comes from the value 0u.
PackedDate::PackedDate() { SetToday(); }

PackedDate::PackedDate(int day, int month, int year)
    : value_(((static_cast<unsigned>(year) & 0x7FFFu) << 1) | ((static_cast<unsigned>(month) & 15u) << 16) |
             ((static_cast<unsigned>(day) & 63u) << 20)) {}

void PackedDate::SetToday() {
  const Clock::DateTime today = Clock::Today();
  value_ = PackedDate(today.Day, today.Month, today.Year).value_;
}

int PackedDate::GetYear() const { return YearField() > kMaxYear ? 0 : YearField(); }
int PackedDate::GetMonth() const { return MonthField() > 12 ? 0 : MonthField(); }
int PackedDate::GetDay() const { return DayField() > 31 ? 0 : DayField(); }

int PackedDate::GetSignedYear() const {
  const int year = YearField();
  if (year == kYearUnknown || QualifierField() == After) return 0;
  if (year == kYearNotGiven) return year;
  return IsNegative() ? -year : year;
}

int PackedDate::GetQualifierIndex() const {
  static constexpr int kIndex[4] = {0, 2, 3, 1};
  return kIndex[QualifierField()];
}

UnicodeString PackedDate::GetQualifierSign() const {
  switch (QualifierField()) {
    case Before: return u"<";
    case About: return u"\u00B1";
    case After: return u">";
    default: return u"";
  }
}

bool PackedDate::IsLeapYear(int year) {
  // No year 0 lies between the eras, so the leap years before the era are 1, 5, 9 and so on, each
  // one more than a multiple of four.
  if (year < 0) return (-year) % 4 == 1;
  if (year % 4 != 0) return false;
  // Before the reform every fourth year is a leap year, so 1500 is one; after it 1700 is not and
  // 2000 is.
  if (year < 1582) return true;
  return year % 100 != 0 || year % 400 == 0;
}

int PackedDate::DaysInMonth(int month, int year, bool negative) {
  if (month < 0 || month > 14) return 0;
  if (year == 1582 && month == 10) return 21;
  if (month == 2) return 28 + (IsLeapYear(negative ? -year : year) ? 1 : 0);
  return kDaysInMonth[month];
}

int PackedDate::Zeller(int year, int month, int day, bool julian) {
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31) return -1;
  int century = year / 100;
  int yearOfCentury = year % 100;
  // The formula starts its year in March: January and February count as months 13 and 14 of the
  // year before. For 4 January 2021 it works with month 13 of 2020, gets 4 + 36 + 20 + 5 + 5 - 40
  // = 30, and 30 % 7 = 2 is Monday.
  if (month < 3) {
    month += 12;
    if (yearOfCentury == 0) {
      yearOfCentury = 99;
      --century;
    } else {
      --yearOfCentury;
    }
  }
  int h = day + (26 * (month + 1)) / 10 + yearOfCentury + yearOfCentury / 4;
  h += julian ? 5 - century : century / 4 - 2 * century;
  // The century term can make the sum negative, and % keeps that sign, hence the loop below. 1
  // March 2000 gives -24, then -3, then 4, a Wednesday. A remainder of 0 is Saturday and is
  // answered as 7.
  h %= 7;
  while (h < 0) h += 7;
  return h == 0 ? 7 : h;
}

int PackedDate::WeekdayOf(int year, int month, int day) {
  if (year < 1) return -1;
  const bool julian = year < 1582 || (year == 1582 && (month < 10 || (month == 10 && day < 15)));
  return Zeller(year, month, day, julian);
}

int PackedDate::GetWeekday() const {
  if (GetYear() < 1 || GetMonth() < 1 || GetDay() < 1) return 0;
  return WeekdayOf(IsNegative() ? -GetYear() : GetYear(), GetMonth(), GetDay());
}

PackedDate PackedDate::FirstDayOfWeekOne(int year) {
  // The week that holds 4 January of the reformed calendar starts on its Monday 4 January 1582,
  // which the Julian calendar in force then called 25 December 1581. Starting from the Julian
  // 4 January would put every week of 1582 after the reform one behind.
  if (year == 1582) return PackedDate(25, 12, 1581);
  int w = WeekdayOf(year, 1, 4) - 1;  // Monday 1 ... Sunday 7
  if (w == 0) w = 7;
  // Monday lies w - 1 days before the 4th, so from Friday on it falls in December. 4 January 2026
  // is a Sunday (w = 7), and its week starts on 36 - 7 = 29 December 2025.
  if (w >= 5) return PackedDate(36 - w, 12, year - 1);
  return PackedDate(5 - w, 1, year);
}

int PackedDate::WeekNumberOf(int year, int month, int day) {
  if (year < 1) return -1;
  // The week year is the latest of year + 1, year and year - 1 whose week 1 has started by t.
  PackedDate t(day, month, year);
  // The next year has to be tried first, because the last days of December can already belong to
  // its week 1: 30 December 2025 lies one day after 29 December and gets week 1. Compare takes
  // references it may write to, so t and s are named variables.
  PackedDate s = FirstDayOfWeekOne(year + 1);
  if (Compare(t, s) < 0) s = FirstDayOfWeekOne(year);
  if (Compare(t, s) < 0) s = FirstDayOfWeekOne(year - 1);
  int sy = s.YearField();
  int sm = s.MonthField();
  int days;
  if (sy == year && sm == month) {
    days = DayIndex(year, month, day) - DayIndex(sy, sm, s.DayField());
  } else {
    // Adds the rest of the starting month, the whole months between and the days of the last
    // month. For 1 January 2021 the start is 30 December 2019: 1 + 366 + 1 = 368 days, and 368 / 7
    // + 1 = week 53.
    days = DaysInMonth(sm, sy, false) - DayIndex(sy, sm, s.DayField());
    for (++sm; sy < year || (sy == year && sm < month); ++sm) {
      if (sm > 12) {
        // Month 0 is only a stepping stone: the loop's own ++sm turns it into January of the next
        // year.
        sm = 0;
        ++sy;
        continue;
      }
      days += DaysInMonth(sm, sy, false);
    }
    days += DayIndex(year, month, day);
  }
  return days / 7 + 1;
}

int PackedDate::GetWeekNumber() const {
  if (GetYear() < 1 || GetMonth() < 1 || GetDay() < 1) return 0;
  if (IsNegative()) return -1;
  return WeekNumberOf(GetYear(), GetMonth(), GetDay());
}

unsigned PackedDate::AddPeriod(unsigned period) {
  const Parts d = Split(value_);
  const Parts p = Split(period);
  if (HasSpecialPart(d) || HasSpecialPart(p)) return value_;
  int year = d.year + p.year;
  int month = d.month + p.month;
  // Months are carried before days, so that the days are measured against the month arrived at. 31
  // January 2021 plus one month is day 31 of February, which CarryDays turns into 3 March.
  while (month > 12) {
    month -= 12;
    ++year;
  }
  value_ = CarryDays(year, month, d.day + p.day);
  return value_;
}

unsigned PackedDate::AddDays(int days) {
  const Parts d = Split(value_);
  if (days < 0 || HasSpecialPart(d)) return value_;
  value_ = CarryDays(d.year, d.month, d.day + days);
  return value_;
}

void PackedDate::DecrementYear() {
  const int year = YearField();
  if (IsSpecialYear(year)) return;
  // Before the era an earlier year has the higher number, so the field goes up there.
  if (IsNegative()) {
    value_ = WithYear(value_, year + 1);
  } else if (year >= 1) {
    value_ = WithYear(value_, year - 1);
  } else {
    value_ = WithSign(WithYear(value_, 1), true);
  }
}

void PackedDate::ResolveQualifier() {
  const int qualifier = QualifierField();
  if (qualifier == Exact || qualifier == About || IsSpecialYear(YearField())) return;
  // Clearing the qualifier first makes the result exact on every path below.
  value_ = WithQualifier(value_, Exact);
  int month = MonthField();
  int day = DayField();
  if (qualifier == Before) {
    if (month == kMonthUnknown || month == kMonthNotGiven) {
      DecrementYear();
      return;
    }
    if (day >= 2 && day != kDayUnknown && day != kDayNotGiven) {
      value_ = WithDay(value_, day - 1);
      return;
    }
    if (month <= 1) {
      month = 12;
      DecrementYear();
    } else {
      --month;
    }
    value_ = WithMonth(value_, month);
    // A known day steps back to the end of the previous month: before 1 March 1900 becomes 28
    // February 1900. An unknown day keeps its code and only the month moves.
    if (day <= 1) value_ = WithDay(value_, DaysInMonth(month, YearField(), false));
    return;
  }
  // After.
  if (month == kMonthUnknown || month == kMonthNotGiven) {
    value_ = WithYear(value_, YearField() + 1);
    return;
  }
  const bool advanceMonth = day == kDayUnknown || day == kDayNotGiven ||
                            day + 1 > DaysInMonth(month, YearField(), IsNegative() != 0);
  if (!advanceMonth) {
    value_ = WithDay(value_, day + 1);
    return;
  }
  // An unknown day keeps its code in the next month; a known one starts that month. After 31
  // December 1900 becomes 1 January 1901.
  if (day != kDayUnknown && day != kDayNotGiven) day = 1;
  if (++month > 12) {
    month = 1;
    value_ = WithYear(value_, YearField() + 1);
  }
  value_ = WithDay(WithMonth(value_, month), day);
}

unsigned PackedDate::Difference(unsigned a, unsigned b) {
  // Here the empty word too counts as the year 1 before the era.
  auto yearZeroAsOne = [](unsigned w) {
    return PackedDate(w).YearField() == 0 ? WithSign(WithYear(w, 1), true) : w;
  };
  a = yearZeroAsOne(a);
  b = yearZeroAsOne(b);
  const unsigned undeterminable = PackedDate(0, 0, kYearUnknown).GetValue();
  // From here on a is the earlier date, and both the qualifier rules and the subtraction depend on
  // that.
  OrderPair(a, b);
  const Parts pa = Split(a);
  const Parts pb = Split(b);

  int qualifier = Exact;
  // An earlier date that may lie further back makes the span longer, one that may lie later makes
  // it shorter; for the later date it is the other way round. Two dates both qualified before, or
  // both after, can shift independently, so their distance cannot be told.
  switch (pa.qualifier) {
    case Exact: qualifier = pb.qualifier; break;
    case Before:
      if (pb.qualifier == Before) return undeterminable;
      qualifier = After;  // more than
      break;
    case About: qualifier = pb.qualifier != Exact ? pb.qualifier : About; break;
    case After:
      if (pb.qualifier == After) return undeterminable;
      qualifier = Before;  // less than
      break;
  }

  int years = kYearNotGiven;
  int months = kMonthNotGiven;
  int days = kDayNotGiven;
  if (pa.year <= kMaxYear && pb.year <= kMaxYear) {
    // Across the era the missing year 0 takes one off: from the year 3 before the era to the year
    // 2 is 2 + 3 - 1 = 4 years.
    years = pa.negative == pb.negative ? pb.year - pa.year : pb.year + pa.year - 1;
  }
  const bool monthsKnown = pa.month <= 12 && pb.month <= 12;
  if (monthsKnown) {
    months = pb.month - pa.month;
    if (months < 0) {
      --years;
      months = pb.month + 12 - pa.month;
    }
  }
  if (monthsKnown && pa.day <= 31 && pb.day <= 31) {
    days = pb.day - pa.day;
    if (days < 0) {
      // Borrows a month, counted with the length of the earlier date's month. From 31 January to 1
      // March 2021 is first 2 months and -30 days, and then 1 month and 1 + 31 - 31 = 1 day.
      if (months == 0) {
        months = 11;
        --years;
      } else {
        --months;
      }
      days = pb.day + DaysInMonth(pa.month, pa.year, pa.negative) - pa.day;
    }
  }
  // For two years before the era the subtraction runs below zero, 10 to 4 giving -6, while the
  // year field holds only a magnitude.
  const int magnitude = years < 0 ? -years : years;
  return WithQualifier(PackedDate(days, months, magnitude).GetValue(), qualifier);
}

// Overwrites this date with the period; the other one keeps its value.
unsigned PackedDate::Difference(const PackedDate& other) {
  unsigned a = value_;
  unsigned b = other.value_;
  OrderPair(a, b);
  value_ = Difference(a, b);
  return value_;
}

int16_t PackedDate::Compare(PackedDate& x, PackedDate& y, bool* orderable) {
  // Row x, column y. The verdict counts only when year, month and day are all equal.
  static constexpr int kQualifierVerdict[4][4] = {
      {0, 1, 0, -1},     // exact against exact, before, about, after
      {-1, 0, -1, -1},   // before
      {0, 1, 0, -1},     // about
      {1, 1, 1, 0},      // after
  };
  if (orderable) *orderable = true;
  int verdict = kQualifierVerdict[x.QualifierField()][y.QualifierField()];
  x.value_ = YearZeroAsOneBeforeEra(x.value_);
  y.value_ = YearZeroAsOneBeforeEra(y.value_);
  const bool xNegative = x.IsNegative() != 0;
  const bool yNegative = y.IsNegative() != 0;
  if (xNegative) verdict = -verdict;
  if (xNegative != yNegative) return xNegative ? -1 : 1;

  const int turn = xNegative ? -1 : 1;
  const int xYear = x.YearField();
  const int yYear = y.YearField();
  if (IsSpecialYear(xYear) || IsSpecialYear(yYear)) {
    if (orderable) *orderable = false;
    if (IsSpecialYear(xYear) && IsSpecialYear(yYear)) return 0;
    return IsSpecialYear(xYear) ? -1 : 1;
  }
  if ((xYear > kMaxYear) != (yYear > kMaxYear)) return static_cast<int16_t>(xYear > kMaxYear ? turn : -turn);
  if (xYear != yYear) return static_cast<int16_t>(Sign(xYear - yYear) * turn);

  const int xMonth = x.MonthField();
  const int yMonth = y.MonthField();
  auto isOpenMonth = [](int m) { return m == kMonthUnknown || m == kMonthNotGiven; };
  // An open month equals any month of the same year, so equality here does not carry over: January
  // and March both equal "?" but not each other. A sort needs CompareRaw or CompareKey instead.
  // Month 0 is not open and comes before January.
  if (isOpenMonth(xMonth) || isOpenMonth(yMonth)) return 0;
  if ((xMonth > 12) != (yMonth > 12)) return static_cast<int16_t>(xMonth > 12 ? turn : -turn);
  if (xMonth != yMonth) return static_cast<int16_t>(Sign(xMonth - yMonth) * turn);

  const int xDay = x.DayField();
  const int yDay = y.DayField();
  auto isOpenDay = [](int d) { return d == kDayUnknown || d == kDayNotGiven; };
  if (isOpenDay(xDay) || isOpenDay(yDay)) return 0;
  if ((xDay > 31) != (yDay > 31)) return static_cast<int16_t>(xDay > 31 ? turn : -turn);
  if (xDay != yDay) return static_cast<int16_t>(Sign(xDay - yDay) * turn);
  return static_cast<int16_t>(verdict);
}

unsigned PackedDate::NormaliseForCompare(unsigned w) {
  const Parts p = Split(w);
  if (p.year >= kYearUnknown) w = WithYear(w, 0);
  const int month = p.month >= kMonthUnknown ? 0 : p.month;
  const int day = p.day >= kDayUnknown ? 0 : p.day;
  w = WithDay(WithMonth(w, month), day);
  if (month == 0 && day == 0) {
    // After a whole year becomes month 13, day 32 of it, higher than any real date, so after 1900
    // sorts behind 31 December 1900 and ahead of 1901.
    if (p.qualifier == After) return WithQualifier(WithDay(WithMonth(w, kMonthUnknown), kDayUnknown), Exact);
    if (p.qualifier == About) return WithQualifier(w, Exact);
    return w;
  }
  if (day == 0) return p.qualifier == About ? WithQualifier(w, Exact) : w;
  if (p.qualifier != After) return w;
  int nextDay = day + 1;
  int nextMonth = month;
  if (month != 0 && nextDay > DaysInMonth(month, PackedDate(w).YearField(), p.negative)) {
    ++nextMonth;
    nextDay = 1;
  }
  // After a day becomes before the next day: after 5 March turns into before 6 March, behind
  // everything on the 5th and ahead of an exact 6th. 31 December leads to day 1 of month 13, which
  // stays within its year.
  return WithQualifier(WithDay(WithMonth(w, nextMonth), nextDay), Before);
}

int16_t PackedDate::CompareRaw(unsigned a, unsigned b) {
  if (a == b) return 0;
  // The empty date must be settled before the fields are split, or it would land behind the dates
  // before the era.
  if (a == 0) return -1;
  if (b == 0) return 1;
  const Parts pa = Split(NormaliseForCompare(a));
  const Parts pb = Split(NormaliseForCompare(b));
  if (pa.negative != pb.negative) return pa.negative ? -1 : 1;
  if (pa.year != pb.year) return static_cast<int16_t>(Sign(pa.year - pb.year) * (pa.negative ? -1 : 1));
  if (pa.month != pb.month) return static_cast<int16_t>(Sign(pa.month - pb.month));
  if (pa.day != pb.day) return static_cast<int16_t>(Sign(pa.day - pb.day));
  // Within one day: before < exact = about < after.
  static constexpr int kRank[4] = {1, 0, 1, 2};
  return static_cast<int16_t>(Sign(kRank[pa.qualifier] - kRank[pb.qualifier]));
}

// Packs the fields that CompareRaw looks at, the weightiest in the highest bits, so a change to
// the order has to be made in both.
uint32_t PackedDate::CompareKey(unsigned value) {
  if (value == 0) return 0;
  static constexpr uint32_t kRank[4] = {1, 0, 1, 2};
  const Parts p = Split(NormaliseForCompare(value));
  // Before the era comes first, and there the higher year first.
  const uint32_t year = p.negative ? 16383u - static_cast<uint32_t>(p.year) : static_cast<uint32_t>(p.year);
  const uint32_t era = p.negative ? 0u : 1u;
  // Rank takes bits 0-1, day 2-7, month 8-11, year 12-25 and era bit 26. Normalising has turned
  // special years into 0, so the year fits its 14 bits. Adding 1 reserves key 0 for the empty
  // date.
  return 1u + ((era << 26) | (year << 12) | (static_cast<uint32_t>(p.month) << 8) |
               (static_cast<uint32_t>(p.day) << 2) | kRank[p.qualifier]);
}

void PackedDate::OrderPair(unsigned& a, unsigned& b) {
  if (CompareRaw(a, b) > 0) std::swap(a, b);
}
