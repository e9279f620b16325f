/*
 * Runs stored group compositions against the fixture's family and checks which persons end up
 * linked to the group. Each test adds a group with conditions, loads a Selectie from it, fills the
 * group and reads the membership back from the tree. Besides the relatives chosen by each option,
 * the tests cover the person filter, progress callbacks, stopping halfway and a group that does
 * not exist.
 */
#include <gtest/gtest.h>

#include "groups/SelectieRun.h"
#include "tests/groups/GroepenFixture.h"
#include "tree/StamboomGroepen.h"

namespace groepentest {
namespace {

using S = GroepSamenstelling;
using F = FamilyTest;

// Person is cleared first, so that the result holds it only when the caller lists it.
GroepSamenstelling Opties(std::initializer_list<S::Optie> opties) {
  GroepSamenstelling s;
  s.SetOption(S::Person, false);
  for (S::Optie optie : opties) s.SetOption(optie, true);
  return s;
}

class SelectieRunTest : public FamilyTest {
 protected:
  using persontest::TreeTest::Rec;
 protected:
  // AddGroep has to come first, because it supplies the number under which the condition is
  // stored.
  uint32_t ComposedGroup(uint32_t start, const GroepSamenstelling& s) {
    GROEP groep;
    groep.SetKind(GroepSoort::Samenstelling);
    EXPECT_TRUE(tree->Groepen().AddGroep(groep));
    EXPECT_TRUE(tree->Groepen().NewConditie(groep.GetNummer(), start, s));
    return groep.GetNummer();
  }
  // Asks the tree and not the selection, so only links that were really stored count. The result
  // follows the order of all.
  std::vector<uint32_t> Members(uint32_t groep) {
    std::vector<uint32_t> out;
    for (uint32_t n : all) {
      if (tree->Groepen().IsGroepLid(n, groep)) out.push_back(n);
    }
    return out;
  }
};

// Holds pointers to members because the person numbers exist only after SetUp; the test resolves
// them with this->*.
struct Case {
  const char* naam;
  uint32_t F::*start;
  GroepSamenstelling samenstelling;
  std::vector<uint32_t F::*> verwacht;
};

// Sex and kind of parenthood decide several rows. From huis9, Ancestor goes through huis10 and
// kees to jan and leaves out anna, an adoptive parent. Lineage stops at huis10, because kees is
// not recorded as a man. Parent does accept adoption, so combined with Connections, which repeats
// the step from each person found, it reaches anna as well.
TEST_F(SelectieRunTest, EachOptionSelectsTheExpectedRelatives) {
  // Jan and Anna are married; Kees (sex unknown) is Jan's child and Anna's adopted child; Piet
  // (Huis 10) is Kees's son, Jan (Huis 9) Piet's daughter.
  const Case cases[] = {
      {"alleen de persoon", &F::kees, Opties({S::Person}), {&F::kees}},
      {"persoon met ouders, ook adoptie", &F::kees, Opties({S::Person, S::Parent}), {&F::jan, &F::anna, &F::kees}},
      {"voorgeslacht volgt alleen biologische ouders", &F::huis9, Opties({S::Ancestor}),
       {&F::jan, &F::kees, &F::huis10, &F::huis9}},
      {"stamreeks via vaders", &F::huis9, Opties({S::Lineage}), {&F::huis10, &F::huis9}},
      {"matrilineaire reeks zonder moeder", &F::huis9, Opties({S::Matrilineal}), {&F::huis9}},
      {"nageslacht", &F::jan, Opties({S::Descendant}), {&F::jan, &F::kees, &F::huis10, &F::huis9}},
      {"nageslacht volgt geen adoptie", &F::anna, Opties({S::Descendant}), {&F::anna}},
      {"kind-koppeling neemt adoptiekind mee", &F::anna, Opties({S::Descendant, S::Child}), {&F::anna, &F::kees}},
      {"genealogie van een vrouw: niemand", &F::anna, Opties({S::Genealogy}), {}},
      {"genealogie van een man via zonen", &F::jan, Opties({S::Genealogy}), {&F::jan}},
      {"voor- en nageslacht", &F::kees, Opties({S::AncestorAndDescendant}),
       {&F::jan, &F::kees, &F::huis10, &F::huis9}},
      {"broers en zussen met partners", &F::huis10, Opties({S::Person, S::Sibling, S::SiblingPartner}), {&F::huis10}},
      {"partner met ouders van partner", &F::kees, Opties({S::Person, S::Child, S::ChildPartner}),
       {&F::kees, &F::huis10}},
      {"koppelingen sluiten over ouders", &F::huis9, Opties({S::Person, S::Parent, S::Connections}),
       {&F::jan, &F::anna, &F::kees, &F::huis10, &F::huis9}},
      {"koppelingen over partners", &F::jan, Opties({S::Person, S::Partner, S::Connections}), {&F::jan, &F::anna}},
  };
  for (const Case& c : cases) {
    // A new group for each case keeps the links of earlier cases out of Members.
    const uint32_t groep = ComposedGroup(this->*c.start, c.samenstelling);
    const Selectie selectie(*tree, groep);
    // Matches tests a person against rules, and a composition does not restrict it: it is true for
    // kees even where he is not an expected member. Membership comes from FillGroep.
    EXPECT_TRUE(selectie.Matches(Rec(kees))) << c.naam;
    // 0 means no filter on a person, so all conditions of the group run.
    EXPECT_TRUE(selectie.FillGroep(0)) << c.naam;
    std::vector<uint32_t> expected;
    for (auto member : c.verwacht) expected.push_back(this->*member);
    EXPECT_EQ(Members(groep), expected) << c.naam;
    EXPECT_FALSE(tree->Groepen().GetGroep(groep).IsOutOfDate()) << c.naam;
  }
}

TEST_F(SelectieRunTest, APersonFilterRunsOnlyThatPersonsRulesAndTheTotalGoesToTwo) {
  const uint32_t groep = ComposedGroup(jan, Opties({S::Person}));
  ASSERT_TRUE(tree->Groepen().NewConditie(groep, huis9, Opties({S::Person})));
  const Selectie selectie(*tree, groep);
  uint32_t max = 0, steps = 0;
  SelectieRunVoortgang voortgang;
  voortgang.TotaalMax = [&](uint32_t m) { max = m; };
  voortgang.TotaalStap = [&] { ++steps; };
  EXPECT_TRUE(FillGroep(*tree, selectie, huis9, voortgang));
  // The maximum is 2 although only one step is reported, so it is not a count of the steps to
  // expect.
  EXPECT_EQ(max, 2u);
  EXPECT_EQ(steps, 1u);
  // The condition for jan was skipped, so he gets no link even though the group holds a rule for
  // him.
  EXPECT_EQ(Members(groep), std::vector<uint32_t>({huis9}));
}

TEST_F(SelectieRunTest, AStoppedRunStoresWhatItFoundAndMarksTheGroup) {
  const uint32_t groep = ComposedGroup(jan, Opties({S::Person}));
  ASSERT_TRUE(tree->Groepen().NewConditie(groep, huis9, Opties({S::Person})));
  const Selectie selectie(*tree, groep);
  int asked = 0;
  SelectieRunVoortgang voortgang;
  // Go on for the first rule only.
  voortgang.Doorgaan = [&] { return ++asked <= 1; };
  // Doorgaan is asked before each rule: the first answer is 1 <= 1, true, and the second 2 <= 1,
  // false. A stopped run returns false.
  EXPECT_FALSE(FillGroep(*tree, selectie, 0, voortgang));
  // The first rule in the tree's order ran; the second did not.
  const uint32_t first = selectie.GetCondities().front().GetPersoonNr();
  EXPECT_EQ(Members(groep), std::vector<uint32_t>({first}));
  // The partial result stays stored, and this mark tells it apart from a complete run, which
  // leaves the group up to date.
  EXPECT_TRUE(tree->Groepen().GetGroep(groep).IsOutOfDate());
}

TEST_F(SelectieRunTest, AMissingGroupGetsNoLinks) {
  Selectie selectie(*tree);
  // The condition names group 77, which was never added to the tree, so the run has members to
  // store but no group to link them to.
  selectie.AddConditie(Conditie<char16_t>(77, jan, Opties({S::Person})));
  // Has to precede the run, which shows one message box.
  persontest::ExpectBoxes(1);
  EXPECT_FALSE(FillGroep(*tree, selectie, 0));
  EXPECT_EQ(persontest::ShownTexts(), std::vector<std::string>({"Groepselectie niet bewaard"}));
  EXPECT_FALSE(tree->Groepen().IsGroepLid(jan, 77));
  // A later group takes that number without inheriting members.
  GROEP groep;
  while (groep.GetNummer() < 77) ASSERT_TRUE(tree->Groepen().AddGroep(groep = GROEP()));
  // A link left behind by the failed run would show up here, because membership is looked up by
  // group number.
  EXPECT_FALSE(tree->Groepen().IsGroepLid(jan, 77));
}

}  // namespace
}  // namespace groepentest
