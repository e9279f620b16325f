/*
 * Checks the calendar list of births and deaths, and the table of feast days. The list tests store
 * persons in the fixture's tree, call Fill with a fixed day as today, and mostly compare the
 * entries as pairs of person number and kind, 0 for a birth and 1 for a death. The feast day tests
 * need no tree and compare cells with a second reckoning or with written-out rows.
 */
#include "lists/KalenderItems.h"

#include <gtest/gtest.h>

#include "tests/support/PersonFixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"

namespace {

using persontest::Date;

constexpr uint32_t kAbout = 2u << 26;

class KalenderItemsTest : public persontest::TreeTest {
 protected:
  // Stores the person with a birth only, then writes the death in as a change. WritePersoon takes
  // the old record beside the new one, so both are copies here.
  uint32_t Died(const char16_t* first, uint32_t birth, uint32_t death) {
    const uint32_t n = Person(first, u"Test", Geslacht::Man, birth);
    PERSOON_REC stored = *tree->Personen().FindPersoonInLijst(n);
    PERSOON_REC changed = stored;
    changed.DeathDate = death;
    changed.SetFlag(PersoonFlag::Deceased, true);
    EXPECT_TRUE(tree->Personen().WritePersoon(stored, changed, false));
    return n;
  }
  std::vector<std::pair<uint32_t, uint32_t>> Entries(const KalenderItems& items) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (uint32_t i = 0; i < items.Count(); ++i) out.emplace_back(items[i].Persoon, items[i].Soort);
    return out;
  }
  const PackedDate today{15, 6, 2024};
};

// A missing year, a missing day and an unknown year each keep a birth out. With kAbout set the
// date still counts as complete, so Circa alone is listed.
TEST_F(KalenderItemsTest, OnlyCompleteDatesMakeAnniversaries) {
  Person(u"Jaarloos", u"Test", Geslacht::Man, PackedDate(12, 3, 0).GetValue());
  Person(u"Dagloos", u"Test", Geslacht::Man, PackedDate(0, 3, 1890).GetValue());
  Person(u"Onbekendjaar", u"Test", Geslacht::Man, PackedDate(12, 3, PackedDate::kYearUnknown).GetValue());
  const uint32_t ca = Person(u"Circa", u"Test", Geslacht::Man, Date(12, 3, 1890) | kAbout);
  KalenderItems items;
  items.Fill(tree->Personen().List(), 0, 0, today);
  EXPECT_EQ(Entries(items), (std::vector<std::pair<uint32_t, uint32_t>>{{ca, 0}}));
}

// Day and month come first, then the year: on 5 January C of 1850 stands before A and B of 1900,
// and A's death of 1950 follows. A and B tie, so the lower person number goes first. D of 1700 is
// last because its day is 31 December.
TEST_F(KalenderItemsTest, SortsThroughTheYearOldestFirstBirthBeforeDeath) {
  const uint32_t a = Died(u"A", Date(5, 1, 1900), Date(5, 1, 1950));  // birth and death on one day
  const uint32_t b = Person(u"B", u"Test", Geslacht::Man, Date(5, 1, 1900));
  const uint32_t c = Person(u"C", u"Test", Geslacht::Man, Date(5, 1, 1850));
  const uint32_t d = Person(u"D", u"Test", Geslacht::Man, Date(31, 12, 1700));
  const uint32_t e = Person(u"E", u"Test", Geslacht::Man, Date(1, 1, 2000));
  KalenderItems items;
  items.Fill(tree->Personen().List(), 0, 0, today);
  EXPECT_EQ(Entries(items), (std::vector<std::pair<uint32_t, uint32_t>>{
                                {e, 0}, {c, 0}, {std::min(a, b), 0}, {std::max(a, b), 0}, {a, 1}, {d, 0}}));
}

TEST_F(KalenderItemsTest, TodayIsMarkedAndFoundAndTheYearWrapsToJanuary) {
  const uint32_t leap = Person(u"Schrikkel", u"Test", Geslacht::Man, Date(29, 2, 1896));
  Person(u"Jan", u"Test", Geslacht::Man, Date(10, 1, 1900));
  const uint32_t june = Person(u"Juni", u"Test", Geslacht::Man, Date(15, 6, 1920));
  KalenderItems items;
  items.Fill(tree->Personen().List(), 0, 0, today);
  ASSERT_EQ(items.Count(), 3u);
  EXPECT_EQ(items[1].Persoon, leap);
  EXPECT_EQ(items[1].Vandaag, 0);
  EXPECT_EQ(items[2].Persoon, june);
  EXPECT_EQ(items[2].Vandaag, 1);
  // The position is the first entry on or after the given day: 15 June is entry 2 itself, and from
  // 1 March the next one is also entry 2.
  EXPECT_EQ(items.TodayPosition(today), 2);
  EXPECT_EQ(items.TodayPosition(PackedDate(1, 3, 2024)), 2);
  EXPECT_EQ(items.TodayPosition(PackedDate(31, 12, 2024)), 3);  // past every one: the caller wraps
  // The marks follow the day given to Fill, so another day needs another Fill.
  items.Fill(tree->Personen().List(), 0, 0, PackedDate(29, 2, 2024));
  EXPECT_EQ(items[1].Vandaag, 1);
}

