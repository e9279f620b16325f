/*
 * Checks that FEIT, BRON and ARCHIVE records have a fixed byte image, and how facts compare and
 * sort. A test fills a record through its fields and setters, takes its bytes with Of and holds
 * them against a Layout, whose triples read as offset, width in bytes and value. The other tests
 * cover the postcode text, equality, date order and the publish flag. The tests share no records,
 * so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "core/PackedDate.h"
#include "recordfiles/RecordsFacts.h"
#include "tests/recordfiles/RecordBytes.h"

using recordbytes::ExpectEqualityIgnoresExactly;
using recordbytes::Layout;
using recordbytes::Of;
using recordbytes::WholeBytes;

namespace {

// Neighbouring fields hold different values, so swapping two of them changes the bytes and fails
// the test.
TEST(RecordsFactsTest, RecordsLieAtTheirFileOffsets) {
  FEIT f(0x101);
  f.Kind = FeitSoort::Vermelding;
  f.StartDate = 3;
  f.SetPostcode(u"1234 AB");
  f.RecordNr = 4;
  f.EndDate = 5;
  f.Source = 6;
  f.Value = 7;
  f.Place = 8;
  f.Country = 9;
  f.Occupation = 10;
  f.Religion = 11;
  f.Note = 12;
  recordbytes::Bytes expected = Layout(64, {{0, 4, 0x101},
                                            {4, 4, 10},
                                            {8, 4, 3},
                                            {28, 4, 4},
                                            {32, 4, 5},
                                            {36, 4, 6},
                                            {40, 4, 7},
                                            {44, 4, 8},
                                            {48, 4, 9},
                                            {52, 4, 10},
                                            {56, 4, 11},
                                            {60, 4, 12}});
  // The postcode fills the 16 bytes from 12 up to RecordNr at 28. It is text, so it is copied in
  // apart from the numeric triples.
  std::memcpy(expected.data() + 12, "1234 AB", 7);
  EXPECT_EQ(Of(f), expected);

  BRON b(0x55);
  b.Kind = 12;
  b.Archive = 2;
  b.DeedNumber = 3;
  b.Note = 4;
  b.RecordNr = 5;
  EXPECT_EQ(Of(b), Layout(24, {{0, 4, 0x55}, {4, 4, 12}, {8, 4, 2}, {12, 4, 3}, {16, 4, 4}, {20, 4, 5}}));

  ARCHIVE a(0x66);
  a.Path = 2;
  a.Description = 3;
  a.SetPublish(true);
  a.MediaKind = MediaSoort::Geluid;
  a.Volgorde = 5;
  a.RecordNr = 6;
  EXPECT_EQ(Of(a), Layout(28, {{0, 4, 0x66}, {4, 4, 2}, {8, 4, 3}, {12, 1, 1}, {16, 4, 3}, {20, 4, 5}, {24, 4, 6}}));
}

// The constructor argument lands in the first word. Two fields do not start at zero: the Kind of a
// BRON has all bits set, and the MediaKind of an ARCHIVE is 4.
TEST(RecordsFactsTest, NewRecordsHoldTheirDefaults) {
  EXPECT_EQ(Of(FEIT(3)), Layout(64, {{0, 4, 3}}));
  EXPECT_EQ(Of(BRON(3)), Layout(24, {{0, 4, 3}, {4, 4, 0xFFFFFFFF}}));
  EXPECT_EQ(Of(ARCHIVE(3)), Layout(28, {{0, 4, 3}, {16, 4, 4}}));
}

TEST(RecordsFactsTest, PostcodeIsAnsiTextOfAtMostFifteenCharacters) {
  struct Case {
    const char16_t* stored;
    const char16_t* readBack;
  };
  // The fourth row offers 19 characters and keeps 15, which leaves the sixteenth byte for the
  // terminating zero. Letters the code page lacks come back as one question mark each.
  const Case cases[] = {
      {u"", u""},
      {u"9711 LM", u"9711 LM"},
      {u"123456789012345", u"123456789012345"},
      {u"1234567890123456789", u"123456789012345"},
      {u"B-1000 Brüssel", u"B-1000 Brüssel"},
      {u"Київ 01001", u"???? 01001"},
  };
  for (const Case& c : cases) {
    FEIT f(1);
    // Old content in the field makes bytes that the setter leaves behind visible when f is
    // compared with the fresh g.
    std::memset(f.Postcode, 'x', sizeof(f.Postcode));
    f.SetPostcode(c.stored);
    EXPECT_EQ(f.GetPostcode(), c.readBack);
    EXPECT_EQ(f.Postcode[15], 0);
    // Bytes after the text are cleared, so equal postcodes store equal bytes.
    FEIT g(1);
    g.SetPostcode(c.stored);
    EXPECT_EQ(Of(f), Of(g));
  }
  FEIT f(1);
  f.SetPostcode(u"B-1000 Brüssel");
  EXPECT_EQ(static_cast<uint8_t>(f.Postcode[9]), 0xFCu);  // Windows-1252
}

TEST(RecordsFactsTest, FactEqualityComparesThePostcodeAsText) {
  FEIT base(1);
  base.SetPostcode(u"1234");
  // The text "1234" and its zero take bytes 12 to 16, so the 11 bytes from 17 to 27 may differ
  // without making the facts unequal.
  ExpectEqualityIgnoresExactly(base, {WholeBytes(12 + 5, 11)});

  // A field without a terminating zero ends at its last byte.
  FEIT full(1);
  std::memset(full.Postcode, 'A', sizeof(full.Postcode));
  FEIT other = full;
  EXPECT_TRUE(full == other);
  other.Postcode[15] = 'B';
  EXPECT_FALSE(full == other);
  other = full;
  other.RecordNr = 1;  // the word right behind the field still counts
  EXPECT_FALSE(full == other);
  // Reading yields all 16 characters here, one more than SetPostcode would store.
  EXPECT_EQ(full.GetPostcode().Length(), 16);
}

// The first word falls as the record number rises (record 1 gets 99, record 9 gets 91), so an
// order that used that word by mistake gives the wrong answer when the dates are equal.
FEIT Dated(unsigned start, unsigned end, uint32_t recordNr) {
  FEIT f(100 - recordNr);
  f.StartDate = start;
  f.EndDate = end;
  f.RecordNr = recordNr;
  return f;
}

TEST(RecordsFactsTest, DateOrderTakesStartEndAndRecordNumber) {
  const unsigned y1900 = PackedDate(1, 1, 1900).GetValue();
  const unsigned y1950 = PackedDate(1, 1, 1950).GetValue();
  // The qualifier is stored from bit 26 up. Setting extra bits never makes the number smaller, so
  // comparing raw values could not put before1900 ahead of y1900, as the table below demands.
  const unsigned about1900 = y1900 | (PackedDate::About << 26);
  const unsigned before1900 = y1900 | (PackedDate::Before << 26);
  struct Case {
    FEIT a;
    FEIT b;
    bool less;
  };
  // The last row compares two facts with the same three keys. Neither may be less than the other,
  // because sorting needs a strict order.
  const Case cases[] = {
      {Dated(y1900, 0, 9), Dated(y1950, 0, 1), true},
      {Dated(y1950, 0, 1), Dated(y1900, 0, 9), false},
      {Dated(0, y1950, 9), Dated(y1900, 0, 1), true},  // no start date sorts first; no fallback to the end
      {Dated(y1900, y1900, 9), Dated(y1900, y1950, 1), true},
      {Dated(y1900, 0, 9), Dated(y1900, y1900, 1), true},  // an open end sorts first here
      {Dated(before1900, 0, 9), Dated(y1900, 0, 1), true},
      {Dated(about1900, 0, 9), Dated(y1900, 0, 1), false},  // equal dates: the record number decides
      {Dated(y1900, 0, 1), Dated(about1900, 0, 9), true},
      {Dated(y1900, y1950, 4), Dated(y1900, y1950, 4), false},
  };
  const CompareFeitDatum less;
  for (const Case& c : cases) {
    EXPECT_EQ(less(c.a, c.b), c.less) << c.a.StartDate << "/" << c.a.EndDate << "/" << c.a.RecordNr;
  }
  static_assert(std::is_same_v<FeitDateLess, CompareFeitDatum>);
}

TEST(RecordsFactsTest, PublishBitKeepsTheOtherFlagBits) {
  ARCHIVE a;
  a.Flags = 0xFE;
  // A nonzero reserved byte shows whether the setter writes beyond the single Flags byte.
  a.Reserved13[2] = 0x44;
  a.SetPublish(true);
  EXPECT_EQ(a.Flags, 0xFF);
  EXPECT_TRUE(a.IsPublish());
  a.SetPublish(false);
  EXPECT_EQ(a.Flags, 0xFE);
  EXPECT_EQ(a.Reserved13[2], 0x44);
}

}  // namespace
