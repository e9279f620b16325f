// The all-paths search at every generation limit against the paths listed one by one: random trees
// with pedigree collapse, graded (parents always one generation up) and not, and with a cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "kinship/Relation.h"
#include "tests/kinship/KinshipFixture.h"

namespace {

using kinshiptest::KinshipTreeTest;

struct Listed {
  double Lines = 0;
  double Coefficient = 0;
  std::set<std::pair<uint64_t, uint64_t>> Codes;
};

class KinshipPathsTest : public KinshipTreeTest {
 protected:
  // Every pair of paths within the limit whose persons below the top differ, walked one by one.
  Listed ListOneByOne(uint32_t a, uint32_t b, uint32_t limit) {
    Listed listed;
    const AncestorList listA(*tree, a, limit, true, nullptr);
    const AncestorList listB(*tree, b, limit, true, nullptr);
    EXPECT_FALSE(listA.IsAfgebroken() || listB.IsAfgebroken());
    for (const AncestorList::Entry& x : listA.Entries()) {
      for (const AncestorList::Entry& y : listB.Entries()) {
        if (x.Person != y.Person) continue;
        const AscentList pathA(tree.get(), a, x.Number);
        const AscentList pathB(tree.get(), b, y.Number);
        bool apart = true;
        for (uint32_t i = 0; i + 1 < pathA.Count() && apart; ++i) {
          for (uint32_t j = 0; j + 1 < pathB.Count() && apart; ++j) apart = pathA.GetPersoonNr(i) != pathB.GetPersoonNr(j);
        }
        if (!apart) continue;
        ++listed.Lines;
        listed.Coefficient += std::ldexp(1.0, -static_cast<int>(Generatie(x.Number) + Generatie(y.Number)));
        listed.Codes.insert({x.Number, y.Number});
      }
    }
    return listed;
  }

  // Persons made in turn, each after the tenth with a father and a mother among the persons made
  // before: lines of every length to one ancestor.
  std::vector<uint32_t> UngradedTree(uint32_t persons, uint32_t seed) {
    InMemory();
    std::mt19937 random(seed);
    std::vector<uint32_t> men;
    std::vector<uint32_t> women;
    std::vector<uint32_t> all;
    for (uint32_t i = 0; i < persons; ++i) {
      const bool man = i % 2 == 0;
      const uint32_t person = man ? Man(u"M") : Woman(u"V");
      if (i >= 10) {
        // Mostly among the latest persons, so that the lines run deep.
        const auto recent = [&](const std::vector<uint32_t>& from) {
          const size_t span = std::min<size_t>(from.size(), 6);
          return from[from.size() - 1 - random() % span];
        };
        Parent(person, recent(men));
        Parent(person, recent(women));
      }
      (man ? men : women).push_back(person);
      all.push_back(person);
    }
    return all;
  }

  // Random pairs of the persons at every limit from 1 to 12: the sums and the codes listed are
  // those of the paths one by one.
  void ExpectEqualToThePaths(const std::vector<uint32_t>& persons, uint32_t seed, int pairs) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> pick(persons.size() / 3, persons.size() - 1);
    int related = 0;
    for (int n = 0; n < pairs; ++n) {
      const uint32_t a = persons[pick(random)];
      const uint32_t b = persons[pick(random)];
      if (a == b) continue;
      for (uint32_t limit = 1; limit <= 12; ++limit) {
        const Listed expected = ListOneByOne(a, b, limit);
        const Relation relation(tree.get(), a, b, limit, false);
        ASSERT_EQ(relation.GetLines(), expected.Lines) << a << " " << b << " limit " << limit;
        EXPECT_NEAR(relation.GetCoefficient(), expected.Coefficient, 1e-12) << a << " " << b << " limit " << limit;
        if (expected.Lines <= static_cast<double>(kListedKinshipCodes)) {
          std::set<std::pair<uint64_t, uint64_t>> codes;
          for (const KinCode& code : relation.Codes()) codes.insert({code.Up, code.Down});
          EXPECT_EQ(codes, expected.Codes) << a << " " << b << " limit " << limit;
          EXPECT_FALSE(relation.IsAfgebroken());
        }
        related += expected.Lines > 0;
      }
    }
    EXPECT_GT(related, pairs);
  }

