#pragma once
// A time of day in one 32-bit word, stored in records as it stands:
//   bits 0-9 hundredths, 10-15 seconds, 16-21 minutes, 22-26 hours, 27-31 unused (0).
// The word 0 is no time; a parsed midnight is stored as 1 to stay distinct from it.
#include "platform/runtime/UnicodeString.h"

class objTime {
 public:
  // The current local time.
  objTime();
  explicit objTime(unsigned value) : value_(value) {}
  // One to four numeric parts (hours, minutes, seconds, hundredths) split at the first character
  // that is not a digit ("14:30", "14.30.15", "14h30"); 0 when the text is not a time.
  explicit objTime(const UnicodeString& text);

  unsigned GetValue() const { return value_; }
  int GetHour() const { return static_cast<int>((value_ >> 22) & 31u); }
  int GetMinute() const { return static_cast<int>((value_ >> 16) & 63u); }
  int GetSecond() const { return static_cast<int>((value_ >> 10) & 63u); }
  int GetHundredths() const { return static_cast<int>(value_ & 1023u); }

  static unsigned Now();
  void SetNow() { value_ = Now(); }
  // Modes: 0 hours, 1 hh:mm, 2 hh:mm:ss, 3 hh:mm:ss:cc, 4 hhmm; the empty text for no time.
  UnicodeString Format(int mode) const;
  static int Compare(const objTime& a, const objTime& b);
  // The time from this time until now; hours wrap at 24.
  objTime Elapsed() const;

  static unsigned Pack(int hours, int minutes, int seconds, int hundredths);

 private:
  unsigned value_ = 0;
};

static_assert(sizeof(objTime) == 4, "stored as one 32-bit word");
