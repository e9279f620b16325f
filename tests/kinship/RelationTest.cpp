/*
 * Checks the codes, coefficients, descriptions and certainties that Relation finds, against a
 * hand-made family, small sets of links and random trees. A code is a pair up.down: the number of
 * a shared ancestor seen from each of the two persons, where 1 is the person, 2n the father of n
 * and 2n+1 the mother. Codes turns a result into one string, so that a test compares the codes and
 * their order at once. The family tests share the persons that SetUp links around a; the link and
 * random tests build their own.
 */
#include "kinship/Relation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "kinship/KinCode.h"
#include "platform/runtime/Exception.h"
#include "tests/kinship/KinshipFixture.h"

namespace {

using kinshiptest::KinshipTreeTest;

// Joins the codes in the order in which the relation holds them, so a changed order fails a test
// just as a wrong code does. Whether a code is full is not in the text; the tests ask IsFullAt for
// that.
std::string Codes(const Relation& relation) {
  std::string text;
  for (uint32_t i = 0; i < relation.Count(); ++i) {
    if (i > 0) text += ", ";
    text += GetKinCodeText(relation, i).ToUtf8();
  }
  return text;
}

// The family of the review's kinship table around the proband A.
class KinshipFamilyTest : public KinshipTreeTest {
 protected:
  void SetUp() override {
    // An override replaces the base SetUp, so it has to be called by hand, and before the first
    // person is added.
    KinshipTreeTest::SetUp();
    g5 = Man(u"G5");
    g4 = Son(u"GGGF", g5, Woman(u"G5W"));
    const uint32_t g4w = Woman(u"GGGM");
    ggf = Son(u"GGF", g4, g4w);
    const uint32_t ggm = Woman(u"GGM");
    // Z is a full brother of GGF, so the line of TC meets that of A in GGGF and GGGM: A climbs
    // through 2, 4 and 8, TC through Z2, Z1 and Z, and both arrive at 16 and 17. A parent given as
    // 0 is left unlinked.
    const uint32_t z = Son(u"Z", g4, g4w);
    third = Son(u"TC", Son(u"Z2", Son(u"Z1", z, 0), 0), 0);
    gf = Son(u"GF", ggf, ggm);
    greatUncle = Son(u"GU", ggf, ggm);
    fatherCousin = Son(u"FC", greatUncle, Woman(u"GUW"));
    second = Son(u"SC2", fatherCousin, Woman(u"FCW"));
    const uint32_t gm = Woman(u"GM");
    father = Son(u"F", gf, gm);
    uncle = Son(u"U", gf, gm);
    const uint32_t uncle2 = Son(u"U2", gf, gm);
    const uint32_t mf = Man(u"MF");
    const uint32_t mm = Woman(u"MM");
    mother = Daughter(u"M", mf, mm);
    const uint32_t motherSister = Daughter(u"MS", mf, mm);
    // The father's brother has a son with the mother's sister, so DC and A share all four
    // grandparents, numbered 4, 5, 6 and 7 from both sides.
    doubleCousin = Son(u"DC", uncle2, motherSister);
    a = Son(u"A", father, mother);
    brother = Son(u"BR", father, mother);
    // Shares the mother alone with A, which leaves 3.03 without a 2.02 beside it.
    halfBrother = Son(u"HB", Man(u"X"), mother);
    son = Son(u"S", a, Woman(u"AW"));
    grandson = Son(u"GS", son, Woman(u"SW"));
    nephew = Son(u"NE", brother, Woman(u"BRW"));
    cousin = Son(u"C1", uncle, Woman(u"UW"));
    cousinSon = Son(u"C1S", cousin, Woman(u"C1W"));
    // HU is a son of GF by another wife, so HC and A meet in GF (4.04) but not in GM (5.05).
    halfCousin = Son(u"HC", Son(u"HU", gf, Woman(u"W2")), Woman(u"HUW"));
  }

