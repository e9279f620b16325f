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
               {"1 NAME Jan /Jansen/\n2 GIVN Johannes\n2 SURN Janssen\n2 NICK Hans\n", {"Jan", "", "Janssen", "Hans"}},
               {"1 NAME Jan Piet /Smit/\n2 GIVN Jan\n", {"Jan Piet", "", "Smit", ""}},  // GIVN fills only an empty value
               {"1 NAME /Smit/\n2 GIVN Jan, Piet\n", {"Jan Piet", "", "Smit", ""}},
               {"1 NAME Jan /Jansen/\n1 NAME Piet /Pietersen/\n2 GIVN Klaas\n", {"Jan", "", "Jansen", ""}},
               {"1 NAME /Smit/\n1 NAME /Jansen/\n", {"", "", "Smit", ""}},
               {"1 NAME Jan /\n1 NAME Piet /Pietersen/\n", {"Jan", "", "", ""}},
               {"1 NAME Jan /\n2 FORE Jantje\n1 NAME /Smit/\n", {"Jan", "", "", "Jantje"}},
               // A value without slashes that GIVN repeats is given names; one that it does not is a surname.
               {"1 NAME Charles\n2 GIVN Charles\n", {"Charles", "", "", ""}},
               {"1 NAME van Dijk\n2 GIVN Jan\n", {"Jan", "van", "Dijk", ""}},
               {"1 NAME Charles\n2 GIVN Charles\n2 SURN Capet\n", {"Charles", "", "Capet", ""}},
               {"1 NAME Charles\n2 SURN Capet\n2 GIVN Charles\n", {"Charles", "", "Capet", ""}}},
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
               {"1 NAME KEES /DE VRIES/\n", {"Kees", "de", "Vries", ""}},  // a particle in capitals is lower case
               {"1 NAME KEES /DE VRIES/\n2 SURN DE VRIES\n", {"Kees", "de", "Vries", ""}},
               {"1 NAME /IJSSELMUIDEN\n", {"", "", "IJsselmuiden", ""}}},
              true, true);
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"JAN DE VRIES", u"Jan De Vries"},     {u"IJSSELMUIDEN", u"IJsselmuiden"}, {u"D'ANCONA", u"d'Ancona"},
      {u"JANSEN-SMIT", u"Jansen-Smit"},       {u"O'BRIEN", u"O'Brien"},           {u"MCDONALD", u"McDonald"},
      {u"ANNA MCKAY", u"Anna McKay"},         {u"MACHTELD", u"Machteld"},          {u"jan (piet)", u"jan (piet)"},
      {u"IJS", u"IJs"},                       {u"JAN'", u"Jan'"},                  {u"", u""},
      // words kept as written before the first that converts
      {u"Jan PIETERS", u"Jan Pieters"},       {u"  JAN", u"  Jan"},               {u"Karel II JANSEN", u"Karel II Jansen"},
      {u"KAREL II, HEER VAN ASTEN", u"Karel II, Heer Van Asten"}, {u"JAN (NN) SMIT", u"Jan (NN) Smit"},
      {u"(NN)", u"(NN)"},
  };
  reader.ConvertNameCase = true;
  for (const auto& [in, out] : cases) EXPECT_EQ(reader.Names().ConvertCase(in), UnicodeString(out)) << UnicodeString(in).ToUtf8();
  reader.ConvertNameCase = false;
  EXPECT_EQ(reader.Names().ConvertCase(u"JAN"), UnicodeString(u"JAN"));
}

// Names as other programs write them, read with the dialog's default options (particles apart,
// names converted): a name suffix is kept, a particle is taken once and only from the start, words
// with a lower-case letter and numerals of kings stay as written, and the first NAME is the name.
TEST_F(NameTest, NamesOfOtherProgramsWithTheDefaultOptions) {
  const std::vector<std::pair<std::string, Names>> cases = {
      {"1 NAME William Jefferson /Blythe/ II\n", {"William Jefferson", "", "Blythe", ""}},
      {"1 NAME John /Smith/ Jr.\n2 NSFX Jr.\n", {"John", "", "Smith", ""}},
      {"1 NAME Geva /d'Avranches/\n2 SURN d'Avranches\n", {"Geva", "d'", "Avranches", ""}},
      {"1 NAME Owain /ap Madog I/\n", {"Owain", "", "ap Madog I", ""}},
      {"1 NAME \u00c6lfflaed /of Wessex, Queen of Northumbria/\n2 SPFX of\n",
       {"\u00c6lfflaed", "of", "Wessex, Queen of Northumbria", ""}},
      {"1 NAME Jan /de Boer/\n2 SPFX de\n2 SURN Boer\n", {"Jan", "de", "Boer", ""}},
      {"1 NAME Isabel /D'aubigny/\n2 SURN D'aubigny\n", {"Isabel", "D'", "aubigny", ""}},
      {"1 NAME Otto /von_Merenberg/\n2 SURN von_Merenberg\n", {"Otto", "von", "Merenberg", ""}},
      {"1 NAME Edward VII\n", {"", "", "Edward VII", ""}},
      {"1 NAME Ann /MacDonald/\n2 NICK \"Alix\"\n", {"Ann", "", "MacDonald", "\"Alix\""}},
      {"1 NAME LOUIS XIV /DE BOURBON/\n", {"Louis XIV", "de", "Bourbon", ""}},
      {"1 NAME Jan /Van/\n", {"Jan", "", "Van", ""}},  // a surname that is a particle stays one
      {"1 NAME Jan /\n1 NAME Piet /Pietersen/\n", {"Jan", "", "", ""}},
      {"1 NAME Joseph Patrick /Kennedy/\n2 GIVN Joseph, Patrick\n2 SURN KENNEDY\n", {"Joseph Patrick", "", "Kennedy", ""}},
  };
  ExpectNames(cases, true, true);
  // The suffixes are titles of their persons, once each; the later NAME is kept whole for the export.
  auto titles = [this](uint32_t number) {
    std::vector<std::string> out;
    for (const FEIT& f : Facts(number)) {
      if (f.Kind == FeitSoort::Titel) out.push_back(Text(orvfTitel, f.Value));
      if (f.Kind == FeitSoort::Categorie) out.push_back(Text(orvfCategorie, f.Value) + ": " + Text(orvfNotitie, f.Note));
    }
    return out;
  };
  EXPECT_EQ(titles(1), std::vector<std::string>{"II"});
  EXPECT_EQ(titles(2), std::vector<std::string>{"Jr."});
  EXPECT_EQ(titles(13), std::vector<std::string>{});
  EXPECT_EQ(Text(orvfNotitie, Person(13).Note), "INDI: 1 NAME Piet /Pietersen/");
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
