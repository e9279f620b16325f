#pragma once
// The one source of the date and time. Everything that reads the time goes through here, so that a
// test can fix "now" and get the same dates, log lines and numbers on every run.
#include <cstdint>

namespace Clock {

// A local date and time of day.
struct DateTime {
  int Year = 0;
  int Month = 0;  // 1-12
  int Day = 0;    // 1-31
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
  int DayOfWeek = 0;  // 1 Sunday to 7 Saturday
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The local date and time, or the fixed moment while one is set.
DateTime Now();
// Now() with the time of day at 0.
DateTime Today();

// Fixes Now() and Today() (and the Unix time derived from them) at `moment` until ClearFixedNow().
// Only the date and time fields are read: the day of the week is computed. Throws on a date that
// does not exist or a time of day out of range.
void SetFixedNow(const DateTime& moment);
void ClearFixedNow();

// The local date and time of a moment given in seconds since 1 January 1970 UTC (a file's time).
DateTime FromUnixTime(int64_t seconds);

// Seconds since 1 January 1970 UTC: of the fixed moment (read as local time) while one is set.
int64_t UnixTime();

// Milliseconds since the program started; steady, never set back. Not affected by a fixed moment.
uint64_t TickCount();

}  // namespace Clock
