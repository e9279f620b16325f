#include <gtest/gtest.h>

#include "tests/gedcom/GedcomPersonFixture.h"

namespace gedcomtest {
namespace {

class NameTest : public PersonReaderTest {
 protected:
  struct Names {
    std::string first, particle, surname, nick;
    bool operator==(const Names&) const = default;
  };
  Names NamesOf(uint32_t number) const {
    const PERSOON_REC p = Person(number);
    return {Text(orvfVoornaam, p.FirstNames), Text(orvfTussenvoegsel, p.NamePrefix),
            Text(orvfAchternaam, p.Surname), Text(orvfVoornaam, p.CallName)};
  }
  // Each case the NAME structure of a person of its own; the names it must give.
  void ExpectNames(const std::vector<std::pair<std::string, Names>>& cases, bool particles, bool convert) {
    std::string body;
    for (size_t i = 0; i < cases.size(); ++i) body += "0 @I" + std::to_string(i + 1) + "@ INDI\n" + cases[i].first;
    reader.SeparateParticles = particles;
    reader.ConvertNameCase = convert;
    ImportBody(body);
    for (size_t i = 0; i < cases.size(); ++i) {
      const Names got = NamesOf(static_cast<uint32_t>(i + 1));
      const Names& want = cases[i].second;
      EXPECT_EQ(got, want) << cases[i].first << " gives [" << got.first << "|" << got.particle << "|"
                           << got.surname << "|" << got.nick << "]";
    }
  }
};

TEST_F(NameTest, TheValueIsSplitByItsSlashes) {
  ExpectNames({{"1 NAME Jan Pieter /Jansen/\n", {"Jan Pieter", "", "Jansen", ""}},
               {"1 NAME /Jansen/\n", {"", "", "Jansen", ""}},
               {"1 NAME Jan /\n", {"Jan", "", "", ""}},
               {"1 NAME Jansen\n", {"", "", "Jansen", ""}},
               {"1 NAME /van Dijk\n", {"", "", "van Dijk", ""}},  // one slash at the start: never split
               {"1 NAME Jan_Pieter /Jansen/ jr.\n", {"Jan Pieter", "", "Jansen", ""}},
               {"1 NAME Jan~Kees /de Boer/\n", {"Jan Kees", "de", "Boer", ""}},
               {"1 NAME Piet /van der Berg/\n", {"Piet", "van der", "Berg", ""}},
               {"1 NAME Jan /Jansen/\n2 GIVN Johannes\n2 SURN Janssen\n2 NICK Hans\n", {"Johannes", "", "Janssen", "Hans"}},
               {"1 NAME Jan /Jansen/\n1 NAME Piet /Pietersen/\n2 GIVN Klaas\n", {"Jan", "", "Jansen", ""}},
               {"1 NAME /Smit/\n1 NAME /Jansen/\n", {"", "", "Smit", ""}},
               {"1 NAME Jan /\n1 NAME Piet /Pietersen/\n", {"Piet", "", "Pietersen", ""}},
               {"1 NAME Jan /\n2 FORE Jantje\n1 NAME /Smit/\n", {"Jan", "", "Smit", "Jantje"}}},
              true, false);
}

TEST_F(NameTest, WithoutSeparateParticlesTheSurnameStaysWholeUnlessSpfxNamesTheParticle) {
  ExpectNames({{"1 NAME Piet /van der Berg/\n", {"Piet", "", "van der Berg", ""}},
               {"1 NAME Jan /van Dijk/\n2 SPFX van\n", {"Jan", "van", "Dijk", ""}},
               {"1 NAME Jan /Vandijk/\n2 SPFX van\n", {"Jan", "van", "Vandijk", ""}}},
              false, false);
}

// A SURN line that repeats the particle split off the NAME value (or named by SPFX before it) keeps
// the particle out of the surname; a surname that holds the particle only further on keeps it.
TEST_F(NameTest, ASurnameLineLosesTheParticleItRepeats) {
  ExpectNames({{"1 NAME /DE BAVI\xC3\x88RE/\n2 SURN DE BAVI\xC3\x88RE\n", {"", "DE", "BAVI\xC3\x88RE", ""}},
               {"1 NAME Piet /van der Berg/\n2 SURN van der Berg\n", {"Piet", "van der", "Berg", ""}},
               {"1 NAME Jan /de Boer/\n2 SURN Boer\n", {"Jan", "de", "Boer", ""}},
               {"1 NAME Jan /de Boer/\n2 SURN Hendrikse de Boer\n", {"Jan", "de", "Hendrikse de Boer", ""}}},
              true, false);
}

TEST_F(NameTest, WithoutSeparateParticlesASurnameLineLosesOnlyTheParticleOfSpfx) {
  ExpectNames({{"1 NAME Jan /van Dijk/\n2 SPFX van\n2 SURN van Dijk\n", {"Jan", "van", "Dijk", ""}},
               {"1 NAME Piet /van der Berg/\n2 SURN van der Berg\n", {"Piet", "", "van der Berg", ""}}},
              false, false);
}

TEST_F(NameTest, CaseConversionOfNames) {
  ExpectNames({{"1 NAME JAN PIETER /JANSEN/\n2 NICK HANS\n", {"Jan Pieter", "", "Jansen", "Hans"}},
               {"1 NAME KEES /DE VRIES/\n", {"Kees", "DE", "Vries", ""}},  // the split keeps the particle as written
               {"1 NAME KEES /DE VRIES/\n2 SURN DE VRIES\n", {"Kees", "DE", "Vries", ""}},
               {"1 NAME /IJSSELMUIDEN\n", {"", "", "IJsselmuiden", ""}}},
              true, true);
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"JAN DE VRIES", u"Jan De Vries"},     {u"IJSSELMUIDEN", u"IJsselmuiden"}, {u"D'ANCONA", u"d'Ancona"},
      {u"JANSEN-SMIT", u"Jansen-Smit"},       {u"O'BRIEN", u"O'Brien"},           {u"MCDONALD", u"McDonald"},
      {u"ANNA MCKAY", u"Anna McKay"},         {u"MACHTELD", u"Machteld"},          {u"jan (piet)", u"Jan (Piet)"},
      {u"ijs", u"IJs"},                       {u"JAN'", u"Jan'"},                  {u"", u""},
  };
  reader.ConvertNameCase = true;
  for (const auto& [in, out] : cases) EXPECT_EQ(reader.ConvertCase(in), UnicodeString(out)) << UnicodeString(in).ToUtf8();
  reader.ConvertNameCase = false;
  EXPECT_EQ(reader.ConvertCase(u"JAN"), UnicodeString(u"JAN"));
}