  // One person with every other at every limit from 1 to 12, as one batch: the sums of each pair
  // are those of its paths one by one.
  void ExpectTheBatchEqualToThePaths(const std::vector<uint32_t>& persons, uint32_t proband) {
    int related = 0;
    for (uint32_t limit = 1; limit <= 12; ++limit) {
      KinshipParents parents(*tree);
      KinshipBatch batch(parents, proband, limit);
      for (uint32_t other : persons) {
        const KinshipPathSums sums = batch.Sums(other);
        ASSERT_TRUE(sums.Complete) << other << " limit " << limit;
        const Listed expected = ListOneByOne(proband, other, limit);
        ASSERT_EQ(sums.Lines, expected.Lines) << other << " limit " << limit;
        EXPECT_NEAR(sums.Coefficient, expected.Coefficient, 1e-12) << other << " limit " << limit;
        related += expected.Lines > 0;
      }
    }
    EXPECT_GT(related, static_cast<int>(persons.size()));
  }

  // The batch against each pair's own sums, where the paths are too many to list.
  void ExpectTheBatchEqualToThePairs(const std::vector<uint32_t>& persons, uint32_t proband,
                                     const std::vector<uint32_t>& limits) {
    for (uint32_t limit : limits) {
      KinshipParents parents(*tree);
      KinshipBatch batch(parents, proband, limit);
      for (uint32_t other : persons) {
        const KinshipPathSums sums = batch.Sums(other);
        KinshipSpreads spreads;
        const KinshipPathSums own = KinshipGraph(parents, proband, other).Sums(spreads, limit);
        ASSERT_TRUE(sums.Complete && own.Complete) << other << " limit " << limit;
        EXPECT_EQ(sums.Lines, own.Lines) << other << " limit " << limit;
        EXPECT_NEAR(sums.Coefficient, own.Coefficient, 1e-12) << other << " limit " << limit;
      }
    }
  }
};

TEST_F(KinshipPathsTest, GradedTreesAtEveryLimit) {
  ExpectEqualToThePaths(RandomTree(9, 8, 31), 1, 25);
}

TEST_F(KinshipPathsTest, UngradedTreesAtEveryLimit) {
  ExpectEqualToThePaths(UngradedTree(60, 32), 2, 25);
}

TEST_F(KinshipPathsTest, OneWithEveryoneAtEveryLimit) {
  // The proband of the last generation, and one higher up whom others stand below.
  const std::vector<uint32_t> graded = RandomTree(7, 8, 34);
  ExpectTheBatchEqualToThePaths(graded, graded.back());
  ExpectTheBatchEqualToThePaths(graded, graded[graded.size() / 2]);
}

TEST_F(KinshipPathsTest, OneWithEveryoneInAnUngradedTree) {
  const std::vector<uint32_t> persons = UngradedTree(50, 35);
  ExpectTheBatchEqualToThePaths(persons, persons.back());
  // Others below the proband enter its graph at the proband itself.
  ExpectTheBatchEqualToThePaths(persons, persons[persons.size() / 2]);
}

TEST_F(KinshipPathsTest, OneWithEveryoneCountsManyPathsExactly) {
  // Four persons a generation for 32 generations: the paths to the first ones pass what a double
  // holds exactly once squared, while the pairs that meet only at their top stay below it.
  const std::vector<uint32_t> graded = RandomTree(32, 4, 7);
  ExpectTheBatchEqualToThePairs(graded, graded.back(), {0, 30});
}

TEST_F(KinshipPathsTest, OneWithEveryoneCountsManyPathsExactlyInAnUngradedTree) {
  // One man and one woman a generation: the son of the couple above, and a daughter of that man
  // and a woman two generations up, so the paths grow like Fibonacci's numbers.
  InMemory();
  std::vector<uint32_t> men{Man(u"M"), Man(u"M")};
  std::vector<uint32_t> women{Woman(u"V"), Woman(u"V")};
  for (size_t g = 2; g < 44; ++g) {
    men.push_back(Son(u"M", men[g - 1], women[g - 1]));
    women.push_back(Daughter(u"V", men[g - 1], women[g - 2]));
  }
  std::vector<uint32_t> persons = men;
  persons.insert(persons.end(), women.begin(), women.end());
  // Past the limit: there the pair's own sums add counts only.
  ExpectTheBatchEqualToThePairs(persons, men.back(), {20, 30, 40});
}

TEST_F(KinshipPathsTest, TreesWithACycleAtEveryLimit) {
  std::vector<uint32_t> persons = UngradedTree(40, 33);
  // A bad import: one of the first persons is given a father among the last.
  Parent(persons[2], persons[38]);
  ExpectEqualToThePaths(persons, 3, 15);
  const Relation relation(tree.get(), persons[39], persons[37], 12, false);
  EXPECT_TRUE(relation.HasCycle());
  // The batch leaves such pairs to the search of the pair's own paths.
  KinshipParents parents(*tree);
  KinshipBatch batch(parents, persons[39], 12);
  EXPECT_FALSE(batch.Sums(persons[37]).Complete);
}

}  // namespace
