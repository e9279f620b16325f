/*
 * Checks that objDatetime keeps a packed date and a packed time in step when it is built, shifted,
 * compared and formatted. Two helpers build packed values from plain numbers, and the tests
 * compare the raw GetValue() words, so a stray bit fails as surely as a wrong day. The first test
 * pins the clock and the last sets the date separator, each before the calls that read it.
 */
#include "core/DateTime.h"

#include <gtest/gtest.h>

#include "platform/runtime/Clock.h"
#include "platform/runtime/RegionalSettings.h"

namespace {

unsigned T(int hours, int minutes, int seconds = 0, int hundredths = 0) {
  return objTime::Pack(hours, minutes, seconds, hundredths);
}

objDatetime Moment(int day, int month, int year, unsigned time) {
  return objDatetime(PackedDate(day, month, year), objTime(time));
}

}  // namespace

TEST(DateTime, StartsAtTheCurrentMoment) {
  // 70 milliseconds must come out as 7 hundredths, the finest unit the packed time is checked for.
  Clock::DateTime now;
  now.Year = 1999;
  now.Month = 12;
  now.Day = 31;
  now.Hour = 23;
  now.Minute = 30;
  now.Second = 5;
  now.Millisecond = 70;
  Clock::SetFixedNow(now);
  const objDatetime moment;
  EXPECT_EQ(moment.Date.GetValue(), PackedDate(31, 12, 1999).GetValue());
  EXPECT_EQ(moment.Time.GetValue(), T(23, 30, 5, 7));
  EXPECT_EQ(PackedDate().GetValue(), PackedDate(31, 12, 1999).GetValue());
  PackedDate d(0u);
  d.SetToday();
  EXPECT_EQ(d.GetValue(), PackedDate(31, 12, 1999).GetValue());
  Clock::ClearFixedNow();
}

TEST(DateTime, AddTimeCarriesIntoTheDate) {
  struct Case {
    objDatetime start;
    // The rows reach both int16_t limits. -32768 seconds is 9:06:08 back, so 12:00 becomes
    // 2:53:52; 32767 hours is 1365 days and 7 hours, so 5 May 2024 12:00 becomes 30 January 2028
    // 19:00. The February rows differ because 2000 is a leap year and 1900 is not.
    int16_t h, m, s, c;
    objDatetime expected;
  } cases[] = {
      {Moment(31, 12, 1999, T(23, 30)), 1, 0, 0, 0, Moment(1, 1, 2000, T(0, 30))},
      {Moment(1, 1, 2000, T(0, 30)), -1, 0, 0, 0, Moment(31, 12, 1999, T(23, 30))},
      {Moment(5, 5, 1900, T(10, 0, 0, 60)), 0, 0, 0, 50, Moment(5, 5, 1900, T(10, 0, 1, 10))},
      {Moment(28, 2, 2000, T(23, 50)), 0, 20, 0, 0, Moment(29, 2, 2000, T(0, 10))},
      {Moment(28, 2, 1900, T(23, 50)), 0, 20, 0, 0, Moment(1, 3, 1900, T(0, 10))},
      {Moment(5, 5, 2024, T(12, 0)), 0, 0, -32768, 0, Moment(5, 5, 2024, T(2, 53, 52))},
      {Moment(5, 5, 2024, T(12, 0)), 32767, 0, 0, 0, Moment(30, 1, 2028, T(19, 0))},
      // Unchanged: no date after 1899, or an incomplete one.
      {Moment(5, 5, 1850, T(23, 30)), 1, 0, 0, 0, Moment(5, 5, 1850, T(23, 30))},
      {Moment(33, 5, 1950, T(23, 30)), 1, 0, 0, 0, Moment(33, 5, 1950, T(23, 30))},
      {Moment(31, 2, 1950, T(23, 30)), 1, 0, 0, 0, Moment(31, 2, 1950, T(23, 30))},
      {Moment(5, 14, 1950, T(23, 30)), 1, 0, 0, 0, Moment(5, 14, 1950, T(23, 30))},
  };
  for (const Case& c : cases) {
    // AddTime changes the object in place, so each const row is copied and its start can still
    // label a failure.
    objDatetime moment = c.start;
    moment.AddTime(c.h, c.m, c.s, c.c);
    EXPECT_EQ(moment.Date.GetValue(), c.expected.Date.GetValue()) << c.start.Format();
    EXPECT_EQ(moment.Time.GetValue(), c.expected.Time.GetValue()) << c.start.Format();
  }
}

TEST(DateTime, AddTimeKeepsTheOtherBits) {
  // Bits 26, 28, 30 and 31 of the date and the top five of the time must survive even when
  // midnight rolls over day, month and year together.
  const unsigned flags = (1u << 26) | (1u << 28) | 0xC0000000u;
  objDatetime moment(PackedDate(PackedDate(31, 12, 1999).GetValue() | flags), objTime(T(23, 30) | 0xF8000000u));
  moment.AddTime(1, 0, 0, 0);
  EXPECT_EQ(moment.Date.GetValue(), PackedDate(1, 1, 2000).GetValue() | flags);
  EXPECT_EQ(moment.Time.GetValue(), T(0, 30) | 0xF8000000u);
}

TEST(DateTime, AddDaysMovesOnlyTheDate) {
  objDatetime moment = Moment(28, 1, 1900, T(9, 5));
  // 28 + 7 = 35, less January's 31 days, gives 4 February.
  moment.AddDays(7);
  EXPECT_EQ(moment.Date.GetValue(), PackedDate(4, 2, 1900).GetValue());
  EXPECT_EQ(moment.Time.GetValue(), T(9, 5));
}

TEST(DateTime, CompareByDateThenTime) {
  struct Case {
    objDatetime a, b;
    int expected;
  } cases[] = {
      {Moment(5, 5, 1900, T(9, 0)), Moment(5, 5, 1900, T(9, 0)), 0},
      {Moment(5, 5, 1900, T(9, 0)), Moment(5, 5, 1900, T(9, 1)), -1},
      {Moment(6, 5, 1900, T(9, 0)), Moment(5, 5, 1900, T(23, 0)), 1},
      {Moment(5, 5, 1899, T(9, 0)), Moment(5, 5, 1900, T(8, 0)), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(objDatetime::Compare(c.a, c.b), c.expected) << c.a.Format();

  // Year 0 must still sort before year 1 and read back as 0.
  const objDatetime yearZero = Moment(5, 5, 0, T(9, 0));
  EXPECT_EQ(objDatetime::Compare(yearZero, Moment(5, 5, 1, T(9, 0))), -1);
  EXPECT_EQ(yearZero.Date.YearField(), 0);
}

TEST(DateTime, Format) {
  RegionalSettings::SetDateSeparator(u"-");
  EXPECT_EQ(Moment(5, 5, 1900, T(14, 30, 15, 50)).Format(), u"05-05-1900 14:30:15:50");
  // With day 33 and month 14, only the year and its trailing space are expected.
  EXPECT_EQ(Moment(33, 14, 1900, 0).Format(), u"1900 ");
}
