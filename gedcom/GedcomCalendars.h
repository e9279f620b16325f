// Day numbers of the French republican and Hebrew calendars, for reading dates written in them.
#pragma once

#include <cstdint>

namespace nsGedcomCalendars {

enum class Calendar : uint8_t { French, Hebrew };

// Months are numbered in the order of the year as GEDCOM writes them: VEND .. COMP (1-13) and
// TSH .. ELL (1-13, ADR 6 and ADS 7). The month's length; 0 for a month the year does not have (ADS of a common Hebrew year) or a year out of range.
int DaysInMonth(Calendar calendar, int year, int month);
// The Julian day number of a day of the calendar; the day must lie within its month.
int64_t DayNumber(Calendar calendar, int year, int month, int day);

// A Julian day number as the tree writes its days: the Julian calendar before the reform of
// 15 October 1582, the reformed one from then on. Years before 1 come out as 0 or less.
void TreeDayOf(int64_t dayNumber, int& year, int& month, int& day);

}  // namespace nsGedcomCalendars
