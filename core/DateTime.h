#pragma once
// A moment: a packed date and a time of day, stored as the date word followed by the time word.
#include <cstdint>

#include "core/PackedDate.h"
#include "core/TimeOfDay.h"

class objDatetime {
 public:
  // Today's date and the current time.
  objDatetime();
  objDatetime(const PackedDate& date, const objTime& time) : Date(date), Time(time) {}

  // Moves the moment by the given amounts (negative ones move back). Only a date after 1899 that
  // is complete (a day of its month) with a valid time is moved; anything else stays as it is.
  void AddTime(int16_t hours, int16_t minutes, int16_t seconds, int16_t hundredths);
  void AddDays(int days) { Date.AddDays(days); }
  // By date, then by time of day.
  static int Compare(const objDatetime& a, const objDatetime& b);
  // The date in the numeric form, a blank, and the time with hundredths.
  UnicodeString Format() const;

  PackedDate Date;
  objTime Time;
};

static_assert(sizeof(objDatetime) == 8, "stored as the date word and the time word");
