/*
 * Edits the tree's bookmark list through the Bladwijzers functions and checks the order, the
 * stored values and the BookmarksModified flag, both at once and after the tree is reopened.
 */
#include "kinship/Bladwijzers.h"

#include <gtest/gtest.h>

#include "tests/support/PersonFixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"

namespace {

class BookmarkTest : public persontest::TreeTest {
 protected:
  std::vector<uint32_t> Persons() const {
    std::vector<uint32_t> numbers;
    for (const Bladwijzer& b : tree->GetSettings().Bladwijzers) numbers.push_back(b.GetPersoonNr());
    return numbers;
  }
};

// Changes go by index and are written at once: they survive closing and opening the tree.
TEST_F(BookmarkTest, ChangesAreStoredAndSurviveReopening) {
  const uint32_t a = Person(u"Anna", u"Smit"), b = Person(u"Bert", u"Smit"), c = Person(u"Cor", u"Smit");
  BookmarksModified = false;
  Bladwijzers::Add(*tree, Bladwijzer(a, u"A", 0, false, true));
  EXPECT_TRUE(BookmarksModified);
  Bladwijzers::Add(*tree, Bladwijzer(b, u"B", 0x0000FF, true, false));
  Bladwijzers::Add(*tree, Bladwijzer(c, u"C", 0, false, true));
  // The list goes from a, b, c to c, a, b. Index 3 is then out of range for a move, and removing
  // index 1 takes a out, which leaves two entries and makes index 2 invalid.
  EXPECT_TRUE(Bladwijzers::Move(*tree, 2, 0));
  EXPECT_EQ(Persons(), (std::vector<uint32_t>{c, a, b}));
  EXPECT_FALSE(Bladwijzers::Move(*tree, 1, 3));
  EXPECT_TRUE(Bladwijzers::RemoveAt(*tree, 1));
  EXPECT_FALSE(Bladwijzers::RemoveAt(*tree, 2));
  EXPECT_EQ(Bladwijzers::IndexOf(tree->GetSettings().Bladwijzers, b), 1);
  EXPECT_EQ(Bladwijzers::IndexOf(tree->GetSettings().Bladwijzers, a), -1);
  SaveAndReopen();
  EXPECT_EQ(Persons(), (std::vector<uint32_t>{c, b}));
  const Bladwijzer& kept = tree->GetSettings().Bladwijzers[1];
  EXPECT_TRUE(kept.GetLock());
  EXPECT_FALSE(kept.GetIsNaamregel());
  EXPECT_EQ(kept.GetColor(), 0x0000FFu);
}

// A name-line bookmark follows its person's display text; one with the user's caption keeps it.
TEST_F(BookmarkTest, NameLinesFollowThePerson) {
  const uint32_t a = Person(u"Anna", u"Smit"), b = Person(u"Bert", u"Smit");
  // Set directly, so the captions start out stale: entry 0 must be renewed, entry 1 is the user's
  // own text, and entry 2 names a person who doesn't exist and is passed over.
  tree->GetSettings().Bladwijzers = {Bladwijzer(a, u"oud", 0, false, true), Bladwijzer(b, u"Eigen", 0, false, false),
                                     Bladwijzer(999, u"weg", 0, false, true)};
  BookmarksModified = false;
  EXPECT_EQ(Bladwijzers::FollowNames(*tree), std::vector<int>{0});
  EXPECT_EQ(tree->GetSettings().Bladwijzers[0].GetCaption(), tree->Teksten().GetPersoonTekst(Rec(a), false));
  EXPECT_EQ(tree->GetSettings().Bladwijzers[1].GetCaption(), u"Eigen");
  // The first call already brought the caption up to date, so nothing changes, and the flag stays
  // false, unlike after Add().
  EXPECT_TRUE(Bladwijzers::FollowNames(*tree).empty());
  EXPECT_FALSE(BookmarksModified);
}

}  // namespace
