/*
 * Checks the aggregate that gathers everything about one person from the tree: birth, death,
 * material, partners, relations, parents, children and witnesses. Each test lets the fixture build
 * one family, makes a PersonComplete for one of its members and compares the lists with the
 * numbers the fixture kept. Construction and Load fill the aggregate; after that the current
 * relation and current material are positions in its lists, which the setters move and a reload
 * tries to keep. Changes made through the tree are therefore followed by a reload or a fresh
 * aggregate before they are checked. The last tests follow hand-set orders back into the links of
 * both parents.
 */
#include "model/PersonComplete.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/fields/TagTable.h"
#include "tests/model/PersonFamilyFixture.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomRelaties.h"

namespace {

using persontest::Date;
using persontest::PersonFamilyTest;

// Keeps the order of the list, so comparing the result with an expected vector checks the sequence
// of the facts as well as their presence.
std::vector<uint32_t> FactNumbers(const std::vector<FEIT>& facts) {
  std::vector<uint32_t> numbers;
  for (const FEIT& f : facts) numbers.push_back(f.Number);
  return numbers;
}

TEST_F(PersonFamilyTest, AssemblesThePersonWithEverythingThatHangsOnIt) {
  BuildFamily();
  const PersonComplete pc(tree.get(), jan, true);

  EXPECT_EQ(pc.Persoon.Number, jan);
  // Straight after loading, the stored copy and the working person must be equal; the cast
  // compares them as plain PERSOON records.
  EXPECT_TRUE(static_cast<const PERSOON&>(pc.Opgeslagen) == pc.Persoon);

  // Birth and death carry the person's baptism and burial; an impossible length reads as none.
  EXPECT_EQ(pc.Geboorte.PersonNumber, jan);
  EXPECT_EQ(pc.Geboorte.Length, 0u);
  EXPECT_EQ(pc.Geboorte.Weight, 3500u);
  EXPECT_EQ(pc.Geboorte.BirthTime, objTime::Pack(14, 30, 0, 0));
  EXPECT_EQ(pc.Geboorte.BaptismDate, Date(8, 2, 1950));
  EXPECT_EQ(pc.Geboorte.BaptismPlace, Text(orvfPlaats, u"Utrecht"));
  EXPECT_EQ(pc.Overlijden.PersonNumber, jan);
  EXPECT_EQ(pc.Overlijden.CauseOfDeath, Text(orvfOorzaakOverlijden, u"ouderdom"));
  EXPECT_EQ(pc.Overlijden.BurialDate, Date(1, 3, 2020));
  EXPECT_EQ(pc.Overlijden.BurialPlace, Text(orvfPlaats, u"Zeist"));
  EXPECT_EQ(pc.Overlijden.BurialKind, BegrafenisSoort::Crematie);

  // ASSERT rather than EXPECT, because the lines below read the current item and mean nothing if
  // the list is empty.
  ASSERT_EQ(pc.GetAantalMateriaal(), 1u);
  EXPECT_EQ(pc.GetMateriaalIndex(), 0);
  EXPECT_EQ(pc.GetCurrentMateriaalId(), 7u);
  EXPECT_EQ(pc.GetCurrentMateriaal().Description, Text(orvfMateriaalTekst, u"Jan op de fiets"));

  ASSERT_EQ(pc.Groepen.size(), 1u);
  EXPECT_EQ(pc.Groepen[0].Number, groep);
  EXPECT_EQ(FactNumbers(pc.Feiten), (std::vector<uint32_t>{feitAdres, feitBeroep}));

  EXPECT_EQ(Numbers(pc.Partners), (std::vector<uint32_t>{anna, bea}));
  // The first partner is current after loading, so the index is 0 and the id is that of the
  // marriage with Anna. GetRelatieGetuigen depends on this choice and returns the same witnesses
  // as Relaties[0].
  EXPECT_EQ(pc.CurrentRelatieIndex, 0);
  EXPECT_EQ(pc.CurrentRelatieId, huwelijk);
  EXPECT_EQ(pc.GetCurrentRelatie().Relatie.Verwant, anna);
  ASSERT_EQ(pc.Relaties.size(), 2u);
  EXPECT_EQ(pc.Relaties[0].Huwelijk.RelationId, huwelijk);
  EXPECT_EQ(Numbers(pc.Relaties[0].Getuigen), (std::vector<uint32_t>{getuigeHuwelijk}));
  EXPECT_EQ(pc.Relaties[1].Huwelijk.RelationId, partnerschap);
  EXPECT_EQ(Numbers(pc.Relaties[1].Getuigen), (std::vector<uint32_t>{getuigePartnerschap}));
  EXPECT_EQ(Numbers(pc.GetRelatieGetuigen()), (std::vector<uint32_t>{getuigeHuwelijk}));

  EXPECT_EQ(Numbers(pc.Ouders), (std::vector<uint32_t>{vader, moeder}));
  ASSERT_EQ(Numbers(pc.Kinderen), (std::vector<uint32_t>{kees, dora}));
  EXPECT_EQ(pc.Kinderen[0].OtherParent, anna);
  // This kind belongs to the other parent's link with the child, not to Jan's. Dora shows the
  // difference: Jan's own link says Adoptie, while Bea's says Biologisch.
  EXPECT_EQ(pc.Kinderen[0].OtherParentSoort, static_cast<uint32_t>(RelatieSoort::Biologisch));
  EXPECT_EQ(pc.Kinderen[1].OtherParent, bea);
  EXPECT_EQ(pc.Kinderen[1].Relatie.Soort, RelatieSoort::Adoptie);
  EXPECT_EQ(pc.Kinderen[1].OtherParentSoort, static_cast<uint32_t>(RelatieSoort::Biologisch));
  // The list of brothers and sisters contains the person himself, so code that walks it has to
  // expect Jan's own number.
  EXPECT_EQ(Numbers(pc.BroersEnZusters), (std::vector<uint32_t>{broer, jan}));

  EXPECT_EQ(Numbers(pc.GetuigenGeboorte), (std::vector<uint32_t>{getuigeDoop}));
  EXPECT_EQ(Numbers(pc.GetuigenOverlijden), (std::vector<uint32_t>{getuigeOverlijden}));
  ASSERT_EQ(Numbers(pc.GetuigeBij), (std::vector<uint32_t>{buurkind}));
  // Here the link is seen from the witness: Jan is the one who witnessed, and the relative is the
  // child whose birth it was.
  EXPECT_EQ(pc.GetuigeBij[0].Relatie.Type, RelatieType::AlsGetuigeGeboorte);

  EXPECT_EQ(pc.Match.Persoon, jan);
  EXPECT_NE(PersonComplete::GetOnlineResultaat(pc.Match), 0);
  std::vector<int32_t> record, smart;
  for (const MyHeritageValueAdd& v : pc.ValueAddsRecord) record.push_back(v.Factor);
  for (const MyHeritageValueAdd& v : pc.ValueAddsSmart) smart.push_back(v.Factor);
  std::sort(record.begin(), record.end());  // equal keys stand in the index's own order
  EXPECT_EQ(record, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(smart, (std::vector<int32_t>{2}));

  EXPECT_FALSE(pc.IsEenGezin());
}

// Without a partner the index is -1 and the id 0, yet the getters stay callable and hand back
// empty records and lists.
TEST_F(PersonFamilyTest, APersonWithoutPartnersHasNoCurrentRelation) {
  BuildFamily();
  PersonComplete pc(tree.get(), broer, true);
  EXPECT_EQ(pc.CurrentRelatieIndex, -1);
  EXPECT_EQ(pc.CurrentRelatieId, 0u);
  EXPECT_EQ(pc.GetCurrentRelatie().Relatie.Verwant, 0u);
  EXPECT_TRUE(pc.GetRelatieGetuigen().IsEmpty());
  EXPECT_TRUE(pc.IsEenGezin());
  EXPECT_EQ(pc.GetRelatieKopTekst(), u"Partner");
  // The heading changes from "Partner" to "Ongehuwd" once this flag is on. Storing the tag inverts
  // the bit, so the flag ends up set because it was clear before, not because of the argument.
  pc.SetVeld(u"_RELALESS", true);
  EXPECT_EQ(pc.GetRelatieKopTekst(), u"Ongehuwd");

  // No material: the empty record, id 0, and an index that stays unset.
  EXPECT_EQ(pc.GetCurrentMateriaalId(), 0u);
  EXPECT_EQ(pc.GetCurrentMateriaal().Number, 0u);
  EXPECT_EQ(pc.SetCurrentMateriaalIndex(3), -1);
  EXPECT_EQ(pc.GetMateriaal(0).Number, 0u);
}

TEST_F(PersonFamilyTest, TheCurrentRelationAndMaterialPositionSurviveAReload) {
  BuildFamily();
  PersonComplete pc(tree.get(), jan, true);
  // The order values 8 and 9 put the new items behind the existing one, whose value is 1. The list
  // then has three items with positions 0 to 2.
  for (uint32_t number : {8u, 9u}) {
    ARCHIVE item(number);
    ARCHIVE_KOPPELING link;
    link.Volgorde = number;
    ASSERT_TRUE(tree->Materiaal().AddMateriaal(jan, ObjectSoort::Persoon, item, link));
  }
  pc.ReloadMateriaal();
  // The setter clamps and returns the position that took effect: with three items 10 becomes 2 and
  // -4 becomes 0.
  EXPECT_EQ(pc.SetCurrentMateriaalIndex(10), 2);
  EXPECT_EQ(pc.SetCurrentMateriaalIndex(-4), 0);
  EXPECT_EQ(pc.SetCurrentMateriaalIndex(2), 2);

  // The last argument is the row in the grid that the tag names, so row 1 of the partners selects
  // Bea.
  ASSERT_TRUE(pc.SetCurrentRelatie(TagCode(u"_RELA"), 0, 1));
  EXPECT_EQ(pc.CurrentRelatieId, partnerschap);
  // An entry put in by hand serves as a marker: Load(false) must leave this list alone, while
  // Load(true) further down must empty it.
  pc.Levenslopen.push_back(Levensloop{kees});
  pc.Load(false);
  EXPECT_EQ(pc.CurrentRelatieIndex, 1);
  EXPECT_EQ(pc.CurrentRelatieId, partnerschap);
  EXPECT_EQ(pc.GetMateriaalIndex(), 2);
  EXPECT_EQ(pc.Levenslopen.size(), 1u);

  // A new first partner moves the remembered relation down the list: it is found again.
  const uint32_t eerste = Person(u"Eva", u"Eerst", Geslacht::Vrouw);
  // A start in 1970 lies before the marriage of 1975, so Eva takes place 0. The partnership moves
  // from 1 to 2, and keeping the old index would have made Anna current.
  Couple(jan, eerste, HuwelijkType::Samenwonen, Date(1, 1, 1970));
  pc.Load(true);
  EXPECT_EQ(Numbers(pc.Partners), (std::vector<uint32_t>{eerste, anna, bea}));
  EXPECT_EQ(pc.CurrentRelatieIndex, 2);
  EXPECT_EQ(pc.CurrentRelatieId, partnerschap);
  EXPECT_TRUE(pc.Levenslopen.empty());

  // The current partner gone: the index is clamped to the last partner.
  RELATIE_IDX link(jan);
  link.Verwant = bea;
  link.Type = RelatieType::Partner;
  link.HuwelijkId = partnerschap;
  // Bea's link is removed while the partnership is current at index 2. The reload cannot find its
  // id, clamps 2 to 1 in the list of Eva and Anna, and takes the id from Anna's relation.
  ASSERT_TRUE(tree->Relaties().DeleteRelatie(&link, false));
  pc.Load(false);
  EXPECT_EQ(pc.CurrentRelatieIndex, 1);
  EXPECT_EQ(pc.CurrentRelatieId, huwelijk);
}

TEST_F(PersonFamilyTest, AClickInAGridMakesAPartnerCurrent) {
  BuildFamily();
  PersonComplete pc(tree.get(), jan, true);
  // Dora's row in the children grid: her relation is the partnership.
  EXPECT_TRUE(pc.SetCurrentRelatie(TagCode(u"_CHIL"), 0, 1));
  EXPECT_EQ(pc.CurrentRelatieIndex, 1);
  EXPECT_EQ(pc.CurrentRelatieId, partnerschap);

  // A child whose relation id matches no partner is placed by its other parent.
  pc.Kinderen[0].Relatie.HuwelijkId = 999;
  // Kees's other parent is Anna, at place 0. The index was 1 before this click, so its change
  // shows that the fallback chose a partner and did not just keep the old one.
  EXPECT_TRUE(pc.SetCurrentRelatie(TagCode(u"_CHIL"), 0, 0));
  EXPECT_EQ(pc.CurrentRelatieIndex, 0);
  EXPECT_EQ(pc.CurrentRelatieId, huwelijk);

  // With two partners the valid rows are 0 and 1. A row outside them is refused with false and
  // leaves the current relation as it was.
  EXPECT_FALSE(pc.SetCurrentRelatie(TagCode(u"_RELA"), 0, 2));
  EXPECT_FALSE(pc.SetCurrentRelatie(TagCode(u"_RELA"), 0, -1));
  EXPECT_EQ(pc.CurrentRelatieIndex, 0);
  // A click in this grid returns true without choosing a relation, so true alone does not mean
  // that the current one changed.
  EXPECT_TRUE(pc.SetCurrentRelatie(TagCode(u"_FATH"), 0, 1));
  EXPECT_EQ(pc.CurrentRelatieIndex, 0);
}

TEST_F(PersonFamilyTest, MovingAChildSwitchesBothParentsToTheUsersOrder) {
  BuildFamily();
  const uint32_t jongste = Person(u"Lies", u"Jansen", Geslacht::Vrouw, Date(1, 1, 1978));
  // Lies is linked from both sides under the same marriage, so that the effect of a move on Anna's
  // own list can be checked too.
  ASSERT_TRUE(Link(jan, jongste, RelatieType::Kind, huwelijk));
  ASSERT_TRUE(Link(anna, jongste, RelatieType::Kind, huwelijk));
  PersonComplete pc(tree.get(), jan, true);
  ASSERT_EQ(Numbers(pc.Kinderen), (std::vector<uint32_t>{kees, jongste, dora}));

  // The first child cannot go up and the last cannot go down. Such a move must do nothing, and in
  // particular must not switch the person to a hand-set order.
  pc.MoveKind(0, -1);
  pc.MoveKind(2, +1);
  EXPECT_FALSE(pc.Persoon.GetFlag(PersoonFlag::ChildrenOrdered));

  pc.SetKindVolgordeHandmatig();
  EXPECT_TRUE(pc.Persoon.GetFlag(PersoonFlag::ChildrenOrdered));
  // Moves Dora from place 2 to place 1, which pushes Lies to the end.
  pc.MoveKind(2, -1);
  EXPECT_EQ(Numbers(pc.Kinderen), (std::vector<uint32_t>{kees, dora, jongste}));

  // The order is kept in the links: a fresh aggregate and the other parents see it.
  EXPECT_EQ(Numbers(PersonComplete(tree.get(), jan, true).Kinderen), (std::vector<uint32_t>{kees, dora, jongste}));
  EXPECT_TRUE(Rec(anna).GetFlag(PersoonFlag::ChildrenOrdered));
  // Jan adopted Dora: her other parent in that role is nobody, so Bea's order is left alone.
  EXPECT_FALSE(Rec(bea).GetFlag(PersoonFlag::ChildrenOrdered));
  PERSOON_RELATIE annas;
  // Dora is not Anna's child, so Anna's list has only the other two; they keep the relative order
  // they have in Jan's.
  tree->Relaties().Relatives(anna, RelatieType::Kind, 1, annas);
  EXPECT_EQ(Numbers(annas), (std::vector<uint32_t>{kees, jongste}));

  // The index names a child, not a parent: child 0 is Kees, so the flag is cleared on his other
  // parent Anna.
  pc.SetKindVolgordeAndereOuder(0, false);
  EXPECT_FALSE(Rec(anna).GetFlag(PersoonFlag::ChildrenOrdered));
}

TEST_F(PersonFamilyTest, PartnersInTheUsersOrderKeepTheirPlaces) {
  BuildFamily();
  PersonComplete pc(tree.get(), jan, true);
  // Switching to the hand-set order numbers the links from 1 in the order shown at that moment:
  // Anna gets 1 and Bea 2.
  pc.SetRelatieVolgordeHandmatig();
  EXPECT_TRUE(Rec(jan).GetFlag(PersoonFlag::PartnersOrdered));
  for (const RELATIE_IDX& link : tree->Relaties().LinksOfPerson(jan)) {
    if (link.Type != RelatieType::Partner) continue;
    EXPECT_EQ(link.Volgorde, link.Verwant == anna ? 1u : 2u);
  }
  // A partner added later without an order value comes first, whatever its date.
  const uint32_t laatste = Person(u"Eva", u"Laat", Geslacht::Vrouw);
  Couple(jan, laatste, HuwelijkType::Samenwonen, Date(1, 1, 2005));
  pc.Load(true);
  EXPECT_EQ(Numbers(pc.Partners), (std::vector<uint32_t>{laatste, anna, bea}));
}

// The answer depends on whose aggregate is asked: the same data gives false for Jan, who has two
// partners, and true for Anna.
TEST_F(PersonFamilyTest, OneCoupleWithAllTheChildrenIsOneFamily) {
  BuildFamily();
  EXPECT_TRUE(PersonComplete(tree.get(), anna, true).IsEenGezin());
  // Bea's daughter is adopted by Jan, her only partner: not one family.
  EXPECT_FALSE(PersonComplete(tree.get(), bea, true).IsEenGezin());
}

TEST_F(PersonFamilyTest, TheCaptionNamesTheCurrentRelation) {
  BuildFamily();
  HUWELIJK h;
  // The relation is completed in the tree before the aggregate is made, so that its constructor
  // already loads the new place and divorce data.
  ASSERT_TRUE(tree->Relaties().ReadRelationRecord(huwelijk, h));
  h.StartPlace = Text(orvfPlaats, u"Utrecht");
  h.DivorceDate = Date(1, 7, 1988);
  h.DivorcePlace = Text(orvfPlaats, u"Zeist");
  ASSERT_TRUE(tree->Relaties().SaveHuwelijk(h));
  PersonComplete pc(tree.get(), jan, true);
  // The caption runs from the kind through start date and place to the end of the relation in
  // brackets. The partnership below has just a date, so the other parts drop out.
  EXPECT_EQ(pc.GetRelatieKopTekst(), u"Huwelijk 06-05-1975 Utrecht (tot 01-07-1988 Zeist)");
  ASSERT_TRUE(pc.SetCurrentRelatie(TagCode(u"_RELA"), 0, 1));
  EXPECT_EQ(pc.GetRelatieKopTekst(), u"Geregistreerd partnerschap 01-09-1990");
}

}  // namespace
