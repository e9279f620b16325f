#pragma once
// The calendar's data: the anniversaries of births and deaths of the persons in the tree's view, in
// the order of the calendar year, and the feast days of every year from 4098 down to 326. The
// entries are one flat array from the program's pool, sized for two per person and then used
// for as many as were made; sorting and the search for today work on it in place.
#include <cstdint>

#include "core/PackedDate.h"
#include "platform/runtime/UnicodeString.h"

class objPersonenLijst;

struct KalenderItem {
  uint32_t Datum = 0;    // the event's stored date
  uint32_t Persoon = 0;  // the person's number
  uint32_t Soort = 0;    // 0 birth, 1 death
  uint8_t Vandaag = 0;   // 1 when month and day are today's
};

// Month, day, year without sign, kind, person number: the calendar year from 1 January, the oldest
// event of a day first.
int16_t CompareKalenderItems(const KalenderItem& a, const KalenderItem& b);
// The key date's month and day against the entry's.
int16_t CompareKalenderDatum(const PackedDate& key, const KalenderItem& entry);
// A date gives an anniversary only with a real year, month and day; qualifier and flags aside.
bool IsCalendarDate(uint32_t date);

class KalenderItems {
 public:
  KalenderItems() = default;
  ~KalenderItems();
  KalenderItems(const KalenderItems&) = delete;
  KalenderItems& operator=(const KalenderItems&) = delete;

  // The anniversaries of the view's persons born no earlier than `bornAfter` and died no earlier
  // than `diedAfter` (raw dates, 0 no limit; a person without the limited date is left out), sorted.
  // When the pool has no room the calendar is empty.
  void Fill(const objPersonenLijst& list, uint32_t bornAfter, uint32_t diedAfter, const PackedDate& today);
  void Release();
  uint32_t Count() const { return count_; }
  const KalenderItem& operator[](uint32_t i) const { return entries_[i]; }
  // The place of the first anniversary not before today's month and day (Count() when every one
  // of the year has passed).
  int TodayPosition(const PackedDate& today) const;

 private:
  KalenderItem* entries_ = nullptr;
  uint32_t count_ = 0;
};

// ---- Feast days ----
namespace Feestdagen {
inline constexpr int kFirstYear = 326;
inline constexpr int kLastYear = 4098;
inline constexpr int kRows = kLastYear - kFirstYear + 1;  // 3773
inline constexpr int kColumns = 8;

// The year a data row of the table shows: row 1 is 4098.
inline int YearOfRow(int row) { return kLastYear + 1 - row; }
// The header of a column, translated: "Jaar", "Nieuwjaar", ... "Oudjaar".
UnicodeString ColumnTitle(int column);
// The text of a column for a year: the year, the weekday of 1 January, Good Friday, Easter,
// Ascension, Pentecost (as "7 april"), the weekdays of 25 and 31 December. Easter is reckoned by the
// Julian calendar before 1584, weekdays by the Julian calendar before 15 October 1582.
UnicodeString Cell(int year, int column);
}  // namespace Feestdagen
