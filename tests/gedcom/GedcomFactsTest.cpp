#include <gtest/gtest.h>

#include "tests/gedcom/GedcomPersonFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace gedcomtest {
namespace {

using FactsTest = PersonReaderTest;

// One person's structure and the single fact it must give.
struct FactCase {
  const char* lines;
  int32_t kind;
  orvf pool;         // of the main text
  const char* main;  // main text: Value, or Religion / Occupation for those kinds
  const char* note;
  const char* place = "";
  const char* postcode = "";
  const char* date = "";  // both dates, as parsed from this text
};

uint32_t MainOf(const FEIT& f) {
  if (f.Kind == FeitSoort::Religie) return f.Religion;
  if (f.Kind == FeitSoort::Beroep) return f.Occupation;
  return f.Value;
}

TEST_F(FactsTest, EachStructureGivesItsFact) {
  const FactCase cases[] = {
      {"1 RELI Rooms-katholiek\n2 PLAC Leiden\n", FeitSoort::Religie, orvfReligie, "Rooms-katholiek",
       "Plaats: Leiden"},
      {"1 EDUC Universiteit\n2 CAUS studie\n", FeitSoort::Opleiding, orvfOpleiding, "Universiteit",
       "Aanleiding: studie"},
      {"1 TITL Baron\n2 TYPE adel\n", FeitSoort::Titel, orvfTitel, "Baron", ""},
      {"1 _TITL3 Graaf\n", FeitSoort::Titel, orvfTitel, "Graaf", ""},
      {"1 PROP Hof te Zuilen\n2 TYPE Heerlijkheid\n", FeitSoort::Heerlijkheid, orvfHeerlijkheid, "Hof te Zuilen", ""},
      {"1 PROP Hoeve\n2 TYPE boerderij\n", FeitSoort::Categorie, orvfCategorie, "Bezit",
       "Waarde: Hoeve\r\nSoort: boerderij"},
      {"1 _MENT Bakker\n2 TYPE Doopgetuige\n", FeitSoort::Vermelding, orvfVermeld, "Doopgetuige", ""},
      {"1 EVEN Burgemeester\n2 TYPE functie\n", FeitSoort::Functie, orvfFunctie, "Burgemeester", ""},
      {"1 EVEN Ridder\n2 TYPE ONDERSCHEIDING\n", FeitSoort::Onderscheiding, orvfOnderscheiding, "Ridder", ""},
      {"1 EVEN Burgemeester\n2 TYPE Verhuizing\n", FeitSoort::Categorie, orvfCategorie, "Verhuizing",
       "Waarde: Burgemeester"},
      {"1 OCCU Smid\n2 DATE 1900\n2 _DATE 1910\n2 PLAC Dorp\n", FeitSoort::Beroep, orvfBeroep, "Smid",
       "Plaats: Dorp", "", "", "1910"},
      {"1 OCCU Smid\n2 _DATE 1910\n2 DATE 1900\n", FeitSoort::Beroep, orvfBeroep, "Smid", "", "", "", "1910"},
      {"1 IMMI\n", FeitSoort::Categorie, orvfCategorie, "Immigratie", ""},
      {"1 EMIG naar Amerika\n2 PLAC Rotterdam\n", FeitSoort::Categorie, orvfCategorie, "Emigratie",
       "Vertrekplaats: Rotterdam"},
      {"1 NATU\n2 PLAC Den Haag\n", FeitSoort::Categorie, orvfCategorie, "Naturalisatie", "Plaats: Den Haag"},
      {"1 RESI\n2 ADDR Dorpsstraat 1\n3 CONT 1234 AB Dorp\n3 CITY Dorp\n3 POST 1234 AB\n", FeitSoort::Adres,
       orvfStraat, "Dorpsstraat 1", "", "Dorp", "1234 AB"},
      {"1 RESI Oud adres\n2 PLAC Aa\n2 PLAC Bee\n2 PHON 0123\n2 POST 12345678901234567890\n", FeitSoort::Adres,
       orvfStraat, "", "Oud adres\r\ntelefoon: 0123", "Aa", "123456789012345"},
      {"1 ADDR Kerkstraat 5\n2 ADR1 achterhuis\n2 CITY Utrecht\n", FeitSoort::Adres, orvfStraat,
       "Kerkstraat 5\r\nachterhuis", "", "Utrecht"},
      {"1 RELI Doopsgezind\n2 NOTE een\n2 NOTE twee\n2 DATE FROM 1800 TO 1850\n", FeitSoort::Religie, orvfReligie,
       "Doopsgezind", "een\r\ntwee"},
      // Coordinates follow the place they belong to, whatever the file had between; a PLAC
      // without a place leaves them alone, and only a LATI keeps its comma.
      {"1 OCCU Smid\n2 NOTE eigen\n2 PLAC Dorp\n3 MAP\n4 LATI N52.1\n4 LONG E4.5\n2 PLAC Stad\n", FeitSoort::Beroep,
       orvfBeroep, "Smid", "Plaats: Dorp\r\nCoördinaten plaats: N52.1, E4.5\r\nPlaats: Stad\r\neigen"},
      {"1 EMIG\n2 PLAC\n3 MAP\n4 LATI N1\n", FeitSoort::Categorie, orvfCategorie, "Emigratie",
       "Coördinaten plaats: N1,"},
      {"1 RESI\n2 PLAC Dorp\n3 MAP\n4 LONG W2\n", FeitSoort::Adres, orvfStraat, "", "Coördinaten plaats: , W2",
       "Dorp"},
  };
  std::string body;
  for (size_t i = 0; i < std::size(cases); ++i) body += "0 @I" + std::to_string(i + 1) + "@ INDI\n" + cases[i].lines;
  ImportBody(body);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const FactCase& c = cases[i];
    SCOPED_TRACE(c.lines);
    const std::vector<FEIT> facts = Facts(static_cast<uint32_t>(i + 1));
    ASSERT_EQ(facts.size(), 1u);
    const FEIT& f = facts[0];
    EXPECT_EQ(f.Kind, c.kind);
    EXPECT_EQ(Text(c.pool, MainOf(f)), c.main);
    EXPECT_EQ(Text(orvfNotitie, f.Note), c.note);
    EXPECT_EQ(Text(orvfPlaats, f.Place), c.place);
    EXPECT_EQ(f.GetPostcode().ToUtf8(), c.postcode);
    if (*c.date) {
      EXPECT_EQ(f.StartDate, DateOf(U(c.date).c_str()));
      EXPECT_EQ(f.EndDate, DateOf(U(c.date).c_str()));
    }
  }
  // The mention keeps its line value as the occupation; the range gives both ends.
  EXPECT_EQ(Text(orvfBeroep, Facts(7)[0].Occupation), "Bakker");
  const FEIT range = Facts(19)[0];
  EXPECT_EQ(range.StartDate, DateOf(u"1800"));
  EXPECT_EQ(range.EndDate, DateOf(u"1850"));
  EXPECT_EQ(CountLogged("GEDCOM-tag"), 0);
}

