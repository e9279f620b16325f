// INDI records as the writer makes them from a small tree: the privacy decision, names, life
// events, facts, marks, witness links and stamps.
#include <gtest/gtest.h>

#include <vector>

#include "tests/gedcom/ExportTreeFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

using exporttest::Date;
using exporttest::ExportTest;

// The tree hands out the numbers when a person or text is added, so expected ids are built from
// them instead of being fixed: a person numbered 5 is looked for as "@I5@".
std::string N(uint32_t n) { return std::to_string(n); }

class ExportPersonTest : public ExportTest {};

// The record is compared as one string, so a line that moves, drops out or is added fails the
// test. Weight, time, cause and sources are kept in birth and death records of their own, yet
// their lines must come out inside the person's BIRT and DEAT blocks.
TEST_F(ExportPersonTest, WritesAFullRecordInItsFixedOrder) {
  PERSOON_REC p = NewPerson(u"Jan", u"Berg");
  p.NamePrefix = Text(orvfTussenvoegsel, u"van der");
  p.CallName = Text(orvfVoornaam, u"Jantje");
  p.Code = Text(orvfCode, u"A12");
  p.BirthDate = Date(12, 3, 1900);
  p.BirthPlace = Text(orvfPlaats, u"Leiden");
  p.BirthNote = Text(orvfNotitie, u"Thuis geboren");
  p.BaptismDate = Date(20, 3, 1900);
  p.BaptismPlace = p.BirthPlace;
  p.DeathDate = Date(1, 1, 1950);
  p.DeathPlace = Text(orvfPlaats, u"Delft");
  p.DeathNote = Text(orvfNotitie, u"Na een kort ziekbed");
  p.BurialDate = Date(5, 1, 1950);
  p.BurialKind = BegrafenisSoort::Begrafenis;
  p.SetFlag(PersoonFlag::Deceased, true);
  // Add returns the number that ties the birth and death records below to this person, so it has
  // to run before either of them is made.
  const uint32_t jan = Add(p);
  GEBOORTE birth(jan);
  birth.Weight = 3500;
  birth.BirthTime = objTime::Pack(14, 30, 0, 0);
  birth.RegistrationDate = Date(13, 3, 1900);
  birth.BirthSource = Text(orvfBronTekst, u"Akte 12");
  ASSERT_TRUE(tree->Personen().AddGeboorte(birth));
  OVERLIJDEN death(jan);
  death.CauseOfDeath = Text(orvfOorzaakOverlijden, u"Griep");
  death.DeathSource = Text(orvfBronTekst, u"Akte 3");
  ASSERT_TRUE(tree->Personen().AddOverlijden(death));

  GedcomExport& writer = Writer();
  // The argument is not the number seen in the ids: 0 picks the only person in the tree, while the
  // record itself carries the number that Add returned.
  writer.WritePerson(0);
  const std::string I = N(jan);
  // The two events do not share one order: BIRT has its source before its note, DEAT has its note
  // before cause and source. The packed time 14, 30, 0, 0 comes out as 14:30, without seconds. The
  // registration date becomes an EVEN of its own, so it cannot be taken for the birth date. With
  // no change date on the person, CHAN still appears, holding just the _NEW lines.
  EXPECT_EQ(Lines(writer.Buffer), "0 @I" + I + "@ INDI\n1 RIN " + I +
                                      "\n1 REFN A12\n"
                                      "1 NAME Jan /van der Berg/\n2 SPFX van der\n2 SURN Berg\n2 NICK Jantje\n1 SEX M\n"
                                      "1 BIRT\n2 DATE 12 MAR 1900\n2 PLAC Leiden\n2 _WEIGHT 3500\n"
                                      "2 _ORVELIN_TIME 14:30\n2 SOUR @S" + N(birth.BirthSource) + "@\n2 NOTE @N" +
                                      N(p.BirthNote) +
                                      "@\n"
                                      "1 EVEN\n2 TYPE birth registration\n2 DATE 13 MAR 1900\n"
                                      "1 CHR\n2 DATE 20 MAR 1900\n2 PLAC Leiden\n"
                                      "1 DEAT\n2 DATE 1 JAN 1950\n2 PLAC Delft\n2 NOTE @N" + N(p.DeathNote) +
                                      "@\n2 CAUS Griep\n2 SOUR @S" + N(death.DeathSource) +
                                      "@\n"
                                      "1 BURI\n2 DATE 5 JAN 1950\n"
                                      "1 CHAN\n2 _NEW\n3 TYPE 3\n");
  // One source comes from the birth and one from the death. Writing the person only gathers them
  // in the writer; their own records are a later step.
  EXPECT_EQ(writer.Sources.size(), 2u);
  ASSERT_TRUE(writer.Notes.contains(p.BirthNote));
  // The notes referred to are read when their records are written.
  writer.Buffer.clear();
  writer.TextWriter().WriteNotes();
  EXPECT_EQ(Lines(writer.Buffer), "0 @N" + N(p.BirthNote) + "@ NOTE\n1 CONC Thuis geboren\n0 @N" + N(p.DeathNote) +
                                      "@ NOTE\n1 CONC Na een kort ziekbed\n");
}

