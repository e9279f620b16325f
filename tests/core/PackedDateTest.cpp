/*
 * Exercises a date packed into one unsigned word: field masks, leap years, weekdays, ISO weeks,
 * adding, differences and ordering on both sides of the 1582 calendar reform. W builds a word and
 * F takes it apart again, so a failed comparison of fields prints day, month, year, qualifier and
 * sign. Day 32 or 33, month 13 or 14 and year 16381 or 16382 mark open parts, while 0 follows
 * rules of its own. Several calls change the object they work on, so the tables build a fresh one
 * for each case.
 */
#include "core/PackedDate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using PD = PackedDate;

// A word from its parts; `qualifier` 0 exact, 1 before, 2 about, 3 after.
unsigned W(int day, int month, int year, int qualifier = 0, bool negative = false) {
  // The constructor puts the day from bit 20, the month from bit 16 and the year from bit 1, which
  // leaves bits 26 and 27 for the qualifier and bit 0 for the sign. A qualifier above 3 would
  // spill into bit 28.
  return PD(day, month, year).GetValue() | (static_cast<unsigned>(qualifier) << 26) | (negative ? 1u : 0u);
}

struct Fields {
  int day, month, year, qualifier;
  bool negative;
};
// Reads the raw fields, not the getters that turn open parts into 0, so 33-14-1900 and 0-0-1900
// stay different. Bits above the qualifier are not carried over; a test that cares about them must
// compare whole words.
Fields F(unsigned w) {
  PD d(w);
  return {d.DayField(), d.MonthField(), d.YearField(), d.QualifierField(), d.IsNegative() != 0};
}
bool operator==(const Fields& a, const Fields& b) {
  return a.day == b.day && a.month == b.month && a.year == b.year && a.qualifier == b.qualifier &&
         a.negative == b.negative;
}
std::ostream& operator<<(std::ostream& o, const Fields& f) {
  return o << f.day << "-" << f.month << "-" << f.year << " q" << f.qualifier << (f.negative ? " BC" : "");
}

}  // namespace

TEST(PackedDate, ConstructionMasksPartsIntoTheirFields) {
  EXPECT_EQ(PD(0, 0, 0).GetValue(), 0u);
  // Parts are cut to their field widths, not rejected: 40 fits the day, 20 keeps its low four bits
  // (20 - 16 = 4) and 40000 becomes 40000 - 32768 = 7232.
  EXPECT_EQ(F(PD(40, 20, 40000).GetValue()), (Fields{40, 4, 7232, 0, false}));
  EXPECT_EQ(PD(5, 5, 1900).GetValue(), (5u << 20) | (5u << 16) | (1900u << 1));
  // Flags and uncertainty bits are kept as stored.
  EXPECT_EQ(PD(0xC0000000u | W(5, 5, 1900)).GetValue(), 0xC0000000u | W(5, 5, 1900));
}

TEST(PackedDate, GettersHideSpecialValues) {
  struct Case {
    unsigned w;
    int year, month, day, signedYear, qualifierIndex;
    const char16_t* sign;
  } cases[] = {
      {W(5, 3, 1900), 1900, 3, 5, 1900, 0, u""},
      {W(33, 14, 16382), 0, 0, 0, 16382, 0, u""},
      {W(32, 13, 16381), 0, 0, 0, 0, 0, u""},
      {W(5, 3, 44, 0, true), 44, 3, 5, -44, 0, u""},
      {W(0, 0, 1900, 1), 1900, 0, 0, 1900, 2, u"<"},
      {W(0, 0, 1900, 2), 1900, 0, 0, 1900, 3, u"\u00B1"},
      {W(0, 0, 1900, 3), 1900, 0, 0, 0, 1, u">"},
  };
  for (const Case& c : cases) {
    PD d(c.w);
    EXPECT_EQ(d.GetYear(), c.year) << F(c.w);
    EXPECT_EQ(d.GetMonth(), c.month) << F(c.w);
    EXPECT_EQ(d.GetDay(), c.day) << F(c.w);
    // The signed year differs from GetYear for open years: 16382 comes through as it is, while
    // 16381 gives 0. It also gives 0 for an "after" date, and 44 BC becomes -44.
    EXPECT_EQ(d.GetSignedYear(), c.signedYear) << F(c.w);
    EXPECT_EQ(d.GetQualifierIndex(), c.qualifierIndex) << F(c.w);
    EXPECT_EQ(d.GetQualifierSign(), c.sign) << F(c.w);
  }
}

