#include <gtest/gtest.h>

#include "core/PackedDate.h"
#include "gedcom/Gedcom.h"

namespace {

constexpr int Y = PackedDate::kYearUnknown;
constexpr int M = PackedDate::kMonthUnknown;
constexpr int D = PackedDate::kDayUnknown;

struct Part {
  int day, month, year, qualifier = 0, sign = 0;
};

uint32_t Packed(const Part& p) {
  return static_cast<uint32_t>(p.sign) | uint32_t(p.year) << 1 | uint32_t(p.month) << 16 | uint32_t(p.day) << 20 |
         uint32_t(p.qualifier) << 26;
}

struct RangeCase {
  const char16_t* text;
  uint32_t first, second;
};

TEST(GedcomDate, RangesQualifiersMonthsAndEras) {
  const uint32_t y1900 = Packed({D, M, 1900});
  const RangeCase cases[] = {
      {u"12 JAN 1900", Packed({12, 1, 1900}), Packed({12, 1, 1900})},
      {u"12 jan 1900", Packed({12, 1, 1900}), Packed({12, 1, 1900})},
      {u"ABT 1900", Packed({D, M, 1900, 2}), Packed({D, M, 1900, 2})},
      {u"<1900", Packed({D, M, 1900, 1}), Packed({D, M, 1900, 1})},
      {u"VOOR 1900", Packed({D, M, 1900, 1}), Packed({D, M, 1900, 1})},
      {u"NA 1900", Packed({D, M, 1900, 3}), Packed({D, M, 1900, 3})},
      {u">1900", Packed({D, M, 1900, 3}), Packed({D, M, 1900, 3})},
      {u"± 1900", Packed({D, M, 1900, 2}), Packed({D, M, 1900, 2})},
      {u"ROND 1900", Packed({D, M, 1900, 2}), Packed({D, M, 1900, 2})},
      // Only the first word can qualify: ABT is then an unknown month.
      {u"BEF ABT 1900", Packed({D, M, 1900, 1}), Packed({D, M, 1900, 1})},
      {u"FROM 1900 TO 1910", y1900, Packed({D, M, 1910})},
      {u"BET 1 JAN 1900 AND 5 MAR 1901", Packed({1, 1, 1900}), Packed({5, 3, 1901})},
      {u"FROM 1900", y1900, 0},
      {u"TO 1910", 0, Packed({D, M, 1910})},
      {u"BET 1900", y1900, y1900},
      // Keywords count only as whole words: OCTOBER holds TO, OKTOBER too.
      {u"12 OCTOBER 1900", Packed({12, 10, 1900}), Packed({12, 10, 1900})},
      {u"1 OKTOBER 1900", Packed({1, 10, 1900}), Packed({1, 10, 1900})},
      {u"FROM 12 OCTOBER 1900 TO 3 NOVEMBER 1901", Packed({12, 10, 1900}), Packed({3, 11, 1901})},
      {u"31 APR 1900", Packed({30, 4, 1900}), Packed({30, 4, 1900})},
      {u"30 FEB 1900", Packed({28, 2, 1900}), Packed({28, 2, 1900})},
      {u"29 FEB 2000", Packed({29, 2, 2000}), Packed({29, 2, 2000})},
      {u"500 BC", Packed({D, M, 500, 0, 1}), Packed({D, M, 500, 0, 1})},
      {u"MAR 500 BC", Packed({D, 3, 500, 0, 1}), Packed({D, 3, 500, 0, 1})},
      {u"1 MAR 500 B.C.", Packed({1, 3, 500, 0, 1}), Packed({1, 3, 500, 0, 1})},
      {u"4004 BC", Packed({D, M, 4004, 0, 1}), Packed({D, M, 4004, 0, 1})},
      {u"JANUARI 1900", Packed({D, 1, 1900}), Packed({D, 1, 1900})},
      {u"1 MAART 1900", Packed({1, 3, 1900}), Packed({1, 3, 1900})},
      {u"01 05 1900", Packed({1, 5, 1900}), Packed({1, 5, 1900})},
      {u"0 1900", Packed({D, 14, 1900}), Packed({D, 14, 1900})},
      {u"EMPTY", 0, 0},
      {u"1900)", 0, 0},
      {u"", 0, 0},
      {u"   ", 0, 0},
      {u"1 2 3 4 5", 0, 0},
      {u"1 JAN 99999", Packed({1, 1, Y}), Packed({1, 1, Y})},
      {u"40 JAN 1900", Packed({D, 1, 1900}), Packed({D, 1, 1900})},
      // Calendar escapes: the Gregorian one says what is read anyway; other calendars are not read.
      {u"@#DGREGORIAN@ 12 JAN 1900", Packed({12, 1, 1900}), Packed({12, 1, 1900})},
      {u"@#DJULIAN@ 12 JAN 1700", 0, 0},
      {u"@#DFRENCH R@ 1 VEND 11", 0, 0},
      // Values longer than a date usually is, in small letters, escape included.
      {u"from 12 oct 1900                                                            to 3 nov 1901",
       Packed({12, 10, 1900}), Packed({3, 11, 1901})},
      {u"@#dgregorian@                                                     bet 1 jan 1900 and 5 mar 1901",
       Packed({1, 1, 1900}), Packed({5, 3, 1901})},
  };
  for (const RangeCase& c : cases) {
    uint32_t first = 1;
    uint32_t second = 1;
    Gedcom::ParseDateRange(c.text, first, second);
    EXPECT_EQ(first, c.first) << UnicodeString(c.text);
    EXPECT_EQ(second, c.second) << UnicodeString(c.text);
  }
}

TEST(GedcomDate, SingleDateLeavesResultAloneForEmptyText) {
  uint32_t result = 77;
  Gedcom::ParseDate(u"  ", result);
  EXPECT_EQ(result, 77u);
  Gedcom::ParseDate(u"1900)", result);
  EXPECT_EQ(result, 0u);
  Gedcom::ParseDate(u"2 SEP 1902", result);
  EXPECT_EQ(result, Packed({2, 9, 1902}));
  Gedcom::ParseDate(u"   abt 2 sep 1902                                                                    ", result);
  EXPECT_EQ(result, Packed({2, 9, 1902, 2}));
}

TEST(GedcomDate, WordParsers) {
  EXPECT_EQ(Gedcom::ParseMonth(u"MAA"), 3);
  EXPECT_EQ(Gedcom::ParseMonth(u"AUGUSTUS"), 8);
  EXPECT_EQ(Gedcom::ParseMonth(u"00"), 14);
  EXPECT_EQ(Gedcom::ParseMonth(u"13"), 13);
  EXPECT_EQ(Gedcom::ParseMonth(u"jan"), 13);  // callers upper-case first
  EXPECT_EQ(Gedcom::ParseMonth(u""), 13);
  EXPECT_EQ(Gedcom::ParseYear(u"16380"), 16380);
  EXPECT_EQ(Gedcom::ParseYear(u"16381"), Y);
  EXPECT_EQ(Gedcom::ParseYear(u"19X0"), Y);
  EXPECT_EQ(Gedcom::ParseDay(u"0"), 0);
  EXPECT_EQ(Gedcom::ParseDay(u"32"), D);
}

}  // namespace