TEST_F(ExportPersonTest, NamesAndSex) {
  // SPFX and SURN need both the setting and a prefix: "van der" with the setting on gives them,
  // "Berg" alone does not. A prefix and surname are joined with a space, but "d'" and "Ancona"
  // become "d'Ancona". The slashes stay when there is no surname, giving "Piet //", and no space
  // is left in front when there is no first name. An unknown sex writes no SEX line, while the
  // undefined value 7 comes out as M.
  struct Case {
    const char16_t* first;
    const char16_t* prefix;
    const char16_t* surname;
    bool spfx;
    uint8_t sex;
    std::string lines;
  } cases[] = {
      {u"Jan", u"van der", u"Berg", true, Geslacht::Man, "1 NAME Jan /van der Berg/\n2 SPFX van der\n2 SURN Berg\n1 SEX M\n"},
      {u"Jan", u"van der", u"Berg", false, Geslacht::Vrouw, "1 NAME Jan /van der Berg/\n1 SEX F\n"},
      {u"Jan", u"d'", u"Ancona", false, Geslacht::Onbekend, "1 NAME Jan /d'Ancona/\n"},
      {nullptr, nullptr, u"Berg", true, 7, "1 NAME /Berg/\n1 SEX M\n"},
      {u"Piet", nullptr, nullptr, true, Geslacht::Man, "1 NAME Piet //\n1 SEX M\n"},
  };
  for (const Case& c : cases) {
    PERSOON_REC p = NewPerson(c.first, c.surname, c.sex);
    if (c.prefix) p.NamePrefix = Text(orvfTussenvoegsel, c.prefix);
    const uint32_t number = Add(p);
    // The same tree serves all cases, so the setting has to be put right before Indi writes.
    // Persons of earlier cases remain in the tree, which is why the record is asked for by number.
    settings.UseSpfx = c.spfx;
    EXPECT_EQ(Indi(number), "0 @I" + N(number) + "@ INDI\n1 RIN " + N(number) + "\n" + c.lines + "1 CHAN\n2 _NEW\n3 TYPE 3\n")
        << c.lines;
  }
}

TEST_F(ExportPersonTest, SecondSpellingsFollowTheirTexts) {
  PERSOON_REC p = NewPerson(u"Jan", u"Berg");
  p.NamePrefix = Text(orvfTussenvoegsel, u"van der");
  p.BirthPlace = Text(orvfPlaats, u"Den Haag");
  p.Code = Text(orvfCode, u"A@1");
  TxtFile<char16_t>* places = tree->GetTextPool(orvfPlaats);
  // The second spelling hangs on the text in the pool and not on the person. The record p keeps
  // pointing at "Den Haag", and the link alone makes the extra line appear.
  ASSERT_TRUE(places->SetLink(p.BirthPlace, Text(orvfPlaats, u"'s-Gravenhage"), false));
  TxtFile<char16_t>* surnames = tree->GetTextPool(orvfAchternaam);
  ASSERT_TRUE(surnames->SetLink(p.Surname, Text(orvfAchternaam, u"Bergh"), false));
  TxtFile<char16_t>* prefixes = tree->GetTextPool(orvfTussenvoegsel);
  ASSERT_TRUE(prefixes->SetLink(p.NamePrefix, Text(orvfTussenvoegsel, u"v.d."), false));
  const uint32_t jan = Add(p);

  std::string record = Indi(jan);
  EXPECT_TRUE(HasLine(record, "1 REFN A@@1")) << record;
  // The levels matter as much as the order: the surname's second spelling is a level 2 line under
  // NAME, while the prefix's is a level 3 line and so must directly follow SPFX, the line it
  // belongs to.
  EXPECT_NE(record.find("1 NAME Jan /van der Berg/\n2 _SURNAS Bergh\n2 SPFX van der\n3 _SPFXAS v.d.\n2 SURN Berg\n"),
            std::string::npos)
      << record;
  EXPECT_NE(record.find("2 PLAC Den Haag\n3 _PLACAS 's-Gravenhage\n"), std::string::npos);

  // Without SPFX the prefix's second spelling stays with the name; without a code setting no REFN.
  settings.UseSpfx = false;
  settings.ExportCode = false;
  record = Indi(jan);
  EXPECT_NE(record.find("1 NAME Jan /van der Berg/\n2 _SURNAS Bergh\n2 _NAMEPREFAS v.d.\n1 SEX M\n"),
            std::string::npos)
      << record;
  EXPECT_EQ(record.find("REFN"), std::string::npos);
}

