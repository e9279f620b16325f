// Trees that make a naive search explode or never end: pedigree collapse over many generations,
// chains deeper than any stack, and cycles of links from a bad import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kinship/Relation.h"
#include "tests/kinship/KinshipFixture.h"

namespace {

using kinshiptest::KinshipTreeTest;

class KinshipCollapseTest : public KinshipTreeTest {
 protected:
  // Twenty generations in which every heir marries his half first cousin: the heir's uncle is a
  // son of the heir's grandfather by a wife from outside, whose daughter the next heir marries.
  void BuildCousinMarriages(int generations) {
    InMemory();
    uint32_t heir = Man(u"M0");
    uint32_t wife = Woman(u"W0");
    uint32_t uncle = Man(u"X0");
    uint32_t aunt = Woman(u"F0");
    for (int g = 1; g <= generations; ++g) {
      const uint32_t nextHeir = Son(u"M", heir, wife);
      const uint32_t nextUncle = Son(u"X", heir, Woman(u"F"));
      const uint32_t nextWife = Daughter(u"W", uncle, aunt);
      heir = nextHeir;
      wife = nextWife;
      uncle = nextUncle;
      aunt = Woman(u"F");
    }
    lastHeir = heir;
    lastWife = wife;
  }
  uint32_t lastHeir = 0;
  uint32_t lastWife = 0;
};

TEST_F(KinshipCollapseTest, AllPathsThroughTwentyGenerationsStayWithinTheCap) {
  BuildCousinMarriages(20);
  const Relation all(tree.get(), lastHeir, lastWife, 63, false);
  EXPECT_FALSE(all.IsAfgebroken());
  EXPECT_TRUE(all.GetMelding().IsEmpty());
  ASSERT_TRUE(all.HasKinCodes());
  EXPECT_GT(all.Count(), 20u);
  EXPECT_EQ(all.GetLines(), all.Count());
  const Relation nearest(tree.get(), lastHeir, lastWife, 63, true);
  ASSERT_TRUE(nearest.HasKinCodes());
  EXPECT_EQ(GetKinCodeText(all, 0), GetKinCodeText(nearest, 0));
  EXPECT_EQ(GetKinCodeText(nearest, 0).ToUtf8(), "4.04");
  // Every code is a pair of paths that meet only at their top.
  for (const KinCode& code : all.Codes()) {
    const AscentList a(tree.get(), lastHeir, code.Up);
    const AscentList b(tree.get(), lastWife, code.Down);
    ASSERT_TRUE(a.IsComplete() && b.IsComplete());
    EXPECT_EQ(a.GetPersoonNr(a.Count() - 1), code.GetAncestor());
    for (uint32_t i = 0; i + 1 < a.Count(); ++i) {
      for (uint32_t j = 0; j + 1 < b.Count(); ++j) ASSERT_NE(a.GetPersoonNr(i), b.GetPersoonNr(j));
    }
  }
}

// Every person of 24 generations of four has both parents in the generation above: about 2^46
// pairs of paths.
TEST_F(KinshipCollapseTest, TooManyPathsEndWithAMessage) {
  InMemory();
  std::vector<uint32_t> above;
  uint32_t last = 0;
  uint32_t other = 0;
  uint32_t sister = 0;
  for (int g = 0; g < 24; ++g) {
    std::vector<uint32_t> now = {Man(u"A"), Woman(u"B"), Man(u"C"), Woman(u"D")};
    if (!above.empty()) {
      Child(now[0], above[0], above[1]);
      Child(now[1], above[2], above[3]);
      Child(now[2], above[2], above[3]);
      Child(now[3], above[0], above[1]);
    }
    last = now[0];
    other = now[2];
    sister = now[3];
    above = now;
  }
  // The sums cover every path; the nearest codes are listed, up to the most a window shows.
  const Relation all(tree.get(), last, other, 63, false);
  EXPECT_TRUE(all.IsAfgebroken());
  EXPECT_EQ(all.Count(), kListedKinshipCodes);
  EXPECT_GT(all.GetLines(), 1e6);
  EXPECT_EQ(all.GetMelding().ToUtf8(), "Alleen de eerste 1000 lijnen worden getoond.");
  double listed = 0;
  uint32_t farthest = 0;
  for (const KinCode& code : all.Codes()) {
    listed += std::ldexp(1.0, -static_cast<int>(Generatie(code.Up) + Generatie(code.Down)));
    farthest = std::max(farthest, Generatie(code.Up) + Generatie(code.Down));
  }
  EXPECT_GT(all.GetCoefficient(), listed);
  EXPECT_LT(all.GetCoefficient(), 1.0);
  EXPECT_LE(farthest, 46u);
  // A limit that the paths reach keeps the sums: fewer lines, every listed code within it.
  const Relation limited(tree.get(), last, other, 23, false);
  EXPECT_EQ(limited.GetMelding().ToUtf8(), "Alleen de eerste 1000 lijnen worden getoond.");
  EXPECT_GT(limited.GetLines(), 1e6);
  EXPECT_LT(limited.GetLines(), all.GetLines());
  EXPECT_LT(limited.GetCoefficient(), all.GetCoefficient());
  for (const KinCode& code : limited.Codes()) EXPECT_LT(std::max(Generatie(code.Up), Generatie(code.Down)), 23u);
  const Relation nearest(tree.get(), last, other, 63, true);
  EXPECT_FALSE(nearest.IsAfgebroken());
  EXPECT_EQ(GetKinCodeText(nearest, 0).ToUtf8(), "6.04");
  // A full sister reads as full, though her lines too are far more than are listed.
  const Relation siblings(tree.get(), last, sister, 0, false);
  EXPECT_TRUE(siblings.IsAfgebroken());
  EXPECT_EQ(GetKinCodeText(siblings, 0).ToUtf8(), "2.02");
  EXPECT_EQ(GetKinCodeText(siblings, 1).ToUtf8(), "3.03");
  EXPECT_TRUE(siblings.GetKinCode(1).IsFull());
  EXPECT_EQ(siblings.GetDescription(0, 0).ToUtf8(), "zus");
  // The nearest codes are among those listed.
  for (const KinCode& code : nearest.Codes()) {
    EXPECT_TRUE(std::any_of(all.Codes().begin(), all.Codes().end(),
                            [&](const KinCode& c) { return c.Up == code.Up && c.Down == code.Down; }));
  }
}

TEST_F(KinshipCollapseTest, ChainOfTenThousandGenerations) {
  InMemory();
  std::vector<uint32_t> chain = {Man(u"0")};
  for (int i = 1; i < 10000; ++i) {
    const uint32_t father = Man(u"V");
    Parent(chain.back(), father);
    chain.push_back(father);
  }
  for (bool nearestOnly : {true, false}) {
    const Relation far(tree.get(), chain.front(), chain.back(), 0, nearestOnly);
    EXPECT_FALSE(far.HasKinCodes());
    const Relation near(tree.get(), chain.front(), chain[40], 0, nearestOnly);
    ASSERT_TRUE(near.HasKinCodes());
    EXPECT_EQ(near.GetUp(0), uint64_t{1} << 40);
    EXPECT_EQ(near.GetDescription(0, 0).ToUtf8(), "vooroudbetovergrootvader");  // p = 41
  }
  const AscentList path(tree.get(), chain.front(), uint64_t{1} << 62);
  EXPECT_EQ(path.Count(), 63u);
}

TEST_F(KinshipCollapseTest, CycleOfLinksEndsTheSearch) {
  const uint32_t a = Man(u"A");
  const uint32_t b = Man(u"B");
  const uint32_t c = Woman(u"C");
  Parent(a, b);
  Parent(b, a);  // a bad import: each is the other's father
  Parent(c, a);
  for (bool nearestOnly : {true, false}) {
    const Relation relation(tree.get(), c, b, 0, nearestOnly);
    ASSERT_TRUE(relation.HasKinCodes());
    // B is C's grandfather, and through A also her half brother.
    EXPECT_EQ(GetKinCodeText(relation, 0).ToUtf8(), nearestOnly ? "4" : "2.02");
    EXPECT_LE(relation.Count(), 64u);
    // The window names the fault.
    EXPECT_EQ(relation.HasCycle(), !nearestOnly);
    EXPECT_EQ(relation.GetMelding().ToUtf8().rfind("De ouderkoppelingen vormen een kring", 0) == 0, !nearestOnly);
    const AncestorList list(*tree, c, 0, !nearestOnly, nullptr);
    EXPECT_FALSE(list.IsAfgebroken());
    EXPECT_GE(list.Count(), 3u);
  }
}

}  // namespace