namespace {

// DATE values of other programs, read strictly: what is held, and what the handler must keep as
// written (kDateNotHeld) or log (kDateDualYear).
TEST(GedcomDate, DateValuesOfOtherPrograms) {
  constexpr uint8_t kDual = Gedcom::kDateDualYear;
  constexpr uint8_t kText = Gedcom::kDateNotHeld;
  const struct {
    const char16_t* text;
    uint32_t first, second;
    uint8_t remarks;
  } cases[] = {
      // Dual years: the later, new-style year in every form.
      {u"1708/9", Packed({D, M, 1709}), Packed({D, M, 1709}), kDual},
      {u"MAR 1713/14", Packed({D, 3, 1714}), Packed({D, 3, 1714}), kDual},
      {u"12 MAR 1637/38", Packed({12, 3, 1638}), Packed({12, 3, 1638}), kDual},
      {u"1027/1028", Packed({D, M, 1028}), Packed({D, M, 1028}), kDual},
      {u"1699/00", Packed({D, M, 1700}), Packed({D, M, 1700}), kDual},
      {u"12/03/1850", Packed({12, 3, 1850}), Packed({12, 3, 1850}), 0},
      {u"1850/1860", 0, 0, kText},  // no dual year: the text is kept
      // Written with a hyphen after a month: a dual year too.
      {u"FEB 1498-1499", Packed({D, 2, 1499}), Packed({D, 2, 1499}), kDual},
      {u"28 JAN 1456-1457", Packed({28, 1, 1457}), Packed({28, 1, 1457}), kDual},
      {u"30 APR 782 - 783", Packed({30, 4, 783}), Packed({30, 4, 783}), kDual},
      {u"MAR 1637-38", Packed({D, 3, 1638}), Packed({D, 3, 1638}), kDual},
      // What the tree can hold of interpreted, open and doubtful dates.
      {u"INT 1850 (rond de oorlog)", Packed({D, M, 1850}), Packed({D, M, 1850}), kText},
      {u"INT 12 MAR 1850", Packed({12, 3, 1850}), Packed({12, 3, 1850}), 0},
      {u"INT 1995 (from estimated age)", Packed({D, M, 1995}), Packed({D, M, 1995}), kText},
      {u"1995 (from age)", Packed({D, M, 1995}), Packed({D, M, 1995}), kText},
      {u"31 DEC 1997 (a test)", Packed({31, 12, 1997}), Packed({31, 12, 1997}), kText},
      {u"2 TVT 5758 (interpreted Hebrew date)", Packed({31, 12, 1997}), Packed({31, 12, 1997}), kText},
      {u"FROM 1850 TO 1860 (a test)", 0, 0, kText},  // a period is not read so
      {u"TO 1850", 0, Packed({D, M, 1850}), 0},
      {u"1850?", Packed({D, M, 1850, 2}), Packed({D, M, 1850, 2}), 0},
      {u"ABT. 1850", Packed({D, M, 1850, 2}), Packed({D, M, 1850, 2}), 0},
      {u"12. MAR. 1850", Packed({12, 3, 1850}), Packed({12, 3, 1850}), 0},
      {u"3 Sept. 1850", Packed({3, 9, 1850}), Packed({3, 9, 1850}), 0},
      {u"@#DGREGORIAN@ 1 JAN 1900", Packed({1, 1, 1900}), Packed({1, 1, 1900}), 0},
      // Periods: both ends.
      {u"BET 1850 AND 1860", Packed({D, M, 1850}), Packed({D, M, 1860}), 0},
      {u"FROM 1850 TO 1860", Packed({D, M, 1850}), Packed({D, M, 1860}), 0},
      {u"1498-1499", Packed({D, M, 1498}), Packed({D, M, 1499}), 0},
      {u"FEB 1498-1500", Packed({D, 2, 1498}), Packed({D, M, 1500}), 0},
      {u"12-03-1850", Packed({12, 3, 1850}), Packed({12, 3, 1850}), 0},
      // Held as written, the text kept for its calendar.
      {u"@#DJULIAN@ 12 MAR 1700", Packed({12, 3, 1700}), Packed({12, 3, 1700}), kText},
      // No date of this tree: nothing held, the text kept.
      {u"@#DROMAN@ 12 MAR 700", 0, 0, kText},
      {u"(tijdens de oorlog)", 0, 0, kText},
      {u"12 MAR 1850 in de kerk", 0, 0, kText},
      {u"12 MAR", 0, 0, kText},
      {u"BET 1850", 0, 0, kText},
      {u"BEF ABT 1900", 0, 0, kText},
      {u"1900)", 0, 0, kText},
      {u"  ", 0, 0, 0},
  };
  for (const auto& c : cases) {
    uint32_t first = 1;
    uint32_t second = 1;
    const uint8_t remarks = Gedcom::ParseDateValue(c.text, first, second);
    const std::string text = UnicodeString(c.text).ToUtf8();
    EXPECT_EQ(first, c.first) << text;
    EXPECT_EQ(second, c.second) << text;
    EXPECT_EQ(remarks, c.remarks) << text;
  }
}

}  // namespace

