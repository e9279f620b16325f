/*
 * Extends the tree test fixture with BuildFamily, which gives one person enough relations and
 * records for tests of what is read or shown about him. Persons are made first, because the
 * couples, links, facts and group couplings that follow are made with their numbers. Those numbers
 * stay in members, so a test can name what it expects. Matches are the exception to building
 * through tree operations: AddMatch writes index entries and records straight into the tree's
 * match files. Numbers reduces a relation list to plain person numbers for comparison.
 */
#pragma once
// One person with a full surrounding, built through the tree's own operations: Jan Jansen with
// his parents and a brother, a marriage to Anna with a son and a registered partnership with Bea
// with a daughter whom Jan adopted, witnesses of both relations, of his birth and death, an event
// he witnessed himself, two facts, a group, one material item and an online match with value-adds.
#include "tests/support/PersonFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace persontest {

// SetUp is not overridden here, so a test calls BuildFamily itself; until then every number member
// below is 0.
class PersonFamilyTest : public TreeTest {
 protected:
  void BuildFamily() {
    jan = Person(u"Jan", u"Jansen", Geslacht::Man, Date(1, 2, 1950));
    anna = Person(u"Anna", u"Visser", Geslacht::Vrouw, Date(3, 4, 1952));
    bea = Person(u"Bea", u"Bakker", Geslacht::Vrouw, Date(5, 6, 1960));
    kees = Person(u"Kees", u"Jansen", Geslacht::Man, Date(7, 8, 1976));
    dora = Person(u"Dora", u"Bakker", Geslacht::Vrouw, Date(9, 10, 1985));
    vader = Person(u"Piet", u"Jansen", Geslacht::Man, Date(1, 1, 1920));
    moeder = Person(u"Marie", u"de Boer", Geslacht::Vrouw, Date(2, 2, 1922));
    broer = Person(u"Klaas", u"Jansen", Geslacht::Man, Date(3, 3, 1948));
    getuigeHuwelijk = Person(u"Wim", u"Mulder", Geslacht::Man);
    getuigePartnerschap = Person(u"Wanda", u"Mulder", Geslacht::Vrouw);
    getuigeDoop = Person(u"Otto", u"Bos", Geslacht::Man);
    getuigeOverlijden = Person(u"Olga", u"Bos", Geslacht::Vrouw);
    buurkind = Person(u"Bart", u"Smit", Geslacht::Man, Date(4, 4, 1980));

    // The relation numbers returned here go into the child and witness links below, and so tell
    // Jan's marriage and partnership apart.
    huwelijk = Couple(jan, anna, HuwelijkType::Huwelijk, Date(6, 5, 1975));
    partnerschap = Couple(jan, bea, HuwelijkType::Geregistreerd, Date(1, 9, 1990));
    EXPECT_TRUE(Link(jan, kees, RelatieType::Kind, huwelijk));
    EXPECT_TRUE(Link(anna, kees, RelatieType::Kind, huwelijk));
    // The kind belongs to the link and not to the child: Dora is adopted for Jan and biological
    // for Bea within the same relation.
    EXPECT_TRUE(Link(jan, dora, RelatieType::Kind, partnerschap, RelatieSoort::Adoptie));
    EXPECT_TRUE(Link(bea, dora, RelatieType::Kind, partnerschap, RelatieSoort::Biologisch));
    // These links run from child to parent with Ouder, while the ones above run from parent to
    // child with Kind. Jan and Klaas get no direct link and are brothers only through the shared
    // parents; no relation between Piet and Marie is made.
    for (uint32_t child : {jan, broer}) {
      EXPECT_TRUE(Link(child, vader, RelatieType::Ouder));
      EXPECT_TRUE(Link(child, moeder, RelatieType::Ouder));
    }
    // The first number is the person whose event is witnessed, the second the witness. Witnesses
    // of a relation also pass its number; those of a birth or death pass 0.
    EXPECT_TRUE(Link(jan, getuigeHuwelijk, RelatieType::GetuigeHuwelijk, huwelijk, RelatieSoort::Kerkelijk));
    EXPECT_TRUE(Link(jan, getuigePartnerschap, RelatieType::GetuigeRegistratie, partnerschap));
    EXPECT_TRUE(Link(jan, getuigeDoop, RelatieType::GetuigeGeboorte, 0, RelatieSoort::DoopOfBegrafenis));
    EXPECT_TRUE(Link(jan, getuigeOverlijden, RelatieType::GetuigeOverlijden, 0, RelatieSoort::Aangifte));
    // Jan was a witness at the birth registration of the neighbours' child.
    EXPECT_TRUE(Link(buurkind, jan, RelatieType::GetuigeGeboorte, 0, RelatieSoort::Aangifte));

    // Starts from the record as it is after the links above, so that fields not set here keep
    // their present values when it is written.
    PERSOON_REC changed = Rec(jan);
    changed.BaptismDate = Date(8, 2, 1950);
    changed.BaptismPlace = Text(orvfPlaats, u"Utrecht");
    changed.BurialDate = Date(1, 3, 2020);
    changed.BurialPlace = Text(orvfPlaats, u"Zeist");
    changed.BurialKind = BegrafenisSoort::Crematie;
    changed.DeathDate = Date(20, 2, 2020);
    changed.SetFlag(PersoonFlag::Deceased, true);
    // Copied by value, so the old side of the write cannot change along with the list entry. Jan
    // must be in the list, as the result is dereferenced at once.
    const PERSOON_REC stored = *tree->Personen().FindPersoonInLijst(jan);
    EXPECT_TRUE(tree->Personen().WritePersoon(stored, changed, false));

    GEBOORTE birth(jan);
    birth.Length = 1001;  // beyond what a newborn measures: shown as empty
    birth.Weight = 3500;
    birth.BirthTime = objTime::Pack(14, 30, 0, 0);
    EXPECT_TRUE(tree->Personen().AddGeboorte(birth));
    OVERLIJDEN death(jan);
    death.CauseOfDeath = Text(orvfOorzaakOverlijden, u"ouderdom");
    EXPECT_TRUE(tree->Personen().AddOverlijden(death));

    FEIT beroep(0);
    beroep.Kind = FeitSoort::Beroep;
    beroep.StartDate = Date(1, 1, 1970);
    beroep.Occupation = Text(orvfBeroep, u"timmerman");
    feitBeroep = tree->Feiten().AddFeit(jan, ObjectSoort::Persoon, beroep, true);
    FEIT adres(0);
    adres.Kind = FeitSoort::Adres;
    adres.StartDate = Date(1, 1, 1980);
    adres.Place = Text(orvfPlaats, u"Amersfoort");
    // The ampersand and angle brackets are markup characters, as in the group name below: output
    // to HTML has to escape them to show this text.
    adres.Note = Text(orvfNotitie, u"huis & <tuin>");
    feitAdres = tree->Feiten().AddFeit(jan, ObjectSoort::Persoon, adres, true);

    GROEP group;
    group.NameId = Text(orvfGroepNaam, u"Familie <Jansen>");
    EXPECT_TRUE(tree->Groepen().AddGroep(group));
    // Read only after AddGroep has had the group, because both couplings below need its number.
    groep = group.Number;
    EXPECT_TRUE(tree->Groepen().AddGroepKoppeling(jan, ObjectSoort::Persoon, groep));
    EXPECT_TRUE(tree->Groepen().AddGroepKoppeling(anna, ObjectSoort::Persoon, groep));

    ARCHIVE foto(7);
    foto.Path = Text(orvfMateriaalTekst, u"foto.jpg");
    foto.Description = Text(orvfMateriaalTekst, u"eigen titel");
    foto.MediaKind = MediaSoort::Foto;
    foto.SetPublish(true);
    ARCHIVE_KOPPELING link;
    link.Volgorde = 1;
    // Differs from the item's own description, so a test can tell whether the text of the item or
    // of its link to Jan was used.
    link.OmschrijvingId = Text(orvfMateriaalTekst, u"Jan op de fiets");
    link.SetVlag(true);
    EXPECT_TRUE(tree->Materiaal().AddMateriaal(jan, ObjectSoort::Persoon, foto, link));

    AddMatch(jan, {1, 2, 1});
  }