TEST_F(ExportPersonTest, APersonThePrivacyRulesRefuseLeavesNoTrace) {
  // These preferences are shared by the whole program and are taken by reference, so that the
  // writer sees the changes. They are cleared first, because values left by another test would
  // alter which rule applies.
  auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
  privacy = {};
  privacy.Active = true;
  privacy.YearsAfterBirth = 100;
  privacy.YearsAfterRelation = 75;
  privacy.PublishNothing = true;
  nsOrvelin::ThreadPrivacy.Set(true);
  PERSOON_REC young = NewPerson(u"Eva", u"Berg", Geslacht::Vrouw);
  // With 100 years after birth as the limit, a birth in 2000 stays protected until 2100, while the
  // birth in 1800 below is long past it. That leaves exactly one of the two partners refused.
  young.BirthDate = Date(1, 1, 2000);
  // The names and numbers an import kept in her note.
  young.Note = Text(orvfNotitie, u"INDI: 2 TYPE birth\r\nINDI: 1 NAME Eva /Jansen/\r\nINDI: 1 AFN 12AB");
  const uint32_t eva = Add(young);
  PERSOON_REC old = NewPerson(u"Jan", u"Berg");
  old.BirthDate = Date(1, 1, 1800);
  const uint32_t jan = Add(old);
  Couple(jan, eva);

  // The whole export is needed here, since a trace of her could also stand in her partner's record
  // or in a family record.
  const std::string all = ExportAll();
  EXPECT_EQ(all.find("@I" + N(eva) + "@"), std::string::npos) << all;
  EXPECT_NE(all.find("0 @I" + N(jan) + "@ INDI"), std::string::npos);
  // One search covers both ends: "@F" occurs in a FAMS pointer as well as in the opening line of a
  // family record. Her partner may be exported, but a family with her in it would disclose that
  // she exists.
  EXPECT_EQ(all.find("@F"), std::string::npos) << "no FAMS towards her, no family";

  // Shown with the fixed text instead: the name only, no events, and nothing of her own birth
  // record or facts either.
  GEBOORTE birth(eva);
  birth.Weight = 3100;
  birth.BirthSource = Text(orvfBronTekst, u"Akte 7");
  ASSERT_TRUE(tree->Personen().AddGeboorte(birth));
  FEIT occupation;
  occupation.Kind = FeitSoort::Beroep;
  occupation.Value = Text(orvfBeroep, u"Verpleegster");
  ASSERT_NE(tree->Feiten().AddFeit(eva, ObjectSoort::Persoon, occupation, true), 0u);
  // One mode is switched off as the other goes on, so the result below can be put down to the
  // fixed text alone.
  privacy.PublishNothing = false;
  privacy.PublishText = true;
  privacy.TextToPublish = u"Niet publiceren";
  const std::string masked = Indi(eva);
  // The fixed text takes the surname's place between the slashes and the first name is dropped.
  // The sex is still written.
  EXPECT_TRUE(HasLine(masked, "1 NAME /Niet publiceren/")) << masked;
  EXPECT_TRUE(HasLine(masked, "1 SEX F"));
  // Each word stands for a way her data could leak: BIRT from the date in her own record, _WEIGHT
  // and SOUR from the birth record, OCCU and its value from the fact, and the last three from the
  // imported lines in her note.
  for (const char* hidden : {"BIRT", "_WEIGHT", "SOUR", "OCCU", "Verpleegster", "TYPE birth", "Jansen", "AFN"}) {
    EXPECT_EQ(masked.find(hidden), std::string::npos) << hidden << "\n" << masked;
  }
}

