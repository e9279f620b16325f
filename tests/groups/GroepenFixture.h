/*
 * Builds the same family in a new tree before each test and offers helpers to add persons and try
 * one selection rule on them. SetUp stores the persons first, because the relation, parent links,
 * facts and match refer to their numbers. Tests then use those numbers through the public fields,
 * while Selected runs a rule made by Regel over the whole family.
 */
#pragma once
// A small family for the selection tests: names, places, dates, flags, a relation with its record,
// three generations of descendants, facts, a death record and an online summary.
#include "groups/Selectie.h"
#include "groups/SelectieRegel.h"
#include "recordfiles/RecordsFacts.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"

namespace groepentest {

using persontest::Date;

class FamilyTest : public persontest::TreeTest {
 protected:
  // The base SetUp comes first, before anything here uses the tree. A failed ASSERT in this method
  // also keeps the test body from running.
  void SetUp() override {
    TreeTest::SetUp();
    jan = PersonWith(u"Jan Pieter", u"Pieterse", Geslacht::Man, Date(1, 1, 1900), [&](PERSOON_REC& p) {
      p.DeathPlace = Text(orvfPlaats, u"den Haag");
      p.BirthPlace = Text(orvfPlaats, u"Leiden");
      p.SetFlag(PersoonFlag::Childless, true);
      p.SetFlag(PersoonFlag::ResearchDeath, true);
    });
    anna = PersonWith(u"Anna", u"Jansen", Geslacht::Vrouw, 0, [&](PERSOON_REC& p) {
      p.DeathPlace = Text(orvfPlaats, u"Denekamp");
      p.Note = Text(orvfNotitie, u"Een notitie");
      p.SetFlag(PersoonFlag::NotPublished, true);
    });
    kees = PersonWith(u"Kees", u"Smit", Geslacht::Onbekend, Date(5, 5, 1950), [&](PERSOON_REC&) {});
    huis10 = PersonWith(u"Piet", u"Huis 10", Geslacht::Man, Date(3, 3, 1975), [&](PERSOON_REC&) {});
    huis9 = PersonWith(u"Jan", u"Huis 9", Geslacht::Vrouw, Date(4, 4, 2000), [&](PERSOON_REC&) {});
    relatie = Couple(jan, anna, HuwelijkType::Huwelijk, Date(2, 2, 1925));
    // Link takes the child first and the parent second. Kees is thus a child of Jan by default
    // kind and of Anna by adoption, a difference that the tests on ancestors and descendants
    // depend on.
    ASSERT_TRUE(Link(kees, jan, RelatieType::Ouder));
    ASSERT_TRUE(Link(kees, anna, RelatieType::Ouder, 0, RelatieSoort::Adoptie));
    ASSERT_TRUE(Link(huis10, kees, RelatieType::Ouder));
    ASSERT_TRUE(Link(huis9, huis10, RelatieType::Ouder));

    FEIT adres;
    adres.Kind = FeitSoort::Adres;
    adres.Place = Text(orvfPlaats, u"Leiden");
    adres.SetPostcode(u"12345");
    adres.Note = Text(orvfNotitie, u"zijn testament");
    ASSERT_NE(tree->Feiten().AddFeit(kees, ObjectSoort::Persoon, adres, false), 0u);
    FEIT beroep;
    beroep.Kind = FeitSoort::Beroep;
    beroep.Occupation = Text(orvfBeroep, u"Bakker");
    ASSERT_NE(tree->Feiten().AddFeit(jan, ObjectSoort::Persoon, beroep, false), 0u);

    OVERLIJDEN dood(jan);
    dood.CauseOfDeath = Text(orvfOorzaakOverlijden, u"");
    ASSERT_TRUE(tree->Personen().AddOverlijden(dood));

    MyHeritageMatch match;
    match.Persoon = huis9;
    match.Soort = 1;
    match.RecordPending = 2;
    match.SmartConfirmed = 1;
    ASSERT_TRUE(tree->Matches().AddMatch(match, false));
    // The order here is the order in which Selected returns its matches, so expected lists must
    // follow it too.
    all = {jan, anna, kees, huis10, huis9};
  }

  // Creates the person, then lets edit change a copy of the stored record and writes that back. It
  // checks with EXPECT because an ASSERT cannot be used in a function that returns a value.
  template <class Edit>
  uint32_t PersonWith(const char16_t* first, const char16_t* surname, uint8_t sex, uint32_t birth, Edit edit) {
    const uint32_t number = Person(first, surname, sex, birth);
    // Kept unedited, since WritePersoon receives both the old and the changed record.
    const PERSOON_REC stored = Rec(number);
    PERSOON_REC changed = stored;
    edit(changed);
    EXPECT_TRUE(tree->Personen().WritePersoon(stored, changed, false));
    return number;
  }

  // The persons of the family that the rule selects.
  std::vector<uint32_t> Selected(const ConditieRegel& regel) {
    Selectie selectie(*tree);
    selectie.AddRegel(regel);
    std::vector<uint32_t> out;
    for (uint32_t number : all) {
      if (selectie.Matches(Rec(number))) out.push_back(number);
    }
    return out;
  }

public:
  // Public so that tables of expected members can name them.
  uint32_t jan = 0, anna = 0, kees = 0, huis10 = 0, huis9 = 0, relatie = 0;
  std::vector<uint32_t> all;
};

// The value precedes the two flags here, unlike in MakeConditionRule, which takes no value.
// SetWaarde therefore runs afterwards and also applies the default 0.
inline ConditieRegel Regel(int32_t rubriek, int32_t veld, int16_t op, const char16_t* tekst = u"",
                           uint32_t waarde = 0, bool hlg = false, bool hw = false) {
  ConditieRegel regel = MakeConditionRule(rubriek, veld, op, tekst, hlg, hw);
  regel.SetWaarde(waarde);
  return regel;
}

}  // namespace groepentest
