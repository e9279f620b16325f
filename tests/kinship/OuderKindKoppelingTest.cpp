/*
 * Exercises the linking of parents to children against a tree built anew by the shared kinship
 * fixture. The tests write persons and links straight into the tree, call LinkOuderKind,
 * UnlinkOuderKind, SetCertainty or SetKind, and then read the stored links back. Two things are
 * compared throughout: the relation number, which places a child in a couple or family, and the
 * dialogs that were shown. Answers must be queued before the call that asks for them, because the
 * dialogs run headless and take their reply from that queue.
 */
#include "kinship/OuderKindKoppeling.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

#include <gtest/gtest.h>

#include "tests/kinship/KinshipFixture.h"

namespace {

using namespace OuderKindKoppeling;
using testsupport::ExpectBoxes;
using testsupport::ShownTexts;

// Adds readers for stored links and writers that bypass the code under test, so a starting state
// can be made that LinkOuderKind itself would not leave behind, such as a child link with relation
// number 0.
class LinkingTest : public kinshiptest::KinshipTreeTest {
 protected:
  // The person's child (or parent) links to `other`.
  std::vector<RELATIE_IDX> Links(uint32_t person, uint32_t other, int16_t type = RelatieType::Kind) const {
    // A link is stored under its owner, so the same pair is read from the parent with type Kind
    // and from the child with type Ouder. The filter ignores the kind of link; a biological and an
    // adoptive link between the same two would both be returned.
    return tree->Relaties().LinksOfPerson(person,
                                          [&](const RELATIE_IDX& l) { return l.Type == type && l.Verwant == other; });
  }
  // Gives 0xFFFFFFFF unless exactly one child link exists. Comparing the result with a couple
  // number therefore also proves that the child was linked, and not linked twice.
  uint32_t RelationOf(uint32_t parent, uint32_t child) const {
    const auto links = Links(parent, child);
    return links.size() == 1 ? links[0].HuwelijkId : 0xFFFFFFFF;
  }
  // Counts the entries of the relation index, not the links. A relation number that is used by a
  // child link alone does not have to raise it, as the adoption test shows.
  uint32_t Couples() const { return tree->Relaties().RelationIndex().Count(); }
  uint32_t AllLinks() const { return tree->Relaties().Links().Count(); }
  // Hands back the number it was given. A failed link is reported by EXPECT_TRUE, after which the
  // test still goes on.
  uint32_t PartnerLink(uint32_t a, uint32_t b, uint32_t relation = 0) {
    EXPECT_TRUE(Link(a, b, RelatieType::Partner, relation));
    return relation;
  }
  // Adds a child link from the parent with its relation number.
  void ChildOf(uint32_t parent, uint32_t child, uint32_t relation, uint32_t certainty = 0) {
    RELATIE_IDX link(parent);
    link.Verwant = child;
    link.Type = RelatieType::Kind;
    link.HuwelijkId = relation;
    link.Betrouwbaarheid = certainty;
    // A recognisable order value. It lets a test see whether a link was carried over (still 77) or
    // given a new place (0 after a move into a couple).
    link.Volgorde = 77;
    // A failing ASSERT leaves just this helper, not the test that called it, so later checks may
    // fail as a consequence.
    ASSERT_TRUE(tree->Relaties().AddRelatieKoppeling(&link, false));
  }
  // Builds the row that UnlinkOuderKind expects: the stored link together with the record of the
  // other person. The link must exist, as at(0) throws on an empty result.
  PEREL GridEntry(uint32_t person, uint32_t other, int16_t type) {
    PEREL entry;
    entry.Relatie = Links(person, other, type).at(0);
    entry.Persoon = Rec(other);
    return entry;
  }
};

// Every refusal names its reason and writes nothing.
TEST_F(LinkingTest, RefusedLinksWriteNothing) {
  // Three generations give the ancestor check something to walk: the grandfather is two steps
  // above the child. The half child has a father and a parent of unknown sex, so both biological
  // places are taken although no mother is known.
  const uint32_t grandfather = Man(u"Opa");
  const uint32_t father = Son(u"Vader", grandfather, 0);
  const uint32_t mother = Woman(u"Moeder");
  const uint32_t child = Son(u"Kind", father, mother);
  const uint32_t unknown = Person(u"Onbekend", u"Kin", Geslacht::Onbekend);
  const uint32_t halfChild = Son(u"Half", father, 0);
  Parent(halfChild, unknown);
  struct Case {
    uint32_t parent;
    uint32_t child;
    const char* message;
  };
  // The order of the checks matters for the message: a person paired with himself is reported as
  // equal, not as his own ancestor. A parent of unknown sex is refused as a second father when a
  // father is present, while a woman offered to the half child meets the limit of two parents.
  // Number 999 belongs to no person here.
  const Case cases[] = {
      {child, child, "Ouder en kind zijn gelijk"},
      {child, grandfather, "Voorouder van de persoon kan niet als kind gekoppeld worden"},
      {grandfather, grandfather, "Ouder en kind zijn gelijk"},
      {Man(u"Ander"), child, "Er is al een biologische vader aanwezig."},
      {unknown, child, "Er is al een biologische vader aanwezig."},
      {Woman(u"Andere"), child, "Er is al een biologische moeder aanwezig."},
      {Woman(u"Derde"), halfChild, "Er zijn al twee biologische ouders aanwezig."},
      {999, child, "Ouder niet gevonden"},
      {father, 999, "Kind niet gevonden"},
  };
  for (const Case& c : cases) {
    // Counted inside the loop, after the table has created its extra persons, so the comparison
    // covers the refused call alone.
    const uint32_t before = AllLinks();
    ExpectBoxes(1);
    const Outcome result = LinkOuderKind(*tree, c.parent, 0, -1, c.child, RelatieSoort::Biologisch, 0);
    EXPECT_NE(result, Outcome::Linked) << c.message;
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(AllLinks(), before) << c.message;
  }
}

// Two biological parents do not block an adoptive one. The new link gets a relation number of its
// own, even though the adoptive father is a partner of the mother under number 5: joining that
// number would make the child look like one of that couple.
TEST_F(LinkingTest, AnAdoptiveParentIsLinkedAtOnceInAFamilyOfItsOwn) {
  const uint32_t father = Man(u"Vader");
  const uint32_t mother = Woman(u"Moeder");
  const uint32_t child = Son(u"Kind", father, mother);
  const uint32_t adoptive = Man(u"Adoptie");
  PartnerLink(adoptive, mother, 5);
  // Taken after the partner link is made, so whatever that link added to the index is already
  // included.
  const uint32_t couples = Couples();
  ExpectBoxes(0);
  EXPECT_EQ(LinkOuderKind(*tree, adoptive, 0, -1, child, RelatieSoort::Adoptie, 0), Outcome::Linked);
  const auto links = Links(adoptive, child);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].Soort, RelatieSoort::Adoptie);
  EXPECT_NE(links[0].HuwelijkId, 0u);
  EXPECT_NE(links[0].HuwelijkId, 5u);
  // The order value of the new link is the child's own person number, not 0.
  EXPECT_EQ(links[0].Volgorde, child);
  EXPECT_EQ(Couples(), couples);
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());
}

