// The kinship search whatever order the parents were entered in, and a cousin marriage whose
// codes, generations and coefficients are worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "kinship/Relation.h"
#include "tests/kinship/KinshipFixture.h"

namespace {

using kinshiptest::KinshipTreeTest;

std::string Codes(const Relation& relation) {
  std::string text;
  for (uint32_t i = 0; i < relation.Count(); ++i) {
    if (i > 0) text += ", ";
    text += GetKinCodeText(relation, i).ToUtf8();
    if (relation.GetKinCode(i).IsFull()) text += "F";
  }
  return text;
}

class KinshipOrderTest : public KinshipTreeTest {
 protected:
  // A couple entered with the mother's record (and her link) first, or the father's.
  std::pair<uint32_t, uint32_t> Couple(bool motherFirst) {
    if (motherFirst) {
      const uint32_t mother = Woman(u"Moeder");
      return {Man(u"Vader"), mother};
    }
    const uint32_t father = Man(u"Vader");
    return {father, Woman(u"Moeder")};
  }
  uint32_t ChildOf(uint32_t father, uint32_t mother, bool motherFirst) {
    const uint32_t child = Man(u"Zoon");
    if (motherFirst) {
      Parent(child, mother);
      Parent(child, father);
    } else {
      Parent(child, father);
      Parent(child, mother);
    }
    return child;
  }
};

TEST_F(KinshipOrderTest, SiblingsAreFullOrHalfWhicheverParentCameFirst) {
  for (bool motherFirst : {true, false}) {
    const auto [father, mother] = Couple(motherFirst);
    const uint32_t a = ChildOf(father, mother, motherFirst);
    const uint32_t brother = ChildOf(father, mother, motherFirst);
    const uint32_t maternal = ChildOf(Man(u"Ander"), mother, motherFirst);
    const uint32_t paternal = ChildOf(father, Woman(u"Andere"), motherFirst);
    struct Case {
      uint32_t Relative;
      const char* Codes;
      double Coefficient;
      const char* Description;
    };
    const Case cases[] = {
        {brother, "2.02, 3.03F", 0.5, "broer"},
        {maternal, "3.03", 0.25, "[half] broer (halfbroer van moederskant)"},
        {paternal, "2.02", 0.25, "[half] broer (halfbroer van vaderskant)"},
    };
    for (const Case& c : cases) {
      for (bool nearestOnly : {true, false}) {
        SCOPED_TRACE(std::string(motherFirst ? "mother first, " : "father first, ") +
                     (nearestOnly ? "nearest" : "all paths") + ", " + c.Codes);
        const Relation relation(tree.get(), a, c.Relative, 0, nearestOnly);
        ASSERT_TRUE(relation.HasKinCodes());
        EXPECT_EQ(Codes(relation), c.Codes);
        EXPECT_DOUBLE_EQ(relation.GetCoefficient(), c.Coefficient);
        EXPECT_EQ(relation.GetFullDescription(0).ToUtf8(), c.Description);
      }
    }
    // The ancestor list is ascending by number, father before mother.
    const AncestorList list(*tree, a, 0, true, nullptr);
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.Entries()[1].Person, father);
    EXPECT_EQ(list.Entries()[2].Person, mother);
    EXPECT_EQ(list.GetNumber(mother), 3u);
  }
}

// Grandparents G and H have a son S (wife W) and a daughter D (husband M, entered before her
// husband and linked first). S's son P marries D's daughter Q, his first cousin; X and Y are
// their sons.
//
//            G ─┬─ H
//        ┌──────┴──────┐
//   W ── S             D ── M
//        │             │
//        P ─────┬───── Q
//            ┌──┴──┐
//            X     Y
//
// From X: P 2, Q 3, S 4, W 5, M 6, D 7, G 8 and 14, H 9 and 15.
class KinshipCousinMarriageTest : public KinshipTreeTest {
 protected:
  void SetUp() override {
    KinshipTreeTest::SetUp();
    g = Man(u"G");
    h = Woman(u"H");
    s = Son(u"S", g, h);
    d = Woman(u"D");
    Parent(d, h);
    Parent(d, g);
    const uint32_t w = Woman(u"W");
    const uint32_t m = Man(u"M");
    p = Son(u"P", s, w);
    q = Woman(u"Q");
    Parent(q, d);
    Parent(q, m);
    x = Son(u"X", p, q);
    y = Son(u"Y", p, q);
  }

 public:
  uint32_t g = 0, h = 0, s = 0, d = 0, p = 0, q = 0, x = 0, y = 0;
};

