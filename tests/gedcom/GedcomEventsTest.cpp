#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>

#include "core/TimeOfDay.h"
#include "tests/gedcom/GedcomPersonFixture.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace gedcomtest {
namespace {

class EventsTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    reader.NextPersonNo = 1;
  }
  GEBOORTE Birth(uint32_t person) const {
    GEBOORTE out;
    EXPECT_TRUE(tree->Personen().ReadBirthRecord(person, out));
    return out;
  }
  OVERLIJDEN Death(uint32_t person) const {
    OVERLIJDEN out;
    EXPECT_TRUE(tree->Personen().ReadDeathRecord(person, out));
    return out;
  }
  std::string Place(uint32_t id) const { return PoolString(orvfPlaats, id); }
  std::string Alias(orvf pool, uint32_t id) const { return tree->GetTextPool(pool)->GetLinkedText(id).ToUtf8(); }
  std::string Note(uint32_t id) const { return PoolString(orvfNotitie, id); }
  std::string Source(uint32_t id) const { return PoolString(orvfBronTekst, id); }
  uint32_t DateOf(const std::u16string& tag, int nth) const { return LineWithTag(tag, nth).Date1; }
};

TEST_F(EventsTest, BirthAndBaptismFillThePersonAndTheBirthRecord) {
  Check(File("0 @I1@ INDI\r\n1 BIRT\r\n2 TYPE Levenloos\r\n2 DATE 1 JAN 1900\r\n2 DATE 2 FEB 1901\r\n"
             "2 PLAC Leiden\r\n3 _PLACAS Leyden\r\n2 NOTE Eerste\r\n2 SOUR Akte 1\r\n2 SOUR Akte 2\r\n"
             "2 _ORVELIN_TIME 14:30\r\n2 _WEIGHT 3500\r\n2 _LENGTH 51\r\n"
             "1 CHR\r\n2 _DATE 3 JAN 1900\r\n2 PLAC Delft\r\n2 _WITN Jan Jansen\r\n2 NOTE Tweede\r\n2 SOUR Doopboek\r\n"
             "1 BAPM\r\n2 DATE 9 JAN 1900\r\n2 _PLACAS Delf\r\n"));
  const PERSOON_REC person = ReadPerson(u"@I1@");
  EXPECT_TRUE(person.GetFlag(PersoonFlag::Stillborn));
  EXPECT_FALSE(person.GetFlag(PersoonFlag::Deceased));
  EXPECT_EQ(person.BirthDate, DateOf(u"DATE", 0));  // the first DATE wins
  EXPECT_EQ(person.BaptismDate, DateOf(u"_DATE", 0));  // a later DATE of the BAPM does not replace it
  EXPECT_EQ(Place(person.BirthPlace), "Leiden");
  EXPECT_EQ(Alias(orvfPlaats, person.BirthPlace), "Leyden");
  EXPECT_EQ(Place(person.BaptismPlace), "Delft");
  EXPECT_EQ(Alias(orvfPlaats, person.BaptismPlace), "Delft");  // the BAPM gave no place of its own
  // The BAPM is a second baptism: kept as lines of the person (see ARepeatedEventIsKeptWholeInTheNote),
  // not in the first one's note.
  EXPECT_EQ(Note(person.BirthNote), "Eerste\r\nGetuige: Jan Jansen\r\nTweede");
  EXPECT_EQ(person.BirthTime, objTime(u"14:30").GetValue());

  const GEBOORTE birth = Birth(person.Number);
  EXPECT_EQ(Source(birth.BirthSource), "Akte 1\r\nSOUR: Akte 2");  // each citation kept, the second labelled
  EXPECT_EQ(Source(birth.BaptismSource), "Doopboek");
  EXPECT_EQ(birth.Weight, 3500u);
  EXPECT_EQ(birth.Length, 51u);
  EXPECT_EQ(birth.BirthTime, person.BirthTime);
}

TEST_F(EventsTest, OnlyTheStillbirthWordsMarkAStillbirth) {
  struct Case {
    const char* type;
    bool stillborn;
  } const cases[] = {{"Stillborn", true},         {"STILLBIRTH", true}, {"inanimate", true}, {"doodgeboren", true},
                     {"levenloos", true},          {"stillborn child", false}, {"birth", false}};
  std::string body;
  int n = 0;
  for (const Case& c : cases) body += "0 @I" + std::to_string(++n) + "@ INDI\r\n1 BIRT\r\n2 TYPE " + c.type + "\r\n";
  Check(File(body));
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(ReadPerson(u"@I" + U(std::to_string(++n)).ToU16() + u"@").GetFlag(PersoonFlag::Stillborn), c.stillborn);
  }
}