  // A match record of kind 1 with value-adds of the given match types.
  void AddMatch(uint32_t person, std::initializer_list<int32_t> types) {
    MyHeritageMatch match;
    match.Persoon = person;
    match.Soort = 1;
    match.Count = 3;
    MyHeritageMatchIndex entry;
    entry.Persoon = person;
    entry.Soort = 1;
    // The count before the append is the number the new record will get: with no records yet the
    // entry stores 0. Taken after the append it would be one too high.
    entry.RecordNr = tree->Matches().MatchRecords().Count();
    // A failing ASSERT leaves only AddMatch; the caller carries on.
    ASSERT_GE(TestRepairFiles(*tree).fileMatchIdx.Add(entry), 0);
    ASSERT_TRUE(TestRepairFiles(*tree).fileMatch.Append(match, true));
    // Numbers the value-adds from 1 in list order. The types {1, 2, 1} get factors 1, 2 and 3, so
    // the two of type 1 can still be told apart.
    int32_t factor = 1;
    for (int32_t type : types) {
      MyHeritageValueAdd value;
      value.Persoon = person;
      value.Soort = 1;
      value.MatchType = type;
      value.Factor = factor++;
      MyHeritageValueAddIndex valueEntry;
      valueEntry.Persoon = person;
      valueEntry.Soort = 1;
      valueEntry.MatchType = type;
      valueEntry.RecordNr = tree->Matches().ValueRecords().Count();
      ASSERT_GE(TestRepairFiles(*tree).fileMatchValueIdx.Add(valueEntry), 0);
      ASSERT_TRUE(TestRepairFiles(*tree).fileMatchValue.Append(value, true));
    }
  }

  // Keeps the order of the list and any duplicates, so a comparison also checks the order.
  static std::vector<uint32_t> Numbers(const PERSOON_RELATIE& list) {
    std::vector<uint32_t> numbers;
    for (const PEREL& entry : list) numbers.push_back(entry.Relatie.Verwant);
    return numbers;
  }

  uint32_t jan = 0, anna = 0, bea = 0, kees = 0, dora = 0, vader = 0, moeder = 0, broer = 0;
  uint32_t getuigeHuwelijk = 0, getuigePartnerschap = 0, getuigeDoop = 0, getuigeOverlijden = 0, buurkind = 0;
  uint32_t huwelijk = 0, partnerschap = 0, feitBeroep = 0, feitAdres = 0, groep = 0;
};

}  // namespace persontest