namespace {

// Days of the French republican and Hebrew calendars become the tree's days, checked against dates
// known from history and from the Jewish year; months and years keep what all their days share.
TEST(GedcomDate, FrenchAndHebrewDatesBecomeTheTreesDays) {
  constexpr uint8_t kText = Gedcom::kDateNotHeld;
  const struct {
    const char16_t* text;
    uint32_t first, second;
  } cases[] = {
      {u"@#DFRENCH R@ 1 VEND 1", Packed({22, 9, 1792}), Packed({22, 9, 1792})},
      {u"@#DFRENCH R@ 9 THER 2", Packed({27, 7, 1794}), Packed({27, 7, 1794})},
      {u"@#DFRENCH R@ 1 MESS 3", Packed({19, 6, 1795}), Packed({19, 6, 1795})},
      {u"@#DFRENCH R@ 13 VEND 4", Packed({5, 10, 1795}), Packed({5, 10, 1795})},   // after a sixth extra day
      {u"@#DFRENCH R@ 18 BRUM 8", Packed({9, 11, 1799}), Packed({9, 11, 1799})},
      {u"@#DFRENCH R@ 11 NIVO 14", Packed({1, 1, 1806}), Packed({1, 1, 1806})},
      {u"@#DFRENCH R@ 6 COMP 3", Packed({22, 9, 1795}), Packed({22, 9, 1795})},
      {u"@#DFRENCH R@ 6 COMP 2", Packed({21, 9, 1794}), Packed({21, 9, 1794})},  // no sixth day: the fifth
      {u"@#DHEBREW@ 1 TSH 5760", Packed({11, 9, 1999}), Packed({11, 9, 1999})},
      {u"@#DHEBREW@ 1 TSH 5783", Packed({26, 9, 2022}), Packed({26, 9, 2022})},
      {u"@#DHEBREW@ 1 TSH 5785", Packed({3, 10, 2024}), Packed({3, 10, 2024})},
      {u"@#DHEBREW@ 25 KSL 5784", Packed({8, 12, 2023}), Packed({8, 12, 2023})},
      {u"@#DHEBREW@ 30 CSH 5784", Packed({13, 11, 2023}), Packed({13, 11, 2023})},  // a short year's Heshvan
      {u"@#DHEBREW@ 1 ADR 5784", Packed({10, 2, 2024}), Packed({10, 2, 2024})},     // Adar I
      {u"@#DHEBREW@ 1 ADS 5784", Packed({11, 3, 2024}), Packed({11, 3, 2024})},     // Adar II
      {u"@#DHEBREW@ 15 NSN 5784", Packed({23, 4, 2024}), Packed({23, 4, 2024})},
      {u"@#dhebrew@ 15 nsn 5784", Packed({23, 4, 2024}), Packed({23, 4, 2024})},
      // Months and years.
      {u"@#DFRENCH R@ VEND 3", Packed({D, M, 1794}), Packed({D, M, 1794})},
      {u"@#DFRENCH R@ COMP 2", Packed({D, 9, 1794}), Packed({D, 9, 1794})},
      {u"@#DFRENCH R@ 1", Packed({D, M, 1792}), Packed({D, M, 1792})},
      {u"@#DHEBREW@ 5760", Packed({D, M, 1999}), Packed({D, M, 1999})},
      // Qualifiers and periods, with the escape before the value or before each date.
      {u"ABT @#DFRENCH R@ 1 VEND 1", Packed({22, 9, 1792, 2}), Packed({22, 9, 1792, 2})},
      {u"@#DHEBREW@ BEF 1 TSH 5760", Packed({11, 9, 1999, 1}), Packed({11, 9, 1999, 1})},
      {u"@#DFRENCH R@ 1 VEND 1?", Packed({22, 9, 1792, 2}), Packed({22, 9, 1792, 2})},
      {u"BET @#DHEBREW@ 5700 AND @#DHEBREW@ 5705", Packed({D, M, 1939}), Packed({D, M, 1944})},
      {u"@#DHEBREW@ FROM 1 TSH 5760 TO 1 TSH 5785", Packed({11, 9, 1999}), Packed({3, 10, 2024})},
      {u"FROM @#DFRENCH R@ 1 VEND 1 TO 1800", Packed({22, 9, 1792}), Packed({D, M, 1800})},
      // Without the escape, as other programs write them: the month word names the calendar.
      {u"2 TVT 5758", Packed({31, 12, 1997}), Packed({31, 12, 1997})},
      {u"11 NIVO 0006", Packed({31, 12, 1797}), Packed({31, 12, 1797})},
      {u"5 VEND 0010", Packed({27, 9, 1801}), Packed({27, 9, 1801})},
      {u"FROM 25 SVN 5757 TO 26 IYR 5757", Packed({30, 6, 1997}), Packed({2, 6, 1997})},
      {u"INT 2 TVT 5758 (interpreted Hebrew date)", Packed({31, 12, 1997}), Packed({31, 12, 1997})},
      {u"ABT NIVO 6", Packed({D, M, 1797, 2}), Packed({D, M, 1797, 2})},
      {u"2 NIVO 1997", 0, 0},
      {u"2 TVT 1997 BC", 0, 0},
      // Not read: a year after the calendar's use, a month a year lacks, an era, another escape.
      {u"@#DFRENCH R@ 1 VEND 15", 0, 0},
      {u"@#DHEBREW@ 1 ADS 5783", 0, 0},
      {u"@#DHEBREW@ 1 VEND 5783", 0, 0},
      {u"@#DFRENCH R@ 1 VEND 3 BC", 0, 0},
      {u"@#DHEBREW@ 0 TSH 5760", 0, 0},
      {u"@#DHEBREW@ 1 TSH 1000", 0, 0},  // before the tree's first year
      {u"FROM @#DHEBREW@ 5700 TO @#DROMAN@ 700", 0, 0},
  };
  for (const auto& c : cases) {
    uint32_t first = 1;
    uint32_t second = 1;
    const uint8_t remarks = Gedcom::ParseDateValue(c.text, first, second);
    const std::string text = UnicodeString(c.text).ToUtf8();
    EXPECT_EQ(first, c.first) << text;
    EXPECT_EQ(second, c.second) << text;
    EXPECT_EQ(remarks, kText) << text;  // the text goes along: it says the calendar
  }
}

}  // namespace