TEST_F(EventsTest, DeathAndBurialFillThePersonAndTheDeathRecord) {
  Check(File("0 @I1@ INDI\r\n1 DEAT\r\n2 DATE 5 MAR 1950\r\n2 PLAC Gouda\r\n3 _PLACAS Ter Gouw\r\n"
             "2 CAUS Tuberculose\r\n3 _CAUSAS TBC\r\n2 NOTE Thuis\r\n2 SOUR Akte\r\n2 _ORVELIN_TIME 6:15\r\n"
             "1 BURI\r\n2 DATE 9 MAR 1950\r\n2 PLAC Oude kerk\r\n3 _PLACAS Oudekerk\r\n2 _WITN Piet\r\n"
             "2 SOUR Grafboek\r\n2 NOTE Graf 12\r\n"));
  const PERSOON_REC person = ReadPerson(u"@I1@");
  EXPECT_TRUE(person.GetFlag(PersoonFlag::Deceased));
  EXPECT_EQ(person.DeathDate, DateOf(u"DATE", 0));
  EXPECT_EQ(person.BurialDate, DateOf(u"DATE", 1));
  EXPECT_EQ(Place(person.DeathPlace), "Gouda");
  EXPECT_EQ(Alias(orvfPlaats, person.DeathPlace), "Ter Gouw");
  EXPECT_EQ(Alias(orvfPlaats, person.BurialPlace), "Oudekerk");
  EXPECT_EQ(person.BurialKind, BegrafenisSoort::Begrafenis);
  EXPECT_EQ(Note(person.DeathNote), "Thuis\r\nGetuige: Piet\r\nGraf 12");

  const OVERLIJDEN death = Death(person.Number);
  EXPECT_EQ(PoolString(orvfOorzaakOverlijden, death.CauseOfDeath), "Tuberculose");
  EXPECT_EQ(Alias(orvfOorzaakOverlijden, death.CauseOfDeath), "TBC");
  EXPECT_EQ(Source(death.DeathSource), "Akte");
  EXPECT_EQ(Source(death.BurialSource), "Grafboek");
  EXPECT_EQ(death.DeathTime, objTime(u"6:15").GetValue());
  EXPECT_EQ(death.BurialKind, BegrafenisSoort::Begrafenis);
}

TEST_F(EventsTest, EveryWayOfDisposalMarksThePersonDeceasedWithItsKind) {
  struct Case {
    const char* tag;
    uint8_t kind;
  } const cases[] = {{"BURI", BegrafenisSoort::Begrafenis},
                     {"CREM", BegrafenisSoort::Crematie},
                     {"_ORVELIN_TBS", BegrafenisSoort::Wetenschap},
                     {"_ORVELIN_VRM", BegrafenisSoort::Vermist},
                     {"_ORVELIN_ONB", BegrafenisSoort::Onbekend}};
  std::string body;
  int n = 0;
  for (const Case& c : cases) body += "0 @I" + std::to_string(++n) + "@ INDI\r\n1 " + c.tag + "\r\n2 PLAC Urn\r\n";
  Check(File(body));
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const PERSOON_REC person = ReadPerson(u"@I" + U(std::to_string(++n)).ToU16() + u"@");
    EXPECT_TRUE(person.GetFlag(PersoonFlag::Deceased));
    EXPECT_EQ(person.BurialKind, c.kind);
    EXPECT_EQ(Place(person.BurialPlace), "Urn");
    EXPECT_EQ(Death(person.Number).BurialKind, static_cast<int8_t>(c.kind));
  }
}

TEST_F(EventsTest, ANumberThatIsNoneIsLoggedAndTheRestIsRead) {
  Check(File("0 @I1@ INDI\r\n1 BIRT\r\n2 _WEIGHT 3,5\r\n2 _LENGTH\r\n2 PLAC Ede\r\n"));
  const PERSOON_REC person = ReadPerson(u"@I1@");
  EXPECT_TRUE(Logged("Regel 6: _WEIGHT heeft geen geheel getal (3,5); de waarde wordt overgeslagen", 1));
  EXPECT_EQ(CountLogged("Regel 7: _LENGTH heeft geen geheel getal"), 1);
  EXPECT_EQ(Birth(person.Number).Weight, 0u);
  EXPECT_EQ(Place(person.BirthPlace), "Ede");
}

TEST_F(EventsTest, PrivacyMarksAndNote) {
  Check(File("0 @I1@ INDI\r\n1 _PRIVACY\r\n2 _PUBLISH\r\n2 NOTE Toestemming van de familie\r\n2 NOTE Schriftelijk\r\n"
             "0 @I2@ INDI\r\n1 _PRIVACY\r\n2 _OBJECTION\r\n0 @I3@ INDI\r\n1 _PRIVACY\r\n2 _PRIVATE\r\n"));
  const PERSOON_REC permitted = ReadPerson(u"@I1@");
  EXPECT_TRUE(permitted.GetFlag(PersoonFlag::PublishPermitted));
  EXPECT_FALSE(permitted.GetFlag(PersoonFlag::NotPublished));
  EXPECT_EQ(Note(permitted.PermissionNote), "Toestemming van de familie\r\nSchriftelijk");
  for (const char16_t* xref : {u"@I2@", u"@I3@"}) {
    const PERSOON_REC refused = ReadPerson(xref);
    EXPECT_TRUE(refused.GetFlag(PersoonFlag::NotPublished));
    EXPECT_FALSE(refused.GetFlag(PersoonFlag::PublishPermitted));
  }
}

