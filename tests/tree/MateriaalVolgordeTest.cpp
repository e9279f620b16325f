/*
 * Checks the comparator that puts materials in order, by asking it about two items at a time. The
 * fixture makes an empty tree whose material folder is a scratch folder, and the items are built
 * in memory with their texts stored in that tree's pool. The comparator takes its sort keys from
 * the caller or else from the program settings, and a tie on one key passes to the next. Some keys
 * look beyond the item, at files on disk or link records, so these are set up before comparing.
 */
#include "tree/MateriaalVolgorde.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "settings/nsProgrammaSettings.h"
#include "tests/tree/RecordTreeFixture.h"
#include "tree/StamboomMateriaal.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

using Keys = std::array<int, 8>;

class MateriaalVolgordeTest : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration, so folder must stay declared before
  // tree, which is given its path.
  MateriaalVolgordeTest()
      : folder(testsupport::ScratchFolder("material")),
        outside(testsupport::ScratchFolder("elsewhere")),
        tree(true, UnicodeString::FromUtf8(folder + "/")) {}

  ARCHIVE Item(uint32_t number, const char16_t* path, const char16_t* title = nullptr, bool publish = false) {
    ARCHIVE item(number);
    item.Path = tree.Text(orvfMateriaalTekst, path);
    if (title) item.Description = tree.Text(orvfMateriaalTekst, title);
    item.SetPublish(publish);
    return item;
  }

  void Link(uint32_t owner, uint32_t material) {
    ARCHIVE_KOPPELING link;
    link.Id1 = owner;
    link.ObjectSoort1 = ObjectSoort::Persoon;
    link.Id2 = material;
    link.ObjectSoort2 = ObjectSoort::Materiaal;
    ASSERT_TRUE(TestRepairFiles(*tree).fileMateriaalKoppeling.Add(link));
  }

  std::string folder;
  std::string outside;
  recordtest::TreeScope tree;
};

TEST_F(MateriaalVolgordeTest, SortKeysDecideInTurn) {
  testsupport::WriteBytes(folder + "/er.jpg", "x");
  testsupport::WriteBytes(outside + "/weg.jpg", "x");
  ASSERT_EQ(::symlink((outside + "/weg.jpg").c_str(), (folder + "/link.jpg").c_str()), 0);
  Link(1, 5);
  Link(2, 5);
  Link(1, 6);
  // The path climbs out of the material folder into its sibling, where weg.jpg does exist. The
  // item counts as missing because its path leaves the folder, not because nothing is there.
  const std::u16string climbing = u"../" + UnicodeString::FromUtf8(std::filesystem::path(outside).filename().string()).ToU16() +
                                  u"/weg.jpg";
  // first must sort before second. Many rows give first the higher number, so that falling back to
  // the number would give the opposite answer. A 0 ends the keys: with {0, 4} number 1 (z.jpg)
  // precedes number 2 (a.jpg), though key 4 would turn them round.
  struct Case {
    const char* name;
    Keys keys;
    ARCHIVE first, second;
  } const cases[] = {
      {"default: the file name", {4}, Item(9, u"a/Anna.jpg"), Item(1, u"b/bert.jpg")},
      {"same name: by number", {4}, Item(1, u"a/foto.jpg"), Item(2, u"b/foto.jpg")},
      {"windows-made names end at a backslash", {4}, Item(9, u"z\\anna.jpg"), Item(1, u"a\\bert.jpg")},
      {"no keys: by number", {0, 4}, Item(1, u"z.jpg"), Item(2, u"a.jpg")},
      {"number first, whatever follows", {1, 4}, Item(1, u"z.jpg"), Item(2, u"a.jpg")},
      {"extension ignoring case", {2}, Item(9, u"z.GIF"), Item(1, u"a.jpg")},
      {"folder part tells equal names apart", {2, 4, 3}, Item(9, u"a/foto.jpg"), Item(1, u"b/foto.jpg")},
      {"title", {5}, Item(9, u"z.jpg", u"Huwelijk"), Item(1, u"a.jpg", u"trouwdag")},
      {"not published first", {6}, Item(9, u"z.jpg", nullptr, false), Item(1, u"a.jpg", nullptr, true)},
      {"missing file first", {7}, Item(9, u"weg.jpg"), Item(1, u"er.jpg")},
      {"a name that climbs out counts as missing", {7}, Item(9, climbing.c_str()), Item(1, u"er.jpg")},
      {"a link out of the folder counts as missing", {7}, Item(9, u"link.jpg"), Item(1, u"er.jpg")},
      {"fewer links first", {8}, Item(6, u"a.jpg"), Item(5, u"b.jpg")},
      {"keys outside 0-8 are skipped", {9, -1, 4}, Item(9, u"a.jpg"), Item(1, u"b.jpg")},
      {"only keys outside 0-8: by number", {9, 10}, Item(1, u"z.jpg"), Item(2, u"a.jpg")},
  };
  for (const Case& c : cases) {
    const MateriaalVolgorde order(tree.get(), c.keys);
    EXPECT_TRUE(order(c.first, c.second)) << c.name;
    EXPECT_FALSE(order(c.second, c.first)) << c.name;
  }
}

TEST_F(MateriaalVolgordeTest, NothingSortsBeforeItself) {
  const ARCHIVE item = Item(3, u"a/b.jpg", u"titel", true);
  for (int key = -1; key <= 9; ++key) {
    // Sorting needs a comparator that is false for equal items, whichever key leads; key runs one
    // past both ends of 0-8.
    const Keys keys = {key, 7, 8, 6, 5, 3, 2, 4};
    EXPECT_FALSE(MateriaalVolgorde(tree.get(), keys)(item, item)) << key;
  }
}

TEST_F(MateriaalVolgordeTest, LayoutKeysAreReadAtEveryComparison) {
  nsProgrammaSettings::MaterialList.ColumnSort = {4, 0, 0, 0, 0, 0, 0, 0};
  const MateriaalVolgorde order(tree.get());
  const ARCHIVE a = Item(2, u"a.jpg");
  const ARCHIVE b = Item(1, u"b.jpg");
  EXPECT_TRUE(order(a, b));
  // By name a comes first, by number b (1) precedes a (2). The same comparator object changes its
  // answer, so it holds no copy of the keys.
  nsProgrammaSettings::MaterialList.ColumnSort = {1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(order(a, b));
}

}  // namespace