 public:
  // Public because the tests form pointers such as &KinshipFamilyTest::father: a TEST_F body is a
  // derived class, and C++ does not let it take the address of a protected member through the name
  // of the base.
  uint32_t g5 = 0, g4 = 0, ggf = 0, gf = 0, greatUncle = 0, fatherCousin = 0, second = 0, third = 0;
  uint32_t father = 0, uncle = 0, mother = 0, doubleCousin = 0, a = 0, brother = 0, halfBrother = 0;
  uint32_t son = 0, grandson = 0, nephew = 0, cousin = 0, cousinSon = 0, halfCousin = 0;
};

// One expected relation, seen from A. Relative is a pointer to member, so a row names a field of
// the fixture and the loop reads the person's number from the running test.
struct TableRow {
  const char* What;
  uint32_t KinshipFamilyTest::*Relative;
  const char* Codes;
  double Coefficient;
  // Steps up plus steps down through the shared ancestor: 8.02 is 3 + 1 = 4.
  uint32_t Civil;
  // The longer of the two sides: 8.02 gives max(3, 1) = 3.
  uint32_t Canonical;
  const char* Term;
  const char* Explanation;
};

TEST_F(KinshipFamilyTest, ReviewKinshipTable) {
  using T = KinshipFamilyTest;
  // Each code adds 1/2 to the power of its civil degree, so a full relation counts double. The
  // first cousin has 4.04 and 5.05, 2 x 1/16 = 0.125; the half cousin has one code, 0.0625; the
  // double cousin has four, 0.25.
  const TableRow rows[] = {
      {"father", &T::father, "2", 0.5, 1, 1, "vader", ""},
      {"son", &T::son, "1.02", 0.5, 1, 1, "zoon", ""},
      {"full brother", &T::brother, "2.02, 3.03", 0.5, 2, 1, "broer", ""},
      {"half brother", &T::halfBrother, "3.03", 0.25, 2, 1, "[half] broer", "halfbroer van moederskant"},
      {"grandfather", &T::gf, "4", 0.25, 2, 2, "grootvader", "vaders vader"},
      {"grandson", &T::grandson, "1.04", 0.25, 2, 2, "kleinzoon", "zoon van zoon"},
      {"uncle", &T::uncle, "4.02, 5.03", 0.25, 3, 2, "oom", "vaders broer"},
      {"nephew", &T::nephew, "2.04, 3.05", 0.25, 3, 2, "neef", "zoon van broer"},
      {"first cousin", &T::cousin, "4.04, 5.05", 0.125, 4, 2, "neef", "zoon van vaders broer"},
      {"half first cousin", &T::halfCousin, "4.04", 0.0625, 4, 2, "neef", "zoon van vaders halfbroer"},
      {"double first cousin", &T::doubleCousin, "4.04, 5.05, 6.06, 7.07", 0.25, 4, 2, "neef", "zoon van vaders broer"},
      {"first cousin once removed", &T::cousinSon, "4.08, 5.09", 0.0625, 5, 3, "achterneef",
       "zoon van vaders broer zijn zoon"},
      {"father's first cousin", &T::fatherCousin, "8.04, 9.05", 0.0625, 5, 3, "achterneef",
       "zoon van vaders vader zijn broer"},
      {"great-uncle", &T::greatUncle, "8.02, 9.03", 0.125, 4, 3, "oudoom", "vaders vader zijn broer"},
      {"second cousin", &T::second, "8.08, 9.09", 0.03125, 6, 3, "achterneef", "zoon van vaders vader zijn broers zoon"},
      {"third cousin", &T::third, "16.16, 17.17", 0.0078125, 8, 4, "8ste gr.", "verwant in 8ste graad"},
      {"5th-generation ancestor", &T::g5, "32", 0.03125, 5, 5, "oudvader", "oudvader"},
  };
  for (const TableRow& row : rows) {
    SCOPED_TRACE(row.What);
    const Relation relation(tree.get(), a, this->*row.Relative, 10, false);
    ASSERT_TRUE(relation.HasKinCodes());
    EXPECT_EQ(Codes(relation), row.Codes);
    EXPECT_DOUBLE_EQ(relation.GetCoefficient(), row.Coefficient);
    // Generatie is the position of the highest bit of a number, the steps from the person to that
    // ancestor: 8 and 9 both give 3. The two codes of a couple therefore have the same degree, and
    // code 0 is enough here.
    const uint32_t gu = Generatie(relation.GetUp(0));
    const uint32_t gd = Generatie(relation.GetDown(0));
    EXPECT_EQ(gu + gd, row.Civil);
    EXPECT_EQ(std::max(gu, gd), row.Canonical);
    EXPECT_EQ(relation.GetDescription(0, 0).ToUtf8(), row.Term);
    EXPECT_EQ(relation.GetDescription(0, 1).ToUtf8(), row.Explanation);
    // Both codes of a full pair read alike.
    for (uint32_t i = 1; i < relation.Count(); ++i) {
      if (relation.IsFullAt(i)) {
        EXPECT_EQ(relation.GetDescription(i, 0), relation.GetDescription(i - 1, 0));
      }
    }
  }
}

TEST_F(KinshipFamilyTest, NearestOnlyStopsAtTheNearestCouple) {
  const Relation brothers(tree.get(), a, brother, 6, true);
  EXPECT_EQ(Codes(brothers), "2.02, 3.03");
  EXPECT_TRUE(brothers.IsFullAt(1));
  EXPECT_DOUBLE_EQ(brothers.GetCoefficient(), 0.5);
  EXPECT_EQ(Codes(Relation(tree.get(), a, halfBrother, 6, true)), "3.03");
  // The maternal codes 6.06 and 7.07 are just as near, yet the search stops after the first
  // couple. A nearest-only result is thus not the full list of equally near ancestors.
  EXPECT_EQ(Codes(Relation(tree.get(), a, doubleCousin, 6, true)), "4.04, 5.05");
  // Asked from the father, A is a descendant: the father is his own number 1, and number 2 seen
  // from A.
  EXPECT_EQ(Codes(Relation(tree.get(), father, a, 6, true)), "1.02");
  EXPECT_EQ(Codes(Relation(tree.get(), a, mother, 6, true)), "3");
}

TEST_F(KinshipFamilyTest, TheSamePersonIsTheProband) {
  const Relation self(tree.get(), a, a, 6, false);
  // Up and down are both 1, printed as a plain 1. Zero steps give a coefficient of 1/2 to the
  // power 0, which is 1.
  EXPECT_EQ(Codes(self), "1");
  EXPECT_DOUBLE_EQ(self.GetCoefficient(), 1.0);
  EXPECT_EQ(self.GetDescription(0, 0).ToUtf8(), "proband");
  EXPECT_EQ(self.GetDescription(0, 3).ToUtf8(), "");
}

TEST_F(KinshipFamilyTest, GenerationLimitBoundsTheSearch) {
  // Two generations: parents only, so siblings are found but not cousins.
  EXPECT_EQ(Codes(Relation(tree.get(), a, brother, 2, false)), "2.02, 3.03");
  // Cousins meet at 4 and 5, while two generations keep the numbers below 4.
  EXPECT_FALSE(Relation(tree.get(), a, cousin, 2, false).HasKinCodes());
  // G5 is number 32: five generations reach numbers below 32, six reach those below 64.
  EXPECT_FALSE(Relation(tree.get(), a, g5, 5, true).HasKinCodes());
  EXPECT_TRUE(Relation(tree.get(), a, g5, 6, true).HasKinCodes());
  // 0 is the 63-generation limit, not an unlimited walk whose numbers overflow.
  EXPECT_EQ(Codes(Relation(tree.get(), a, g5, 0, true)), "32");
}

TEST_F(KinshipFamilyTest, WithoutKinshipTheAccessorsThrow) {
  const Relation none(tree.get(), a, Man(u"Vreemde"), 10, false);
  EXPECT_FALSE(none.HasKinCodes());
  EXPECT_EQ(none.GetCoefficient(), 0.0);
  // The plus sign turns each lambda into a plain function pointer. Without it every lambda has a
  // type of its own and the braced list cannot be deduced.
  for (auto call : {+[](const Relation& r) { r.GetUp(0); }, +[](const Relation& r) { r.GetDown(0); },
                    +[](const Relation& r) { r.GetCertainty(0); }, +[](const Relation& r) { GetKinCodeText(r, 0); }}) {
    try {
      call(none);
      // Reached when the accessor returns normally, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message.ToUtf8(), "Geen verwantschap tussen de personen.");
    }
  }
  // Person number 0 is accepted and gives a relation without codes, not an exception.
  EXPECT_FALSE(Relation(tree.get(), 0, a, 10, false).HasKinCodes());
}

class KinshipLinksTest : public KinshipTreeTest {};

TEST_F(KinshipLinksTest, OnlyBiologicalLinksToAFatherOrMotherAreFollowed) {
  const uint32_t father = Man(u"F");
  const uint32_t mother = Woman(u"M");
  const uint32_t unknown = Person(u"O", u"Kin", Geslacht::Onbekend);
  const uint32_t a = Son(u"A", father, mother);
  const uint32_t adopted = Man(u"Adopted");
  // If these two links were followed, A and the adopted child would read as full brothers, 2.02
  // and 3.03.
  Parent(adopted, father, RelatieSoort::Adoptie);
  Parent(adopted, mother, RelatieSoort::Stief);
  const uint32_t b = Man(u"B");
  Parent(b, unknown);
  Parent(a, unknown);
  EXPECT_FALSE(Relation(tree.get(), a, adopted, 6, false).HasKinCodes());
  // The parent of unknown sex is all that joins A and B. The numbering has a place for a father
  // (2n) and for a mother (2n+1), and this parent takes neither.
  EXPECT_FALSE(Relation(tree.get(), a, b, 6, false).HasKinCodes());
  EXPECT_FALSE(Relation(tree.get(), a, unknown, 6, false).HasKinCodes());
}

TEST_F(KinshipLinksTest, CertaintyIsTheLeastCertainLinkOnBothPaths) {
  const uint32_t grandfather = Man(u"GF");
  const uint32_t father = Man(u"F");
  const uint32_t uncle = Man(u"U");
  Parent(father, grandfather, RelatieSoort::Biologisch, Betrouwbaarheid::Waarschijnlijk);
  Parent(uncle, grandfather, RelatieSoort::Biologisch, Betrouwbaarheid::Zeker);
  const uint32_t a = Man(u"A");
  Parent(a, father);
  const uint32_t cousin = Man(u"C");
  // The doubtful link lies on the cousin's side, so the result shows that the path down is weighed
  // as well as the path up.
  Parent(cousin, uncle, RelatieSoort::Biologisch, Betrouwbaarheid::Twijfelachtig);
  const Relation relation(tree.get(), a, cousin, 6, false);
  ASSERT_EQ(Codes(relation), "4.04");
  EXPECT_EQ(relation.GetCertainty(0), Betrouwbaarheid::Twijfelachtig);
  // The path to the grandfather leaves the cousin's side out, so the probable link decides. This
  // also relies on the fixture's default certainty, used for A's own link, not being lower than
  // probable.
  EXPECT_EQ(Relation(tree.get(), a, grandfather, 6, false).GetCertainty(0), Betrouwbaarheid::Waarschijnlijk);
}

TEST_F(KinshipLinksTest, AscentListFollowsTheNumberBits) {
  const uint32_t mf = Man(u"MF");
  const uint32_t mother = Daughter(u"M", mf, 0);
  const uint32_t a = Son(u"A", Man(u"F"), mother);
  // The bits after the leading 1 give the steps, 0 for the father and 1 for the mother: 6 is
  // binary 110, so mother first, then her father.
  const AscentList path(tree.get(), a, 6);  // mother's father
  ASSERT_EQ(path.Count(), 3u);
  EXPECT_TRUE(path.IsComplete());
  EXPECT_EQ(path.GetPersoonNr(0), a);
  EXPECT_EQ(path.GetPersoonNr(1), mother);
  EXPECT_EQ(path.GetPersoonNr(2), mf);
  EXPECT_EQ(path.GetNummer(2), 6u);
  // 7 is binary 111. The mother is found and her mother is not, so the list keeps the two persons
  // it reached and reports itself incomplete.
  const AscentList broken(tree.get(), a, 7);  // no mother's mother
  EXPECT_EQ(broken.Count(), 2u);
  EXPECT_FALSE(broken.IsComplete());
  // A missing tree or person gives an empty path, so callers must look at Count before they read
  // an entry.
  EXPECT_EQ(AscentList(nullptr, a, 6).Count(), 0u);
  EXPECT_EQ(AscentList(tree.get(), 0, 6).Count(), 0u);
}

TEST_F(KinshipLinksTest, CodeWidthsFollowTheFirstDownOfEachUp) {
  // A descendant 7 generations down through daughters: down number above 100.
  uint32_t top = Woman(u"Top");
  uint32_t person = top;
  for (int i = 0; i < 7; ++i) person = Daughter(u"D", 0, person);
  const Relation relation(tree.get(), top, person, 10, false);
  ASSERT_TRUE(relation.HasKinCodes());
  // Each step through a mother turns n into 2n+1: 3, 7, 15, 31, 63, 127, 255. The down part is
  // then printed with three digits instead of two.
  EXPECT_EQ(relation.GetDown(0), 255u);
  EXPECT_EQ(GetKinCodeText(relation, 0).ToUtf8(), "1.255");
  EXPECT_EQ(relation.GetDescription(0, 0).ToUtf8(), "7de gr.");
}

// Swapping the two persons swaps up and down and keeps the coefficient.
class KinshipRandomTest : public KinshipTreeTest {};

TEST_F(KinshipRandomTest, SwappingThePersonsSwapsTheCodes) {
  const std::vector<uint32_t> persons = RandomTree(7, 24, 20240615);
  std::mt19937 random(7);
  std::uniform_int_distribution<size_t> pick(0, persons.size() - 1);
  int related = 0;
  for (int n = 0; n < 300; ++n) {
    // The same person may be drawn twice; the pair is kept, since the code 1.1 is its own mirror
    // image.
    const uint32_t a = persons[pick(random)];
    const uint32_t b = persons[pick(random)];
    const Relation ab(tree.get(), a, b, 8, false);
    const Relation ba(tree.get(), b, a, 8, false);
    std::vector<std::pair<uint64_t, uint64_t>> forward;
    std::vector<std::pair<uint64_t, uint64_t>> back;
    for (const KinCode& c : ab.Codes()) forward.emplace_back(c.Up, c.Down);
    // Stored the other way round, so that equal vectors mean mirrored codes.
    for (const KinCode& c : ba.Codes()) back.emplace_back(c.Down, c.Up);
    // Sorted because the two searches need not list mirrored codes in the same order.
    std::sort(forward.begin(), forward.end());
    std::sort(back.begin(), back.end());
    EXPECT_EQ(forward, back) << a << " " << b;
    EXPECT_DOUBLE_EQ(ab.GetCoefficient(), ba.GetCoefficient());
    if (ab.HasKinCodes()) {
      ++related;
      // The nearest-only search finds a code of the all-paths search.
      const Relation nearest(tree.get(), a, b, 8, true);
      ASSERT_TRUE(nearest.HasKinCodes());
      EXPECT_TRUE(std::any_of(ab.Codes().begin(), ab.Codes().end(), [&](const KinCode& c) {
        return c.Up == nearest.GetUp(0) && c.Down == nearest.GetDown(0);
      }));
    }
  }
  // Guards against a run in which hardly any pair is related and the checks above compare empty
  // lists. The standard does not fix the values of uniform_int_distribution, so the count may
  // differ between standard libraries.
  EXPECT_GT(related, 100);
}

}  // namespace