TEST(PackedDate, LeapYearsAndDaysInMonth) {
  // Years before the reform follow the Julian rule, so 1500 and 1100 are leap years although 1900
  // is not. Below year 1 the cycle shifts by one, because 1 BC directly precedes year 1: -1 and -5
  // are leap years, -4 is not.
  struct Leap {
    int year;
    bool leap;
  } leaps[] = {{1900, false}, {2000, true}, {2024, true}, {1500, true}, {1100, true}, {1582, false},
               {1700, false}, {0, true},     {-1, true},   {-5, true},   {-4, false}, {-2, false}};
  for (const Leap& c : leaps) EXPECT_EQ(PD::IsLeapYear(c.year), c.leap) << c.year;

  // The year comes without its sign, which is a separate argument. October 1582 lost the 5th to
  // the 14th and has 31 - 10 = 21 days; that is a count, as its last day is still the 31st. A
  // month outside 1 to 12 gives 0.
  struct Days {
    int month, year;
    bool negative;
    int days;
  } days[] = {{2, 1900, false, 28}, {2, 2000, false, 29}, {2, 1500, false, 29}, {10, 1582, false, 21},
              {10, 1583, false, 31}, {13, 1900, false, 0}, {14, 1900, false, 0}, {0, 1900, false, 0},
              {15, 1900, false, 0},  {-1, 1900, false, 0}, {2, 1, true, 29},    {2, 4, true, 28},
              {12, 1900, false, 31}, {4, 1900, false, 30}};
  for (const Days& c : days) {
    EXPECT_EQ(PD::DaysInMonth(c.month, c.year, c.negative), c.days) << c.month << " " << c.year;
  }
}

TEST(PackedDate, WeekdaysAcrossTheCalendarReform) {
  // Weekdays run from 1 for Sunday to 7 for Saturday, and Thursday 4 October 1582 is followed
  // directly by Friday 15 October. The static functions take year, month, day, the reverse of the
  // constructor's order.
  struct Case {
    int day, month, year, weekday;
  } cases[] = {{4, 10, 1582, 5}, {15, 10, 1582, 6}, {1, 1, 2000, 7}, {5, 5, 1900, 7}, {25, 12, 1900, 3}};
  for (const Case& c : cases) EXPECT_EQ(PD::WeekdayOf(c.year, c.month, c.day), c.weekday) << c.year;

  EXPECT_EQ(PD(5, 3, 1900).GetWeekday(), 2);
  EXPECT_EQ(PD(W(5, 3, 1900, 0, true)).GetWeekday(), -1);
  EXPECT_EQ(PD(0, 3, 1900).GetWeekday(), 0);
  EXPECT_EQ(PD(33, 3, 1900).GetWeekday(), 0);
  EXPECT_EQ(PD(W(5, 3, 1900, 3)).GetWeekday(), 2);  // a qualifier does not hide the weekday
  EXPECT_EQ(PD::WeekdayOf(0, 1, 1), -1);
  EXPECT_EQ(PD::Zeller(1900, 13, 1, false), -1);
  EXPECT_EQ(PD::Zeller(1900, 1, 32, false), -1);
  EXPECT_EQ(PD::Zeller(-1, 1, 1, false), -1);
}

// Every day from 1 January 1 to 4 October 1582 against the Julian day number.
TEST(PackedDate, JulianWeekdaysAgreeWithTheJulianDayNumber) {
  for (int y = 1; y <= 1582; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= PD::DaysInMonth(m, y, false); ++d) {
        // The Julian calendar ends with 4 October 1582; the return leaves all three loops before
        // the formula below stops matching.
        if (y == 1582 && (m > 10 || (m == 10 && d > 4))) return;
        // The result rests on integer division: (m - 9) / 7 truncates to -1 for January and
        // February and to 0 for the other months. For 4 October 1582 the sum is 2299160; (2299160
        // + 1) % 7 is 4, and adding 1 gives 5, Thursday.
        const long jdn = 367L * y - (7L * (y + 5001 + (m - 9) / 7)) / 4 + (275L * m) / 9 + d + 1729777L;
        const int expected = static_cast<int>((jdn + 1) % 7) + 1;  // JDN 0 is a Monday
        ASSERT_EQ(PD::WeekdayOf(y, m, d), expected) << d << "-" << m << "-" << y;
      }
    }
  }
}

