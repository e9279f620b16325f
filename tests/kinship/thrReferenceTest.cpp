/*
 * Checks the background search that fills a list with all relatives of one person, each with one
 * or two kinship codes. ThreadVerwanten starts the thread, reports progress and ends it;
 * objVerwantenLijst receives copies of the persons, so the tree's own records stay without codes.
 * A test starts the holder, waits for the end or stops it, and only then reads the list. In a
 * code, Up numbers the shared ancestor as seen from the root and Down as seen from the relative,
 * with father 2n and mother 2n+1.
 */
#include "kinship/thrReference.h"
#include "tree/StamboomPersonen.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "tests/kinship/KinshipFixture.h"

namespace {

// The family covers each kind of relative once: ancestors, descendants, a full brother, a half
// sister, an uncle, a nephew and a cousin. The list is declared before the holder, so it is
// destroyed after it and outlives the thread that fills it.
class ReferenceTest : public kinshiptest::KinshipTreeTest {
 protected:
  void SetUp() override {
    KinshipTreeTest::SetUp();
    MainThread::Init();
    gf = Man(u"GF");
    const uint32_t gm = Woman(u"GM");
    father = Son(u"F", gf, gm);
    uncle = Son(u"U", gf, gm);
    mother = Woman(u"M");
    root = Son(u"R", father, mother);
    brother = Son(u"BR", father, mother);
    halfSister = Daughter(u"HS", Man(u"X"), mother);
    child = Son(u"K", root, Woman(u"RW"));
    grandchild = Daughter(u"KK", child, Woman(u"KW"));
    nephew = Son(u"NE", brother, 0);
    cousin = Son(u"C", uncle, 0);
  }

  std::pair<uint64_t, uint64_t> Primary(uint32_t person) {
    const PERSOON_REC& r = list.FindPersoon(person);
    return {r.Kinship.Up, r.Kinship.Down};
  }
  std::pair<uint64_t, uint64_t> Secondary(uint32_t person) {
    const PERSOON_REC& r = list.FindPersoon(person);
    return {r.GetSecondKinship().Up, r.GetSecondKinship().Down};
  }
  // Does a whole search with progress recorded. A failing ASSERT leaves only this helper, not the
  // test that called it.
  void Run(uint32_t generations) {
    ASSERT_TRUE(holder.Start(tree.get(), Rec(root), &list, generations,
                             [this](uint32_t total, uint32_t done) { progress.emplace_back(total, done); }, nullptr));
    holder.WaitForEnd();
    EXPECT_FALSE(holder.IsRunning());
  }

  using Code = std::pair<uint64_t, uint64_t>;
  uint32_t gf = 0, father = 0, uncle = 0, mother = 0, root = 0, brother = 0, halfSister = 0;
  uint32_t child = 0, grandchild = 0, nephew = 0, cousin = 0;
  objVerwantenLijst list;
  ThreadVerwanten holder;
  std::vector<std::pair<uint32_t, uint32_t>> progress;
};

TEST_F(ReferenceTest, EveryRelativeGetsItsCodes) {
  Run(3);
  EXPECT_EQ(Primary(root), Code(1, 1));
  EXPECT_EQ(Primary(child), Code(1, 2));
  // The root is the father of the grandchild's father: 1 doubled twice gives 4.
  EXPECT_EQ(Primary(grandchild), Code(1, 4));
  EXPECT_EQ(Primary(father), Code(2, 1));
  EXPECT_EQ(Primary(mother), Code(3, 1));
  EXPECT_EQ(Primary(brother), Code(2, 2));
  EXPECT_EQ(Secondary(brother), Code(3, 3));
  EXPECT_TRUE(list.FindPersoon(brother).GetSecondKinship().IsFull());
  EXPECT_EQ(Primary(halfSister), Code(3, 3));
  EXPECT_EQ(Secondary(halfSister), Code(0, 0));
  EXPECT_EQ(Primary(nephew), Code(2, 4));
  // Nephew and root also meet in the root's mother, number 3. For the nephew she is the mother of
  // his father, 2 * 2 + 1 = 5.
  EXPECT_EQ(Secondary(nephew), Code(3, 5));
  EXPECT_EQ(Primary(gf), Code(4, 1));
  EXPECT_EQ(Primary(uncle), Code(4, 2));
  EXPECT_EQ(Secondary(uncle), Code(5, 3));
  // The limit counts steps up and down together. The nephew is 1 + 2 = 3 steps away and gets in;
  // the cousin is 2 + 2 = 4 away.
  EXPECT_FALSE(list.Contains(cousin));  // beyond three generations
  // The ancestors: root, parents and grandparents.
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 5}};
  EXPECT_EQ(progress, expected);
  // The tree's own records keep no code.
  EXPECT_EQ(tree->Personen().FindPersoonInLijst(brother)->Kinship.Up, 0u);
}

// Each relative within the limit carries, as primary code, the nearest code of the search.
TEST_F(ReferenceTest, PrimaryCodesAgreeWithTheSearch) {
  Run(4);
  for (uint32_t i = 0; i < list.Count(); ++i) {
    const PERSOON_REC& relative = list.GetPersoon(i);
    // The search gets a limit of 5, wider than the list's 4, so it has room to find each person in
    // the list.
    const Relation relation(tree.get(), root, relative.Number, 5, true);
    ASSERT_TRUE(relation.HasKinCodes()) << relative.Number;
    EXPECT_EQ(relative.Kinship.Up, relation.GetUp(0));
    EXPECT_EQ(relative.Kinship.Down, relation.GetDown(0));
  }
  EXPECT_TRUE(list.Contains(cousin));
}