// A person reduced to the name by the privacy rules is no CHIL of the family of its parents and
// takes part in no witness link: its record points at no family as a child, and no ASSO names it.
TEST_F(ExportPersonTest, AReducedPersonHasNoOneSidedFamilyLinkAndNoWitnessLink) {
  auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
  privacy = {};
  privacy.Active = true;
  privacy.YearsAfterBirth = 100;
  privacy.PublishName = true;
  nsOrvelin::ThreadPrivacy.Set(true);
  // Only the year differs between the persons, so the year alone decides who is reduced: with a
  // limit of 100 years the births in 1790, 1800 and 1805 are free and the one in 2000 is not.
  auto born = [this](const char16_t* first, uint8_t sex, int year) {
    PERSOON_REC p = NewPerson(first, u"Berg", sex);
    p.BirthDate = Date(1, 1, year);
    return Add(p);
  };
  const uint32_t jan = born(u"Jan", Geslacht::Man, 1800);
  const uint32_t marie = born(u"Marie", Geslacht::Vrouw, 1805);
  const uint32_t eva = born(u"Eva", Geslacht::Vrouw, 2000);
  const uint32_t piet = born(u"Piet", Geslacht::Man, 1790);
  const uint32_t relation = Couple(jan, marie);
  // The child is linked to both parents under the same relation, which ties her to their family.
  // Without the reduction she would be a candidate for CHIL there and FAMC in her own record.
  ASSERT_TRUE(Link(jan, eva, RelatieType::Kind, relation));
  ASSERT_TRUE(Link(marie, eva, RelatieType::Kind, relation));
  // The two witness links run in opposite directions: here the reduced person is the one
  // witnessed, in the next link she is the witness. Both have to disappear.
  ASSERT_TRUE(Link(piet, eva, RelatieType::AlsGetuigeGeboorte, 0, RelatieSoort::Aangifte));
  ASSERT_TRUE(Link(eva, jan, RelatieType::AlsGetuigeOverlijden, 0, RelatieSoort::DoopOfBegrafenis));

  const std::string all = ExportAll();
  const std::string reduced = Indi(eva);
  EXPECT_TRUE(HasLine(reduced, "1 NAME Eva /Berg/")) << reduced;
  EXPECT_EQ(reduced.find("FAMC"), std::string::npos) << reduced;
  EXPECT_EQ(reduced.find("ASSO"), std::string::npos) << reduced;
  EXPECT_EQ(Indi(piet).find("ASSO"), std::string::npos) << "the witness of her birth is not disclosed";
  // FAMC and CHIL are two ends of one link. Leaving out just one of them would give a file in
  // which the child and the family contradict each other.
  EXPECT_EQ(all.find("1 CHIL @I" + N(eva) + "@"), std::string::npos) << all;
  EXPECT_NE(all.find("0 @F1@ FAM"), std::string::npos) << "the parents' family stays";
}

TEST_F(ExportPersonTest, BirthSideBlocks) {
  PERSOON_REC stillborn = NewPerson(u"Kind", u"Berg");
  stillborn.SetFlag(PersoonFlag::Stillborn, true);
  const uint32_t kind = Add(stillborn);
  // Block cuts out the event with the lines below it, so an exact match also shows that nothing
  // else stands under BIRT. The flag alone is enough to open the event; no date or place is
  // needed.
  EXPECT_EQ(Block(Indi(kind), "1 BIRT"), "1 BIRT\n2 TYPE stillborn\n");

  // Only a baptism: the birth note goes with it, and there is no BIRT.
  PERSOON_REC baptised = NewPerson(u"Jan", u"Berg");
  baptised.BaptismDate = Date(2, 2, 1800);
  baptised.BirthNote = Text(orvfNotitie, u"Volgens het doopboek");
  const uint32_t jan = Add(baptised);
  const std::string record = Indi(jan);
  EXPECT_EQ(record.find("1 BIRT"), std::string::npos) << record;
  EXPECT_EQ(Block(record, "1 CHR"), "1 CHR\n2 DATE 2 FEB 1800\n2 NOTE @N" + N(baptised.BirthNote) + "@\n");

  // A note alone still gets its BIRT; switched off, nothing.
  PERSOON_REC noted = NewPerson(u"Piet", u"Berg");
  // The same note text is used as for the baptised person. What differs is that there is no
  // baptism to carry it, so it moves from CHR to BIRT.
  noted.BirthNote = baptised.BirthNote;
  const uint32_t piet = Add(noted);
  EXPECT_EQ(Block(Indi(piet), "1 BIRT"), "1 BIRT\n2 NOTE @N" + N(noted.BirthNote) + "@\n");
  settings.ExportNoteBirth = false;
  // The note was the only birth data, so with it the whole event goes: an empty BIRT must not be
  // left behind.
  EXPECT_EQ(Indi(piet).find("BIRT"), std::string::npos);
}

