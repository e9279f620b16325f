#include "core/DateTime.h"

#include <chrono>

#include "platform/runtime/Clock.h"

namespace {

constexpr int64_t kMsPerDay = 86'400'000;

bool IsCompleteDate(const PackedDate& date) {
  const int month = date.GetMonth();
  const int day = date.GetDay();
  return month >= 1 && day >= 1 && day <= PackedDate::DaysInMonth(month, date.GetYear(), false);
}

bool IsValidTime(const objTime& time) {
  return time.GetHour() < 24 && time.GetMinute() < 60 && time.GetSecond() < 60 && time.GetHundredths() < 100;
}

}  // namespace

// One reading of the clock, so that a moment taken at midnight does not pair one day's date with
// the next day's time.
objDatetime::objDatetime() : Date(0u), Time(0u) {
  const Clock::DateTime now = Clock::Now();
  Date = PackedDate(now.Day, now.Month, now.Year);
  Time = objTime(objTime::Pack(now.Hour, now.Minute, now.Second, now.Millisecond / 10));
}

void objDatetime::AddTime(int16_t hours, int16_t minutes, int16_t seconds, int16_t hundredths) {
  using namespace std::chrono;
  // The years of the civil calendar that the moment arithmetic covers.
  constexpr int kLastYear = 9999;
  if (Date.GetYear() <= 1899 || Date.GetYear() > kLastYear || !IsCompleteDate(Date) || !IsValidTime(Time)) return;

  const year_month_day ymd{year{Date.GetYear()}, month{static_cast<unsigned>(Date.GetMonth())},
                           day{static_cast<unsigned>(Date.GetDay())}};
  int64_t ms = sys_days{ymd}.time_since_epoch().count() * kMsPerDay +
               ((Time.GetHour() * 60 + Time.GetMinute()) * 60 + Time.GetSecond()) * int64_t{1000} +
               Time.GetHundredths() * 10;
  ms += hours * int64_t{3'600'000} + minutes * int64_t{60'000} + seconds * int64_t{1000} + hundredths * int64_t{10};

  int64_t dayCount = ms / kMsPerDay;
  int64_t msOfDay = ms % kMsPerDay;
  if (msOfDay < 0) {
    msOfDay += kMsPerDay;
    --dayCount;
  }
  const year_month_day moved{sys_days{days{dayCount}}};
  const int newYear = static_cast<int>(moved.year());
  if (newYear < 1 || newYear > kLastYear) return;

  const unsigned keptDateBits = Date.GetValue() & ~((0x7FFFu << 1) | (15u << 16) | (63u << 20));
  Date.SetValue(keptDateBits | PackedDate(static_cast<int>(static_cast<unsigned>(moved.day())),
                                          static_cast<int>(static_cast<unsigned>(moved.month())), newYear)
                                   .GetValue());
  const unsigned keptTimeBits = Time.GetValue() & ~0x07FFFFFFu;
  const int totalSeconds = static_cast<int>(msOfDay / 1000);
  Time = objTime(keptTimeBits | objTime::Pack(totalSeconds / 3600, totalSeconds / 60 % 60, totalSeconds % 60,
                                              static_cast<int>(msOfDay % 1000) / 10));
}

int objDatetime::Compare(const objDatetime& a, const objDatetime& b) {
  // Compare rewrites a year 0 in its operands; the callers' moments stay as they are.
  PackedDate x = a.Date;
  PackedDate y = b.Date;
  const int byDate = PackedDate::Compare(x, y);
  return byDate != 0 ? byDate : objTime::Compare(a.Time, b.Time);
}

UnicodeString objDatetime::Format() const { return PackedDate::Format(Date, 0, false) + u" " + Time.Format(3); }
