/*
 * Builds a calendar of births and deaths from the persons in view and, separately, the texts of a
 * table of yearly feast days. Fill collects up to two entries per person and sorts them by day of
 * the year; TodayPosition then searches that order, so the two comparison functions must agree on
 * month and day. The entries are one raw block owned by the object: each Fill frees the former
 * one, and pointers into it end there.
 */
#include "lists/KalenderItems.h"

#include "core/Memory.h"
#include "core/Translate.h"
#include "tree/objPersonenLijst.h"

namespace {

int16_t Sign(int64_t value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// Day, month and year lie in bits 20-25, 16-19 and 1-15. For 25 December 1900 that is 0x1900000 +
// 0xC0000 + 0xED8 = 0x19C0ED8.
int MonthOf(uint32_t date) { return static_cast<int>((date >> 16) & 15u); }
int DayOf(uint32_t date) { return static_cast<int>((date >> 20) & 63u); }
int YearOf(uint32_t date) { return static_cast<int>((date >> 1) & 0x7FFFu); }

}  // namespace

// Month and day come before the year, so 3 January 1950 precedes 1 February 1800. On the same full
// date a birth (0) precedes a death (1), and the person number settles the rest.
int16_t CompareKalenderItems(const KalenderItem& a, const KalenderItem& b) {
  if (MonthOf(a.Datum) != MonthOf(b.Datum)) return Sign(MonthOf(a.Datum) - MonthOf(b.Datum));
  if (DayOf(a.Datum) != DayOf(b.Datum)) return Sign(DayOf(a.Datum) - DayOf(b.Datum));
  if (YearOf(a.Datum) != YearOf(b.Datum)) return Sign(YearOf(a.Datum) - YearOf(b.Datum));
  if (a.Soort != b.Soort) return Sign(static_cast<int64_t>(a.Soort) - b.Soort);
  // Widened before subtracting: in unsigned 32-bit numbers person 1 minus person 2 would wrap to a
  // large positive value.
  return Sign(static_cast<int64_t>(a.Persoon) - b.Persoon);
}

int16_t CompareKalenderDatum(const PackedDate& key, const KalenderItem& entry) {
  const uint32_t k = key.GetValue();
  if (MonthOf(k) != MonthOf(entry.Datum)) return Sign(MonthOf(k) - MonthOf(entry.Datum));
  return Sign(DayOf(k) - DayOf(entry.Datum));
}

bool IsCalendarDate(uint32_t date) {
  // The special parts ("?", not given) are no day of the year.
  const PackedDate d(date);
  return d.GetYear() > 0 && d.GetMonth() >= 1 && d.GetMonth() <= 12 && d.GetDay() >= 1 && d.GetDay() <= 31;
}

KalenderItems::~KalenderItems() { Release(); }

void KalenderItems::Release() {
  MemFree(entries_);
  entries_ = nullptr;
  count_ = 0;
}

void KalenderItems::Fill(const objPersonenLijst& list, uint32_t bornAfter, uint32_t diedAfter,
                         const PackedDate& today) {
  Release();
  const uint32_t persons = list.CountView();
  if (persons == 0) return;
  // Two places per person, for a birth and a death, which is why add writes without checking the
  // room.
  entries_ = static_cast<KalenderItem*>(MemNew(sizeof(KalenderItem) * 2 * static_cast<size_t>(persons)));
  if (!entries_) return;
  const int month = today.GetMonth();
  const int day = today.GetDay();
  const auto add = [&](uint32_t date, uint32_t person, uint32_t kind) {
    if (!IsCalendarDate(date)) return;
    // The last value marks today's day and month in whatever year. It is fixed at this fill and
    // does not move on with the clock.
    entries_[count_++] = {date, person, kind, static_cast<uint8_t>(MonthOf(date) == month && DayOf(date) == day)};
  };
  for (uint32_t i = 0; i < persons; ++i) {
    const PERSOON_REC* p = list.GetViewItem(i);
    if (!p) continue;
    // A person before either limit is dropped whole: a death too early takes the birth entry with
    // it. A date equal to its limit stays.
    if (PackedDate::CompareRaw(p->BirthDate, bornAfter) < 0 || PackedDate::CompareRaw(p->DeathDate, diedAfter) < 0)
      continue;
    add(p->BirthDate, p->Number, 0);
    add(p->DeathDate, p->Number, 1);
  }
  KalenderItem* e = entries_;
  QuickSort(
      0, static_cast<int>(count_), [e](int i, int j) { return CompareKalenderItems(e[i], e[j]); },
      [e](int i, int j) { std::swap(e[i], e[j]); });
}

int KalenderItems::TodayPosition(const PackedDate& today) const {
  int position = 0;
  BinarySearch(&today, position, entries_, sizeof(KalenderItem), static_cast<int>(count_),
               [](const void* key, const void* record) {
                 return CompareKalenderDatum(*static_cast<const PackedDate*>(key),
                                             *static_cast<const KalenderItem*>(record));
               });
  return position;
}

namespace Feestdagen {

namespace {

const char16_t* const kTitles[kColumns] = {u"Jaar",        u"Nieuwjaar",  u"Goede vrijdag", u"Pasen",
                                           u"Hemelvaart",  u"Pinksteren", u"Kerst",         u"Oudjaar"};

// Days from 1 March; the movable feasts lie between March and June, where both reckonings have the
// same month lengths.
constexpr int kMonthStart[] = {0, 31, 61, 92, 122};  // March, April, May, June, July

UnicodeString MovedFromEaster(int year, int days) {
  int month = 0;
  int day = 0;
  // Julian before 1584, the reformed reckoning from then on.
  EasterDate(year, year < 1584 ? 1 : 3, month, day);
  if (month < 3) return UnicodeString();
  // Easter on 31 March and 39 days: 0 + 31 - 1 + 39 = 69, which lies between 61 and 92, so May; 69
  // - 61 + 1 gives 9 May.
  int serial = kMonthStart[month - 3] + day - 1 + days;
  int m = 0;
  while (m < 4 && serial >= kMonthStart[m + 1]) ++m;
  serial -= kMonthStart[m];
  return IntToStr(serial + 1) + u" " + MonthName(m + 3);
}

}  // namespace

UnicodeString ColumnTitle(int column) {
  if (column < 0 || column >= kColumns) return UnicodeString();
  return TranslateString(TheTranslate(), kTitles[column]);
}

UnicodeString Cell(int year, int column) {
  // The cases follow the order of kTitles. Feasts on a fixed date show their weekday, those tied
  // to Easter their date: 39 days after it is the fortieth day with Easter counted, 49 is seven
  // weeks.
  switch (column) {
    case 0: return IntToStr(year);
    case 1: return WeekdayName(PackedDate::WeekdayOf(year, 1, 1));
    case 2: return MovedFromEaster(year, -2);
    case 3: return MovedFromEaster(year, 0);
    case 4: return MovedFromEaster(year, 39);
    case 5: return MovedFromEaster(year, 49);
    case 6: return WeekdayName(PackedDate::WeekdayOf(year, 12, 25));
    case 7: return WeekdayName(PackedDate::WeekdayOf(year, 12, 31));
    default: return UnicodeString();
  }
}

}  // namespace Feestdagen