TEST_F(KinshipCousinMarriageTest, CodesGenerationsAndCoefficientsByHand) {
  struct Case {
    const char* What;
    uint32_t KinshipCousinMarriageTest::*A;
    uint32_t KinshipCousinMarriageTest::*B;
    bool NearestOnly;
    uint32_t Generations;
    const char* Codes;
    double Coefficient;
  };
  using T = KinshipCousinMarriageTest;
  const Case cases[] = {
      // Through the parents 2 x 1/4; through the grandparents only the crossed lines, which meet
      // nowhere below G or H: 8.14 and 14.08 (and H's 9.15 and 15.09), 4 x 1/64.
      {"brothers", &T::x, &T::y, false, 0, "2.02, 3.03F, 8.14, 9.15F, 14.08, 15.09F", 0.5 + 4.0 / 64},
      {"brothers, nearest", &T::x, &T::y, true, 0, "2.02, 3.03F", 0.5},
      // Three generations keep numbers below 8: the grandparents' lines drop out.
      {"brothers, 3 generations", &T::x, &T::y, false, 3, "2.02, 3.03F", 0.5},
      // The father, and through the mother's side G and H: 1/2 + 2 x 1/32.
      {"father", &T::x, &T::p, false, 0, "2, 14.04, 15.05F", 0.5 + 2.0 / 32},
      {"father, nearest", &T::x, &T::p, true, 0, "2", 0.5},
      {"mother", &T::x, &T::q, false, 0, "3, 8.06, 9.07F", 0.5 + 2.0 / 32},
      // First cousins: 2 x 1/16.
      {"the couple", &T::p, &T::q, false, 0, "4.06, 5.07F", 0.125},
      {"the couple, nearest", &T::p, &T::q, true, 0, "4.06, 5.07F", 0.125},
      // G is X's ancestor at 8 and at 14; both paths are lines of their own.
      {"great-grandfather", &T::x, &T::g, false, 0, "8, 14", 0.25},
      {"great-grandfather, nearest", &T::x, &T::g, true, 0, "8", 0.125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const Relation relation(tree.get(), this->*c.A, this->*c.B, c.Generations, c.NearestOnly);
    EXPECT_EQ(Codes(relation), c.Codes);
    EXPECT_DOUBLE_EQ(relation.GetCoefficient(), c.Coefficient);
    EXPECT_EQ(relation.GetLines(), relation.Count());
    EXPECT_FALSE(relation.IsAfgebroken());
  }
  const Relation brothers(tree.get(), x, y, 0, false);
  EXPECT_EQ(Generatie(brothers.GetUp(2)) + Generatie(brothers.GetDown(2)), 6u);
  EXPECT_EQ(brothers.GetDescription(0, 0).ToUtf8(), "broer");
  EXPECT_EQ(brothers.GetKinCode(2).GetAncestor(), g);
  EXPECT_EQ(brothers.GetKinCode(3).GetAncestor(), h);
}

// In random trees of cousin marriages the sums from the ancestor graph equal the sums over the
// listed codes, and every wife's code beside her husband's is full.
TEST_F(KinshipOrderTest, GraphSumsMatchTheListedCodes) {
  const std::vector<uint32_t> persons = RandomTree(8, 20, 4711);
  std::mt19937 random(11);
  std::uniform_int_distribution<size_t> pick(0, persons.size() - 1);
  int related = 0;
  for (int n = 0; n < 200; ++n) {
    const Relation relation(tree.get(), persons[pick(random)], persons[pick(random)], 0, false);
    if (!relation.HasKinCodes() || relation.IsAfgebroken()) continue;
    ++related;
    double sum = 0;
    std::set<std::pair<uint64_t, uint64_t>> present;
    for (const KinCode& code : relation.Codes()) {
      sum += std::ldexp(1.0, -static_cast<int>(Generatie(code.Up) + Generatie(code.Down)));
      present.insert({code.Up, code.Down});
    }
    EXPECT_NEAR(relation.GetCoefficient(), sum, 1e-12);
    EXPECT_EQ(relation.GetLines(), relation.Count());
    for (const KinCode& code : relation.Codes()) {
      const bool husband = code.Up % 2 == 1 && code.Down > 1 && present.count({code.Up - 1, code.Down - 1});
      EXPECT_EQ(code.IsFull(), husband) << GetKinCodeText(code).ToUtf8();
    }
  }
  EXPECT_GT(related, 50);
}

}  // namespace
