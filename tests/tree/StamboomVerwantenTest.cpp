// Close-relation words and the reference numbering of ancestors and descendants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TranslationScope.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

using persontest::Date;

// Fixture that builds small families and asks two things of them: the word for what one person is
// to another (Describe), and the number each person gets from a chosen reference person
// (MakeReference, then Number). Everyone shares the surname "K", so persons differ by given name,
// sex and, where it matters, birth date.
class Kin : public persontest::TreeTest {
 protected:
  uint32_t Man(const char16_t* name, uint32_t birth = 0) { return Person(name, u"K", Geslacht::Man, birth); }
  uint32_t Woman(const char16_t* name, uint32_t birth = 0) { return Person(name, u"K", Geslacht::Vrouw, birth); }
  uint32_t Someone(const char16_t* name) { return Person(name, u"K", Geslacht::Onbekend); }
  // `parent` becomes a parent of `child` with the qualifier.
  void Parent(uint32_t child, uint32_t parent, int32_t qualifier = RelatieSoort::Biologisch) {
    // The child comes first in the link, and the type says what the second person is to the first.
    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test runs
    // on.
    ASSERT_TRUE(Link(child, parent, RelatieType::Ouder, 0, qualifier));
  }

  // The answer says what `b` is to `a`: with a father as `b` it is "vader", the other way round
  // "zoon" or the like. The defaults ask for plain text with the role word.
  std::string Describe(uint32_t a, uint32_t b, int32_t mode = 6, bool role = true) {
    return tree->Relaties().GetRelatieOmschrijving(Rec(a), Rec(b), mode, UnicodeString(), false, role).ToUtf8();
  }

  // The reference person set as the main window's command does it.
  void MakeReference(uint32_t person) {
    // Clears every person first, so that no number from an earlier reference person is left among
    // the new ones.
    for (uint32_t i = 0; i < tree->Personen().List().Count(); ++i)
      tree->Personen().List().GetItem(i)->ResetReferentie();
    // A copy, taken after the reset, so the second walk starts from the same record whatever the
    // first one wrote into the list.
    const PERSOON_REC chosen = *tree->Personen().FindPersoonInLijst(person);
    tree->Relaties().NummerVoorouders(chosen, -1);
    tree->Relaties().NummerNakomelingen(chosen, -1);
  }
  int64_t Number(uint32_t person) const { return tree->Personen().FindPersoonInLijst(person)->GetReferentieNummer(); }
};

TEST_F(Kin, WordsForParentsChildrenAndSiblings) {
  const uint32_t father = Man(u"Vader");
  const uint32_t mother = Woman(u"Moeder");
  const uint32_t other = Woman(u"Tweede");
  const uint32_t a = Man(u"A");
  const uint32_t brother = Man(u"Broer");
  const uint32_t half = Man(u"Half");
  const uint32_t halfUnknown = Someone(u"Onbekend");
  const uint32_t step = Woman(u"Stief");
  const uint32_t son = Man(u"Zoon");
  const uint32_t stranger = Man(u"Vreemd");
  for (uint32_t child : {a, brother}) {
    Parent(child, father);
    Parent(child, mother);
  }
  // These two share only the father with A and have another mother, which makes them half
  // siblings.
  for (uint32_t child : {half, halfUnknown}) {
    Parent(child, father);
    Parent(child, other);
  }
  Parent(a, step, RelatieSoort::Stief);
  Parent(son, a);

  struct Case {
    uint32_t b;
    bool role;
    const char* text;
  } cases[] = {
      {a, true, ""},
      {father, true, "vader"},
      {father, false, ""},
      {mother, true, "moeder"},
      {son, true, "zoon"},
      {brother, true, "broer"},
      {half, true, "[half] broer"},
      {halfUnknown, true, "[half] broer of -zus"},
      {step, true, "[stief] moeder"},
      {step, false, "[stief] "},
      {stranger, true, ""},
  };
  // Without the role only the qualifier is left, with the space that would separate it from the
  // word: "[stief] ". Where there is no qualifier, nothing is left.
  for (const Case& c : cases) EXPECT_EQ(Describe(a, c.b, 6, c.role), c.text) << Rec(c.b).Number;
  // From the child's side.
  EXPECT_EQ(Describe(father, a), "zoon");
  // The qualifier belongs to the relation, so it is also found when asking from the parent's side.
  EXPECT_EQ(Describe(step, a), "[stief] zoon");
  // Parents are found as fathers and mothers: one of unknown sex is neither.
  const uint32_t unknownParent = Someone(u"Ouder");
  const uint32_t orphan = Woman(u"Wees");
  Parent(orphan, unknownParent);
  EXPECT_EQ(Describe(orphan, unknownParent), "");
}