// Every day from the calendar reform to 2400: weekday and ISO week against the civil calendar of the
// standard library, the week number worked out from the Thursday of the date's week.
TEST(PackedDate, WeekdayAndIsoWeekAgreeWithTheCivilCalendar) {
  using namespace std::chrono;
  for (sys_days day = sys_days{year{1582} / October / 15}; day <= sys_days{year{2400} / December / 31};
       day += days{1}) {
    const year_month_day ymd{day};
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const weekday wd{day};
    ASSERT_EQ(PD::WeekdayOf(y, m, d), static_cast<int>(wd.c_encoding()) + 1) << d << "-" << m << "-" << y;

    // An ISO week belongs to the year that holds its Thursday, so the date goes back to Monday and
    // on by three days. Sunday 3 January 2021 leads to 31 December 2020, 365 days after 1 January,
    // and 365 / 7 + 1 is week 53.
    const sys_days thursday = day - days{wd.iso_encoding() - 1} + days{3};
    const year isoYear = year_month_day{thursday}.year();
    const int isoWeek = static_cast<int>((thursday - sys_days{isoYear / January / 1}).count() / 7 + 1);
    ASSERT_EQ(PD::WeekNumberOf(y, m, d), isoWeek) << d << "-" << m << "-" << y;
    if (d == 28) {
      ASSERT_EQ(PD(d, m, y).GetWeekNumber(), isoWeek) << d << "-" << m << "-" << y;
    }
  }
}

TEST(PackedDate, WeekNumbers) {
  struct Case {
    int day, month, year, week;
  } cases[] = {{3, 1, 2021, 53}, {31, 12, 2020, 53}, {31, 12, 2018, 1}, {4, 1, 2021, 1}, {29, 12, 2025, 1}};
  for (const Case& c : cases) EXPECT_EQ(PD::WeekNumberOf(c.year, c.month, c.day), c.week) << c.year;
  EXPECT_EQ(PD::WeekNumberOf(0, 1, 1), -1);
  EXPECT_EQ(PD(0, 5, 1900).GetWeekNumber(), 0);
  EXPECT_EQ(PD(W(5, 5, 1900, 0, true)).GetWeekNumber(), -1);
  // Week 1 is the week from Monday that holds 4 January, so it can begin in the previous year: 4
  // January 2020 is a Saturday, and its Monday is 30 December 2019.
  EXPECT_EQ(F(PD::FirstDayOfWeekOne(2021).GetValue()), F(W(4, 1, 2021)));
  EXPECT_EQ(F(PD::FirstDayOfWeekOne(2016).GetValue()), F(W(4, 1, 2016)));
  EXPECT_EQ(F(PD::FirstDayOfWeekOne(2020).GetValue()), F(W(30, 12, 2019)));
  EXPECT_EQ(F(PD::FirstDayOfWeekOne(2010).GetValue()), F(W(4, 1, 2010)));
  EXPECT_EQ(F(PD::FirstDayOfWeekOne(2011).GetValue()), F(W(3, 1, 2011)));
  // The year of the reform: week 1 starts on Monday 4 January of the reformed calendar, called
  // 25 December 1581 by the Julian one; the days before the reform count on from there, and the
  // Julian week year 1581 ends with week 51.
  EXPECT_EQ(F(PD::FirstDayOfWeekOne(1582).GetValue()), F(W(25, 12, 1581)));
  EXPECT_EQ(PD::WeekdayOf(1581, 12, 25), 2);
  EXPECT_EQ(PD::WeekNumberOf(1581, 12, 25), 1);
  EXPECT_EQ(PD::WeekNumberOf(1581, 12, 24), 51);
  // The reform does not break the cycle of seven days: 4 and 15 October are neighbours in week 41,
  // and Monday the 18th opens week 42.
  EXPECT_EQ(PD::WeekNumberOf(1582, 10, 4), 41);
  EXPECT_EQ(PD::WeekNumberOf(1582, 10, 15), 41);
  EXPECT_EQ(PD::WeekNumberOf(1582, 10, 18), 42);
}