// Structures inside an event go to their own handler: a nested event of the same record keeps
// what it stored, and a family's handler never gets the person. An object of the event is no
// material of the person: the event's note keeps it, labelled with the event.
TEST_F(EventsTest, StructuresInsideAnEventGoToTheirOwnHandler) {
  Check(File("0 @I1@ INDI\r\n1 DEAT\r\n2 SOUR Akte\r\n2 BURI\r\n3 SOUR Grafboek\r\n2 CAUS Griep\r\n"
             "1 BIRT\r\n2 OBJE\r\n3 FILE geboorte.jpg\r\n2 MARR\r\n3 DATE 1 MAY 1900\r\n3 PLAC Elders\r\n"
             "2 PLAC Hier\r\n"));
  const PERSOON_REC person = ReadPerson(u"@I1@");
  const OVERLIJDEN death = Death(person.Number);
  EXPECT_EQ(Source(death.DeathSource), "Akte");
  EXPECT_EQ(Source(death.BurialSource), "Grafboek");
  EXPECT_EQ(PoolString(orvfOorzaakOverlijden, death.CauseOfDeath), "Griep");

  std::vector<ARCHIVE_KOPPELING> links;
  tree->Materiaal().Links().CollectLinks(person.Number, ObjectSoort::Persoon, links);
  EXPECT_TRUE(links.empty());
  EXPECT_EQ(Note(person.BirthNote), "BIRT OBJE FILE: geboorte.jpg");

  EXPECT_EQ(Place(person.BirthPlace), "Hier");  // the lines under MARR did not reach the person
  EXPECT_EQ(person.DeathDate, 0u);
  EXPECT_EQ(person.ChangedTime, 0u);
}

// A run that fails inside a person leaves the tree what each event read whole before the failure
// gave it, and nothing of the event that was being read.
TEST_F(EventsTest, AFailureInsideAPersonKeepsTheEventsReadBeforeIt) {
  const Gedcom::LogCallback logged = reader.OnLog;
  reader.OnLog = [&](const UnicodeString& text, int level) {
    logged(text, level);
    if (text.Pos(u"niet geheel als datum") > 0) throw std::runtime_error("afgebroken");
  };
  EXPECT_FALSE(Import(File("0 @I1@ INDI\r\n1 BIRT\r\n2 _WEIGHT 3500\r\n1 BAPM\r\n2 SOUR Doopboek\r\n"
                           "1 DEAT\r\n2 CAUS Griep\r\n2 DATE ergens in de winter\r\n")));
  EXPECT_EQ(CountLogged("Het importeren van de GEDCOM is gestopt op regel"), 1);
  const GEBOORTE birth = Birth(1);
  EXPECT_EQ(birth.Weight, 3500u);
  EXPECT_EQ(Source(birth.BaptismSource), "Doopboek");
  OVERLIJDEN death;
  EXPECT_FALSE(tree->Personen().ReadDeathRecord(1, death));
}

// Read there, the family would write its links a second time, after the relation index was sorted.
TEST_F(EventsTest, ARecordLineInsideAPersonIsNotReadThere) {
  Check(File("0 @I1@ INDI\r\n1 @F1@ FAM\r\n2 HUSB @I1@\r\n2 WIFE @I2@\r\n1 BIRT\r\n2 PLAC Ede\r\n0 @I2@ INDI\r\n"));
  reader.ProcessFile();
  const uint32_t links = tree->Relaties().Links().Count();
  EXPECT_EQ(links, reader.RelationPos);
  const PERSOON_REC person = ReadPerson(u"@I1@");
  EXPECT_EQ(tree->Relaties().Links().Count(), links);
  EXPECT_EQ(reader.RelationPos, links);
  EXPECT_EQ(Place(person.BirthPlace), "Ede");
}

}  // namespace
}  // namespace gedcomtest

