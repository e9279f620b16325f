/*
 * Answers the time from the system clocks or from one process-wide fixed moment. Now and UnixTime
 * ask Fixed() first and fall back to the real clock, and Today builds on Now. SetFixedNow and
 * ClearFixedNow change the moment under g_fixedMutex and mirror its presence in g_hasFixed.
 * FromUnixTime and TickCount ignore the fixed moment.
 */
#include "platform/runtime/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Format.h"

namespace {

const std::chrono::steady_clock::time_point g_programStart = std::chrono::steady_clock::now();

std::mutex g_fixedMutex;
std::optional<Clock::DateTime> g_fixed;
// Set while a fixed moment is in force: the privacy decision asks for today once per person, and
// the lock is only worth taking when a test has fixed the clock.
std::atomic<bool> g_hasFixed{false};

// Builds the date without checking it. An impossible one such as 31 February is found by ok(),
// which SetFixedNow calls before it hands the date to DayOfWeek.
std::chrono::year_month_day DateOf(const Clock::DateTime& t) {
  return std::chrono::year_month_day{std::chrono::year{t.Year}, std::chrono::month{static_cast<unsigned>(t.Month)},
                                     std::chrono::day{static_cast<unsigned>(t.Day)}};
}

int DayOfWeek(const std::chrono::year_month_day& date) {
  // c_encoding counts from 0 for Sunday, so a Wednesday is 3 there and 4 here.
  return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding()) + 1;
}

bool TimeOfDayValid(const Clock::DateTime& t) {
  return t.Hour >= 0 && t.Hour < 24 && t.Minute >= 0 && t.Minute < 60 && t.Second >= 0 && t.Second < 60 &&
         t.Millisecond >= 0 && t.Millisecond < 1000;
}

std::optional<Clock::DateTime> Fixed() {
  if (!g_hasFixed.load(std::memory_order_acquire)) return std::nullopt;
  std::lock_guard lock(g_fixedMutex);
  // The moment may have been cleared between the test of the flag and the lock; the answer is then
  // empty and the caller uses the real clock.
  return g_fixed;
}

Clock::DateTime FromTm(const std::tm& tm, int millisecond) {
  Clock::DateTime t;
  // std::tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  t.Year = tm.tm_year + 1900;
  t.Month = tm.tm_mon + 1;
  t.Day = tm.tm_mday;
  t.Hour = tm.tm_hour;
  t.Minute = tm.tm_min;
  t.Second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second stays inside the minute
  t.Millisecond = millisecond;
  t.DayOfWeek = tm.tm_wday + 1;
  return t;
}

}  // namespace

namespace Clock {

DateTime Now() {
  if (std::optional<DateTime> fixed = Fixed()) return *fixed;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Callers such as the privacy decision ask once per person; the local time of a second is
  // worked out once per thread.
  thread_local time_t cachedSecond = -1;
  thread_local std::tm local{};
  if (now.tv_sec != cachedSecond) {
    localtime_r(&now.tv_sec, &local);
    cachedSecond = now.tv_sec;
  }
  // The milliseconds come from this call's reading, not from the cache, which holds whole seconds.
  return FromTm(local, static_cast<int>(now.tv_nsec / 1000000));
}

DateTime FromUnixTime(int64_t seconds) {
  const time_t moment = static_cast<time_t>(seconds);
  std::tm local{};
  localtime_r(&moment, &local);
  return FromTm(local, 0);
}

DateTime Today() {
  DateTime t = Now();
  t.Hour = t.Minute = t.Second = t.Millisecond = 0;
  return t;
}

void SetFixedNow(const DateTime& moment) {
  const std::chrono::year_month_day date = DateOf(moment);
  if (!date.ok() || !TimeOfDayValid(moment)) {
    throw Exception(Format(u"Clock::SetFixedNow: %04d-%02d-%02d %02d:%02d:%02d.%03d is not a valid moment", moment.Year,
                           moment.Month, moment.Day, moment.Hour, moment.Minute, moment.Second, moment.Millisecond));
  }
  DateTime fixed = moment;
  // Whatever weekday the caller passed is replaced, so Now() cannot give one that contradicts its
  // date.
  fixed.DayOfWeek = DayOfWeek(date);
  std::lock_guard lock(g_fixedMutex);
  g_fixed = fixed;
  // Set after the value and still under the lock, so a reader that sees true does not find a
  // moment half written.
  g_hasFixed.store(true, std::memory_order_release);
}

void ClearFixedNow() {
  std::lock_guard lock(g_fixedMutex);
  g_fixed.reset();
  g_hasFixed.store(false, std::memory_order_release);
}

int64_t UnixTime() {
  const std::optional<DateTime> fixed = Fixed();
  if (!fixed) return static_cast<int64_t>(std::time(nullptr));
  std::tm local{};
  local.tm_year = fixed->Year - 1900;
  local.tm_mon = fixed->Month - 1;
  local.tm_mday = fixed->Day;
  local.tm_hour = fixed->Hour;
  local.tm_min = fixed->Minute;
  local.tm_sec = fixed->Second;
  // -1 lets mktime work out whether daylight saving time applies at that local time.
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

uint64_t TickCount() {
  const auto elapsed = std::chrono::steady_clock::now() - g_programStart;
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // namespace Clock
