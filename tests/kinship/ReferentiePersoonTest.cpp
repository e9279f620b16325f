/*
 * Tests how choosing a reference person numbers the whole tree and how that numbering is lifted
 * again. Maak stores the chosen person and writes a number and a class to the persons; Update
 * repeats this check later, and Lift clears it. Ancestors have negative numbers, descendants
 * positive ones, and 0 means no direct line. The tests build a family first, since the numbers are
 * worked out when Maak runs.
 */
#include "kinship/ReferentiePersoon.h"
#include "tree/StamboomPersonen.h"

#include <gtest/gtest.h>

#include "tests/kinship/KinshipFixture.h"

namespace {

using testsupport::ExpectBoxes;

class ReferencePersonTest : public kinshiptest::KinshipTreeTest {
 protected:
  // The person must still be in the list, because the result of the lookup is dereferenced at
  // once.
  int64_t Number(uint32_t person) const { return tree->Personen().FindPersoonInLijst(person)->GetReferentieNummer(); }
  uint32_t Class(uint32_t person) const { return tree->Personen().FindPersoonInLijst(person)->ReferenceClass; }
};

TEST_F(ReferencePersonTest, AncestorsGetTheirAhnentafelNumbersAndDescendantsTheirGeneration) {
  const uint32_t ff = Man(u"FF"), fm = Woman(u"FM"), mf = Man(u"MF"), mm = Woman(u"MM");
  const uint32_t f = Son(u"F", ff, fm);
  const uint32_t m = Daughter(u"M", mf, mm);
  const uint32_t r = Son(u"R", f, m);
  const uint32_t wife = Woman(u"W");
  const uint32_t child = Son(u"C", r, wife);
  const uint32_t grandchild = Son(u"G", child, 0);
  const uint32_t adopted = Man(u"A");
  // The reference person is an adoptive parent here. Such a link is not followed, so the adopted
  // child keeps 0.
  Parent(adopted, r, RelatieSoort::Adoptie);
  const uint32_t other = Man(u"O");
  ReferentiePersoon::Maak(*tree, Rec(r));
  // A father gets twice the number of his child and a mother one further from zero: M is -3, so MF
  // is -6 and MM is -7. Descendants carry their distance in generations, and partners stay at 0.
  const std::pair<uint32_t, int64_t> expected[] = {{r, -1},  {f, -2},          {m, -3},      {ff, -4},
                                                   {fm, -5}, {mf, -6},         {mm, -7},     {child, 1},
                                                   {grandchild, 2}, {adopted, 0}, {wife, 0}, {other, 0}};
  for (const auto& [person, number] : expected) EXPECT_EQ(Number(person), number) << person;
  EXPECT_EQ(Class(r), ReferentieKlasse::Referentie);
  EXPECT_EQ(Class(fm), ReferentieKlasse::Voorouder);
  EXPECT_EQ(Class(grandchild), ReferentieKlasse::Nakomeling);
  EXPECT_EQ(Class(other), ReferentieKlasse::Overig);
  EXPECT_EQ(ReferentiePersoon::Get(*tree), r);
}

// A parent of unknown sex counts as a father; an ancestor reached along two lines keeps the number
// nearer to zero.
TEST_F(ReferencePersonTest, UnknownSexAndPedigreeCollapse) {
  const uint32_t shared = Person(u"Gedeeld", u"Kin", Geslacht::Onbekend);
  const uint32_t f = Son(u"F", shared, 0);
  const uint32_t m = Daughter(u"M", 0, 0);
  const uint32_t mf = Son(u"MF", 0, shared);
  Parent(m, mf);
  const uint32_t r = Son(u"R", f, m);
  ReferentiePersoon::Maak(*tree, Rec(r));
  // Through F (-2) the shared ancestor gets -4. Through M (-3) and MF (-6) it would be -12, so the
  // first is kept. Being passed as a mother of MF does not change that.
  EXPECT_EQ(Number(shared), -4);
  EXPECT_EQ(Number(mf), -6);
}

// From generation 31 on the numbers stay at the two lowest values; a chain of 10,000 generations
// is numbered without running out of stack.
TEST_F(ReferencePersonTest, DeepChainsSaturate) {
  InMemory();
  // The index in the chain equals the generation, so chain[g] would have number -(2^g) as long as
  // the numbers still double.
  std::vector<uint32_t> chain{Man(u"R")};
  for (int g = 1; g <= 10000; ++g) {
    const uint32_t father = Man(u"V");
    Parent(chain.back(), father);
    chain.push_back(father);
  }
  const uint32_t mother = Woman(u"M");
  // Gives generation 32 a mother next to the father chain[32], to show that the two sexes end on
  // different values.
  Parent(chain[31], mother);
  ReferentiePersoon::Maak(*tree, Rec(chain[0]));
  EXPECT_EQ(Number(chain[1]), -2);
  EXPECT_EQ(Number(chain[29]), -(int64_t{1} << 29));
  EXPECT_EQ(Number(chain[30]), -1073741824);
  // Doubling stops after -1073741824 in generation 30. From there a father gets -1073741823 and a
  // mother -1073741824, however deep the line goes.
  EXPECT_EQ(Number(chain[31]), -1073741823);
  EXPECT_EQ(Number(chain[32]), -1073741823);
  EXPECT_EQ(Number(mother), -1073741824);
  EXPECT_EQ(Number(chain[10000]), -1073741823);
}

TEST_F(ReferencePersonTest, ChangingAndLiftingMarkTheSettingsChanged) {
  const uint32_t r = Man(u"R");
  const uint32_t child = Son(u"C", r, 0);
  // Modified is cleared before each step, so a later value of 1 comes from that step and not from
  // building the family.
  tree->GetStamboomRecord().Modified = 0;
  ReferentiePersoon::Maak(*tree, Rec(r));
  EXPECT_EQ(tree->GetStamboomRecord().Modified, 1u);
  tree->GetStamboomRecord().Modified = 0;
  ReferentiePersoon::Maak(*tree, Rec(r));
  // Choosing the same person again is no change of the settings.
  EXPECT_EQ(tree->GetStamboomRecord().Modified, 0u);
  uint32_t calls = 0;
  ReferentiePersoon::Lift(*tree, [&](uint32_t done, uint32_t total) {
    ++calls;
    EXPECT_LE(done, total);
  });
  // Progress is reported once for each person in the list, whether or not that person had a
  // number.
  EXPECT_EQ(calls, tree->Personen().List().Count());
  EXPECT_EQ(tree->GetStamboomRecord().Modified, 1u);
  EXPECT_EQ(ReferentiePersoon::Get(*tree), 0u);
  EXPECT_EQ(Number(r), 0);
  EXPECT_EQ(Number(child), 0);
  tree->GetStamboomRecord().Modified = 0;
  // Lifting when there is no reference person leaves the settings unmarked; the progress callback
  // may be left out.
  ReferentiePersoon::Lift(*tree);
  EXPECT_EQ(tree->GetStamboomRecord().Modified, 0u);
}

// A reference person deleted elsewhere is dropped without a word, and every number with it.
TEST_F(ReferencePersonTest, UpdateDropsAReferencePersonThatIsGone) {
  const uint32_t r = Man(u"R");
  const uint32_t child = Son(u"C", r, 0);
  ReferentiePersoon::Maak(*tree, Rec(r));
  // While the reference person exists, Update returns true and the numbers stand.
  EXPECT_TRUE(ReferentiePersoon::Update(*tree));
  EXPECT_EQ(Number(child), 1);
  // Deleted directly from the person store, so the reference number in the settings still points
  // at r until Update looks.
  ASSERT_TRUE(tree->Personen().DeletePersoon(Rec(r)));
  ExpectBoxes(0);
  EXPECT_FALSE(ReferentiePersoon::Update(*tree));
  EXPECT_EQ(ReferentiePersoon::Get(*tree), 0u);
  EXPECT_EQ(Number(child), 0);
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());
}

}  // namespace