TEST_F(NameTest, ConversionNeverRespellsASurnameTheTreeHeldBefore) {
  TxtFile<char16_t>* surnames = tree->GetTextPool(orvfAchternaam);
  ASSERT_FALSE(surnames->IsCaseSensitive());
  const uint32_t existing = surnames->WriteString(u"JANSEN", true);
  reader.ConvertNameCase = true;
  ImportBody("0 @I1@ INDI\n1 NAME Jan /JANSEN/\n0 @I2@ INDI\n1 NAME Piet /PIETERSEN/\n"
             "0 @I3@ INDI\n1 NAME Klaas /pietersen/\n");
  EXPECT_EQ(Person(1).Surname, existing);
  EXPECT_EQ(Text(orvfAchternaam, existing), "JANSEN");
  // A surname this import wrote first takes the converted spelling, shared by the import's persons.
  EXPECT_EQ(Text(orvfAchternaam, Person(2).Surname), "Pietersen");
  EXPECT_EQ(Person(3).Surname, Person(2).Surname);
}

TEST_F(NameTest, InACaseSensitivePoolTheConvertedSurnameIsANewText) {
  TxtFile<char16_t>* surnames = tree->GetTextPool(orvfAchternaam);
  const uint32_t existing = surnames->WriteString(u"JANSEN", true);
  surnames->SetCaseSensitive(true);
  reader.ConvertNameCase = true;
  ImportBody("0 @I1@ INDI\n1 NAME Jan /JANSEN/\n");
  EXPECT_EQ(Text(orvfAchternaam, existing), "JANSEN");
  EXPECT_EQ(Text(orvfAchternaam, Person(1).Surname), "Jansen");
}

TEST_F(NameTest, PrefixSuffixAndAliasBecomeFactsAndAliasesLinkTheNames) {
  reader.UnknownToNote = true;
  ImportBody(
      "0 @I1@ INDI\n1 NAME Jan /Jansen/\n2 NPFX  Jhr. \n2 NSFX Baron\n2 ALIA Jantje\n2 _SURNAS Janssen\n"
      "2 _NAMEFIRSAS Johannes\n2 SPFX de\n2 NICK Hans\n2 _NICKAS Hannes\n2 _XYZ iets\n");
  const std::vector<FEIT> facts = Facts(1);
  ASSERT_EQ(facts.size(), 3u);
  EXPECT_EQ(facts[0].Kind, FeitSoort::Predikaat);
  EXPECT_EQ(Text(orvfPredikaat, facts[0].Value), "Jhr.");
  EXPECT_EQ(facts[1].Kind, FeitSoort::Titel);
  EXPECT_EQ(Text(orvfTitel, facts[1].Value), "Baron");
  EXPECT_EQ(facts[2].Kind, FeitSoort::Categorie);
  EXPECT_EQ(Text(orvfCategorie, facts[2].Value), "Alias");
  EXPECT_EQ(Text(orvfNotitie, facts[2].Note), "Jantje");
  const PERSOON_REC p = Person(1);
  EXPECT_EQ(Linked(orvfAchternaam, p.Surname), "Janssen");
  EXPECT_EQ(Linked(orvfVoornaam, p.FirstNames), "Johannes");
  EXPECT_EQ(Linked(orvfVoornaam, p.CallName), "Hannes");
  EXPECT_EQ(Text(orvfTussenvoegsel, p.NamePrefix), "de");
  EXPECT_EQ(Text(orvfNotitie, p.Note), "_XYZ iets");
  EXPECT_TRUE(Logged("14 GEDCOM-tag INDI::_XYZ wordt niet ondersteund", 1));
}

}  // namespace
}  // namespace gedcomtest