TEST_F(Kin, SiblingsWithOneParentOrAnAdoptiveOne) {
  const uint32_t father = Man(u"Vader");
  const uint32_t a = Woman(u"A");
  const uint32_t b = Woman(u"B");
  Parent(a, father);
  Parent(b, father);
  // No mother is known for either, so sharing the father is enough for a full sister. It takes a
  // different second parent to make "[half]".
  EXPECT_EQ(Describe(a, b), "zus");

  // A's adoptive father is C's biological one.
  const uint32_t c = Someone(u"C");
  const uint32_t d = Someone(u"D");
  const uint32_t adoptive = Man(u"Adoptief");
  Parent(c, adoptive);
  Parent(d, adoptive, RelatieSoort::Adoptie);
  // One adoptive link of the two is enough to mark the pair, and it does so in both directions.
  EXPECT_EQ(Describe(d, c), "[adoptie] broer of zus");
  EXPECT_EQ(Describe(c, d), "[adoptie] broer of zus");
}

TEST_F(Kin, PairModeSeesOnlyTheSharedParent) {
  const uint32_t father = Man(u"Vader");
  const uint32_t mother = Woman(u"Moeder");
  const uint32_t a = Man(u"A");
  const uint32_t b = Man(u"B");
  for (uint32_t child : {a, b}) {
    Parent(child, father);
    Parent(child, mother);
  }
  EXPECT_EQ(Describe(a, b, 6), "broer");
  // In this mode the shared parent is seen but the kind of sibling is not settled, hence the dots
  // instead of a word. A direct parent is still named.
  EXPECT_EQ(Describe(a, b, 2), "[...] ");
  EXPECT_EQ(Describe(a, father, 2), "vader");
  EXPECT_TRUE(tree->Relaties().HeeftGemeenschappelijkeOuder(Rec(a), Rec(b)));
  // The father is himself A's parent, but the two have no parent in common.
  EXPECT_FALSE(tree->Relaties().HeeftGemeenschappelijkeOuder(Rec(a), Rec(father)));
}

TEST_F(Kin, HtmlFormAndTranslatedWords) {
  const uint32_t a = Man(u"A");
  const uint32_t step = Man(u"Stief");
  Parent(a, step, RelatieSoort::Stief);
  const PERSOON_REC ra = Rec(a);
  // The tag made for A is expected for the other person too; both are men in these comparisons.
  const UnicodeString tag = tree->Teksten().GetPersoonKleurHtml(ra);
  EXPECT_EQ(tree->Relaties().GetRelatieOmschrijving(ra, Rec(step), 6, u" met ", true, false),
            tag + u"[stief]</font> met " + tag);
  // Someone compared with himself gives an opening "<i>" and neither the separator nor a second
  // tag.
  EXPECT_EQ(tree->Relaties().GetRelatieOmschrijving(ra, ra, 6, u" met ", true, true), tag + u"<i>");
  const uint32_t stranger = Man(u"Vreemd");
  // With no relation the words are missing, but the closing tag, the separator and the second
  // person's tag remain.
  EXPECT_EQ(tree->Relaties().GetRelatieOmschrijving(ra, Rec(stranger), 6, u"x", true, true), tag + u"</font>x" + tag);

  // The bracketed qualifier is one text to translate.
  testsupport::TranslationScope english({{u"[stief]", u"[step]"}, {u"vader", u"father"}, {u"stief", u"no"}});
  // The entry for "stief" without brackets is a trap: looking up the bare word would give "[no]".
  // The role word is looked up separately.
  EXPECT_EQ(Describe(a, step), "[step] father");
}