TEST_F(ReferenceTest, OneGenerationGivesParentsAndChildrenOnly) {
  Run(1);
  EXPECT_EQ(Primary(father), Code(2, 1));
  EXPECT_EQ(Primary(child), Code(1, 2));
  EXPECT_FALSE(list.Contains(grandchild));
  EXPECT_FALSE(list.Contains(brother));
  // The four are the root itself, both parents and the child. The brother is already two steps
  // away, one up and one down.
  EXPECT_EQ(list.Count(), 4u);
}

TEST_F(ReferenceTest, ADescendantAlongTwoLinesKeepsTheSmallerNumber) {
  const uint32_t daughter = Daughter(u"D", root, 0);
  // Q reaches the root through his father as 2 * 2 = 4 and through his mother as 3 * 2 = 6; the 4
  // is kept.
  const uint32_t both = Son(u"Q", child, daughter);
  Run(3);
  EXPECT_EQ(Primary(both), Code(1, 4));
}

TEST_F(ReferenceTest, TheTerminationHandlerRunsOnceAndEndsTheHolder) {
  int calls = 0;
  ASSERT_TRUE(holder.Start(tree.get(), Rec(root), &list, 3, nullptr, [&](TThread*) {
    ++calls;
    // The handler itself ends the holder, which has to work from inside the call that the ending
    // thread caused.
    holder.Stop(true);
  }));
  EXPECT_FALSE(holder.Start(tree.get(), Rec(root), &list, 3, nullptr, nullptr));  // one at a time
  // The loop handles the calls waiting for the main thread until the handler's Stop makes
  // IsRunning false. Without that handling the handler would not get its turn.
  while (holder.IsRunning()) {
    MainThread::ProcessPendingCalls();
    std::this_thread::yield();
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Primary(brother), Code(2, 2));
  // The holder can start again at once.
  ASSERT_TRUE(holder.Start(tree.get(), Rec(root), &list, 1, nullptr, nullptr));
  holder.WaitForEnd();
  // The brother was found by the first run, so his absence shows that a new start does not keep
  // the old contents.
  EXPECT_FALSE(list.Contains(brother));
}

TEST_F(ReferenceTest, StopWhileRunningKeepsWhatWasDone) {
  int calls = 0;
  ASSERT_TRUE(holder.Start(tree.get(), Rec(root), &list, 3,
                           [this](uint32_t total, uint32_t done) { progress.emplace_back(total, done); },
                           [&](TThread*) { ++calls; }));
  // Stop returns with the thread ended and without calling the termination handler. How far the
  // search came is a matter of timing, so the list gets only an upper bound, while the last
  // progress report is 5 of 5 in any case.
  holder.Stop(false);
  EXPECT_FALSE(holder.IsRunning());
  EXPECT_EQ(calls, 0);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), std::make_pair(5u, 5u));
  EXPECT_LE(list.Count(), 12u);
  holder.Stop(false);  // nothing running: nothing happens
}

TEST(VerwantenLijstTest, FirstRecordStaysAndMissingGivesTheEmptyRecord) {
  objVerwantenLijst list;
  PERSOON_REC a(5);
  a.Kinship.Up = 2;
  list.Add(a);
  PERSOON_REC again(5);
  again.Kinship.Up = 9;
  list.Add(again);
  list.Add(PERSOON_REC(7));
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.FindPersoon(5).Kinship.Up, 2u);
  EXPECT_EQ(list.GetPersoon(1).Number, 7u);
  // FindPersoon returns a reference that can be written to, also for a missing number. The empty
  // record must come back clean on the next call, or one stray write would show up in every later
  // miss.
  list.FindPersoon(99).Kinship.Up = 4;  // a change to the empty record does not stick
  EXPECT_EQ(list.FindPersoon(99).Number, 0u);
  EXPECT_EQ(list.FindPersoon(99).Kinship.Up, 0u);
  EXPECT_EQ(list.GetPersoon(2).Number, 0u);
  // Erasing moves the later records down, so person 7 goes from index 1 to 0.
  EXPECT_EQ(list.EraseAt(0), 0u);
  EXPECT_FALSE(list.Contains(5));
  EXPECT_EQ(list.GetPersoon(0).Number, 7u);
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
}

}  // namespace

namespace {

// The relatives of a root whose mother was entered, and linked, before the father.
class ReferenceMotherFirstTest : public kinshiptest::KinshipTreeTest {};

TEST_F(ReferenceMotherFirstTest, FullSiblingsAreFull) {
  MainThread::Init();
  const uint32_t mother = Woman(u"M");
  const uint32_t father = Man(u"F");
  // The mother is linked first on purpose. Codes must follow the parent's sex and not the order of
  // the links, so the father still gives 2.02 as primary code and the mother 3 as second.
  const auto child = [&](const char16_t* name) {
    const uint32_t c = Man(name);
    Parent(c, mother);
    Parent(c, father);
    return c;
  };
  const uint32_t root = child(u"R");
  const uint32_t brother = child(u"BR");
  objVerwantenLijst list;
  ThreadVerwanten holder;
  ASSERT_TRUE(holder.Start(tree.get(), Rec(root), &list, 3, nullptr, nullptr));
  holder.WaitForEnd();
  const PERSOON_REC& found = list.FindPersoon(brother);
  EXPECT_EQ(found.Kinship.Up, 2u);
  EXPECT_EQ(found.Kinship.Down, 2u);
  EXPECT_EQ(found.GetSecondKinship().Up, 3u);
  EXPECT_TRUE(found.GetSecondKinship().IsFull());
}

}  // namespace
