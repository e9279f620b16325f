/*
 * Checks objTime, a time of day packed in one unsigned number: parsing, formatting, comparing,
 * reading the clock and measuring elapsed time. Expected values are packed by T, and tests that
 * need the present time first freeze the clock with FixNow. Zero means no time throughout, so
 * midnight is given as 1, one hundredth past.
 */
#include "core/TimeOfDay.h"

#include <gtest/gtest.h>

#include "platform/runtime/Clock.h"

namespace {

// Packs with the class's own function, so the expectations do not spell out the bit layout.
unsigned T(int hours, int minutes, int seconds = 0, int hundredths = 0) {
  return objTime::Pack(hours, minutes, seconds, hundredths);
}

class TimeOfDay : public ::testing::Test {
 protected:
  // A clock left fixed would also stand still for later tests.
  void TearDown() override { Clock::ClearFixedNow(); }
  // The date is the same for each call, so a moment after midnight differs from one before it in
  // its time alone.
  static void FixNow(int hour, int minute, int second, int millisecond) {
    Clock::DateTime moment;
    moment.Year = 2024;
    moment.Month = 3;
    moment.Day = 5;
    moment.Hour = hour;
    moment.Minute = minute;
    moment.Second = second;
    moment.Millisecond = millisecond;
    Clock::SetFixedNow(moment);
  }
};

}  // namespace

// A missing middle part counts as zero, as in 14::15, but separators alone give no time. 24:00 is
// taken as midnight while 24:30 is refused.
TEST_F(TimeOfDay, ParsesOneToFourParts) {
  struct Case {
    const char16_t* text;
    unsigned expected;
  } cases[] = {
      {u"14:30", T(14, 30)},
      {u"14.30", T(14, 30)},
      {u"14h30", T(14, 30)},
      {u"14.30.15", T(14, 30, 15)},
      {u"9", T(9, 0)},
      {u"14:30:15:50", T(14, 30, 15, 50)},
      {u"14::15", T(14, 0, 15)},
      {u"23:59:59:99", T(23, 59, 59, 99)},
      {u"0:00", 1},
      {u"00:00:00", 1},
      {u"24:00", 1},
      {u"", 0},
      {u"::", 0},
      {u"24:30", 0},
      {u"12:60", 0},
      {u"12:30:60", 0},
      {u"12:30:15:100", 0},
      {u"1:2:3:4:5", 0},
      {u"12:ab", 0},
      {u"1430", 0},
      {u"12:-5", 0},  // a sign would spill into the hours
      {u"12:+5", 0},
      {u"99999999999:00", 0},
      {u"12:30 ", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(objTime(UnicodeString(c.text)).GetValue(), c.expected) << UnicodeString(c.text);

  objTime t(UnicodeString(u"14:30:15:50"));
  EXPECT_EQ(t.GetHour(), 14);
  EXPECT_EQ(t.GetMinute(), 30);
  EXPECT_EQ(t.GetSecond(), 15);
  EXPECT_EQ(t.GetHundredths(), 50);
}

TEST_F(TimeOfDay, FormatsInEveryMode) {
  const objTime t(T(9, 5, 3, 7));
  // The index is the mode. Mode 4 leaves out the colon, and modes 5 and 6 are outside the known
  // ones and give an empty text.
  const char16_t* expected[] = {u"09", u"09:05", u"09:05:03", u"09:05:03:07", u"0905", u"", u""};
  for (int mode = 0; mode < 7; ++mode) EXPECT_EQ(t.Format(mode), UnicodeString(expected[mode])) << mode;
  for (int mode = 0; mode < 5; ++mode) EXPECT_EQ(objTime(0u).Format(mode), u"") << mode;
  EXPECT_EQ(objTime(T(23, 59, 59, 99)).Format(3), u"23:59:59:99");
  // Midnight is stored as 1, so the finest mode shows that one hundredth.
  EXPECT_EQ(objTime(UnicodeString(u"0:00")).Format(3), u"00:00:00:01");
}

TEST_F(TimeOfDay, Compare) {
  struct Case {
    unsigned a, b;
    int expected;
  } cases[] = {{T(9, 5), T(9, 5), 0},          {T(9, 5), T(10, 0), -1},      {T(10, 0), T(9, 59, 59, 99), 1},
               {T(9, 5, 1), T(9, 5, 0, 99), 1}, {T(9, 5, 0, 1), T(9, 5, 0, 2), -1}, {0, 1, -1}};
  for (const Case& c : cases) EXPECT_EQ(objTime::Compare(objTime(c.a), objTime(c.b)), c.expected);
}

TEST_F(TimeOfDay, NowReadsTheClock) {
  FixNow(14, 30, 15, 509);
  // 509 milliseconds are cut down to 50 hundredths; rounding would give 51.
  EXPECT_EQ(objTime::Now(), T(14, 30, 15, 50));
  EXPECT_EQ(objTime().GetValue(), T(14, 30, 15, 50));
  objTime t(0u);
  t.SetNow();
  EXPECT_EQ(t.GetValue(), T(14, 30, 15, 50));
}

TEST_F(TimeOfDay, ElapsedBorrowsAndWrapsAtMidnight) {
  // From 23:59:59:90 to 100 milliseconds past midnight is 10 + 10 = 20 hundredths. The third row
  // borrows through seconds and minutes to arrive at a single hundredth.
  struct Case {
    unsigned start;
    int nowH, nowM, nowS, nowMs;
    unsigned expected;
  } cases[] = {
      {T(23, 59, 59, 90), 0, 0, 0, 100, T(0, 0, 0, 20)},
      {T(10, 0, 0, 0), 11, 30, 15, 500, T(1, 30, 15, 50)},
      {T(10, 59, 59, 99), 11, 0, 0, 0, T(0, 0, 0, 1)},
      {T(22, 0), 1, 0, 0, 0, T(3, 0)},
  };
  for (const Case& c : cases) {
    FixNow(c.nowH, c.nowM, c.nowS, c.nowMs);
    EXPECT_EQ(objTime(c.start).Elapsed().GetValue(), c.expected) << objTime(c.start).Format(3);
  }
}