// The father is the mother's partner: the child moves into their couple, without a question.
TEST_F(LinkingTest, TheMothersPartnerTakesTheChildIntoTheirCouple) {
  const uint32_t mother = Woman(u"Moeder");
  const uint32_t father = Man(u"Vader");
  const uint32_t couple = Couple(father, mother);
  const uint32_t child = Man(u"Kind");
  // The mother's link starts outside the couple, with relation number 0 and a certainty that must
  // survive the move.
  ChildOf(mother, child, 0, Betrouwbaarheid::Twijfelachtig);
  ExpectBoxes(0);
  EXPECT_EQ(LinkOuderKind(*tree, father, 0, -1, child, RelatieSoort::Biologisch, 0), Outcome::Linked);
  EXPECT_EQ(RelationOf(father, child), couple);
  EXPECT_EQ(RelationOf(mother, child), couple);
  const auto moved = Links(mother, child);
  EXPECT_EQ(moved.at(0).Betrouwbaarheid, Betrouwbaarheid::Twijfelachtig);
  // The move resets the order from 77 to 0, while the certainty is kept. Unlinking with No,
  // further down, keeps the 77 instead.
  EXPECT_EQ(moved.at(0).Volgorde, 0u);
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());
}

// A father who is not the mother's partner becomes one, under the mother's relation number; a
// second child of the two joins that couple instead of making another.
TEST_F(LinkingTest, AFatherWhoIsNoPartnerYetMakesTheCouple) {
  const uint32_t mother = Woman(u"Moeder");
  const uint32_t father = Man(u"Vader");
  const uint32_t first = Man(u"Eerste");
  const uint32_t second = Woman(u"Tweede");
  // Two different numbers, so it can be seen which one wins. The first child turns 41 into the
  // couple's number; the second child's link from the mother must then change from 42 to 41.
  ChildOf(mother, first, 41);
  ChildOf(mother, second, 42);
  const uint32_t couples = Couples();
  ExpectBoxes(0);
  EXPECT_EQ(LinkOuderKind(*tree, father, 0, -1, first, RelatieSoort::Biologisch, 0), Outcome::Linked);
  const auto partner = Links(father, mother, RelatieType::Partner);
  ASSERT_EQ(partner.size(), 1u);
  EXPECT_EQ(partner[0].Soort, 5);
  EXPECT_EQ(partner[0].HuwelijkId, 41u);
  EXPECT_EQ(RelationOf(father, first), 41u);
  // The couple needs a relation record besides the partner link. Its type is unknown, because a
  // shared child says nothing about a marriage, and the father is stored as the first partner.
  HUWELIJK record;
  ASSERT_TRUE(tree->Relaties().ReadRelationRecord(41, record));
  EXPECT_EQ(record.RelationType, HuwelijkType::Onbekend);
  EXPECT_EQ(record.Partner1, father);
  EXPECT_EQ(record.Partner2, mother);
  EXPECT_EQ(LinkOuderKind(*tree, father, 0, -1, second, RelatieSoort::Biologisch, 0), Outcome::Linked);
  EXPECT_EQ(RelationOf(father, second), 41u);
  EXPECT_EQ(RelationOf(mother, second), 41u);
  // Two children were linked but one couple was added, so the second call found the existing
  // partner link.
  EXPECT_EQ(Couples(), couples + 1);
}