TEST_F(ExportPersonTest, DeathOnlyForTheDeceasedAndBurialByKind) {
  PERSOON_REC bare = NewPerson(u"Jan", u"Berg");
  bare.SetFlag(PersoonFlag::Deceased, true);
  const uint32_t jan = Add(bare);
  // The flag by itself yields a DEAT line with nothing under it, as a death can be known without
  // date or place.
  EXPECT_EQ(Block(Indi(jan), "1 DEAT"), "1 DEAT\n");

  PERSOON_REC living = NewPerson(u"Piet", u"Berg");
  // The reverse case: a death place is filled in but the flag is not set. The flag decides, so the
  // place does not make the person deceased.
  living.DeathPlace = Text(orvfPlaats, u"Delft");
  EXPECT_EQ(Indi(Add(living)).find("DEAT"), std::string::npos);

  // Kinds without a standard tag get an own tag, or BURI with a TYPE line when own tags are off.
  // The value 9 matches no kind and falls back to a plain BURI, without a TYPE. None of these
  // persons is marked deceased, so unlike DEAT the burial does not depend on that flag.
  struct Case {
    uint8_t kind;
    bool ownTags;
    std::string opening;
  } cases[] = {
      {BegrafenisSoort::Begrafenis, false, "1 BURI\n"},
      {BegrafenisSoort::Crematie, false, "1 CREM\n"},
      {BegrafenisSoort::Wetenschap, true, "1 _ORVELIN_TBS\n"},
      {BegrafenisSoort::Vermist, true, "1 _ORVELIN_VRM\n"},
      {BegrafenisSoort::Onbekend, true, "1 _ORVELIN_ONB\n"},
      // Without the own tags the date must not end up under the previous event.
      {BegrafenisSoort::Wetenschap, false, "1 BURI\n2 TYPE Ter beschikking gesteld aan de medische wetenschap\n"},
      {BegrafenisSoort::Vermist, false, "1 BURI\n2 TYPE Vermist\n"},
      {BegrafenisSoort::Onbekend, false, "1 BURI\n2 TYPE Onbekend\n"},
      {9, true, "1 BURI\n"},
  };
  for (const Case& c : cases) {
    PERSOON_REC p = NewPerson(u"Kees", u"Berg");
    p.BurialKind = c.kind;
    p.BurialDate = Date(3, 4, 1901);
    const uint32_t number = Add(p);
    settings.ExportNonStandardTags = c.ownTags;
    const std::string record = Indi(number);
    const size_t at = record.find(c.opening);
    ASSERT_NE(at, std::string::npos) << record;
    // "2 DATE 3 APR 1901" is 17 characters and the line end makes 18. Comparing exactly what
    // follows the opening shows that the date belongs to this event, and for kind 9 also that no
    // TYPE line came in between.
    EXPECT_EQ(record.substr(at + c.opening.size(), 18), "2 DATE 3 APR 1901\n") << record;
  }
}

TEST_F(ExportPersonTest, ProtectedTextFollowsTheSecretTextMode) {
  PERSOON_REC p = NewPerson(u"Jan", u"Berg");
  p.BirthPlace = Text(orvfPlaats, u"[*Geheim*]");
  const uint32_t jan = Add(p);
  // Mode 0 drops the marked text, 1 keeps the words without their marks and 2 keeps the marks as
  // well. In mode 0 the place has a text number but no text left, so the choice to write BIRT has
  // to look at the filtered text and not at the number.
  secretTextMode = 0;
  EXPECT_EQ(Indi(jan).find("BIRT"), std::string::npos) << "a place of protected text only is no birth data";
  secretTextMode = 1;
  EXPECT_EQ(Block(Indi(jan), "1 BIRT"), "1 BIRT\n2 PLAC Geheim\n");
  secretTextMode = 2;
  EXPECT_EQ(Block(Indi(jan), "1 BIRT"), "1 BIRT\n2 PLAC [*Geheim*]\n");
}

TEST_F(ExportPersonTest, FactsByKindWithNoteDatesAndSource) {
  const uint32_t jan = Add(u"Jan", u"Berg");
  FEIT occupation;
  occupation.Kind = FeitSoort::Beroep;  // no occupation text: the line stands bare
  occupation.StartDate = Date(1, 1, 1920);
  occupation.Note = Text(orvfNotitie, u"Bij de spoorwegen");
  occupation.Source = Text(orvfBronTekst, u"Bevolkingsregister");
  ASSERT_NE(tree->Feiten().AddFeit(jan, ObjectSoort::Persoon, occupation, true), 0u);
  FEIT function;
  function.Kind = FeitSoort::Functie;
  function.Value = Text(orvfFunctie, u"Burgemeester");
  function.Note = Text(orvfNotitie, u"[*alleen intern*]");  // empty once filtered: no NOTE
  function.StartDate = Date(1, 1, 1930);
  ASSERT_NE(tree->Feiten().AddFeit(jan, ObjectSoort::Persoon, function, true), 0u);
  FEIT address;
  address.Kind = FeitSoort::Adres;
  address.Value = Text(orvfStraat, u"Dorpsstraat 1");
  address.SetPostcode(u"1234 AB");
  address.Place = Text(orvfPlaats, u"Leiden");
  address.Country = Text(orvfLand, u"Nederland");
  address.StartDate = Date(1, 1, 1940);
  ASSERT_NE(tree->Feiten().AddFeit(jan, ObjectSoort::Persoon, address, true), 0u);

  // The writer is used directly instead of through Indi, because its gathered notes are examined
  // afterwards as well as its lines.
  GedcomExport& writer = Writer();
  writer.WritePerson(0);
  const std::string record = Lines(writer.Buffer);
  EXPECT_EQ(Block(record, "1 OCCU"), "1 OCCU\n2 NOTE @N" + N(occupation.Note) + "@\n2 DATE FROM 1 JAN 1920\n2 SOUR @S" +
                                          N(occupation.Source) + "@\n");
  // An occupation has a tag of its own, but a function goes out as a general EVEN with its text on
  // the line and the kind in TYPE. A start date without an end date becomes "FROM".
  EXPECT_EQ(Block(record, "1 EVEN Burgemeester"), "1 EVEN Burgemeester\n2 TYPE functie\n2 DATE FROM 1 JAN 1930\n");
  EXPECT_FALSE(writer.Notes.contains(function.Note));
  EXPECT_EQ(Block(record, "1 RESI"),
            "1 RESI\n2 ADDR Dorpsstraat 1\n3 CONT 1234 AB Leiden\n3 ADR1 Dorpsstraat 1\n3 POST 1234 AB\n3 CITY Leiden\n"
            "3 CTRY Nederland\n2 DATE FROM 1 JAN 1940\n");

  // A kind whose setting is off writes nothing, not even its note or dates.
  settings.ExportFactOccupation = false;
  settings.ExportFactAddress = false;
  const std::string without = Indi(jan);
  EXPECT_EQ(without.find("OCCU"), std::string::npos);
  EXPECT_EQ(without.find("RESI"), std::string::npos);
  // The year is searched apart from the tag: if just the OCCU line were skipped, its date would
  // remain and be read as part of whatever line came before it.
  EXPECT_EQ(without.find("1920"), std::string::npos) << without;
}