TEST_F(KalenderItemsTest, LimitsLeaveOutPersonsWithoutTheDate) {
  Person(u"Geen", u"Test", Geslacht::Man, 0);
  const uint32_t old = Died(u"Oud", Date(1, 5, 1800), Date(2, 5, 1860));
  const uint32_t young = Person(u"Jong", u"Test", Geslacht::Man, Date(3, 5, 1950));
  KalenderItems items;
  items.Fill(tree->Personen().List(), Date(1, 1, 1900), 0, today);
  EXPECT_EQ(Entries(items), (std::vector<std::pair<uint32_t, uint32_t>>{{young, 0}}));
  // The upper limit does not hold back the death: Oud was born in 1800, and his death of 1860 lies
  // past the limit of 1850 but is still listed.
  items.Fill(tree->Personen().List(), 0, Date(1, 1, 1850), today);
  EXPECT_EQ(Entries(items), (std::vector<std::pair<uint32_t, uint32_t>>{{old, 0}, {old, 1}}));
}

TEST_F(KalenderItemsTest, AFilteredViewGivesOnlyItsPersons) {
  Person(u"A", u"Test", Geslacht::Man, Date(1, 5, 1900));
  const uint32_t b = Person(u"B", u"Test", Geslacht::Man, Date(2, 5, 1900));
  // Fill goes through the list's view, so with B alone in it A is left out.
  tree->Personen().List().ClearView();
  tree->Personen().List().AddToView(tree->Personen().FindPersoonInLijst(b));
  KalenderItems items;
  items.Fill(tree->Personen().List(), 0, 0, today);
  EXPECT_EQ(Entries(items), (std::vector<std::pair<uint32_t, uint32_t>>{{b, 0}}));
}

// Easter Sunday by independent reckonings: Meeus's Julian algorithm and the anonymous Gregorian one.
std::pair<int, int> OracleEaster(int y) {
  // The Julian branch still covers 1583: that year gives d = 9, e = 0 and f = 123, so month 123 /
  // 31 = 3 and day 123 % 31 + 1 = 31, the "31 maart" in the table below.
  if (y < 1584) {
    const int a = y % 4, b = y % 7, c = y % 19, d = (19 * c + 15) % 30, e = (2 * a + 4 * b - d + 34) % 7;
    const int f = d + e + 114;
    return {f / 31, f % 31 + 1};
  }
  const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
  // The 32 keeps the sum for l from going below zero, where % would give a negative rest: h is at
  // most 29 and k at most 3.
  const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int n = h + l - 7 * m + 114;
  return {n / 31, n % 31 + 1};
}

TEST(FeestdagenTest, EasterOfEveryYearMatchesAnIndependentReckoning) {
  for (int year = Feestdagen::kFirstYear; year <= Feestdagen::kLastYear; ++year) {
    const auto [month, day] = OracleEaster(year);
    ASSERT_EQ(Feestdagen::Cell(year, 3), IntToStr(day) + u" " + MonthName(month)) << year;
  }
}

TEST(FeestdagenTest, RowsOfTheTable) {
  struct Case {
    int year;
    std::vector<const char*> cells;
  };
  // The movable days hang on Easter: in 2024 it is 31 March, with Good Friday two days before, 9
  // May 39 days after and 19 May 49 days after. Each row needs kColumns cells, as the loop reads
  // that many.
  const Case cases[] = {
      {2024, {"2024", "maandag", "29 maart", "31 maart", "9 mei", "19 mei", "woensdag", "dinsdag"}},
      {2000, {"2000", "zaterdag", "21 april", "23 april", "1 juni", "11 juni", "maandag", "zondag"}},
      // Julian Easter, Gregorian weekdays.
      {1583, {"1583", "zaterdag", "29 maart", "31 maart", "9 mei", "19 mei", "zondag", "zaterdag"}},
      {326, {"326", "zaterdag", "1 april", "3 april", "12 mei", "22 mei", "zondag", "zaterdag"}},
  };
  for (const Case& c : cases)
    for (int column = 0; column < Feestdagen::kColumns; ++column)
      EXPECT_EQ(Feestdagen::Cell(c.year, column).ToUtf8(), c.cells[column]) << c.year << " " << column;
  // Rows count from 1, with the latest year at the top.
  EXPECT_EQ(Feestdagen::YearOfRow(1), 4098);
  EXPECT_EQ(Feestdagen::YearOfRow(Feestdagen::kRows), 326);
  EXPECT_EQ(Feestdagen::ColumnTitle(2).ToUtf8(), "Goede vrijdag");
}

}  // namespace