TEST_F(FactsTest, SourcesCountryAndAliases) {
  ImportBody(
      "0 @S1@ SOUR\n1 TITL Kerkboek\n"
      "0 @I1@ INDI\n1 RELI Hervormd\n2 _RELIAS NH\n2 SOUR @S1@\n3 PAGE 12\n2 SOUR Akte\n"
      "1 RESI\n2 CTRY Nederland\n2 ADDR Markt 1\n3 _ADDRAS Groote Markt 1\n3 CITY Delft\n3 _PLACAS Delf\n"
      "1 EVEN Schout\n2 _EVENAS Scholtus\n2 TYPE functie\n2 _EVENAS Schout van Delft\n2 _TITLAS Heer\n");
  const std::vector<FEIT> facts = Facts(1);
  ASSERT_EQ(facts.size(), 3u);
  EXPECT_EQ(Linked(orvfReligie, facts[0].Religion), "NH");
  EXPECT_EQ(Text(orvfBronTekst, facts[0].Source), "TITL: Kerkboek\r\nPAGE: 12\r\nSOUR: Akte");
  EXPECT_EQ(Text(orvfLand, facts[1].Country), "Nederland");
  EXPECT_EQ(Linked(orvfStraat, facts[1].Value), "Groote Markt 1");
  EXPECT_EQ(Linked(orvfPlaats, facts[1].Place), "Delf");
  // An alias before the TYPE has no main text yet; one of another kind's pool links nothing.
  EXPECT_EQ(facts[2].Kind, FeitSoort::Functie);
  EXPECT_EQ(Linked(orvfFunctie, facts[2].Value), "Schout van Delft");
  EXPECT_EQ(tree->GetTextPool(orvfTitel)->getCount(), 0u);
}

TEST_F(FactsTest, RegistrationEventsFillTheBirthAndDeathRecords) {
  ImportBody(
      "0 @I1@ INDI\n1 EVEN\n2 DATE 1 FEB 1899\n2 TYPE Birth Registration\n2 DATE 1 JAN 1900\n2 SOUR Akte 12\n"
      "2 DATE 3 JAN 1900\n1 SEX F\n"
      "0 @I2@ INDI\n1 EVEN\n2 TYPE death registration\n2 DATE 5 MAY 1950\n2 _DATE 6 MAY 1950\n");
  GEBOORTE birth;
  ASSERT_TRUE(tree->Personen().ReadBirthRecord(1, birth));
  EXPECT_EQ(birth.RegistrationDate, DateOf(u"1 JAN 1900"));  // the DATE before the TYPE line is lost
  EXPECT_EQ(Text(orvfBronTekst, birth.RegistrationSource), "Akte 12");
  EXPECT_EQ(Person(1).Sex, Geslacht::Vrouw);  // the line after the structure is read as usual
  OVERLIJDEN death;
  ASSERT_TRUE(tree->Personen().ReadDeathRecord(2, death));
  EXPECT_EQ(death.RegistrationDate, DateOf(u"6 MAY 1950"));
  EXPECT_TRUE(Facts(1).empty());
  EXPECT_TRUE(Facts(2).empty());
}

