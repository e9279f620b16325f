/*
 * Checks the set operations on member lists against results worked out separately with std::set
 * and a count per number, over 300 random rounds and one fixed example. Those tests pass plain
 * vectors and need no tree. The last test uses the family fixture to read a group's members back
 * from links stored in a tree.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "groups/GroepSetOperaties.h"
#include "tests/groups/GroepenFixture.h"
#include "tree/StamboomGroepen.h"

namespace {

// At most half the universe is drawn, so the loop that redraws duplicates can finish. The set
// returns the numbers ascending and unique. With universe 1 the size is random() % 1, which gives
// an empty group.
LedenLijst RandomGroep(std::mt19937& random, uint32_t universe) {
  std::set<uint32_t> members;
  const uint32_t size = random() % (universe / 2 + 1);
  while (members.size() < size) members.insert(1 + random() % universe);
  return {members.begin(), members.end()};
}

TEST(GroepSetOperaties, AgreeWithStdSetOnRandomGroups) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    const uint32_t universe = 1 + random() % 60;
    std::vector<LedenLijst> groepen(random() % 5);
    for (LedenLijst& g : groepen) g = RandomGroep(random, universe);
    std::set<uint32_t> any, every, once;
    std::map<uint32_t, int> counts;
    for (const LedenLijst& g : groepen) {
      for (uint32_t n : g) ++counts[n];
    }
    // No list repeats a number, so a count tells how many groups hold it.
    for (auto [n, c] : counts) {
      any.insert(n);
      if (c == static_cast<int>(groepen.size())) every.insert(n);
      if (c == 1) once.insert(n);
    }
    LedenLijst all;
    std::set<uint32_t> none;
    // This list descends while the expected Complement ascends, so input order must not leak into
    // the result.
    for (uint32_t n = universe; n >= 1; --n) {
      all.push_back(n);
      if (!counts.count(n)) none.insert(n);
    }
    EXPECT_EQ(Vereniging(groepen), LedenLijst(any.begin(), any.end()));
    EXPECT_EQ(Doorsnede(groepen), groepen.empty() ? LedenLijst() : LedenLijst(every.begin(), every.end()));
    EXPECT_EQ(PreciesEen(groepen), LedenLijst(once.begin(), once.end()));
    EXPECT_EQ(Complement(all, groepen), LedenLijst(none.begin(), none.end()));
  }
}

TEST(GroepSetOperaties, AnEmptyGroupEmptiesTheIntersectionOnly) {
  const std::vector<LedenLijst> groepen = {{1, 2, 3}, {}, {2, 3}};
  EXPECT_TRUE(Doorsnede(groepen).empty());
  EXPECT_EQ(PreciesEen(groepen), LedenLijst({1}));
  EXPECT_EQ(Vereniging(groepen), LedenLijst({1, 2, 3}));
  // 1 and 3 occur in a group and drop out; 5 and 4 remain, in ascending order.
  EXPECT_EQ(Complement({5, 3, 1, 4}, groepen), LedenLijst({4, 5}));
}

class GroepLedenTest : public groepentest::FamilyTest {};

TEST_F(GroepLedenTest, MembersAreTheLinkedPersonsAscending) {
  GROEP groep;
  ASSERT_TRUE(tree->Groepen().AddGroep(groep));
  ASSERT_TRUE(tree->Groepen().AddGroepKoppeling(huis9, ObjectSoort::Persoon, groep.GetNummer()));
  ASSERT_TRUE(tree->Groepen().AddGroepKoppeling(jan, ObjectSoort::Persoon, groep.GetNummer()));
  EXPECT_EQ(GroepLeden(*tree, groep.GetNummer()), LedenLijst({jan, huis9}));
  EXPECT_TRUE(GroepLeden(*tree, groep.GetNummer() + 1).empty());
}

}  // namespace
