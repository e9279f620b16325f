/*
 * Pins down how a date packed into one number is read from typed text, written out again,
 * compared, resolved and matched with feast days. The helpers W, U and F build such numbers from
 * their parts, and Describe turns one back into fields for comparison and failure messages. Many
 * of the tests are tables that pair an input with the outcome expected for it. Formatting depends
 * on two settings shared by the whole program, the date separator and the translation table. The
 * fixture sets the first before a test and clears the second after it, so a test may change
 * either.
 */
#include "core/DateReading.h"
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/PackedDate.h"
#include "core/Translate.h"
#include "platform/runtime/RegionalSettings.h"

namespace {

using PD = PackedDate;

// The qualifier goes into bits 26 and 27 and the sign for BC into bit 0. Values past the calendar
// have a meaning of their own throughout the tables: day 32, month 13 and year 16381 stand for a
// typed question mark, while day 33, month 14 and year 16382 mean not given. So W(33, 14, 1900) is
// the bare year 1900. Qualifier 1 is before, 2 is about and 3 is after, which makes W(33, 14,
// 1900, 1) "voor 1900".
unsigned W(int day, int month, int year, int qualifier = 0, bool negative = false) {
  return PD(day, month, year).GetValue() | (static_cast<unsigned>(qualifier) << 26) | (negative ? 1u : 0u);
}

// The uncertainty field and the flags owned by other code.
unsigned U(unsigned uncertainty) { return uncertainty << 28; }
// F(3) sets the two top bits, 0xC0000000. Rows that carry these bits expect the same text as
// without them.
unsigned F(unsigned flags) { return flags << 30; }

// Leaves out the uncertainty and the flags, so two numbers that differ in those bits alone pass as
// equal. A check that must cover them compares GetValue itself. W(33, 14, 1900, 1) gives
// "33-14-1900 q1".
UnicodeString Describe(unsigned w) {
  PD d(w);
  return IntToStr(d.DayField()) + u"-" + IntToStr(d.MonthField()) + u"-" + IntToStr(d.YearField()) + u" q" +
         IntToStr(d.QualifierField()) + (d.IsNegative() ? u" BC" : u"");
}

class DateText : public ::testing::Test {
 protected:
  // A fixed separator keeps the expected texts independent of the machine's regional settings and
  // undoes what an earlier test set.
  void SetUp() override { RegionalSettings::SetDateSeparator(u"-"); }
  void TearDown() override { TheTranslate().Clear(); }

  // Fills the program's table with pairs of source and translation.
  static void LoadTranslations(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs) {
    std::vector<char16_t> text;
    // Places are kept as offsets, not pointers, because a growing vector may move its buffer and
    // leave pointers dangling. For the pair "op" and "on" the source starts at 0, the translation
    // at 3 and the next pair at 6, as a zero closes each word.
    std::vector<std::pair<size_t, size_t>> offsets;
    for (const auto& [source, translation] : pairs) {
      const size_t s = text.size();
      for (const char16_t* p = source; *p; ++p) text.push_back(*p);
      text.push_back(0);
      const size_t t = text.size();
      for (const char16_t* p = translation; *p; ++p) text.push_back(*p);
      text.push_back(0);
      offsets.emplace_back(s, t);
    }
    std::vector<Translate::Pair> table;
    for (const auto& [s, t] : offsets) table.push_back({text.data() + s, text.data() + t});
    // Moving the vector hands over its buffer as it is, so the pointers in the table still reach
    // the words. With a copy they would point into the local text, which ends with this function.
    TheTranslate().SetPairs(std::move(text), std::move(table), 1);
  }
};

}  // namespace