// A mother's child link without a couple number gets one first: nothing is written with 0.
TEST_F(LinkingTest, NoCoupleIsMadeWithRelationNumberZero) {
  const uint32_t mother = Woman(u"Moeder");
  const uint32_t father = Man(u"Vader");
  const uint32_t child = Man(u"Kind");
  ChildOf(mother, child, 0);
  ExpectBoxes(0);
  EXPECT_EQ(LinkOuderKind(*tree, father, 0, -1, child, RelatieSoort::Biologisch, 0), Outcome::Linked);
  // The number is not known beforehand. What counts is that it is not 0 and that the father's
  // link, the mother's link, the partner link and the relation record agree on it.
  const uint32_t relation = RelationOf(father, child);
  EXPECT_NE(relation, 0u);
  EXPECT_EQ(RelationOf(mother, child), relation);
  EXPECT_EQ(Links(father, mother, RelatieType::Partner).at(0).HuwelijkId, relation);
  HUWELIJK record;
  EXPECT_TRUE(tree->Relaties().ReadRelationRecord(relation, record));
  // Number 0 means that a link has no relation; a record stored under it would be shared by
  // unrelated links.
  EXPECT_FALSE(tree->Relaties().ReadRelationRecord(0, record));
}

// With one suitable partner the user is asked whether she is the other parent. Yes puts the child
// in the couple with links from both. No links the father alone and reuses the family number under
// which he already has a child without a second parent, so his single children stay together.
TEST_F(LinkingTest, TheOnlyPartnerIsOfferedAsSecondParent) {
  const uint32_t father = Man(u"Vader");
  const uint32_t wife = Woman(u"Vrouw");
  const uint32_t couple = Couple(father, wife);
  const uint32_t single = Man(u"Alleen");
  ChildOf(father, single, 0);
  const uint32_t singleFamily = tree->Relaties().NewHuwelijkId();
  // The temporary vector lives until the end of the full expression, so the pointer to its first
  // element is valid during the call.
  ASSERT_TRUE(tree->Relaties().RelinkRelatieKoppeling(&Links(father, single)[0], singleFamily));
  for (const int answer : {mrYes, mrNo}) {
    const uint32_t child = Man(u"Kind");
    // Clears the answers and boxes of the previous round; otherwise the count of one box would
    // fail in the second round. By then the father also has a child in the couple, which must not
    // draw the new child there.
    HeadlessDialogs::Reset();
    HeadlessDialogs::PushAnswer(answer);
    EXPECT_EQ(LinkOuderKind(*tree, father, 0, -1, child, RelatieSoort::Biologisch, 0), Outcome::Linked);
    ASSERT_EQ(HeadlessDialogs::Shown().size(), 1u);
    EXPECT_EQ(HeadlessDialogs::Shown()[0].Text.ToUtf8(), "Ook koppelen aan Vrouw Kin (de partner van Vader Kin)?");
    if (answer == mrYes) {
      EXPECT_EQ(RelationOf(father, child), couple);
      EXPECT_EQ(RelationOf(wife, child), couple);
    } else {
      EXPECT_EQ(RelationOf(father, child), singleFamily);
      EXPECT_TRUE(Links(wife, child).empty());
    }
  }
}

