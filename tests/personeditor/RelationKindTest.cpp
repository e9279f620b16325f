/*
 * Checks what changing the form of a relation does to its witnesses and data, and when a relation
 * counts as holding data. PlanChange works on plain values only: from the old form, the new form
 * and two flags it returns a plan with the question to ask and the steps to take.
 * HeeftRelatieGegevens reads a person in a tree, so its test uses the tree fixture.
 */
#include "personeditor/RelationKind.h"

#include <gtest/gtest.h>

#include "model/PersonComplete.h"
#include "tests/support/PersonFixture.h"

namespace {

using RelationKind::PlanChange;
using RelationKind::Question;

TEST(RelationKindPlan, WhatEachChangeDoesToWitnessesAndData) {
  struct Case {
    int from, to;
    bool witnesses, data;
    Question question;
    bool deletes;
    // The role that existing witness links must get; 0 means that they keep the one they have.
    int16_t newLinkKind;
    bool clears;
  };
  const Case cases[] = {
      // Marriage into living together: the witnesses go, asked first when there are any.
      {HuwelijkType::Huwelijk, HuwelijkType::Samenwonen, true, true, Question::Witnesses, true, 0, false},
      {HuwelijkType::Huwelijk, HuwelijkType::Samenwonen, false, false, Question::None, true, 0, false},
      {HuwelijkType::Geregistreerd, HuwelijkType::Onbekend, true, true, Question::Witnesses, true, 0, false},
      {HuwelijkType::Huwelijk, HuwelijkType::Overig, true, true, Question::Witnesses, true, 0, false},
      // Between marriage and registered partnership they stay, with the other role.
      {HuwelijkType::Huwelijk, HuwelijkType::Geregistreerd, true, true, Question::None, false,
       RelatieType::GetuigeRegistratie, false},
      {HuwelijkType::Geregistreerd, HuwelijkType::Huwelijk, true, true, Question::None, false,
       RelatieType::GetuigeHuwelijk, false},
      // Living together into a relation: only the formal kinds lose witnesses.
      {HuwelijkType::Samenwonen, HuwelijkType::Overig, true, true, Question::None, false, 0, false},
      {HuwelijkType::Huwelijk, HuwelijkType::Huwelijk, true, true, Question::None, false, 0, false},
      // "Geen relatie" takes everything, asked first only when there is something.
      {HuwelijkType::Samenwonen, HuwelijkType::GeenRelatie, false, true, Question::Data, true, 0, true},
      {HuwelijkType::Huwelijk, HuwelijkType::GeenRelatie, false, false, Question::None, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    // Deleting and asking are separate results. From marriage to living together without
    // witnesses, the plan still says delete but asks nothing, so the question must not be used as
    // the sign that there is something to delete.
    const RelationKind::Plan plan = PlanChange(c.from, c.to, c.witnesses, c.data);
    EXPECT_EQ(plan.question, c.question);
    EXPECT_EQ(plan.deleteWitnesses, c.deletes);
    EXPECT_EQ(plan.witnessLinkKind, c.newLinkKind);
    EXPECT_EQ(plan.clearRelationFields, c.clears);
    // The dissolution is cleared in every row of the table, even where the form stays the same.
    EXPECT_TRUE(plan.clearDissolution);
  }
}

class RelationDataTest : public persontest::TreeTest {};

TEST_F(RelationDataTest, ARelationHoldsDataWhenAWordOrAWitnessIsSet) {
  const uint32_t man = Person(u"Jan", u"Jansen", Geslacht::Man);
  const uint32_t woman = Person(u"Marie", u"Smit", Geslacht::Vrouw);
  const uint32_t single = Person(u"Kees", u"Bos", Geslacht::Man);
  const uint32_t relation = Couple(man, woman, HuwelijkType::Samenwonen);
  EXPECT_FALSE(RelationKind::HeeftRelatieGegevens(PersonComplete(tree.get(), single, true)));
  // Being a couple is not enough: a bare relation with only its form set holds no data.
  EXPECT_FALSE(RelationKind::HeeftRelatieGegevens(PersonComplete(tree.get(), man, true)));
  PersonComplete withNote(tree.get(), man, true);
  withNote.SetTekstVeld(u"_RELANOTE", u"Alleen een notitie");
  // The note was set through the man and is found through the woman, because it belongs to the
  // relation and not to one partner.
  EXPECT_TRUE(RelationKind::HeeftRelatieGegevens(PersonComplete(tree.get(), woman, true)));

  // A second couple keeps the witness case apart from the note above, which would already make the
  // answer true.
  const uint32_t a = Person(u"Piet", u"Jansen", Geslacht::Man);
  const uint32_t b = Person(u"Anna", u"Vos", Geslacht::Vrouw);
  const uint32_t witness = Person(u"Gerrit", u"Getuige", Geslacht::Man);
  const uint32_t marriage = Couple(a, b);
  // The witness is linked to one partner, with the marriage as the relation concerned, and must
  // count for the other partner too.
  ASSERT_TRUE(Link(a, witness, RelatieType::GetuigeHuwelijk, marriage));
  EXPECT_TRUE(RelationKind::HeeftRelatieGegevens(PersonComplete(tree.get(), b, true)));
  (void)relation;
}

}  // namespace