// An eight-digit run is split into day, month and year: 05051900 is 5 May 1900. A year in front is
// recognised, but the numbers after it are still read as day and then month, so 1900-03-05 is 3
// May. A day past the end of its month is brought back to the last one: 31-2-1900 becomes the
// 28th, and 30 februari 2000 the 29th because 2000 is a leap year. A short year stays as typed, so
// 5-3-12 is the year 12. Text that gives no part of a date yields 0.
TEST_F(DateText, ParsesFreeFormDates) {
  struct Case {
    const char* text;
    unsigned expected;
  } cases[] = {
      {"", 0},
      {"?", 0},
      {"? ? ?", 0},
      {"   ", 0},
      {"<", 0},
      {"1900", W(33, 14, 1900)},
      {"mei 1900", W(33, 5, 1900)},
      {"5 mei 1900", W(5, 5, 1900)},
      {"5-5-1900", W(5, 5, 1900)},
      {"05/05/1900", W(5, 5, 1900)},
      {"05051900", W(5, 5, 1900)},
      {"5 MEI 1900", W(5, 5, 1900)},
      {"5 DÉCEMBER 1900", W(5, 12, 1900)},
      {"12 december 1701", W(12, 12, 1701)},
      {"3 sept. 1944", W(3, 9, 1944)},
      {"5 May 1900", W(5, 5, 1900)},
      {"1900-03-05", W(3, 5, 1900)},
      {"5-3-12", W(5, 3, 12)},
      {"31-2-1900", W(28, 2, 1900)},
      {"30 februari 2000", W(29, 2, 2000)},
      {"31 juni 1900", W(30, 6, 1900)},
      {"voor 1900", W(33, 14, 1900, 1)},
      {"< 1900", W(33, 14, 1900, 1)},
      {"< 3-4-1850", W(3, 4, 1850, 1)},
      {"ca. 1900", W(33, 14, 1900, 2)},
      {"ca 1900", W(33, 14, 1900, 2)},
      {"abt 1900", W(33, 14, 1900, 2)},
      {"omstreeks 1900", W(33, 14, 1900, 2)},
      {"~1900", W(33, 14, 1900, 2)},
      {"±1900", W(33, 14, 1900, 2)},
      {">1900", W(33, 14, 1900, 3)},
      {"na 5 mei 1900", W(5, 5, 1900, 3)},
      {"-44", W(33, 14, 44, 0, true)},
      {"< -44", W(33, 14, 44, 1, true)},
      {"voor -44", W(33, 14, 44, 1)},  // the "-" counts only at the start
      {"? mei 1900", W(32, 5, 1900)},
      {"5 ? 1900", W(5, 13, 1900)},
      {"5 mei ?", W(5, 5, 16381)},
      {"5 mei", W(5, 5, 16382)},
      {"zondag 5 mei 1900", W(5, 5, 1900)},
      {"1 2 3 4 5", W(1, 2, 3)},  // four tokens are read
      {"(5 mei 1900)", W(5, 5, 1900)},
      {"(1900)", W(33, 14, 1900)},
      {" <1900", W(33, 14, 1900)},  // a qualifier sign counts only as the first character
      {"<<1900", W(33, 14, 1900, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(PD(UnicodeString(c.text)).GetValue()), Describe(c.expected)) << c.text;
  }
}

// A month word or a qualifier on its own is not a year.
TEST_F(DateText, AWordOnItsOwnIsNoYear) {
  // A month alone gives a date with day and year not given, and a qualifier before it is kept. A
  // qualifier with nothing to qualify yields 0, and so does a weekday.
  struct Case {
    const char* text;
    unsigned expected;
  } cases[] = {
      {"mei", W(33, 5, 16382)},
      {"voor mei", W(33, 5, 16382, 1)},
      {"voor", 0},
      {"ca.", 0},
      {"zondag", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(PD(UnicodeString(c.text)).GetValue()), Describe(c.expected)) << c.text;
  }
}

TEST_F(DateText, OverlongInputIsCutShort) {
  // A run of a thousand nines yields no date, not a year made from some of its digits.
  EXPECT_EQ(PD(UnicodeString(1000, u'9')).GetValue(), 0u);
  EXPECT_EQ(PD(UnicodeString(1000, u'a') + u" 5 mei 1900").GetValue(), W(5, 5, 1900));
  // Three tokens and a run of digits split into three more: only five are kept.
  EXPECT_EQ(Describe(PD(UnicodeString("1 2 3 12345678")).GetValue()), Describe(W(12, 13, 3)));
}

// Both forms of a qualified year: the numeric form has no month and no day (0), the parsed form has
// them "not given" (14, 33). They sort alike, but resolve differently.
TEST_F(DateText, NumericAndParsedQualifiedYears) {
  const unsigned numericBefore = W(0, 0, 1900, 1);
  const unsigned parsedBefore = PD(UnicodeString(u"voor 1900")).GetValue();
  EXPECT_EQ(parsedBefore, W(33, 14, 1900, 1));
  // The two count as equal although their day and month fields differ, 0 and 0 against 33 and 14.
  EXPECT_EQ(PD::CompareRaw(numericBefore, parsedBefore), 0);

  PD numeric(numericBefore), parsed(parsedBefore);
  // Resolving replaces the qualifier by a date that meets it. Before 0-0-1900 comes 31 December
  // 1899, a full date; before the bare year 1900 comes the bare year 1899, since there is no day
  // to step back from.
  numeric.ResolveQualifier();
  parsed.ResolveQualifier();
  EXPECT_EQ(Describe(numeric.GetValue()), Describe(W(31, 12, 1899)));
  EXPECT_EQ(Describe(parsed.GetValue()), Describe(W(33, 14, 1899)));
  EXPECT_EQ(PD::Format(parsed, 1), u"in 1899");

  PD parsedAfter(UnicodeString(u"na 1900"));
  // Here the bare year steps on to 1901, while 0-0-1900 goes to the first day that follows it, 1
  // January 1900.
  parsedAfter.ResolveQualifier();
  EXPECT_EQ(Describe(parsedAfter.GetValue()), Describe(W(33, 14, 1901)));
  PD numericAfter(W(0, 0, 1900, 3));
  numericAfter.ResolveQualifier();
  EXPECT_EQ(Describe(numericAfter.GetValue()), Describe(W(1, 1, 1900)));

  EXPECT_EQ(PD::Format(PD(parsedBefore), 0), u"<1900");
  EXPECT_EQ(PD::Format(PD(parsedBefore), 1), u"voor 1900");
  // Between these two qualified dates no length can be told, so the year field holds 16381, the
  // value that prints as a question mark.
  EXPECT_EQ(PD::Difference(parsedBefore, PD(UnicodeString(u"voor 1950")).GetValue()), W(0, 0, 16381));
  // A bare year has no day or month to subtract, so the years alone count: 1950 - 1900 = 50, with
  // day and month not given.
  EXPECT_EQ(Describe(PD::Difference(PD(UnicodeString(u"1900")).GetValue(), W(5, 3, 1950))),
            Describe(W(33, 14, 50)));
}

// The beginning of a name is enough, and the first month of the year that fits wins: "j" is
// januari, "ju" juni and "jul" juli; "m" is maart and "me" mei. A word may also run on past the
// name, as "decembers" does. Digits in front are read as a number, so "12abc" is 12 and "0" stays
// 0. A question mark gives 13, and -1 means no month.
TEST_F(DateText, MonthFromText) {
  struct Case {
    const char* text;
    int month;
  } cases[] = {{"", -1},     {"j", 1},   {"ju", 6},   {"jul", 7},        {"m", 3},     {"me", 5},
               {"sept", 9},  {"decembers", 12},       {"OKT", 10},       {"?", 13},    {"12abc", 12},
               {"0", 0},     {"xyz", -1}, {"zondag", -1}, {"mrt", 3},    {"mar", 3},   {"augustus", 8}};
  for (const Case& c : cases) EXPECT_EQ(MonthFromText(c.text), c.month) << c.text;
}

// Month 13 prints as a question mark and the numbers on either side of 1 to 13 as 0, while a
// weekday outside 1 to 7 gives an empty text. Weekdays count from Sunday.
TEST_F(DateText, MonthAndWeekdayNames) {
  EXPECT_EQ(MonthName(1), u"januari");
  EXPECT_EQ(MonthName(12), u"december");
  EXPECT_EQ(MonthName(13), u"?");
  EXPECT_EQ(MonthName(0), u"0");
  EXPECT_EQ(MonthName(14), u"0");
  EXPECT_EQ(WeekdayName(1), u"zondag");
  EXPECT_EQ(WeekdayName(7), u"zaterdag");
  EXPECT_EQ(WeekdayName(0), u"");
  EXPECT_EQ(WeekdayName(8), u"");
}

// Mode 0 is numeric with the separator and mode 1 is in words. Mode 2 joins day, month and year
// without a separator, and mode 3 does so with the year first. Day and month are padded to two
// digits but the year is not, so 1-1-1 is 01011 in mode 2 and 10101 in mode 3.
TEST_F(DateText, FormatsInEveryMode) {
  struct Case {
    // In words, "op" goes before a complete date and "in" before one with a part that is missing,
    // unknown or a zero day or month; a qualifier's word takes the place of either. The numeric
    // modes leave out day and month when neither is known, so W(32, 13, 1900) prints as 1900.
    unsigned date;
    // Doubt shows as a question mark in front in mode 0 and behind in mode 1, and not at all in
    // modes 2 and 3. BC is "VC" in words and a minus sign after the qualifier elsewhere, as in
    // <-05-05-44. When day, month and year are all 0 the text is empty, whatever other bits are
    // set.
    const char16_t* modes[4];
  } cases[] = {
      {W(5, 5, 1900), {u"05-05-1900", u"op 5 mei 1900", u"05051900", u"19000505"}},
      {W(33, 5, 1900), {u"?-05-1900", u"in mei 1900", u"?051900", u"190005?"}},
      {W(33, 14, 1900), {u"1900", u"in 1900", u"1900", u"1900"}},
      {W(33, 14, 1900, 1), {u"<1900", u"voor 1900", u"<1900", u"<1900"}},
      {W(33, 14, 1900, 2), {u"\u00B11900", u"omstreeks 1900", u"\u00B11900", u"\u00B11900"}},
      {W(5, 5, 1900, 3), {u">05-05-1900", u"na 5 mei 1900", u">05051900", u">19000505"}},
      {W(33, 14, 44, 0, true), {u"-44", u"in 44 VC", u"-44", u"-44"}},
      {W(32, 5, 1900), {u"?-05-1900", u"in ? mei 1900", u"?051900", u"190005?"}},
      {W(5, 13, 1900), {u"05-?-1900", u"in 5 1900", u"05?1900", u"1900?05"}},
      {W(5, 5, 16381), {u"05-05-?", u"in 5 mei ?", u"0505?", u"?0505"}},
      {W(5, 5, 16382), {u"05-05-?", u"in 5 mei", u"0505?", u"?0505"}},
      {W(5, 5, 1900) | (1u << 28), {u"? 05-05-1900", u"op 5 mei 1900?", u"05051900", u"19000505"}},
      {W(0, 0, 0, 3) | 0xF0000001u, {u"", u"", u"", u""}},
      {0, {u"", u"", u"", u""}},
      {W(1, 1, 1), {u"01-01-1", u"op 1 januari 1", u"01011", u"10101"}},
      {W(31, 12, 16380), {u"31-12-16380", u"op 31 december 16380", u"311216380", u"163801231"}},
      {W(9, 9, 99), {u"09-09-99", u"op 9 september 99", u"090999", u"990909"}},
      {W(10, 10, 10000), {u"10-10-10000", u"op 10 oktober 10000", u"101010000", u"100001010"}},
      {W(29, 2, 1900), {u"29-02-1900", u"op 29 februari 1900", u"29021900", u"19000229"}},
      {W(5, 5, 1900, 1), {u"<05-05-1900", u"voor 5 mei 1900", u"<05051900", u"<19000505"}},
      {W(5, 5, 1900, 2), {u"\u00B105-05-1900", u"omstreeks 5 mei 1900", u"\u00B105051900", u"\u00B119000505"}},
      {W(0, 0, 1900), {u"00-00-1900", u"in 0 0 1900", u"00001900", u"19000000"}},
      {W(0, 0, 1900, 1), {u"<00-00-1900", u"voor 0 0 1900", u"<00001900", u"<19000000"}},
      {W(0, 0, 1900, 2), {u"\u00B100-00-1900", u"omstreeks 0 0 1900", u"\u00B100001900", u"\u00B119000000"}},
      {W(0, 0, 1900, 3), {u">00-00-1900", u"na 0 0 1900", u">00001900", u">19000000"}},
      {W(33, 14, 1900, 3), {u">1900", u"na 1900", u">1900", u">1900"}},
      {W(0, 5, 1900), {u"00-05-1900", u"in 0 mei 1900", u"00051900", u"19000500"}},
      {W(33, 5, 1900, 2), {u"\u00B1?-05-1900", u"omstreeks mei 1900", u"\u00B1?051900", u"\u00B1190005?"}},
      {W(0, 5, 0), {u"00-05-0", u"in 0 mei 0", u"00050", u"00500"}},
      {W(33, 5, 16382), {u"?-05-?", u"in mei", u"?05?", u"?05?"}},
      {W(32, 13, 1900), {u"1900", u"in ? 1900", u"1900", u"1900"}},
      {W(32, 13, 16381), {u"", u"in ? ?", u"", u""}},
      {W(5, 5, 0), {u"05-05-0", u"op 5 mei 0", u"05050", u"00505"}},
      {W(5, 0, 1900), {u"05-00-1900", u"in 5 0 1900", u"05001900", u"19000005"}},
      {W(5, 14, 1900), {u"05-?-1900", u"in 5 1900", u"05?1900", u"1900?05"}},
      {W(5, 15, 1900), {u"05-?-1900", u"in 5 1900", u"05?1900", u"1900?05"}},
      {W(40, 5, 1900), {u"?-05-1900", u"in mei 1900", u"?051900", u"190005?"}},
      {W(63, 15, 16383), {u"", u"in ", u"", u""}},
      {W(5, 5, 16383), {u"05-05-?", u"in 5 mei", u"0505?", u"?0505"}},
      {W(5, 5, 32767), {u"05-05-?", u"in 5 mei", u"0505?", u"?0505"}},
      {W(0, 14, 16382), {u"00-?-?", u"in 0", u"00??", u"??00"}},
      {W(33, 14, 16382), {u"", u"in ", u"", u""}},
      {W(33, 14, 16381), {u"", u"in ?", u"", u""}},
      {W(32, 0, 0), {u"?-00-0", u"in ? 0 0", u"?000", u"000?"}},
      {W(5, 0, 0), {u"05-00-0", u"in 5 0 0", u"05000", u"00005"}},
      {W(0, 13, 0), {u"00-?-0", u"in 0 0", u"00?0", u"0?00"}},
      {W(5, 5, 1900) | U(1), {u"? 05-05-1900", u"op 5 mei 1900?", u"05051900", u"19000505"}},
      {W(5, 5, 1900) | U(2), {u"? 05-05-1900", u"op 5 mei 1900?", u"05051900", u"19000505"}},
      {W(33, 14, 1900, 2) | U(3), {u"? \u00B11900", u"omstreeks 1900?", u"\u00B11900", u"\u00B11900"}},
      {W(5, 5, 1900, 3) | U(1), {u"? >05-05-1900", u"na 5 mei 1900?", u">05051900", u">19000505"}},
      {W(5, 5, 44, 1, true), {u"<-05-05-44", u"voor 5 mei 44 VC", u"<-050544", u"<-440505"}},
      {W(7, 11, 44, 2, true) | U(1), {u"? \u00B1-07-11-44", u"omstreeks 7 november 44 VC?", u"\u00B1-071144",
       u"\u00B1-441107"}},
      {W(0, 0, 0, 0, true), {u"", u"", u"", u""}},
      {W(5, 5, 1900) | F(3), {u"05-05-1900", u"op 5 mei 1900", u"05051900", u"19000505"}},
      {W(0, 0, 0, 3) | F(3), {u"", u"", u"", u""}},
      {W(0, 0, 0) | U(1), {u"", u"", u"", u""}},
  };
  // The form into a kept string gives the same text, whatever the string held before.
  UnicodeString kept(u"a longer text than any date of the table: its room is used again");
  for (const Case& c : cases) {
    for (int mode = 0; mode < 4; ++mode) {
      EXPECT_EQ(PD::Format(PD(c.date), mode), UnicodeString(c.modes[mode])) << Describe(c.date) << " mode " << mode;
      // The same string goes through the rows and modes without being emptied here, so a leftover
      // from a longer text would show at the next shorter one.
      PD::FormatInto(PD(c.date), mode, kept);
      EXPECT_EQ(kept, UnicodeString(c.modes[mode])) << Describe(c.date) << " mode " << mode << " into a kept string";
    }
  }
  RegionalSettings::SetDateSeparator(u"/");
  EXPECT_EQ(PD::Format(PD(W(5, 5, 1900))), u"05/05/1900");
}

// The numeric display form reads back as the same date.
TEST_F(DateText, NumericFormReadsBack) {
  // 31 December of the year 1 prints as 31-12-1 and must come back as year 1, without a century
  // being added.
  const unsigned dates[] = {W(5, 5, 1900),      W(28, 2, 1900),     W(31, 12, 1),        W(33, 14, 1900),
                            W(33, 14, 1900, 1), W(5, 5, 1900, 3),   W(33, 14, 1900, 2),  W(7, 11, 44, 0, true)};
  for (unsigned w : dates) {
    EXPECT_EQ(Describe(PD(PD::Format(PD(w), 0)).GetValue()), Describe(w)) << PD::Format(PD(w), 0);
  }
  // The wording reads back as well: "na 5 mei 1900" gives the same number, here compared bit for
  // bit.
  EXPECT_EQ(PD(PD::Format(PD(W(5, 5, 1900, 3)), 1)).GetValue(), W(5, 5, 1900, 3));
}

// The movable feasts hang on Easter Sunday, 15 April in 1900. Good Friday lies 2 days before it,
// Easter Monday 1 day after, Ascension Day 39, Whit Sunday 49 and Whit Monday 50. A feast name
// takes the place of "op", and the weekday follows it unless the name already contains one.
TEST_F(DateText, FeastDaysAndWeekdays) {
  struct Case {
    unsigned date;
    int mode;
    const char16_t* text;
  } cases[] = {
      {W(25, 12, 1900), 1, u"Eerste Kerstdag dinsdag 25 december 1900"},
      {W(26, 12, 1900), 1, u"Tweede Kerstdag woensdag 26 december 1900"},
      {W(15, 4, 1900), 1, u"paaszondag 15 april 1900"},
      {W(16, 4, 1900), 1, u"paasmaandag 16 april 1900"},
      {W(13, 4, 1900), 1, u"Goede vrijdag 13 april 1900"},
      {W(24, 5, 1900), 1, u"Hemelvaart donderdag 24 mei 1900"},
      {W(3, 6, 1900), 1, u"pinksterzondag 3 juni 1900"},
      {W(4, 6, 1900), 1, u"pinkstermaandag 4 juni 1900"},
      {W(1, 1, 1900), 1, u"nieuwjaarsdag maandag 1 januari 1900"},
      {W(31, 12, 1900), 1, u"op maandag 31 december 1900"},
      {W(5, 5, 1900), 1, u"op zaterdag 5 mei 1900"},
      {W(5, 5, 1900), 0, u"zaterdag 05-05-1900"},
      {W(5, 5, 300), 1, u"op 5 mei 300"},
      {W(25, 12, 1500), 1, u"op vrijdag 25 december 1500"},  // feasts are named from 1583
      {W(5, 5, 1900, 1), 1, u"voor 5 mei 1900"},
      {W(33, 5, 1900), 1, u"in mei 1900"},
      {W(5, 5, 1900, 0, true), 1, u"op 5 mei 1900 VC"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PD::Format(PD(c.date), c.mode, true), UnicodeString(c.text)) << Describe(c.date);
  }
}

// With the feast flag a complete date names its feast day or its weekday in every mode; the feast
// name takes the place of all that comes before it, the sign of uncertainty included.
TEST_F(DateText, FeastNamesAndWeekdaysInEveryMode) {
  struct Case {
    // Rows at the edges fix the ranges: weekdays start at the year 326, and feast names run from
    // 1583 to 4099. Christmas of 1582 and of 4100 therefore has its weekday but no name.
    unsigned date;
    // A weekday needs a full date after Christ without a qualifier. An impossible day is not
    // corrected when printed: 31 February 1900 keeps its digits and takes the weekday of 3 March,
    // three days after the 28th, a Saturday.
    const char16_t* modes[4];
  } cases[] = {
      {W(25, 12, 1900), {u"Eerste Kerstdag dinsdag 25-12-1900", u"Eerste Kerstdag dinsdag 25 december 1900",
       u"Eerste Kerstdag dinsdag 25121900", u"Eerste Kerstdag dinsdag 19001225"}},
      {W(26, 12, 1900), {u"Tweede Kerstdag woensdag 26-12-1900", u"Tweede Kerstdag woensdag 26 december 1900",
       u"Tweede Kerstdag woensdag 26121900", u"Tweede Kerstdag woensdag 19001226"}},
      {W(31, 12, 1900), {u"maandag 31-12-1900", u"op maandag 31 december 1900", u"maandag 31121900",
       u"maandag 19001231"}},
      {W(1, 1, 1900), {u"nieuwjaarsdag maandag 01-01-1900", u"nieuwjaarsdag maandag 1 januari 1900",
       u"nieuwjaarsdag maandag 01011900", u"nieuwjaarsdag maandag 19000101"}},
      {W(15, 4, 1900), {u"paaszondag 15-04-1900", u"paaszondag 15 april 1900", u"paaszondag 15041900",
       u"paaszondag 19000415"}},
      {W(16, 4, 1900), {u"paasmaandag 16-04-1900", u"paasmaandag 16 april 1900", u"paasmaandag 16041900",
       u"paasmaandag 19000416"}},
      {W(13, 4, 1900), {u"Goede vrijdag 13-04-1900", u"Goede vrijdag 13 april 1900", u"Goede vrijdag 13041900",
       u"Goede vrijdag 19000413"}},
      {W(24, 5, 1900), {u"Hemelvaart donderdag 24-05-1900", u"Hemelvaart donderdag 24 mei 1900",
       u"Hemelvaart donderdag 24051900", u"Hemelvaart donderdag 19000524"}},
      {W(3, 6, 1900), {u"pinksterzondag 03-06-1900", u"pinksterzondag 3 juni 1900", u"pinksterzondag 03061900",
       u"pinksterzondag 19000603"}},
      {W(4, 6, 1900), {u"pinkstermaandag 04-06-1900", u"pinkstermaandag 4 juni 1900", u"pinkstermaandag 04061900",
       u"pinkstermaandag 19000604"}},
      {W(5, 5, 1900), {u"zaterdag 05-05-1900", u"op zaterdag 5 mei 1900", u"zaterdag 05051900", u"zaterdag 19000505"}},
      {W(25, 12, 1582), {u"zaterdag 25-12-1582", u"op zaterdag 25 december 1582", u"zaterdag 25121582",
       u"zaterdag 15821225"}},
      {W(10, 4, 1583), {u"paaszondag 10-04-1583", u"paaszondag 10 april 1583", u"paaszondag 10041583",
       u"paaszondag 15830410"}},
      {W(25, 12, 4099), {u"Eerste Kerstdag vrijdag 25-12-4099", u"Eerste Kerstdag vrijdag 25 december 4099",
       u"Eerste Kerstdag vrijdag 25124099", u"Eerste Kerstdag vrijdag 40991225"}},
      {W(25, 12, 4100), {u"zaterdag 25-12-4100", u"op zaterdag 25 december 4100", u"zaterdag 25124100",
       u"zaterdag 41001225"}},
      {W(5, 5, 325), {u"05-05-325", u"op 5 mei 325", u"0505325", u"3250505"}},
      {W(5, 5, 326), {u"donderdag 05-05-326", u"op donderdag 5 mei 326", u"donderdag 0505326", u"donderdag 3260505"}},
      {W(5, 5, 1), {u"05-05-1", u"op 5 mei 1", u"05051", u"10505"}},
      {W(25, 12, 1900) | U(1), {u"Eerste Kerstdag dinsdag 25-12-1900", u"Eerste Kerstdag dinsdag 25 december 1900?",
       u"Eerste Kerstdag dinsdag 25121900", u"Eerste Kerstdag dinsdag 19001225"}},
      {W(5, 5, 1900) | U(1), {u"? zaterdag 05-05-1900", u"op zaterdag 5 mei 1900?", u"zaterdag 05051900",
       u"zaterdag 19000505"}},
      {W(25, 12, 1900, 0, true), {u"-25-12-1900", u"op 25 december 1900 VC", u"-25121900", u"-19001225"}},
      {W(25, 12, 1900, 2), {u"\u00B125-12-1900", u"omstreeks 25 december 1900", u"\u00B125121900", u"\u00B119001225"}},
      {W(33, 12, 1900), {u"?-12-1900", u"in december 1900", u"?121900", u"190012?"}},
      {W(25, 13, 1900), {u"25-?-1900", u"in 25 1900", u"25?1900", u"1900?25"}},
      {W(25, 12, 16381), {u"25-12-?", u"in 25 december ?", u"2512?", u"?1225"}},
      {W(31, 2, 1900), {u"zaterdag 31-02-1900", u"op zaterdag 31 februari 1900", u"zaterdag 31021900",
       u"zaterdag 19000231"}},
      {W(25, 12, 1900) | F(2), {u"Eerste Kerstdag dinsdag 25-12-1900", u"Eerste Kerstdag dinsdag 25 december 1900",
       u"Eerste Kerstdag dinsdag 25121900", u"Eerste Kerstdag dinsdag 19001225"}},
  };
  for (const Case& c : cases) {
    for (int mode = 0; mode < 4; ++mode) {
      EXPECT_EQ(PD::Format(PD(c.date), mode, true), UnicodeString(c.modes[mode])) << Describe(c.date) << " mode " << mode;
    }
  }
}

// The regional separator, of any length, stands between the numeric parts and nowhere else.
TEST_F(DateText, NumericFormTakesTheSeparatorAsSet) {
  // Each separator meets the same four dates: a full one, one with a qualifier and no day, one
  // with month and year unknown, and one in doubt. An empty separator is accepted and simply joins
  // the parts.
  struct Case {
    const char16_t* separator;
    unsigned date;
    const char16_t* plain;
    const char16_t* feasts;
  } cases[] = {
      {u"/", W(5, 5, 1900), u"05/05/1900", u"zaterdag 05/05/1900"},
      {u"/", W(33, 5, 1900, 1), u"<?/05/1900", u"<?/05/1900"},
      {u"/", W(5, 13, 16381), u"05/?/?", u"05/?/?"},
      {u"/", W(25, 12, 1900) | U(1), u"? 25/12/1900", u"Eerste Kerstdag dinsdag 25/12/1900"},
      {u"", W(5, 5, 1900), u"05051900", u"zaterdag 05051900"},
      {u"", W(33, 5, 1900, 1), u"<?051900", u"<?051900"},
      {u"", W(5, 13, 16381), u"05??", u"05??"},
      {u"", W(25, 12, 1900) | U(1), u"? 25121900", u"Eerste Kerstdag dinsdag 25121900"},
      {u" / ", W(5, 5, 1900), u"05 / 05 / 1900", u"zaterdag 05 / 05 / 1900"},
      {u" / ", W(33, 5, 1900, 1), u"<? / 05 / 1900", u"<? / 05 / 1900"},
      {u" / ", W(5, 13, 16381), u"05 / ? / ?", u"05 / ? / ?"},
      {u" / ", W(25, 12, 1900) | U(1), u"? 25 / 12 / 1900", u"Eerste Kerstdag dinsdag 25 / 12 / 1900"},
      {u"\u00B7", W(5, 5, 1900), u"05\u00B705\u00B71900", u"zaterdag 05\u00B705\u00B71900"},
      {u"\u00B7", W(33, 5, 1900, 1), u"<?\u00B705\u00B71900", u"<?\u00B705\u00B71900"},
      {u"\u00B7", W(5, 13, 16381), u"05\u00B7?\u00B7?", u"05\u00B7?\u00B7?"},
      {u"\u00B7", W(25, 12, 1900) | U(1), u"? 25\u00B712\u00B71900", u"Eerste Kerstdag dinsdag 25\u00B712\u00B71900"},
  };
  for (const Case& c : cases) {
    // This changes a setting of the whole program; the SetUp of the next test puts the hyphen
    // back.
    RegionalSettings::SetDateSeparator(c.separator);
    EXPECT_EQ(PD::Format(PD(c.date), 0), UnicodeString(c.plain)) << Describe(c.date);
    EXPECT_EQ(PD::Format(PD(c.date), 0, true), UnicodeString(c.feasts)) << Describe(c.date);
  }
}

// Translations longer than any date text, empty ones, and a table turned back to Dutch: the words
// follow the table as it is at each call.
TEST_F(DateText, TranslatedWordsOfAnyLength) {
  // "op" turns into nothing, yet the blank after it stays, so 5-5-1900 starts with a space. A word
  // is looked up once: "juni" becomes "mei" and is not then turned into "M". The question mark of
  // an unknown part is not looked up, so "(unknown)" must not appear.
  LoadTranslations({{u"omstreeks", u"somewhere around about the year of our lord"},
                    {u"september", u"the month of September in the calendar of the church"},
                    {u"woensdag", u"the middle day of the week, Wednesday"},
                    {u"pinksterzondag", u"the Sunday of Pentecost fifty days after Easter"},
                    {u"Eerste Kerstdag", u"Christmas Day"},
                    {u"dinsdag", u"Tuesday"},
                    {u"voor", u"before"},
                    {u"mei", u"M"},
                    {u"op", u""},
                    {u"na", u"\u00E0pr\u00E8s"},
                    {u"juni", u"mei"},
                    {u"?", u"(unknown)"}});
  struct Case {
    unsigned date;
    int mode;
    bool feasts;
    const char16_t* translated;
    // Here the leading word, the weekday and the feast name stay Dutch, but the month still comes
    // from the table, as in "op 5 M 1900".
    const char16_t* untranslated;
  } cases[] = {
      {W(5, 5, 1900), 1, false, u" 5 M 1900", u"op 5 M 1900"},
      {W(5, 5, 1900), 1, true, u" zaterdag 5 M 1900", u"op zaterdag 5 M 1900"},
      {W(5, 5, 1900), 0, false, u"05-05-1900", u"05-05-1900"},
      {W(5, 5, 1900), 0, true, u"zaterdag 05-05-1900", u"zaterdag 05-05-1900"},
      {W(6, 6, 1900), 1, false, u" 6 mei 1900", u"op 6 mei 1900"},
      {W(6, 6, 1900), 1, true, u" the middle day of the week, Wednesday 6 mei 1900", u"op woensdag 6 mei 1900"},
      {W(33, 14, 1900, 2), 1, false, u"somewhere around about the year of our lord 1900", u"omstreeks 1900"},
      {W(33, 14, 1900, 2), 1, true, u"somewhere around about the year of our lord 1900", u"omstreeks 1900"},
      {W(33, 9, 1900, 2), 1, false,
       u"somewhere around about the year of our lord the month of September in the calendar of the church 1900",
       u"omstreeks the month of September in the calendar of the church 1900"},
      {W(33, 9, 1900, 2), 1, true,
       u"somewhere around about the year of our lord the month of September in the calendar of the church 1900",
       u"omstreeks the month of September in the calendar of the church 1900"},
      {W(12, 9, 1900, 2, true) | U(1), 1, false,
       u"somewhere around about the year of our lord 12 the month of September in the calendar of the church 1900 VC?",
       u"omstreeks 12 the month of September in the calendar of the church 1900 VC?"},
      {W(12, 9, 1900, 2, true) | U(1), 1, true,
       u"somewhere around about the year of our lord 12 the month of September in the calendar of the church 1900 VC?",
       u"omstreeks 12 the month of September in the calendar of the church 1900 VC?"},
      {W(12, 9, 1900, 3), 1, false, u"\u00E0pr\u00E8s 12 the month of September in the calendar of the church 1900",
       u"na 12 the month of September in the calendar of the church 1900"},
      {W(12, 9, 1900, 3), 1, true, u"\u00E0pr\u00E8s 12 the month of September in the calendar of the church 1900",
       u"na 12 the month of September in the calendar of the church 1900"},
      {W(33, 5, 1900, 1), 1, false, u"before M 1900", u"voor M 1900"},
      {W(33, 5, 1900, 1), 1, true, u"before M 1900", u"voor M 1900"},
      {W(25, 12, 1900), 1, false, u" 25 december 1900", u"op 25 december 1900"},
      {W(25, 12, 1900), 1, true, u"Christmas Day Tuesday 25 december 1900",
       u"Eerste Kerstdag dinsdag 25 december 1900"},
      {W(25, 12, 1900), 0, false, u"25-12-1900", u"25-12-1900"},
      {W(25, 12, 1900), 0, true, u"Christmas Day Tuesday 25-12-1900", u"Eerste Kerstdag dinsdag 25-12-1900"},
      {W(12, 9, 1900), 1, false, u" 12 the month of September in the calendar of the church 1900",
       u"op 12 the month of September in the calendar of the church 1900"},
      {W(12, 9, 1900), 1, true,
       u" the middle day of the week, Wednesday 12 the month of September in the calendar of the church 1900",
       u"op woensdag 12 the month of September in the calendar of the church 1900"},
      {W(3, 6, 1900), 1, false, u" 3 mei 1900", u"op 3 mei 1900"},
      {W(3, 6, 1900), 1, true, u"the Sunday of Pentecost fifty days after Easter 3 mei 1900",
       u"pinksterzondag 3 mei 1900"},
      {W(32, 13, 16381), 1, false, u"in ? ?", u"in ? ?"},
      {W(32, 13, 16381), 1, true, u"in ? ?", u"in ? ?"},
      {W(33, 9, 1900, 2), 0, false, u"\u00B1?-09-1900", u"\u00B1?-09-1900"},
      {W(33, 9, 1900, 2), 0, true, u"\u00B1?-09-1900", u"\u00B1?-09-1900"},
      {W(33, 9, 1900, 2), 3, false, u"\u00B1190009?", u"\u00B1190009?"},
      {W(33, 9, 1900, 2), 3, true, u"\u00B1190009?", u"\u00B1190009?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PD::Format(PD(c.date), c.mode, c.feasts), UnicodeString(c.translated)) << Describe(c.date);
    EXPECT_EQ(PD::FormatUntranslated(PD(c.date), c.mode, c.feasts), UnicodeString(c.untranslated)) << Describe(c.date);
  }

  // In reverse a translation reads as its Dutch source: "mei" is the translation of "juni".
  struct Reversed {
    unsigned date;
    int mode;
    const char16_t* text;
  } reversed[] = {
      {W(5, 5, 1900), 1, u"op zaterdag 5 juni 1900"},
      {W(5, 5, 1900), 0, u"zaterdag 05-05-1900"},
      {W(6, 6, 1900), 1, u"op woensdag 6 juni 1900"},
      {W(33, 14, 1900, 2), 1, u"omstreeks 1900"},
      {W(33, 9, 1900, 2), 1, u"omstreeks september 1900"},
      {W(12, 9, 1900, 2, true) | U(1), 1, u"omstreeks 12 september 1900 VC?"},
      {W(12, 9, 1900, 3), 1, u"na 12 september 1900"},
      {W(33, 5, 1900, 1), 1, u"voor juni 1900"},
      {W(25, 12, 1900), 1, u"Eerste Kerstdag dinsdag 25 december 1900"},
      {W(25, 12, 1900), 0, u"Eerste Kerstdag dinsdag 25-12-1900"},
      {W(12, 9, 1900), 1, u"op woensdag 12 september 1900"},
      {W(3, 6, 1900), 1, u"pinksterzondag 3 juni 1900"},
      {W(32, 13, 16381), 1, u"in ? ?"},
      {W(33, 9, 1900, 2), 0, u"\u00B1?-09-1900"},
      {W(33, 9, 1900, 2), 3, u"\u00B1190009?"},
  };
  // The lookup now goes from translation to source. May prints as "juni", because "mei" stands in
  // the table as the translation of "juni". June prints as "juni" too, because that word is no
  // translation in the table and stays as it is.
  TheTranslate().SetReverse(true);
  for (const Reversed& c : reversed) {
    EXPECT_EQ(PD::Format(PD(c.date), c.mode, true), UnicodeString(c.text)) << Describe(c.date);
  }
  TheTranslate().SetReverse(false);
  EXPECT_EQ(PD::Format(PD(W(12, 9, 1900, 3)), 1), u"\u00E0pr\u00E8s 12 the month of September in the calendar of the church 1900");
  TheTranslate().Clear();
  EXPECT_EQ(PD::Format(PD(W(12, 9, 1900, 3)), 1), u"na 12 september 1900");
  EXPECT_EQ(PD::Format(PD(W(6, 6, 1900)), 1, true), u"op woensdag 6 juni 1900");

  // A feast name in place of a long leading word, and a part that shows nothing after a long one.
  LoadTranslations({{u"op", u"on the day that the calendar of the church names as follows, which is"},
                    {u"omstreeks", u"somewhere around about the year of our lord, give or take some"},
                    {u"Eerste Kerstdag", u"Christmas Day"}});
  // "dinsdag" had a translation in the first table and has none in this one, so its Dutch form
  // shows that the old pairs are gone.
  EXPECT_EQ(PD::Format(PD(W(25, 12, 1900)), 1, true), u"Christmas Day dinsdag 25 december 1900");
  EXPECT_EQ(PD::Format(PD(W(5, 5, 1900)), 1, true),
            u"on the day that the calendar of the church names as follows, which is zaterdag 5 mei 1900");
  // Month 14 prints nothing and must not leave a second blank between 5 and 1900.
  EXPECT_EQ(PD::Format(PD(W(5, 14, 1900, 2, true)), 1),
            u"somewhere around about the year of our lord, give or take some 5 1900 VC");
  EXPECT_EQ(PD::Format(PD(W(32, 14, 16381, 2, true)), 1),
            u"somewhere around about the year of our lord, give or take some ? ? VC");
}

// Codes 1 and 2 are the last and first day of the year, 3 and 4 Christmas, 5 and 6 Easter, 7 Good
// Friday, 8 Ascension Day, 9 and 10 Whitsun. 0 means no feast, and also answers for an empty date,
// a date BC and a year outside 1583 to 4099. Code 1 has no printed name: with the feast flag, 31
// December is still written as "op" with its weekday.
TEST_F(DateText, FeastDayCodes) {
  struct Case {
    unsigned date;
    int code;
  } cases[] = {{W(1, 1, 2024), 2},  {W(31, 12, 2024), 1}, {W(25, 12, 2024), 3}, {W(26, 12, 2024), 4},
               {W(31, 3, 2024), 5}, {W(1, 4, 2024), 6},   {W(29, 3, 2024), 7},  {W(9, 5, 2024), 8},
               {W(19, 5, 2024), 9}, {W(20, 5, 2024), 10}, {W(2, 4, 2024), 0},   {0, 0},
               {W(25, 12, 1582), 0}, {W(25, 12, 4100), 0}, {W(25, 12, 2024, 0, true), 0},
               // 1583 has the Gregorian Easter of 10 April; the Julian rule's 31 March is no feast.
               {W(10, 4, 1583), 5}, {W(11, 4, 1583), 6}, {W(8, 4, 1583), 7}, {W(19, 5, 1583), 8},
               {W(29, 5, 1583), 9}, {W(30, 5, 1583), 10}, {W(31, 3, 1583), 0}, {W(1, 4, 1583), 0}};
  for (const Case& c : cases) EXPECT_EQ(PD::FeastDay(c.date), c.code) << Describe(c.date);
}

// Easter against independent computations: the anonymous Gregorian algorithm from 1583 and Meeus's
// Julian algorithm before.
TEST_F(DateText, EasterSundayAgreesWithIndependentComputations) {
  // The loop covers the years 326 to 4099, so an error in one rare year cannot hide behind a few
  // samples.
  for (int y = 326; y < 4100; ++y) {
    // Set to 0 again for each year, so a call that wrote nothing fails the comparison and cannot
    // pass on an earlier year's values.
    int month = 0, day = 0;
    EasterSunday(y, month, day);
    int em, ed;
    if (y < 1583) {
      // Traced for 1500: a = 0, b = 2 and c = 18, so d = 357 % 30 = 27 and e = 15 % 7 = 1. The sum
      // 27 + 1 + 114 = 142 gives month 142 / 31 = 4 and day 18 + 1 = 19, so 19 April.
      const int a = y % 4, b = y % 7, c = y % 19;
      const int d = (19 * c + 15) % 30, e = (2 * a + 4 * b - d + 34) % 7;
      em = (d + e + 114) / 31;
      ed = (d + e + 114) % 31 + 1;
    } else {
      // Traced for 1900: a = 0, b = 19, c = 0, d = 4 and e = 3, then f = 1, g = 6, h = 24, l = 14
      // % 7 = 0 and m = 0. The sum 24 + 0 + 114 = 138 gives month 4 and day 14 + 1 = 15, so 15
      // April.
      const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
      const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
      const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
      em = (h + l - 7 * m + 114) / 31;
      ed = (h + l - 7 * m + 114) % 31 + 1;
    }
    ASSERT_EQ(month, em) << y;
    ASSERT_EQ(day, ed) << y;
  }
  struct Case {
    // Fixed dates guard against a mistake that the function and the formulas above might share. 22
    // March 1818 and 25 April 1943 are the earliest and latest days on which the Gregorian Easter
    // can fall.
    int year, month, day;
  } cases[] = {
      // Julian, in the calendar of their day.
      {1500, 4, 19}, {1550, 4, 6}, {1581, 3, 26}, {1582, 4, 15},
      // Gregorian from the first Easter after the reform of October 1582 on.
      {1583, 4, 10}, {1584, 4, 1}, {1600, 4, 2}, {1700, 4, 11}, {1818, 3, 22}, {1900, 4, 15}, {1943, 4, 25},
      {2000, 4, 23}, {2024, 3, 31}, {2038, 4, 25},
  };
  for (const Case& c : cases) {
    int month = 0, day = 0;
    EasterSunday(c.year, month, day);
    EXPECT_EQ(month, c.month) << c.year;
    EXPECT_EQ(day, c.day) << c.year;
  }
  // Easter cannot fall in July, so a written month would show. The years 325 and 4100 lie just
  // outside the range, and both calls must leave the variables as they were.
  int month = 7, day = 9;
  EasterSunday(325, month, day);
  EasterSunday(4100, month, day);
  EXPECT_EQ(month, 7);
  EXPECT_EQ(day, 9);
}

// This is the text of mode 0 with the two signs that HTML reserves written as entities. The sign
// for "about" needs none, and no date gives an empty text.
TEST_F(DateText, HtmlForm) {
  EXPECT_EQ(PD::FormatHtml(PD(W(33, 14, 1900, 1))), u"&lt;1900");
  EXPECT_EQ(PD::FormatHtml(PD(W(5, 5, 1900, 3))), u"&gt;05-05-1900");
  EXPECT_EQ(PD::FormatHtml(PD(W(33, 14, 1900, 2))), u"\u00B11900");
  EXPECT_EQ(PD::FormatHtml(PD(0u)), u"");
}

TEST_F(DateText, WordsPassThroughTheTranslationTable) {
  LoadTranslations({{u"op", u"on"},
                    {u"in", u"in"},
                    {u"voor", u"before"},
                    {u"omstreeks", u"about"},
                    {u"mei", u"May"},
                    {u"december", u"December"},
                    {u"zaterdag", u"Saturday"},
                    {u"dinsdag", u"Tuesday"},
                    {u"Eerste Kerstdag", u"Christmas Day"}});
  struct Case {
    unsigned date;
    bool feasts;
    const char16_t* translated;
    const char16_t* untranslated;
  } cases[] = {
      {W(5, 5, 1900), false, u"on 5 May 1900", u"op 5 May 1900"},
      {W(5, 5, 1900), true, u"on Saturday 5 May 1900", u"op zaterdag 5 May 1900"},
      {W(25, 12, 1900), true, u"Christmas Day Tuesday 25 December 1900", u"Eerste Kerstdag dinsdag 25 December 1900"},
      {W(33, 14, 1900, 1), false, u"before 1900", u"voor 1900"},
      {W(33, 5, 1900, 2), false, u"about May 1900", u"omstreeks May 1900"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PD::Format(PD(c.date), 1, c.feasts), UnicodeString(c.translated)) << Describe(c.date);
    EXPECT_EQ(PD::FormatUntranslated(PD(c.date), 1, c.feasts), UnicodeString(c.untranslated)) << Describe(c.date);
  }
  // The name functions go through the table on their own too, not just inside a formatted date.
  EXPECT_EQ(MonthName(5), u"May");
  EXPECT_EQ(WeekdayName(7), u"Saturday");
  // Numeric forms have no words.
  EXPECT_EQ(PD::Format(PD(W(33, 14, 1900, 1)), 0), u"<1900");
}

// A text holds as typed when the date read from it says all it says; a range, an unknown word, a
// second year or a day the month lacks is lost in the one date, and the field must not pass that
// off as the typed date.
TEST_F(DateText, HoldsAsTypedOnlyWhenNothingIsDropped) {
  const struct {
    // 29-02-1900 fails because 1900 had no leap day, while 29-02-2000 holds. Digit runs follow the
    // same rule: 31131218 is split into 31, 13 and 1218, and there is no month 13.
    const char16_t* text;
    // An empty text holds, since nothing typed means nothing lost. A question mark for the day
    // holds too, because the date can record it as day 32, and so does a qualifier, which has a
    // field of its own.
    bool holds;
  } cases[] = {
      {u"", true},           {u"1880", true},          {u"3-5-1880", true},       {u"3 mei 1880", true},
      {u"ca. 1880", true},   {u"voor 1 juni 1880", true}, {u"<1880", true},       {u"? 5 1880", true},
      {u"03051880", true},   {u"juni 1880", true},      {u"tussen 1820 en 1825", false},
      {u"1820 1825", false}, {u"van 1820 tot 1825", false}, {u"Pasen", false},      {u"mei juni 1880", false},
      {u"1 2 3 1880", false}, {u"1820-1825", false},
      // Days and months the calendar does not have are not quietly made into others.
      {u"31-02-1218", false}, {u"29-02-1900", false}, {u"29-02-2000", true}, {u"31-12-1218", true},
      {u"12-13-1218", false}, {u"13-13-1218", false}, {u"31131218", false}, {u"32011218", false},
      {u"12-12-1218", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateReading::HoldsAsTyped(c.text), c.holds) << UnicodeString(c.text).ToUtf8();
  }
}
