/*
 * Checks a clock that can be held at a chosen moment, and the real time it gives otherwise. The
 * fixed moment is state shared by the whole process: SetFixedNow puts it in place, Now, Today and
 * UnixTime then derive their results from it, and ClearFixedNow goes back to real time. Each test
 * builds its moments with Moment, and the fixture clears the fixed one afterwards so that no test
 * depends on the one before it.
 */
#include "platform/runtime/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "platform/runtime/Exception.h"

namespace {

class ClockTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT as well, so a moment left fixed cannot reach the next test.
  void TearDown() override { Clock::ClearFixedNow(); }
};

Clock::DateTime Moment(int y, int mo, int d, int h, int mi, int s, int ms) {
  Clock::DateTime t;
  t.Year = y;
  t.Month = mo;
  t.Day = d;
  t.Hour = h;
  t.Minute = mi;
  t.Second = s;
  t.Millisecond = ms;
  return t;
}

TEST_F(ClockTest, FixedMomentDrivesNowTodayAndUnixTime) {
  struct Case {
    Clock::DateTime moment;
    int dayOfWeek;
  };
  const Case cases[] = {
      {Moment(2024, 2, 29, 13, 45, 30, 250), 5},  // a leap day, Thursday
      {Moment(1900, 3, 5, 8, 0, 0, 0), 2},        // before 1970, Monday
      {Moment(2000, 1, 1, 0, 0, 0, 0), 7},        // Saturday
      {Moment(2023, 12, 31, 23, 59, 59, 999), 1}, // Sunday, last millisecond of the year
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment.Year);
    Clock::DateTime given = c.moment;
    given.DayOfWeek = 4;  // ignored: computed from the date
    Clock::SetFixedNow(given);
    Clock::DateTime expected = c.moment;
    expected.DayOfWeek = c.dayOfWeek;
    EXPECT_EQ(Clock::Now(), expected);
    EXPECT_EQ(Clock::Now(), expected);  // fixed, not running
    Clock::DateTime today = expected;
    today.Hour = today.Minute = today.Second = today.Millisecond = 0;
    EXPECT_EQ(Clock::Today(), today);

    // Unix time counts from 1970 in UTC, so getting the same fields back from localtime_r shows
    // that the fixed moment is taken as local time. For 1900 the count is negative.
    const std::time_t unix = static_cast<std::time_t>(Clock::UnixTime());
    std::tm local{};
    ASSERT_TRUE(localtime_r(&unix, &local));
    EXPECT_EQ(local.tm_year + 1900, c.moment.Year);
    EXPECT_EQ(local.tm_mon + 1, c.moment.Month);
    EXPECT_EQ(local.tm_mday, c.moment.Day);
    EXPECT_EQ(local.tm_hour, c.moment.Hour);
    EXPECT_EQ(local.tm_min, c.moment.Minute);
    EXPECT_EQ(local.tm_sec, c.moment.Second);
  }
}

TEST_F(ClockTest, InvalidFixedMomentIsRefused) {
  const Clock::DateTime invalid[] = {
      Moment(2023, 2, 29, 0, 0, 0, 0), Moment(2024, 13, 1, 0, 0, 0, 0), Moment(2024, 1, 0, 0, 0, 0, 0),
      Moment(2024, 1, 1, 24, 0, 0, 0), Moment(2024, 1, 1, 0, 60, 0, 0), Moment(2024, 1, 1, 0, 0, 0, 1000),
  };
  for (const Clock::DateTime& moment : invalid) {
    SCOPED_TRACE(moment.Month * 100 + moment.Day);
    EXPECT_THROW(Clock::SetFixedNow(moment), Exception);
  }
  // A refused moment leaves the real time running. Two seconds of slack cover the gap between the
  // two readings.
  EXPECT_NEAR(static_cast<double>(Clock::UnixTime()), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST_F(ClockTest, RealTimeAfterClearing) {
  Clock::SetFixedNow(Moment(1999, 12, 31, 12, 0, 0, 0));
  Clock::ClearFixedNow();
  EXPECT_NEAR(static_cast<double>(Clock::UnixTime()), static_cast<double>(std::time(nullptr)), 2.0);
  const Clock::DateTime now = Clock::Now();
  const std::chrono::year_month_day date{std::chrono::year{now.Year}, std::chrono::month{unsigned(now.Month)},
                                         std::chrono::day{unsigned(now.Day)}};
  ASSERT_TRUE(date.ok());
  // c_encoding gives Sunday as 0, DayOfWeek gives it as 1, so a Thursday is 4 + 1 = 5.
  EXPECT_EQ(now.DayOfWeek, int(std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding()) + 1);
  const uint64_t before = Clock::TickCount();
  EXPECT_GE(Clock::TickCount(), before);
}

}  // namespace
