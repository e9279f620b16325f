/*
 * Checks the matching records: with the clock fixed at noon, a token is valid only while its
 * expiry lies more than thirty minutes ahead, and the totals add up the counts per kind of match.
 */
#include "matching/MatchRecords.h"

#include <gtest/gtest.h>

#include "platform/runtime/Clock.h"

namespace {

objDatetime At(int day, int month, int year, int hour, int minute) {
  return objDatetime(PackedDate(day, month, year), objTime(objTime::Pack(hour, minute, 0, 0)));
}

}  // namespace

TEST(MatchRecords, TokenIsValidUntilHalfAnHourBeforeItsExpiry) {
  Clock::SetFixedNow({2024, 3, 10, 12, 0, 0, 0, 0});
  struct Case {
    objDatetime expiry;
    bool valid;
  };
  const Case cases[] = {
      {At(10, 3, 2024, 14, 0), true},    // a two-hour token, valid the same day
      {At(10, 3, 2024, 12, 31), true},
      {At(10, 3, 2024, 12, 30), false},  // exactly the margin
      {At(10, 3, 2024, 11, 0), false},
      {At(11, 3, 2024, 0, 10), true},
      {At(13, 3, 2024, 9, 0), true},
      {objDatetime(PackedDate(0u), objTime(0u)), false},  // never filled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expiry.Format().ToUtf8());
    MyHeritageAccessToken token;
    // The text goes in first, because the expiry decides whether it can be read: 12:30 against
    // 12:00 makes SetExpiry return false and GetToken give nothing.
    token.SetToken(u"T");
    EXPECT_EQ(token.SetExpiry(c.expiry), c.valid);
    EXPECT_EQ(token.GetToken(), c.valid ? u"T" : u"");
  }
  Clock::ClearFixedNow();
}

TEST(MatchRecords, StartValuesAndTotals) {
  const MyHeritageRateLimiting limits;
  EXPECT_EQ(limits.GetWindow(), 60);
  EXPECT_EQ(limits.GetMaxPerWindow(), 30);
  EXPECT_EQ(limits.GetLeftInWindow(), 30);
  EXPECT_EQ(limits.GetWait(), 0);
  MyHeritageMatch m;
  m.RecordPending = 2;
  m.RecordConfirmed = 1;
  m.SmartConfirmed = 4;
  m.SmartRejected = 1;
  EXPECT_EQ(GetRecordTotal(m), 3);
  EXPECT_EQ(GetSmartTotal(m), 5);
  // The 8 is 3 + 5, from the record and smart counts alone; the All counts are not filled here.
  EXPECT_EQ(GetTotal(m), 8);
}