// The address is written whole under ADDR, street and postal code with city; other programs take
// the street from ADR1 and ADR2, which repeat its first two lines (not empty ones); the alias of
// the street follows them.
TEST_F(ExportPersonTest, AStreetOfSeveralLinesGoesIntoAddressLines) {
  struct Case {
    const char16_t* street;
    const char16_t* postcode;
    bool alias;
    std::string lines;
  };
  // CR LF, LF and CR each count as one line break, so the third street has five lines, of which
  // ADR1 and ADR2 take two. Without a postal code the city gets no CONT line and appears in CITY
  // alone. A line break at the end adds nothing. An empty line in the middle gives a bare CONT and
  // no ADR2: "achter" does not move up to fill it.
  const Case cases[] = {
      {u"Dorpsstraat 1", u"1234 AB", true,
       "2 ADDR Dorpsstraat 1\n3 CONT 1234 AB Leiden\n3 ADR1 Dorpsstraat 1\n3 _ADDRAS Alias\n3 POST 1234 AB\n"},
      {u"Dorpsstraat 1\r\nachterhuis", u"1234 AB", true,
       "2 ADDR Dorpsstraat 1\n3 CONT achterhuis\n3 CONT 1234 AB Leiden\n3 ADR1 Dorpsstraat 1\n3 ADR2 achterhuis\n"
       "3 _ADDRAS Alias\n3 POST 1234 AB\n"},
      {u"Kasteel\r\nPoort 2\nVleugel B\rKamer 3\r\nBel @ links", u"", true,
       "2 ADDR Kasteel\n3 CONT Poort 2\n3 CONT Vleugel B\n3 CONT Kamer 3\n3 CONT Bel @@ links\n3 ADR1 Kasteel\n"
       "3 ADR2 Poort 2\n3 _ADDRAS Alias\n"},
      {u"Markt 1\r\n", u"", false, "2 ADDR Markt 1\n3 ADR1 Markt 1\n"},
      {u"Markt 1\r\n\r\nachter", u"", false, "2 ADDR Markt 1\n3 CONT\n3 CONT achter\n3 ADR1 Markt 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.street).ToUtf8());
    // Each case has a new person with one address, so the first RESI block found is the one under
    // test.
    const uint32_t jan = Add(u"Jan", u"Berg");
    FEIT address;
    address.Kind = FeitSoort::Adres;
    address.Value = Text(orvfStraat, c.street);
    if (c.alias) {
      ASSERT_TRUE(tree->GetTextPool(orvfStraat)->SetLink(address.Value, Text(orvfStraat, u"Alias"), false));
    }
    address.SetPostcode(c.postcode);
    address.Place = Text(orvfPlaats, u"Leiden");
    ASSERT_NE(tree->Feiten().AddFeit(jan, ObjectSoort::Persoon, address, true), 0u);
    EXPECT_EQ(Block(Indi(jan), "1 RESI"), "1 RESI\n" + c.lines + "3 CITY Leiden\n");
  }
}

TEST_F(ExportPersonTest, MaterialChoices) {
  const uint32_t jan = Add(u"Jan", u"Berg");
  struct Item {
    uint32_t kind;
    bool publish;
    const char16_t* file;
  } items[] = {{MediaSoort::Tekst, true, u"brief.txt"},
               {MediaSoort::Foto, false, u"geheim.jpg"},
               {MediaSoort::Foto, true, u"portret.jpg"},
               {MediaSoort::Foto, true, u"later.jpg"}};
  // The counter gives each item its number and its place in the order, from 1 to 4. That order
  // decides the outcome once a single picture is asked for.
  uint32_t order = 0;
  for (const Item& item : items) {
    ARCHIVE material(++order);
    material.MediaKind = item.kind;
    material.Path = Text(orvfMateriaalTekst, item.file);
    ARCHIVE_KOPPELING link;
    link.Volgorde = order;
    link.SetVlag(item.publish);
    ASSERT_TRUE(tree->Materiaal().AddMateriaal(jan, ObjectSoort::Persoon, material, link));
  }
  // Every call writes the record anew, so a changed setting takes effect at once. The names are
  // returned in the order of this list, which says nothing about their order in the record.
  auto files = [&] {
    std::string found;
    for (const char* name : {"brief.txt", "geheim.jpg", "portret.jpg", "later.jpg"}) {
      if (HasLine(Indi(jan), std::string("2 FILE ") + name)) found += std::string(name) + " ";
    }
    return found;
  };
  EXPECT_EQ(files(), "brief.txt portret.jpg later.jpg ");
  settings.ImageOne = true;
  // The text file comes first in order but is no photo, and the photo after it is not public, so
  // the third item is the one chosen.
  EXPECT_EQ(files(), "portret.jpg ");
  settings.ImagePublic = false;
  // The single picture setting is still on. With the public restriction lifted, the second item
  // counts too and comes before the portrait.
  EXPECT_EQ(files(), "geheim.jpg ");
  settings.ExportImage = false;
  EXPECT_EQ(files(), "");
}

TEST_F(ExportPersonTest, MarksPrivacyMarksAndStamps) {
  PERSOON_REC p = NewPerson(u"Jan", u"Berg");
  for (PersoonFlag flag : {PersoonFlag::Childless, PersoonFlag::PartnersOrdered, PersoonFlag::Research2,
                           PersoonFlag::Italic, PersoonFlag::OwnColour, PersoonFlag::ResearchDeath,
                           PersoonFlag::ExcludedFromChecks, PersoonFlag::PublishPermitted}) {
    p.SetFlag(flag, true);
  }
  // The colour is a value beside the flag OwnColour, just as the category below goes with
  // Research2. Each pair is filled in here so that both parts show in the record.
  p.Colour = 255;
  p.ResearchCategory2 = Text(orvfUitzoeken, u"Archief Leiden");
  p.Note = Text(orvfNotitie, u"Eigen notitie");
  p.PermissionNote = Text(orvfNotitie, u"Toestemming per brief");
  p.ChangedDate = Date(2, 5, 2020);
  p.ChangedTime = objTime::Pack(9, 5, 7, 0);
  const uint32_t jan = Add(p);
  // The reference person is a setting of the tree and not a flag of the person. It needs the
  // number, so it can only be set after Add.
  tree->GetSettings().Reference = jan;

  const std::string record = Indi(jan);
  // "1 SEX M" with its line end is 8 characters, so the rest of the record is compared in full and
  // an extra mark cannot go unnoticed. The change time 9, 5, 7 is padded to 09:05:07.
  const std::string after = record.substr(record.find("1 SEX M\n") + 8);
  EXPECT_EQ(after, "1 _NOCHILD\n1 _SORTPARTNER\n1 _REFERENCE\n1 _INQUVAR2\n1 _INQUVAR2CAT Archief Leiden\n"
                   "1 _ITALIC\n1 _COLOR 255\n1 _INQUDEAT\n1 _NOCHECK\n"
                   "1 _PRIVACY\n2 _PUBLISH\n2 NOTE @N" + N(p.PermissionNote) + "@\n"
                   "1 NOTE @N" + N(p.Note) + "@\n"
                   "1 CHAN\n2 DATE 2 MAY 2020\n3 TIME 09:05:07\n");

  // Without the own tags only the standard lines stay.
  settings.ExportNonStandardTags = false;
  // NOTE is a standard tag and would survive without the own tags, so it has its own setting. The
  // permission note needs none: it stands under _PRIVACY and goes with it.
  settings.ExportNotePerson = false;
  const std::string plain = Indi(jan);
  EXPECT_EQ(plain.substr(plain.find("1 SEX M\n") + 8), "1 CHAN\n2 DATE 2 MAY 2020\n3 TIME 09:05:07\n");
}

// One writer keeps the last stamp time it formatted: each person still gets their own.
TEST_F(ExportPersonTest, StampTimesOfPersonsWrittenOneAfterAnother) {
  // The times cover a change within one person, the same time twice in a row and a difference of
  // one second. A kept time that was not refreshed would show up as a wrong value in one of these.
  const struct {
    uint32_t created, changed;
  } stamps[] = {{objTime::Pack(8, 0, 0, 0), objTime::Pack(10, 11, 12, 0)},
                {objTime::Pack(8, 0, 0, 0), objTime::Pack(8, 0, 0, 0)},
                {objTime::Pack(8, 0, 1, 0), objTime::Pack(8, 0, 0, 0)}};
  std::vector<uint32_t> persons;
  for (const auto& stamp : stamps) {
    PERSOON_REC p = NewPerson(u"Jan", u"Berg");
    p.CreatedDate = Date(1, 1, 2020);
    p.CreatedTime = stamp.created;
    p.ChangedDate = Date(2, 1, 2020);
    p.ChangedTime = stamp.changed;
    persons.push_back(Add(p));
  }
  const std::string all = ExportAll();
  const char* const expected[][2] = {{"08:00:00", "10:11:12"}, {"08:00:00", "08:00:00"}, {"08:00:01", "08:00:00"}};
  for (size_t i = 0; i < persons.size(); ++i) {
    const std::string record = Block(all, "0 @I" + N(persons[i]) + "@ INDI");
    // The creation stamp is one level deeper than the change stamp, so "3 DATE" with "4 TIME"
    // cannot match the change lines, even where both times are equal.
    EXPECT_NE(record.find(std::string("3 DATE 1 JAN 2020\n4 TIME ") + expected[i][0] + "\n"), std::string::npos)
        << record;
    EXPECT_NE(record.find(std::string("1 CHAN\n2 DATE 2 JAN 2020\n3 TIME ") + expected[i][1] + "\n"), std::string::npos)
        << record;
  }
}

TEST_F(ExportPersonTest, WitnessLinksOnlyWhenCheckedAndSwitchedOn) {
  const uint32_t husband = Add(u"Jan", u"Berg");
  const uint32_t wife = Add(u"Eva", u"Dijk", Geslacht::Vrouw);
  const uint32_t relation = Couple(husband, wife);
  const uint32_t baby = Add(u"Kees", u"Berg");
  const uint32_t witness = Add(u"Piet", u"Smit");
  RELATIE_IDX marriage(witness);
  // Only the husband is named in the link; the wife is reached through the relation number. Both
  // still have to get an ASSO line of their own.
  marriage.Verwant = husband;
  marriage.Type = RelatieType::AlsGetuigeHuwelijk;
  marriage.HuwelijkId = relation;
  marriage.Soort = RelatieSoort::Kerkelijk;
  // The reliability becomes the _QUAY line. The two links to the baby set none and are expected
  // without it.
  marriage.Betrouwbaarheid = Betrouwbaarheid::Twijfelachtig;
  ASSERT_TRUE(tree->Relaties().AddRelatieKoppeling(&marriage, false));
  ASSERT_TRUE(Link(witness, baby, RelatieType::AlsGetuigeGeboorte, 0, RelatieSoort::Aangifte));
  ASSERT_TRUE(Link(witness, baby, RelatieType::AlsGetuigeOverlijden, 0, RelatieSoort::DoopOfBegrafenis));

  const std::string record = Indi(witness);
  // An association points at a person: the marriage's witness at each partner, with one role.
  for (const uint32_t partner : {husband, wife}) {
    EXPECT_EQ(Block(record, "1 ASSO @I" + N(partner) + "@"),
              "1 ASSO @I" + N(partner) + "@\n2 _QUAY 2\n2 TYPE INDI\n2 RELA witness of religious marriage\n");
  }
  EXPECT_EQ(record.find("@F"), std::string::npos);
  // Both links to the baby open with the same ASSO line, and Block could show only one of them, so
  // each is searched as a whole.
  EXPECT_NE(record.find("1 ASSO @I" + N(baby) + "@\n2 TYPE INDI\n2 RELA birth registration\n"), std::string::npos)
      << record;
  EXPECT_NE(record.find("1 ASSO @I" + N(baby) + "@\n2 TYPE INDI\n2 RELA burial\n"), std::string::npos);

  // A witnessed person or partner outside the export is not pointed at.
  tree->Personen().List().RemoveFromView(tree->Personen().FindPersoonInLijst(wife));
  tree->Personen().List().RemoveFromView(tree->Personen().FindPersoonInLijst(baby));
  // The husband is still in view, yet he is not pointed at either: with one partner outside the
  // export the whole marriage link is left out.
  EXPECT_EQ(Indi(witness).find("ASSO"), std::string::npos);
  // Everyone has to be back in view before the last check, or the links would be absent because of
  // the filter and not because of the setting.
  tree->Personen().List().ResetFilter();

  // Switched off: no witness links at all, checked or not.
  settings.ExportWitness = false;
  EXPECT_EQ(Indi(witness).find("ASSO"), std::string::npos);
}

}  // namespace
