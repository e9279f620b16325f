#include "gedcom/GedcomCalendars.h"

namespace nsGedcomCalendars {

namespace {

// The calendar was in use from year 1 (22 September 1792) into year 14; years 3, 7 and 11 had
// the sixth complementary day. Later years follow no settled rule, so they are not read.
constexpr int kFrenchLastYear = 14;
constexpr int64_t kFrenchEpoch = 2375840;  // 1 VEND 1

int64_t FrenchNewYear(int year) { return kFrenchEpoch + 365 * int64_t(year - 1) + (year / 4); }
bool FrenchLeap(int year) { return year % 4 == 3; }

constexpr int kHebrewLastYear = 9999;
constexpr int64_t kHebrewEpoch = 347998;  // 1 Tishri 1

bool HebrewLeap(int year) { return (7 * int64_t(year) + 1) % 19 < 7; }

// Days from the epoch to the molad of Tishri of `year`, with the postponement that keeps the new
// year off Sunday, Wednesday and Friday.
int64_t HebrewElapsedDays(int year) {
  const int64_t months = (235 * int64_t(year) - 234) / 19;
  const int64_t parts = 12084 + 13753 * months;
  const int64_t days = 29 * months + parts / 25920;
  return (3 * (days + 1)) % 7 < 3 ? days + 1 : days;
}

// 1 Tishri, with the two postponements that keep every year at a length the calendar allows.
int64_t HebrewNewYear(int year) {
  const int64_t last = HebrewElapsedDays(year - 1);
  const int64_t now = HebrewElapsedDays(year);
  const int64_t next = HebrewElapsedDays(year + 1);
  const int correction = next - now == 356 ? 2 : now - last == 382 ? 1 : 0;
  return kHebrewEpoch + now + correction;
}

int HebrewYearLength(int year) { return static_cast<int>(HebrewNewYear(year + 1) - HebrewNewYear(year)); }

bool InRange(Calendar calendar, int year) {
  return year >= 1 && year <= (calendar == Calendar::French ? kFrenchLastYear : kHebrewLastYear);
}

// Hebrew months by GEDCOM number: TSH CSH KSL TVT SHV ADR ADS NSN IYR SVN TMZ AAV ELL.
int HebrewDaysInMonth(int year, int month) {
  const bool leap = HebrewLeap(year);
  const int length = HebrewYearLength(year);
  switch (month) {
    case 2: return length % 10 == 5 ? 30 : 29;  // a full year (355, 385) has a long Heshvan
    case 3: return length % 10 == 3 ? 29 : 30;  // a short year (353, 383) a short Kislev
    case 4: return 29;
    case 5: return 30;
    case 6: return leap ? 30 : 29;  // Adar I in a leap year, Adar otherwise
    case 7: return leap ? 29 : 0;   // Adar II, only in a leap year
    case 8: case 10: case 12: case 1: return 30;
    case 9: case 11: case 13: return 29;
    default: return 0;
  }
}

}  // namespace

int DaysInMonth(Calendar calendar, int year, int month) {
  if (!InRange(calendar, year) || month < 1 || month > 13) return 0;
  if (calendar == Calendar::French) return month < 13 ? 30 : FrenchLeap(year) ? 6 : 5;
  return HebrewDaysInMonth(year, month);
}

int64_t DayNumber(Calendar calendar, int year, int month, int day) {
  if (calendar == Calendar::French) return FrenchNewYear(year) + 30 * (month - 1) + day - 1;
  int64_t number = HebrewNewYear(year) + day - 1;
  for (int m = 1; m < month; ++m) number += HebrewDaysInMonth(year, m);
  return number;
}

void TreeDayOf(int64_t dayNumber, int& year, int& month, int& day) {
  constexpr int64_t kReform = 2299161;  // 15 October 1582
  int64_t b = 0;
  int64_t c = 0;
  if (dayNumber >= kReform) {
    const int64_t a = dayNumber + 32044;
    b = (4 * a + 3) / 146097;
    c = a - 146097 * b / 4;
  } else {
    c = dayNumber + 32082;
  }
  const int64_t d = (4 * c + 3) / 1461;
  const int64_t e = c - 1461 * d / 4;
  const int64_t m = (5 * e + 2) / 153;
  day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
  month = static_cast<int>(m + 3 - 12 * (m / 10));
  year = static_cast<int>(100 * b + d - 4800 + m / 10);
}

}  // namespace nsGedcomCalendars
