/*
 * Checks the GEDCOM lines written for packed dates and periods, and that parsing those lines gives
 * the packed values back. DateLines and PeriodLines each run a fresh writer and split its buffer
 * into lines, so no case sees another's output. Tables compare these lines with literal texts,
 * with the writer's own _DATE lines switched on or off. ReadBack then feeds the same lines to the
 * reader's parser for the round trip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PackedDate.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomExport.h"
#include "tests/gedcom/GedcomExportFixture.h"

namespace {

using Lines = std::vector<std::string>;

// The two year markers lie directly above the highest real year: the cases below print YU as 16381
// and YN as 16382, next to 16380.
constexpr int YU = PackedDate::kYearUnknown;
constexpr int YN = PackedDate::kYearNotGiven;
constexpr int MU = PackedDate::kMonthUnknown;
constexpr int MN = PackedDate::kMonthNotGiven;
constexpr int DU = PackedDate::kDayUnknown;
constexpr int DN = PackedDate::kDayNotGiven;

// The BC mark is bit 0 and the qualifier starts at bit 26, both ORed onto the plain date. In the
// cases 1 gives BEF, 2 ABT and 3 AFT; 0 writes no word.
uint32_t Packed(int day, int month, int year, int qualifier = 0, bool bc = false) {
  return PackedDate(day, month, year).GetValue() | (bc ? 1u : 0u) | static_cast<uint32_t>(qualifier) << 26;
}

// The 2 passed to the writer is the level number that opens each expected line. With ownTags false
// only the standard DATE can appear.
Lines DateLines(uint32_t date, bool ownTags = true) {
  GedcomExport writer;
  writer.Settings.CharacterSet = 4;
  writer.Settings.ExportNonStandardTags = ownTags;
  writer.DateWriter().WriteDate(2, date);
  return gedcomtest::PhysicalLines(writer.Buffer);
}

// A 0 at either end means that end is absent: (1900, 0) gives FROM alone, (0, 1900) TO alone.
Lines PeriodLines(uint32_t from, uint32_t to, bool ownTags = true) {
  GedcomExport writer;
  writer.Settings.CharacterSet = 4;
  writer.Settings.ExportNonStandardTags = ownTags;
  writer.DateWriter().WritePeriod(2, from, to);
  return gedcomtest::PhysicalLines(writer.Buffer);
}

struct DateCase {
  const char* what;
  uint32_t date;
  Lines expected;
};

// DATE carries what the standard can express, and _DATE follows when that is not the whole date:
// day 15 with an unknown month gives "1900" plus "15 UNKNOWN 1900". Without a usable year there is
// no DATE at all.
TEST(GedcomDateWriter, StandardApproximateAndOwnLines) {
  const DateCase cases[] = {
      {"complete", Packed(12, 3, 1900), {"2 DATE 12 MAR 1900"}},
      {"before a month", Packed(DU, 3, 1900, 1), {"2 DATE BEF MAR 1900"}},
      {"a year alone", Packed(DU, MU, 1900), {"2 DATE 1900"}},
      {"not given month and day", Packed(DN, MN, 1900), {"2 DATE 1900"}},
      {"after, not given day", Packed(DN, 5, 1900, 3), {"2 DATE AFT MAY 1900"}},
      {"about, before the era", Packed(DU, MU, 44, 2, true), {"2 DATE ABT 44 BC"}},
      {"a day with an unknown month", Packed(15, MU, 1900), {"2 DATE 1900", "2 _DATE 15 UNKNOWN 1900"}},
      // GEDCOM has no day without a month ("15 1900" reads as month 15, unknown): approximated.
      {"a day with an empty month", Packed(15, MN, 1900), {"2 DATE 1900", "2 _DATE 15 EMPTY 1900"}},
      {"month code 0", Packed(0, 0, 1900, 2), {"2 DATE ABT 1900", "2 _DATE ABT 0 UNKNOWN 1900"}},
      {"unknown year", Packed(15, 5, YU), {"2 _DATE 15 MAY 16381"}},
      {"not given year", Packed(DU, MU, YN), {"2 _DATE UNKNOWN 16382"}},
      {"the highest year", Packed(DU, MU, 16380), {"2 DATE 16380", "2 _DATE UNKNOWN 16380"}},
      {"the empty date", 0, {}},
  };
  for (const DateCase& c : cases) EXPECT_EQ(DateLines(c.date), c.expected) << c.what;
  EXPECT_EQ(DateLines(Packed(15, MU, 1900), false), Lines{"2 DATE 1900"});
  // With own tags off, a date without a year leaves no line, as nothing can be approximated.
  EXPECT_EQ(DateLines(Packed(15, 5, YU), false), Lines{});
}

// The flag matters for a month that is not given: true spells it EMPTY, false gives no text.
TEST(GedcomDateWriter, MonthTexts) {
  GedcomExport writer;
  EXPECT_EQ(writer.DateWriter().MonthToGedcom(false, 1), u"JAN");
  EXPECT_EQ(writer.DateWriter().MonthToGedcom(true, 12), u"DEC");
  EXPECT_EQ(writer.DateWriter().MonthToGedcom(true, MN), u"EMPTY");
  EXPECT_EQ(writer.DateWriter().MonthToGedcom(false, MN), u"");
  for (int month : {0, MU, 15}) EXPECT_EQ(writer.DateWriter().MonthToGedcom(true, month), u"UNKNOWN") << month;
}

TEST(GedcomDateWriter, Periods) {
  const uint32_t y1900 = Packed(DU, MU, 1900);
  const uint32_t special = Packed(15, MU, 1901);
  // A missing year at one end drops the whole DATE line, even when the other end has a year.
  const uint32_t noYear = Packed(15, 5, YU);
  const struct {
    const char* what;
    uint32_t from, to;
    Lines expected;
  } cases[] = {
      {"both", y1900, Packed(3, 4, 1910, 1), {"2 DATE FROM 1900 TO 3 APR 1910", "2 _DATE FROM UNKNOWN 1900 TO BEF 3 APR 1910"}},
      {"equal", y1900, y1900, {"2 DATE 1900"}},
      {"start only", y1900, 0, {"2 DATE FROM 1900"}},
      {"end only", 0, y1900, {"2 DATE TO 1900"}},
      {"a special start alone", special, 0, {"2 DATE FROM 1901", "2 _DATE FROM 15 UNKNOWN 1901"}},
      // The approximation loses the day; the own line keeps it.
      {"one special date", y1900, special, {"2 DATE FROM 1900 TO 1901", "2 _DATE FROM UNKNOWN 1900 TO 15 UNKNOWN 1901"}},
      {"no year at all", noYear, y1900, {"2 _DATE FROM 15 MAY 16381 TO UNKNOWN 1900"}},
      {"neither", 0, 0, {}},
      // No qualifier within FROM and TO: the DATE line leaves it out, the own line keeps it.
      {"an approximate start", Packed(DU, MU, 1875, 2), y1900, {"2 DATE FROM 1875 TO 1900", "2 _DATE FROM ABT UNKNOWN 1875 TO UNKNOWN 1900"}},
      {"an approximate start alone", Packed(DU, MU, 1875, 2), 0, {"2 DATE FROM 1875", "2 _DATE FROM ABT UNKNOWN 1875"}},
  };
  for (const auto& c : cases) EXPECT_EQ(PeriodLines(c.from, c.to), c.expected) << c.what;
  EXPECT_EQ(PeriodLines(y1900, special, false), Lines{"2 DATE FROM 1900 TO 1901"});
  EXPECT_EQ(PeriodLines(noYear, y1900, false), Lines{});
  // The BEF of the end date is lost here, since only the own line would have kept it.
  EXPECT_EQ(PeriodLines(y1900, Packed(DU, MU, 1910, 1), false), Lines{"2 DATE FROM 1900 TO 1910"});
}

// The date a reader of this program takes from the lines: the first DATE, overwritten by _DATE.
void ReadBack(const Lines& lines, uint32_t& first, uint32_t& second) {
  // Zero doubles as "nothing read yet" in the test below, and is the result for an empty list.
  first = second = 0;
  for (const std::string& line : lines) {
    // Expects a one-digit level, a space, a tag and a value. In "2 _DATE 15 MAY 16381" the tag
    // starts at 2 and ends at 7, so the value starts at 8.
    const size_t tagEnd = line.find(' ', 2);
    const std::string tag = line.substr(2, tagEnd - 2);
    uint32_t a = 0, b = 0;
    Gedcom::ParseDateRange(UnicodeString::FromUtf8(line.substr(tagEnd + 1)).view(), a, b);
    if (tag == "_DATE" || first == 0) {
      first = a;
      second = b;
    }
  }
}

TEST(GedcomDateWriter, ReadBackGivesTheSameDate) {
  const uint32_t dates[] = {
      Packed(12, 3, 1900),       Packed(1, 1, 1, 0, true), Packed(31, 12, 2024, 3), Packed(DU, 3, 1900, 1),
      Packed(DU, MU, 1900, 2),   Packed(DU, MU, 4004, 0, true), Packed(15, MU, 1900), Packed(15, MN, 1900),
      Packed(15, 5, YU),         Packed(DU, 7, YU, 1),     Packed(DU, MU, 16380),    Packed(29, 2, 2000),
  };
  for (const uint32_t date : dates) {
    uint32_t first = 0, second = 0;
    ReadBack(DateLines(date), first, second);
    EXPECT_EQ(first, date) << std::hex << date;
    // As the start of a period a qualified date loses its BEF, ABT or AFT in DATE, so this
    // comparison holds only because _DATE overwrites it.
    ReadBack(PeriodLines(date, Packed(1, 1, 2030)), first, second);
    EXPECT_EQ(first, date) << std::hex << date;
    EXPECT_EQ(second, Packed(1, 1, 2030));
  }
  // "Not given" comes back as unknown: GEDCOM keeps no difference between the two.
  uint32_t first = 0, second = 0;
  ReadBack(DateLines(Packed(DN, MN, 1900)), first, second);
  EXPECT_EQ(first, Packed(DU, MU, 1900));
}

}  // namespace
