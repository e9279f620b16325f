/*
 * Checks the helpers behind links in cells: reading a person number from an anchor, filling in
 * folder placeholders in a path, and choosing the folders from which files may be opened. The
 * material folder and four aliases are the shared input of the last two.
 */
#include "personeditor/CellLink.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

// The whole text must be digits, and 0 stands for no person. 4294967295 is the largest 32-bit
// value and still counts; 99999999999 does not fit and gives 0 instead of wrapping round.
TEST(CellLink, OnlyANonZeroDecimalIsAPersonNumber) {
  const std::pair<const char16_t*, uint32_t> cases[] = {
      {u"123", 123}, {u"0", 0}, {u"", 0}, {u"12a", 0}, {u"-5", 0}, {u" 7", 0}, {u"99999999999", 0}, {u"4294967295", 4294967295u},
  };
  for (const auto& [anchor, number] : cases) EXPECT_EQ(CellLink::PersonNumber(anchor), number) << UnicodeString(anchor).ToUtf8();
}

// Placeholder numbers start at 1, so number 4 takes aliases[3]; an empty alias leaves just the
// rest, "/y".
TEST(CellLink, PlaceholdersAreReplacedInAnyCase) {
  const std::array<UnicodeString, 4> aliases = {u"/a1", u"/a2", u"", u"/a4"};
  EXPECT_EQ(CellLink::ExpandPlaceholders(u"$materiaal/foto.jpg", u"/m", aliases), u"/m/foto.jpg");
  EXPECT_EQ(CellLink::ExpandPlaceholders(u"$Orvelin4/x $MATERIAAL", u"/m", aliases), u"/a4/x /m");
  EXPECT_EQ(CellLink::ExpandPlaceholders(u"$ORVELIN3/y", u"/m", aliases), u"/y");
  // The inserted folder is not searched again.
  EXPECT_EQ(CellLink::ExpandPlaceholders(u"$MATERIAAL", u"$ORVELIN1", aliases), u"$ORVELIN1");
}

TEST(CellLink, ATreeCannotWidenTheFoldersItOpensFilesFrom) {
  const UnicodeString material = UnicodeString::FromUtf8(testsupport::ScratchFolder("materiaal"));
  const UnicodeString alias = UnicodeString::FromUtf8(testsupport::ScratchFolder("alias"));
  // The root, system folders and folders that do not exist count for nothing.
  const std::array<UnicodeString, 4> aliases = {u"/", alias, u"/etc", u"/bestaat/niet"};
  EXPECT_EQ(CellLink::Folders(material, aliases), (std::vector<UnicodeString>{material, alias}));
  EXPECT_EQ(CellLink::Folders(u"/usr", {u"", u"", u"", u""}), std::vector<UnicodeString>{});
}

}  // namespace
