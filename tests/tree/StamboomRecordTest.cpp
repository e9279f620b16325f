/*
 * Pins the starting values of the tree record and the shape of its identifier.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tree/StamboomRecord.h"

namespace {

TEST(StamboomRecord, ConstructedRecordIsZeroButTheOlderMainScreenSetting) {
  const StamboomRecord record;
  StamboomRecord expected;
  std::memset(static_cast<void*>(&expected), 0, sizeof expected);
  expected.MaxMainScreen = 3;
  // Compared byte by byte, so padding and fields not named here must be zero too.
  EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);
}

TEST(StamboomRecord, NewTreeHasTheCurrentMagicAndARandomVersionFourIdentifier) {
  const StamboomRecord a = StamboomRecord::NewTree();
  const StamboomRecord b = StamboomRecord::NewTree();
  EXPECT_EQ(a.Magic, StamboomMagic::Huidig);
  EXPECT_EQ(a.MaxMainScreen, 0);
  EXPECT_FALSE(a.Guid.IsMissing());
  // The top four bits hold the version: 0x4A1B >> 12 is 4. Of Data4[0] the top two bits must be
  // 10, so 0x80 to 0xBF pass.
  EXPECT_EQ(a.Guid.Data3 >> 12, 4);
  EXPECT_EQ(a.Guid.Data4[0] & 0xC0, 0x80);
  EXPECT_NE(std::memcmp(&a.Guid, &b.Guid, sizeof a.Guid), 0);
}

TEST(StamboomRecord, AnIdentifierIsMissingWhenItsFirstThreePartsAreZero) {
  TreeGuid guid;
  EXPECT_TRUE(guid.IsMissing());
  guid.Data4[3] = 7;
  EXPECT_TRUE(guid.IsMissing());
  for (int part = 0; part < 3; ++part) {
    TreeGuid set;
    if (part == 0) set.Data1 = 1;
    if (part == 1) set.Data2 = 1;
    if (part == 2) set.Data3 = 1;
    EXPECT_FALSE(set.IsMissing()) << part;
  }
}

}  // namespace