// A childless partner, or one of the same sex, is never proposed; a position beyond the partner
// list counts as none.
TEST_F(LinkingTest, NoUnfitPartnerIsProposed) {
  const uint32_t father = Man(u"Vader");
  const uint32_t childless = Woman(u"Kinderloos");
  // Rec is changed as a local record here, so the flag counts for the tree only once it is written
  // back through WritePersoon.
  PERSOON_REC record = Rec(childless);
  record.SetFlag(PersoonFlag::Childless, true);
  ASSERT_TRUE(tree->Personen().WritePersoon(*tree->Personen().FindPersoonInLijst(childless), record, false));
  Couple(father, childless);
  const uint32_t other = Man(u"Ander");
  Couple(other, Man(u"Man"));
  ExpectBoxes(0);
  EXPECT_EQ(LinkOuderKind(*tree, father, 0, -1, Man(u"A"), RelatieSoort::Biologisch, 0), Outcome::Linked);
  // The list of this father holds one partner, so position 7 lies beyond it. The partner number
  // passed along is the childless woman, who may not be proposed either.
  EXPECT_EQ(LinkOuderKind(*tree, father, childless, 7, Man(u"B"), RelatieSoort::Biologisch, 0), Outcome::Linked);
  // Position 0 does point at an existing partner, but he has the same sex as the parent, so
  // choosing him explicitly still leads to no question.
  EXPECT_EQ(LinkOuderKind(*tree, other, 0, 0, Man(u"C"), RelatieSoort::Biologisch, 0), Outcome::Linked);
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());
}

// The child keeps two biological parents, yet no question about another parent follows when the
// stepfather is unlinked.
TEST_F(LinkingTest, UnlinkingANonBiologicalLinkAsksOnce) {
  const uint32_t father = Man(u"Vader");
  const uint32_t mother = Woman(u"Moeder");
  const uint32_t child = Son(u"Kind", father, mother);
  Parent(child, Man(u"Stief"), RelatieSoort::Stief);
  const uint32_t step = tree->Relaties().FindRelatie(child, RelatieSoort::Stief, Geslacht::Man, 0);
  HeadlessDialogs::Reset();
  HeadlessDialogs::PushAnswer(mrYes);
  // The row is taken from the child's side, with type Ouder, while the check afterwards reads the
  // stepfather's side. Both directions of the link must go.
  EXPECT_TRUE(UnlinkOuderKind(*tree, step, -1, child, GridEntry(child, step, RelatieType::Ouder), 0));
  ASSERT_EQ(HeadlessDialogs::Shown().size(), 1u);
  EXPECT_EQ(HeadlessDialogs::Shown()[0].Text.ToUtf8(), "Koppeling opheffen tussen kind Kind Kin en ouder Stief Kin?");
  EXPECT_TRUE(Links(step, child).empty());
  EXPECT_EQ(tree->Relaties().CountOuders(child, RelatieSoort::Biologisch), 2u);
}

// False tells the caller that nothing was unlinked, so there is nothing to refresh or save on that
// account.
TEST_F(LinkingTest, NoAnswerToTheFirstQuestionKeepsTheLink) {
  const uint32_t father = Man(u"Vader");
  const uint32_t child = Son(u"Kind", father, 0);
  HeadlessDialogs::Reset();
  HeadlessDialogs::PushAnswer(mrNo);
  EXPECT_FALSE(UnlinkOuderKind(*tree, father, 0, child, GridEntry(father, child, RelatieType::Kind), 0));
  EXPECT_EQ(Links(father, child).size(), 1u);
}