// A family's event is the family's, never a fact of each partner: a couple's stays in the
// relation's note, that of a family with one partner in that partner's, labelled with the family.
TEST_F(FactsTest, AFamilyEventStaysWithTheFamily) {
  reader.UnknownToNote = true;
  std::vector<uint32_t> ids;
  reader.ProcessMessages = [&] {
    if (ids.size() < reader.FamLines.size()) {
      for (const uint32_t line : reader.FamLines) ids.push_back(reader.Lines[line].Number);
    }
  };
  ImportBody(
      "0 @I1@ INDI\n0 @I2@ INDI\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 EVEN Burgemeester\n2 TYPE functie\n2 PLAC Dorp\n1 ENGA\n2 DATE 1900\n"
      "0 @F2@ FAM\n1 WIFE @I2@\n1 EVEN\n2 TYPE Verhuizing\n"
      "0 @F3@ FAM\n1 HUSB @I9@\n1 EVEN\n2 TYPE Verhuizing\n2 DATE 1900\n");
  EXPECT_TRUE(Facts(1).empty());
  EXPECT_TRUE(Facts(2).empty());
  ASSERT_EQ(ids.size(), 3u);
  HUWELIJK relation;
  ASSERT_TRUE(tree->Relaties().ReadRelationRecord(ids[0], relation));
  EXPECT_EQ(Text(orvfNotitie, relation.Note),
            "FAM: 1 EVEN Burgemeester\r\nFAM: 2 TYPE functie\r\nFAM: 2 PLAC Dorp\r\nFAM: 1 ENGA\r\nFAM: 2 DATE 1900");
  const std::string label = "FAMS " + std::to_string(ids[1]) + ": ";
  EXPECT_EQ(Text(orvfNotitie, Person(2).Note), label + "1 EVEN\r\n" + label + "2 TYPE Verhuizing");
  // Without a partner the event and its lines are passed over, not reported as unknown.
  EXPECT_EQ(CountLogged("GEDCOM-tag"), 0);
}

// A relation record is no person: the person handlers never get one, not even for a NAME line
// found deeper under an unknown structure of the family.
TEST_F(FactsTest, PersonStructuresUnderAFamilyAreUnknownDataOfTheFamily) {
  reader.UnknownToNote = true;
  std::vector<uint32_t> ids;
  reader.ProcessMessages = [&] {
    if (ids.empty() && !reader.FamLines.empty()) ids.push_back(reader.Lines[reader.FamLines[0]].Number);
  };
  ImportBody("0 @I1@ INDI\n0 @I2@ INDI\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 RESI Hof 1\n1 _XYZ\n"
             "2 NAME Jan /Jansen/\n2 _NEW\n");
  ASSERT_EQ(ids.size(), 1u);
  HUWELIJK relation;
  ASSERT_TRUE(tree->Relaties().ReadRelationRecord(ids[0], relation));
  EXPECT_EQ(Text(orvfNotitie, relation.Note), "_XYZ\r\nNAME Jan /Jansen/\r\n_NEW\r\nFAM: 1 RESI Hof 1");
  EXPECT_TRUE(Facts(1).empty());
  EXPECT_EQ(tree->GetTextPool(orvfAchternaam)->getCount(), 0u);
}

TEST_F(FactsTest, UnknownLinesOfAFactAreReportedWithItsContextAndKeptInItsNote) {
  reader.UnknownToNote = true;
  ImportBody("0 @I1@ INDI\n1 RELI RK\n2 _XYZ waarde\n1 RESI\n2 CAUS x\n2 ADDR Hof 1\n3 PLAC y\n1 IMMI\n2 CAUS z\n");
  const std::vector<FEIT> facts = Facts(1);
  ASSERT_EQ(facts.size(), 3u);
  EXPECT_TRUE(Logged("6 GEDCOM-tag RELI::_XYZ wordt niet ondersteund", 1));
  EXPECT_TRUE(Logged("8 GEDCOM-tag RESI::CAUS wordt niet ondersteund", 1));
  EXPECT_TRUE(Logged("10 GEDCOM-tag ADDR::PLAC wordt niet ondersteund", 1));
  EXPECT_TRUE(Logged("12 GEDCOM-tag CAUS wordt niet ondersteund", 1));
  EXPECT_EQ(Text(orvfNotitie, facts[0].Note), "_XYZ waarde");
  EXPECT_EQ(Text(orvfNotitie, facts[1].Note), "CAUS x\r\nPLAC y");
  EXPECT_EQ(Text(orvfNotitie, facts[2].Note), "CAUS z");
}

}  // namespace
}  // namespace gedcomtest