// Ancestors double at each step: the father of -n is -2n and the mother one further, so the mother
// at -3 has parents -6 and -7. Descendants get their distance in generations, here 1 and 2.
// Adoptive links are not followed in either direction, so those persons stay at 0 like the
// stranger.
TEST_F(Kin, NumbersOfAThreeGenerationPedigree) {
  const uint32_t person = Man(u"Ik");
  const uint32_t father = Man(u"Vader");
  const uint32_t mother = Woman(u"Moeder");
  const uint32_t ff = Man(u"VV");
  const uint32_t fm = Woman(u"VM");
  const uint32_t mf = Someone(u"MV");  // unknown sex counts as a father
  const uint32_t mm = Woman(u"MM");
  const uint32_t child = Woman(u"Kind");
  const uint32_t grandchild = Man(u"Kleinkind");
  const uint32_t adoptedChild = Man(u"Adoptie");
  const uint32_t adoptiveParent = Man(u"Adoptieouder");
  const uint32_t stranger = Man(u"Vreemd");
  Parent(person, father);
  Parent(person, mother);
  Parent(father, ff);
  Parent(father, fm);
  Parent(mother, mf);
  Parent(mother, mm);
  Parent(child, person);
  Parent(grandchild, child);
  Parent(adoptedChild, person, RelatieSoort::Adoptie);
  Parent(person, adoptiveParent, RelatieSoort::Adoptie);

  MakeReference(person);
  const std::vector<std::pair<uint32_t, int64_t>> expected = {
      {person, -1}, {father, -2}, {mother, -3}, {ff, -4}, {fm, -5}, {mf, -6}, {mm, -7},
      {child, 1},   {grandchild, 2}, {adoptedChild, 0}, {adoptiveParent, 0}, {stranger, 0}};
  for (const auto& [p, n] : expected) EXPECT_EQ(Number(p), n) << p;
  EXPECT_EQ(tree->Personen().FindPersoonInLijst(person)->ReferenceClass, ReferentieKlasse::Referentie);
  EXPECT_EQ(tree->Personen().FindPersoonInLijst(mm)->ReferenceClass, ReferentieKlasse::Voorouder);
  EXPECT_EQ(tree->Personen().FindPersoonInLijst(grandchild)->ReferenceClass, ReferentieKlasse::Nakomeling);
  EXPECT_EQ(tree->Personen().FindPersoonInLijst(stranger)->ReferenceClass, ReferentieKlasse::Overig);
}

TEST_F(Kin, PersonsReachedAlongTwoLines) {
  // The father's father is also the mother's father: he keeps the number nearer to zero.
  const uint32_t person = Man(u"Ik");
  const uint32_t father = Man(u"Vader");
  const uint32_t mother = Woman(u"Moeder");
  const uint32_t grandfather = Man(u"Grootvader");
  Parent(person, mother);
  Parent(person, father);
  Parent(father, grandfather);
  Parent(mother, grandfather);
  MakeReference(person);
  // Through the father he would be -4, through the mother -6.
  EXPECT_EQ(Number(grandfather), -4);
  MakeReference(mother);
  EXPECT_EQ(Number(grandfather), -2);

  // A grandchild by two lines of different length keeps the distance of the first line walked
  // (children in birth order).
  const uint32_t top = Man(u"Top");
  const uint32_t early = Man(u"Vroeg", Date(1, 1, 1900));
  const uint32_t late = Man(u"Laat", Date(1, 1, 1910));
  const uint32_t between = Man(u"Tussen");
  const uint32_t end = Man(u"Eind");
  Parent(early, top);
  Parent(late, top);
  Parent(end, late);
  Parent(between, early);
  Parent(end, between);
  MakeReference(top);
  // The elder child's line is walked first and reaches this person at 3 (1900, then the one
  // between, then the end). The later line would give 2, but the number already set stays.
  EXPECT_EQ(Number(end), 3);
  EXPECT_EQ(Number(late), 1);
}