TEST(PackedDate, AddingDaysAndPeriods) {
  struct Case {
    unsigned date;
    int days;
    unsigned expected;
  } cases[] = {
      {W(28, 1, 1900), 7, W(4, 2, 1900)},
      {W(1, 1, 1901), 91, W(2, 4, 1901)},
      {W(31, 12, 1900), 1, W(1, 1, 1901)},
      {W(28, 2, 2000), 1, W(29, 2, 2000)},
      {W(1, 1, 1900), 365 * 4 + 1, W(2, 1, 1904)},
      {W(5, 3, 1900, 1), 3, W(8, 3, 1900)},  // the qualifier is dropped
      {W(5, 3, 44, 0, true) | 0xC0000000u, 0, W(5, 3, 44)},
  };
  for (const Case& c : cases) {
    PD d(c.date);
    EXPECT_EQ(d.AddDays(c.days), c.expected) << F(c.date) << " + " << c.days;
    EXPECT_EQ(d.GetValue(), c.expected);
  }

  PD d(W(31, 1, 1900));
  EXPECT_EQ(F(d.AddPeriod(W(1, 1, 0))), F(W(4, 3, 1900)));
  // Years and months are added before days: 15 November 1900 plus 2 years and 11 months is 15
  // October 1903, and 17 days more is 1 November. With the days first it would be 2 November.
  d = PD(W(15, 11, 1900));
  EXPECT_EQ(F(d.AddPeriod(W(17, 11, 2))), F(W(1, 11, 1903)));
}

TEST(PackedDate, AddingLeavesDatesWithOpenPartsUnchanged) {
  const unsigned open[] = {W(33, 14, 1900), W(5, 13, 1900), W(32, 5, 1900), W(5, 5, 16382, 1)};
  for (unsigned w : open) {
    PD d(w);
    EXPECT_EQ(d.AddDays(5), w) << F(w);
    EXPECT_EQ(d.AddPeriod(W(1, 1, 1)), w) << F(w);
  }
  PD d(W(5, 5, 1900));
  // A period with open parts, here 33-14-50, changes nothing either, and nor does a negative
  // number of days. The second call can therefore still expect the starting date.
  EXPECT_EQ(d.AddPeriod(PD::Difference(W(33, 14, 1900), W(5, 3, 1950))), W(5, 5, 1900));
  EXPECT_EQ(d.AddDays(-1), W(5, 5, 1900));
}

TEST(PackedDate, DecrementYear) {
  // Year 0 is a stop of its own between 1 and 1 BC, so it takes three calls to get from year 1 to
  // 2 BC. Open years are left alone.
  struct Case {
    unsigned date, expected;
  } cases[] = {
      {W(5, 5, 1900), W(5, 5, 1899)},         {W(5, 5, 1), W(5, 5, 0)},
      {W(5, 5, 0), W(5, 5, 1, 0, true)},      {W(5, 5, 1, 0, true), W(5, 5, 2, 0, true)},
      {W(5, 5, 0, 0, true), W(5, 5, 1, 0, true)}, {W(5, 5, 16381), W(5, 5, 16381)},
      {W(5, 5, 16382, 2), W(5, 5, 16382, 2)},
  };
  for (const Case& c : cases) {
    PD d(c.date);
    d.DecrementYear();
    EXPECT_EQ(F(d.GetValue()), F(c.expected)) << F(c.date);
  }
}

// Before and after move to the nearest exact date. A numerically built "before 1900" has no month
// and no day (0); a parsed one has them "not given" (14, 33) and only loses a year.
TEST(PackedDate, ResolveQualifier) {
  // The step is taken on the smallest part that is not open: with an open day the month moves,
  // with an open month too the year does, and the markers stay. It carries over, so "before"
  // 32-1-1900 gives 32-12-1899.
  struct Case {
    unsigned date, expected;
  } cases[] = {
      {W(1, 3, 1900, 1), W(28, 2, 1900)},
      {W(0, 3, 1900, 1), W(28, 2, 1900)},
      {W(0, 3, 2000, 1), W(29, 2, 2000)},
      {W(0, 0, 1900, 1), W(31, 12, 1899)},
      {W(1, 1, 1900, 1), W(31, 12, 1899)},
      {W(33, 14, 1900, 1), W(33, 14, 1899)},
      {W(33, 3, 1900, 1), W(33, 2, 1900)},
      {W(32, 1, 1900, 1), W(32, 12, 1899)},
      {W(5, 3, 1900, 1), W(4, 3, 1900)},
      {W(31, 12, 1900, 3), W(1, 1, 1901)},
      {W(28, 2, 1900, 3), W(1, 3, 1900)},
      {W(5, 3, 1900, 3), W(6, 3, 1900)},
      {W(0, 3, 1900, 3), W(1, 3, 1900)},
      {W(0, 0, 1900, 3), W(1, 1, 1900)},
      {W(33, 14, 1900, 3), W(33, 14, 1901)},
      {W(33, 12, 1900, 3), W(33, 1, 1901)},
      {W(33, 14, 1900, 2), W(33, 14, 1900, 2)},
      {W(5, 3, 1900, 0), W(5, 3, 1900, 0)},
      {W(5, 3, 16382, 1), W(5, 3, 16382, 1)},
  };
  for (const Case& c : cases) {
    PD d(c.date);
    d.ResolveQualifier();
    EXPECT_EQ(F(d.GetValue()), F(c.expected)) << F(c.date);
  }
}