namespace gedcomtest {
namespace {

// Dates on events that hold one date and on facts that hold two: a period is the start with
// "after" on an event and both ends on a fact, TO alone is "before", and a written date the tree
// cannot hold leaves the date empty and the event with its place, its text in the event's note
// (a birth's note for the birth), with a log line.
class EventDateTest : public PersonReaderTest {};

TEST_F(EventDateTest, WhatAnEventCannotHoldOfItsDateIsKeptInItsNote) {
  enum Logged { kNone, kDual, kKept };
  const struct {
    const char* date;
    uint32_t birth;      // the event's one date
    const char* note;    // the birth note afterwards; "" none
    uint32_t from, to;   // the dates of an occupation with the same DATE line
    Logged logged;       // for the birth's DATE line
  } cases[] = {
      {"1708/9", DateOf(u"1709"), "BIRT DATE 1708/9", DateOf(u"1709"), DateOf(u"1709"), kDual},
      {"BET 1850 AND 1860", DateOf(u"AFT 1850"), "BIRT DATE BET 1850 AND 1860", DateOf(u"1850"), DateOf(u"1860"), kKept},
      // A dual year with a hyphen is read as one with "/"; a year alone before it is a period.
      {"FEB 1498-1499", DateOf(u"FEB 1499"), "BIRT DATE FEB 1498-1499", DateOf(u"FEB 1499"), DateOf(u"FEB 1499"), kDual},
      {"28 Jan 1456-1457", DateOf(u"28 JAN 1457"), "BIRT DATE 28 Jan 1456-1457", DateOf(u"28 JAN 1457"),
       DateOf(u"28 JAN 1457"), kDual},
      {"30 Apr 782 - 783", DateOf(u"30 APR 783"), "BIRT DATE 30 Apr 782 - 783", DateOf(u"30 APR 783"),
       DateOf(u"30 APR 783"), kDual},
      {"1498-1510", DateOf(u"AFT 1498"), "BIRT DATE 1498-1510", DateOf(u"1498"), DateOf(u"1510"), kKept},
      {"28 JAN 1456-1458", DateOf(u"AFT 28 JAN 1456"), "BIRT DATE 28 JAN 1456-1458", DateOf(u"28 JAN 1456"),
       DateOf(u"1458"), kKept},
      // An end alone, a calculated date: held as "before" and "about", the text kept to be written back.
      {"TO 1850", DateOf(u"BEF 1850"), "BIRT DATE TO 1850", 0, DateOf(u"1850"), kKept},
      {"CAL 1850", DateOf(u"ABT 1850"), "BIRT DATE CAL 1850", DateOf(u"ABT 1850"), DateOf(u"ABT 1850"), kKept},
      {"1850?", DateOf(u"ABT 1850"), "", DateOf(u"ABT 1850"), DateOf(u"ABT 1850"), kNone},
      {"INT 1850 (na de brand)", DateOf(u"1850"), "BIRT DATE INT 1850 (na de brand)", DateOf(u"1850"),
       DateOf(u"1850"), kKept},
      {"@#DJULIAN@ 12 MAR 1700", DateOf(u"12 MAR 1700"), "BIRT DATE @#DJULIAN@ 12 MAR 1700", DateOf(u"12 MAR 1700"),
       DateOf(u"12 MAR 1700"), kKept},
      {"12 MAR", 0, "BIRT DATE 12 MAR", 0, 0, kKept},
  };
  std::string body;
  int n = 0;
  for (const auto& c : cases) {
    const std::string date = c.date;
    body += "0 @I" + std::to_string(++n) + "@ INDI\n1 BIRT\n2 DATE " + date + "\n2 PLAC Leiden\n1 OCCU Molenaar\n2 DATE " +
            date + "\n";
  }
  ImportBody(body);
  n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    const PERSOON_REC p = Person(static_cast<uint32_t>(++n));
    EXPECT_EQ(p.BirthDate, c.birth);
    EXPECT_EQ(Text(orvfPlaats, p.BirthPlace), "Leiden") << "the birth stays with its place";
    EXPECT_EQ(Text(orvfNotitie, p.BirthNote), c.note);
    const std::vector<FEIT> facts = Facts(p.Number);
    ASSERT_EQ(facts.size(), 1u);
    EXPECT_EQ(facts[0].StartDate, c.from);
    EXPECT_EQ(facts[0].EndDate, c.to);
    // The birth's DATE line is the third of each record of six lines after the header's three.
    const std::string line = "Regel " + std::to_string(6 * n) + ": datum " + c.date;
    EXPECT_EQ(CountLogged(line + ": van het dubbele jaartal is het latere jaar genomen"), c.logged == kDual ? 1 : 0);
  }
  // Told for the first such date, and counted at the end.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const auto& entry) { return entry.first.find(" is niet geheel als datum") != std::string::npos; }),
            1);
  EXPECT_EQ(CountLogged("Datums die niet geheel als datum te bewaren zijn (zoals geschreven in de notitie): "), 1);
  // The line says what the event holds of the date it keeps as written.
  EXPECT_TRUE(this->Logged("Regel 12: datum BET 1850 AND 1860 is niet geheel als datum te bewaren; bewaard is >1850, de datum "
                     "zoals geschreven staat in de notitie"));
}

}  // namespace
}  // namespace gedcomtest
