/*
 * Checks the stored online match and value-add records: their bytes, their defaults, the fields
 * packed into their words and the equality of matches. StoredMatch builds a record with a value in
 * its fields, which the layout test turns into bytes and the equality test uses as its starting
 * point. The default-value test pins the clock, because a new match takes its date and time from
 * it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/runtime/Clock.h"
#include "recordfiles/RecordsMatch.h"
#include "tests/recordfiles/RecordBytes.h"

using recordbytes::ExpectEqualityIgnoresExactly;
using recordbytes::Layout;
using recordbytes::Of;
using recordbytes::WholeBytes;

namespace {

// Gives the fields values other than zero, so that a field missing from the layout or from the
// equality shows up. The request id is 32 characters long and leaves room for its closing zero in
// a 36-byte field.
MyHeritageMatch StoredMatch() {
  MyHeritageMatch m;
  m.Persoon = 1;
  m.Soort = 1;
  m.SetDatumTijd1(objDatetime(PackedDate(0x11), objTime(0x12)));
  m.SetDatumTijd2(objDatetime(PackedDate(0x13), objTime(0x14)));
  m.LinkTextId = 2;
  m.SetRequestId(u"0123456789abcdef0123456789abcdef");
  m.MatchConfidence = 70;
  m.Count = 3;
  // The pointers stand in file order. Counting up from 0x20 gives the first counter 0x20 and the
  // twelfth 0x2B, and the layout test relies on this order.
  int32_t* counters[] = {&m.RecordPending, &m.RecordConfirmed, &m.RecordRejected, &m.RecordScore,
                         &m.SmartPending,  &m.SmartConfirmed,  &m.SmartRejected,  &m.SmartScore,
                         &m.AllPending,    &m.AllConfirmed,    &m.AllRejected,    &m.AllScore};
  int32_t value = 0x20;
  for (int32_t* counter : counters) *counter = value++;
  m.Settings = 0x1FFF;
  return m;
}

TEST(RecordsMatchTest, NewMatchIsStampedWithTheCurrentMoment) {
  Clock::SetFixedNow({.Year = 2024, .Month = 2, .Day = 29, .Hour = 13, .Minute = 45, .Second = 10, .Millisecond = 990});
  const MyHeritageMatch m;
  // The fixed moment is held outside the record, so it is cleared before the checks and cannot
  // leak into later tests.
  Clock::ClearFixedNow();
  const uint64_t date = PackedDate(29, 2, 2024).GetValue();
  // Times are kept in hundredths of a second, so 990 milliseconds become 99. The same moment fills
  // both date-time pairs.
  const uint64_t time = objTime::Pack(13, 45, 10, 99);
  EXPECT_EQ(Of(m), Layout(124, {{8, 4, date}, {12, 4, time}, {16, 4, date}, {20, 4, time}}));
}

TEST(RecordsMatchTest, MatchLiesAtItsFileOffsets) {
  recordbytes::Bytes expected = Layout(124, {{0, 4, 1},
                                             {4, 4, 1},
                                             {8, 4, 0x11},
                                             {12, 4, 0x12},
                                             {16, 4, 0x13},
                                             {20, 4, 0x14},
                                             {24, 4, 2},
                                             {64, 4, 70},
                                             {68, 4, 3},
                                             {120, 4, 0x1FFF}});
  // The counters start at offset 72 and are four bytes apart, so the twelfth lies at 116. Their
  // values fit in one byte, which leaves the upper three at zero.
  for (size_t i = 0; i < 12; ++i) expected[72 + 4 * i] = static_cast<uint8_t>(0x20 + i);
  std::memcpy(expected.data() + 28, "0123456789abcdef0123456789abcdef", 32);
  EXPECT_EQ(Of(StoredMatch()), expected);
}

// Bits 0 and 1 hold the match type, bits 2 to 4 the status filter and bits 5 to 11 the confidence.
// For example, 0x0010 shifted right by two gives status 4. A word with all bits set must give 3, 7
// and 127, so the bits from 12 up may not run into the confidence.
TEST(RecordsMatchTest, SettingsWordFieldsReadBackApart) {
  MyHeritageMatch m;
  struct Case {
    uint32_t settings;
    unsigned matchType, statusFilter, confidence;
  };
  const Case cases[] = {
      {0, 0, 0, 0},      {0x0002, 2, 0, 0},      {0x0010, 0, 4, 0},  // pending
      {0x001C, 0, 7, 0}, {127u << 5, 0, 0, 127}, {0xFFFFFFFF, 3, 7, 127},
  };
  for (const Case& c : cases) {
    m.Settings = c.settings;
    EXPECT_EQ(m.GetMatchType(), c.matchType);
    EXPECT_EQ(m.GetStatusFilter(), c.statusFilter);
    EXPECT_EQ(m.GetMinimaleZekerheid(), c.confidence);
  }
}

TEST(RecordsMatchTest, MatchEqualityComparesTheRequestIdAsText) {
  // Every bit counts, bit 12 of the settings word and both date-time pairs included, except the
  // bytes behind the request id's zero.
  ExpectEqualityIgnoresExactly(StoredMatch(), {WholeBytes(28 + 33, 3)});

  MyHeritageMatch a = StoredMatch();
  MyHeritageMatch b = a;
  // Bit 12 lies outside the three fields that the getters return, but it still makes two matches
  // different.
  b.Settings ^= 1u << 12;
  EXPECT_TRUE(a != b);

  // A request id that fills its whole field ends at the field.
  std::memset(a.RequestId, 'f', sizeof(a.RequestId));
  b = a;
  EXPECT_TRUE(a == b);
  // MatchConfidence lies directly behind the request id, at offset 64. The id now has no closing
  // zero, so its comparison has to stop after 36 bytes, and the difference in the next field must
  // still count.
  b.MatchConfidence = 71;
  EXPECT_FALSE(a == b);
}

TEST(RecordsMatchTest, ValueAddHoldsItsDefaultsAndFlagParts) {
  EXPECT_EQ(Of(MyHeritageValueAdd()), Layout(28, {{8, 4, 0xFFFFFFFF}, {16, 4, 0xFFFFFFFF}}));

  MyHeritageValueAdd v;
  v.Persoon = 1;
  v.Soort = 1;
  v.MatchType = 2;
  v.Factor = 17;
  // The default here is -1, so zero has to be set by hand. That is why offset 16 is absent from
  // the expected list.
  v.Modifier = 0;
  v.FifthWord = 5;
  v.SetFlagNumber(0x7FFFFFFF);
  v.SetFlag(true);
  EXPECT_EQ(Of(v), Layout(28, {{0, 4, 1}, {4, 4, 1}, {8, 4, 2}, {12, 4, 17}, {20, 4, 5}, {24, 4, 0xFFFFFFFF}}));
  // Bit 0 is the flag and the number sits above it: 3 shifted left by one, plus the flag that was
  // still set, gives 7. Clearing the flag afterwards leaves the number at 3, so the two setters do
  // not disturb each other.
  v.SetFlagNumber(3);
  EXPECT_EQ(v.Flags, 7u);
  v.SetFlag(false);
  EXPECT_EQ(v.GetFlagNumber(), 3u);
  EXPECT_FALSE(v.GetFlag());
}

}  // namespace