TEST(PackedDate, Difference) {
  const unsigned undeterminable = W(0, 0, 16381);
  // In these rows a short day borrows 31 and a short month 12: 5 March 1900 to 4 March 1950 gives
  // 4 - 5 + 31 = 30 days, 3 - 3 - 1 + 12 = 11 months and 49 years. A "before" or "after" on the
  // earlier date turns round in the result, since an earlier start makes a longer gap.
  struct Case {
    unsigned a, b, expected;
  } cases[] = {
      {W(31, 1, 1900), W(1, 3, 1900), W(1, 1, 0)},
      {W(1, 3, 1900), W(31, 1, 1900), W(1, 1, 0)},  // ordered first
      {W(5, 3, 1900), W(4, 3, 1950), W(30, 11, 49)},
      {W(0, 0, 1900, 1), W(0, 0, 1950, 1), undeterminable},
      {W(0, 0, 1900, 3), W(0, 0, 1950, 3), undeterminable},
      {W(10, 5, 1, 0, true), W(10, 5, 1), W(0, 0, 1)},
      {W(33, 14, 1900), W(5, 3, 1950), W(33, 14, 50)},
      {W(5, 3, 1900), W(33, 14, 1950, 1), W(33, 14, 50, 1)},
      {W(5, 3, 1900, 1), W(5, 3, 1950), W(0, 0, 50, 3)},
      {W(5, 3, 1900, 3), W(5, 3, 1950), W(0, 0, 50, 1)},
      {W(5, 3, 1900, 2), W(5, 3, 1950), W(0, 0, 50, 2)},
      {W(5, 3, 1900, 2), W(5, 3, 1950, 3), W(0, 0, 50, 3)},
      {W(5, 3, 16382), W(5, 4, 1950), W(0, 1, 16382)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(F(PD::Difference(c.a, c.b)), F(c.expected)) << F(c.a) << " / " << F(c.b);
  }
  // The plain difference, with the qualifier of "less than".
  EXPECT_EQ(PD::Difference(W(5, 3, 1900), W(0, 0, 1950, 1)),
            PD::Difference(W(5, 3, 1900), W(0, 0, 1950)) | (1u << 26));

  PD d(W(1, 3, 1900));
  EXPECT_EQ(d.Difference(PD(W(31, 1, 1900))), W(1, 1, 0));
  EXPECT_EQ(d.GetValue(), W(1, 1, 0));
}

TEST(PackedDate, Compare) {
  // An open day or month (33, 14) ties with a given one, while 0 sorts below 1. With an open year
  // the dates have no order: the flag turns false, and the result tells which side was open, -1
  // for the first and 1 for the second.
  struct Case {
    unsigned x, y;
    int expected;
    bool orderable;
  } cases[] = {
      {W(5, 3, 1900, 1), W(5, 3, 1900), -1, true},
      {W(5, 3, 1900, 2), W(5, 3, 1900), 0, true},
      {W(5, 3, 1900, 3), W(5, 3, 1900), 1, true},
      {W(5, 3, 1900), W(5, 3, 1900, 1), 1, true},
      {W(5, 3, 1900, 3), W(5, 3, 1900, 3), 0, true},
      {W(5, 3, 1900), W(6, 3, 1900), -1, true},
      {W(5, 4, 1900), W(6, 3, 1900), 1, true},
      {W(5, 3, 1901), W(6, 3, 1900), 1, true},
      {W(0, 3, 1900), W(1, 3, 1900), -1, true},
      {W(0, 0, 1900), W(1, 1, 1900), -1, true},
      {W(33, 14, 1900), W(5, 3, 1900), 0, true},
      {W(33, 3, 1900), W(5, 3, 1900), 0, true},
      {W(5, 3, 16382), W(5, 3, 1900), -1, false},
      {W(5, 3, 1900), W(0, 0, 16381), 1, false},
      {W(5, 3, 16382), W(0, 0, 16381), 0, false},
      {W(5, 3, 10, 0, true), W(5, 3, 1), -1, true},
      {W(5, 3, 1), W(5, 3, 10, 0, true), 1, true},
      {W(5, 3, 10, 0, true), W(5, 3, 20, 0, true), 1, true},  // 10 BC is later than 20 BC
      {W(5, 3, 10, 1, true), W(5, 3, 10, 0, true), 1, true},  // the verdict turns with the sign
  };
  for (const Case& c : cases) {
    PD x(c.x), y(c.y);
    // Starts as the opposite of the expected answer, so a call that does not write it is caught.
    bool orderable = !c.orderable;
    EXPECT_EQ(PD::Compare(x, y, &orderable), c.expected) << F(c.x) << " / " << F(c.y);
    EXPECT_EQ(orderable, c.orderable) << F(c.x) << " / " << F(c.y);
  }

  PD yearZero(W(0, 5, 0));
  PD other(W(5, 5, 1900));
  EXPECT_EQ(PD::Compare(yearZero, other), -1);
  // Compare can write to its arguments: this year 0 has become 1 BC, while the all-zero word below
  // stays 0.
  EXPECT_EQ(F(yearZero.GetValue()), F(W(0, 5, 1, 0, true)));
  PD empty(0u);
  EXPECT_EQ(PD::Compare(empty, other), -1);
  EXPECT_EQ(empty.GetValue(), 0u);
}

TEST(PackedDate, RawComparisonSortsListsOfDates) {
  // Ascending, ties written as neighbours of equal rank.
  const std::vector<unsigned> ascending = {
      0,
      W(5, 5, 20, 0, true),
      W(5, 5, 10, 0, true),
      W(0, 0, 1900, 1),
      W(0, 0, 1900),
      W(5, 3, 1900, 1),
      W(5, 3, 1900),
      W(5, 3, 1900, 3),  // sorts as before 6 March
      W(6, 3, 1900),
      W(6, 3, 1900, 3),
      W(31, 12, 1900),
      W(0, 0, 1900, 3),  // after every date of the year
      W(1, 1, 1901),
  };
  for (size_t i = 0; i < ascending.size(); ++i) {
    for (size_t j = 0; j < ascending.size(); ++j) {
      const int expected = i < j ? -1 : (i > j ? 1 : 0);
      EXPECT_EQ(PD::CompareRaw(ascending[i], ascending[j]), expected) << F(ascending[i]) << " / " << F(ascending[j]);
    }
  }
  struct Tie {
    unsigned a, b;
  } ties[] = {
      {W(5, 3, 1900, 2), W(5, 3, 1900)},
      {W(0, 3, 1900, 2), W(0, 3, 1900)},
      {W(0, 0, 1900, 2), W(0, 0, 1900)},
      {W(33, 14, 1900), W(0, 0, 1900)},
      {W(5, 5, 16382), W(5, 5, 0)},
  };
  for (const Tie& t : ties) EXPECT_EQ(PD::CompareRaw(t.a, t.b), 0) << F(t.a) << " / " << F(t.b);

  // The sort key orders every pair as the comparison does, ties included.
  std::vector<unsigned> all = ascending;
  for (const Tie& t : ties) all.insert(all.end(), {t.a, t.b});
  uint32_t seed = 12345;
  // Plain random words seldom share a year, so every fifth one is built from small fields with
  // years 0 to 2, which yields many near and equal ranks. The fixed seed and unsigned wrap-around
  // give the same list on each run.
  for (int i = 0; i < 400; ++i) {
    seed = seed * 1103515245u + 12345u;
    unsigned w = seed;
    if (i % 3 == 0) w &= ~(3u << 30);
    if (i % 5 == 0) w = W(static_cast<int>(seed % 34), static_cast<int>((seed >> 8) % 15), static_cast<int>((seed >> 12) % 3),
                          static_cast<int>((seed >> 20) % 4), (seed & 1u) != 0);
    all.push_back(w);
  }
  for (unsigned x : all) {
    for (unsigned y : all) {
      const uint32_t kx = PD::CompareKey(x);
      const uint32_t ky = PD::CompareKey(y);
      // The keys are unsigned and their difference would wrap round, so two comparisons give the
      // sign.
      const int byKey = kx < ky ? -1 : (kx > ky ? 1 : 0);
      EXPECT_EQ(byKey, PD::CompareRaw(x, y)) << F(x) << " / " << F(y);
    }
  }

  unsigned a = W(6, 3, 1900), b = W(5, 3, 1900);
  PD::OrderPair(a, b);
  EXPECT_EQ(a, W(5, 3, 1900));
  EXPECT_EQ(b, W(6, 3, 1900));
  PD::OrderPair(a, b);
  EXPECT_EQ(a, W(5, 3, 1900));
}