TEST_F(Kin, FarAncestorsShareTheLowestNumbers) {
  std::vector<uint32_t> line{Man(u"Ik")};
  for (int generation = 1; generation <= 34; ++generation) {
    line.push_back(Man(u"Vader"));
    Parent(line[generation - 1], line[generation]);
  }
  const uint32_t lastMother = Woman(u"Moeder");
  Parent(line.back(), lastMother);
  MakeReference(line[0]);
  EXPECT_EQ(Number(line[1]), -2);
  // One father per generation makes the number a plain power of two: generation 29 is -536870912.
  EXPECT_EQ(Number(line[29]), -(int64_t{1} << 29));
  EXPECT_EQ(Number(line[30]), -1073741824);
  // Generation 30 is the last exact one, at 2 to the power 30. Beyond it the fathers all share one
  // number and the mother gets the one next to it, so numbers this far out no longer identify a
  // person.
  for (int generation = 31; generation <= 34; ++generation) EXPECT_EQ(Number(line[generation]), -1073741823);
  EXPECT_EQ(Number(lastMother), -1073741824);
}

TEST_F(Kin, LinkCycleIsNumberedAndDescribed) {
  const uint32_t a = Man(u"A");
  const uint32_t b = Man(u"B");
  const uint32_t c = Woman(u"C");
  Parent(a, b);
  Parent(b, c);
  // Following parents from A leads to B, C and back to A, so each walk must stop at a person it
  // has already numbered.
  Parent(c, a);  // imported nonsense: a is its own great-grandparent
  MakeReference(a);
  EXPECT_EQ(Number(a), -1);
  EXPECT_EQ(Number(b), -2);
  // C is the mother of -2, hence -5. As A's child C could also get 1, but the number from the
  // ancestor walk stays.
  EXPECT_EQ(Number(c), -5);
  EXPECT_EQ(Describe(a, b), "vader");
  EXPECT_EQ(Describe(b, a), "zoon");
  EXPECT_FALSE(tree->Teksten().GetPersoonTekst(Rec(a), false).IsEmpty());
  // Two generations each way: B and C above, C and B below. A himself is not counted again.
  EXPECT_EQ(tree->Teksten().GetGeneratiesTekst(a, true), u"2.......2");
}

// Ten thousand generations: every walk keeps its own stack.
TEST_F(Kin, ALongChainIsNumberedAndDescribed) {
  tree->SetDirecteModus(false, true);
  constexpr int kGenerations = 10000;
  std::vector<uint32_t> chain;
  chain.reserve(kGenerations + 1);
  for (int i = 0; i <= kGenerations; ++i) {
    chain.push_back(Man(u"G"));
    // Each person is a child of the one before, so the front of the chain is the oldest ancestor
    // and the back the youngest descendant.
    if (i > 0) Parent(chain[i], chain[i - 1]);
  }
  MakeReference(chain.back());
  EXPECT_EQ(Number(chain.back()), -1);
  EXPECT_EQ(Number(chain[kGenerations - 1]), -2);
  EXPECT_EQ(Number(chain.front()), -1073741823);

  MakeReference(chain.front());
  EXPECT_EQ(Number(chain.front()), -1);
  EXPECT_EQ(Number(chain[1]), 1);
  // Descendants are numbered by distance, so the count simply runs on to 10000, where the ancestor
  // numbers above reach their limit.
  EXPECT_EQ(Number(chain.back()), kGenerations);

  EXPECT_EQ(Describe(chain[5000], chain[4999]), "vader");
  EXPECT_EQ(tree->Teksten().GetGeneratiesTekst(chain.back(), true), u"9998+....0");
  // The "+" marks a count that was broken off: there are 5000 generations on either side of this
  // person.
  EXPECT_EQ(tree->Teksten().GetGeneratiesTekst(chain[5000], false), u"3+.....3+");
}

}  // namespace