// The co-parent is no partner of the parent: no second question, the co-parent's link stays as it is.
TEST_F(LinkingTest, UnlinkingBesideACoParentWhoIsNoPartner) {
  const uint32_t father = Man(u"Vader");
  const uint32_t mother = Woman(u"Moeder");
  const uint32_t child = Man(u"Kind");
  // Both links carry number 12, but no partner link joins the two parents. An equal relation
  // number alone is not enough to ask about the co-parent.
  ChildOf(father, child, 12);
  ChildOf(mother, child, 12);
  HeadlessDialogs::Reset();
  // With 1 + mrYes as last argument the answer is given in advance and no box appears; the tests
  // that pass 0 do get the first question.
  EXPECT_TRUE(UnlinkOuderKind(*tree, father, 0, child, GridEntry(father, child, RelatieType::Kind), 1 + mrYes));
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());
  EXPECT_EQ(RelationOf(mother, child), 12u);
}

// The second question: Yes unlinks the co-parent too; No moves the child out of the couple and
// keeps what the co-parent's link records.
TEST_F(LinkingTest, UnlinkingOneParentOfACouple) {
  for (const int answer : {mrYes, mrNo}) {
    // New persons in each round keep the links of the first round out of the second.
    const uint32_t father = Man(u"Vader");
    const uint32_t mother = Woman(u"Moeder");
    const uint32_t couple = Couple(father, mother);
    const uint32_t child = Man(u"Kind");
    ChildOf(father, child, couple);
    ChildOf(mother, child, couple, Betrouwbaarheid::Twijfelachtig);
    HeadlessDialogs::Reset();
    // Answers are used in the order they are pushed: the first confirms the unlinking itself, the
    // second decides about the co-parent.
    HeadlessDialogs::PushAnswer(mrYes);
    HeadlessDialogs::PushAnswer(answer);
    EXPECT_TRUE(UnlinkOuderKind(*tree, father, 0, child, GridEntry(father, child, RelatieType::Kind), 0));
    ASSERT_EQ(HeadlessDialogs::Shown().size(), 2u);
    EXPECT_EQ(HeadlessDialogs::Shown()[1].Text.ToUtf8(),
              "Ook de koppeling opheffen tussen de andere ouder (Moeder Kin) en kind Kind Kin?");
    EXPECT_TRUE(Links(father, child).empty());
    if (answer == mrYes) {
      EXPECT_TRUE(Links(mother, child).empty());
      continue;
    }
    const auto kept = Links(mother, child);
    ASSERT_EQ(kept.size(), 1u);
    // The remaining parent gets a new number that is neither the couple's nor 0. Leaving the
    // couple's number would still show the child as theirs.
    EXPECT_NE(kept[0].HuwelijkId, couple);
    EXPECT_NE(kept[0].HuwelijkId, 0u);
    EXPECT_EQ(kept[0].Betrouwbaarheid, Betrouwbaarheid::Twijfelachtig);
    EXPECT_EQ(kept[0].Volgorde, 77u);
  }
}

TEST_F(LinkingTest, CertaintyAndKindOfALink) {
  const uint32_t father = Man(u"Vader");
  const uint32_t mother = Woman(u"Moeder");
  const uint32_t child = Son(u"Kind", father, mother);
  EXPECT_TRUE(SetCertainty(*tree, Links(father, child)[0], Betrouwbaarheid::Onbetrouwbaar));
  // The certainty was set on the father's link and is read from the child's, so a change must
  // reach both directions.
  EXPECT_EQ(Links(child, father, RelatieType::Ouder).at(0).Betrouwbaarheid, Betrouwbaarheid::Onbetrouwbaar);
  EXPECT_TRUE(SetKind(*tree, Links(child, mother, RelatieType::Ouder)[0], Geslacht::Vrouw, RelatieSoort::Pleeg));
  EXPECT_EQ(Links(mother, child).at(0).Soort, RelatieSoort::Pleeg);
  ExpectBoxes(1);
  // The father's link is already biological and itself counts as the existing father, so setting
  // the same kind again is refused with a message.
  EXPECT_FALSE(SetKind(*tree, Links(father, child)[0], Geslacht::Man, RelatieSoort::Biologisch));
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Er is al een biologische vader aanwezig."});
  ExpectBoxes(0);
  // Accepted because the mother's link became a foster link above, which left the child without a
  // biological mother.
  EXPECT_TRUE(SetKind(*tree, Links(child, mother, RelatieType::Ouder)[0], Geslacht::Vrouw, RelatieSoort::Biologisch));
  EXPECT_EQ(tree->Relaties().GetMoeder(child), mother);
}

}  // namespace
