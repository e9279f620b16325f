/*
 * Checks the Dutch role words that PEREL derives from link type, sex, qualifier, generation and
 * end date, then the relation-form words and the generation prefixes. Entry fills a record for one
 * link and Partner adds the relation type and end date to it; the tests run tables of such records
 * through GetRolTekst and GetRelatieVormTekst. The last test puts a translation table in force and
 * shows which of these words pass through it.
 */
#include <gtest/gtest.h>

#include <string>

#include "recordfiles/RecordsPerson.h"
#include "tests/support/TranslationScope.h"

namespace {

PEREL Entry(int16_t type, uint8_t sex, int32_t qualifier = 0) {
  PEREL entry;
  entry.Relatie.Type = type;
  entry.Relatie.Soort = qualifier;
  entry.Persoon.Sex = sex;
  return entry;
}

// EndDate alone decides between "echtgenote" and "ex-echtgenote": zero means the relation still
// stands, and the non-zero value here only has to count as an end.
PEREL Partner(uint8_t sex, uint32_t relationType, bool ended) {
  PEREL entry = Entry(RelatieType::Partner, sex);
  entry.RelationType = relationType;
  entry.EndDate = ended ? 0x0012345u : 0u;
  return entry;
}

TEST(PerelTekst, PartnerWordsBySexFormAndEnd) {
  struct Case {
    uint8_t sex;
    uint32_t type;
    bool ended;
    const char16_t* word;
  };
  // The gendered words need both a marriage and a known sex. Any other form in the table gives
  // "partner", and so does a marriage when the sex is Onbekend. Sex code 3 gives an empty text
  // even for an ended relation, so a bare "ex-" must not appear.
  const Case cases[] = {
      {Geslacht::Vrouw, HuwelijkType::Huwelijk, false, u"echtgenote"},
      {Geslacht::Vrouw, HuwelijkType::Huwelijk, true, u"ex-echtgenote"},
      {Geslacht::Vrouw, HuwelijkType::Geregistreerd, false, u"partner"},
      {Geslacht::Vrouw, HuwelijkType::Geregistreerd, true, u"ex-partner"},
      {Geslacht::Man, HuwelijkType::Huwelijk, false, u"echtgenoot"},
      {Geslacht::Man, HuwelijkType::Huwelijk, true, u"ex-echtgenoot"},
      {Geslacht::Man, HuwelijkType::Samenwonen, true, u"ex-partner"},
      {Geslacht::Onbekend, HuwelijkType::Huwelijk, false, u"partner"},
      {Geslacht::Onbekend, HuwelijkType::Huwelijk, true, u"ex-partner"},
      {Geslacht::Man, HuwelijkType::GeenRelatie, false, u"partner"},
      {3, HuwelijkType::Huwelijk, false, u""},
      {3, HuwelijkType::Overig, true, u""},
  };
  for (const Case& c : cases) {
    // The generation and the qualifier flag take no part for partners.
    EXPECT_EQ(Partner(c.sex, c.type, c.ended).GetRolTekst(7, true), UnicodeString(c.word))
        << int(c.sex) << " " << c.type << " " << c.ended;
  }
}

TEST(PerelTekst, AncestorWordsCarryTheGenerationPrefix) {
  struct Case {
    int16_t type;
    uint8_t sex;
    int32_t qualifier;
    uint32_t generation;
    bool withQualifier;
    const char16_t* word;
  };
  // GetRolTekst counts generations one lower than GeneratieVoorvoegsel: generation 2 takes the
  // prefix tested below for 3, "groot". So 64 is the last generation with a prefix (65 there), and
  // 65 falls back to the bare "vader". Generations 0 and 1 both give the plain word.
  const Case cases[] = {
      {RelatieType::Ouder, Geslacht::Man, 0, 1, true, u"vader"},
      {RelatieType::Ouder, Geslacht::Vrouw, 0, 0, true, u"moeder"},
      {RelatieType::Ouder, Geslacht::Onbekend, 0, 1, true, u"ouder"},
      {RelatieType::Vader, Geslacht::Man, 0, 2, false, u"grootvader"},
      {RelatieType::Moeder, Geslacht::Vrouw, 0, 3, false, u"overgrootmoeder"},
      {RelatieType::Ouder, Geslacht::Man, 0, 4, false, u"betovergrootvader"},
      {RelatieType::Ouder, Geslacht::Vrouw, 0, 5, false, u"oudmoeder"},
      {RelatieType::Ouder, Geslacht::Man, 0, 64, false, u"vooredelstamoudbetovergrootvader"},
      {RelatieType::Ouder, Geslacht::Man, 0, 65, false, u"vader"},
      {RelatieType::Ouder, Geslacht::Man, RelatieSoort::Adoptie, 1, true, u"[adoptie] vader"},
      {RelatieType::Ouder, Geslacht::Man, RelatieSoort::Adoptie, 1, false, u"vader"},
      {RelatieType::Ouder, Geslacht::Vrouw, RelatieSoort::Stief, 2, true, u"[stief] grootmoeder"},
      // An unknown sex code keeps the qualifier and the prefix.
      {RelatieType::Ouder, 3, RelatieSoort::Pleeg, 2, true, u"[pleeg] groot"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Entry(c.type, c.sex, c.qualifier).GetRolTekst(c.generation, c.withQualifier), UnicodeString(c.word))
        << c.generation;
  }
}

TEST(PerelTekst, DescendantWordsAndTheLongLineCut) {
  struct Case {
    uint8_t sex;
    int32_t qualifier;
    uint32_t generation;
    bool withQualifier;
    const char16_t* word;
  };
  // Generation 2 puts "klein" before the word and 3 and 4 each add one "achter". The rows for 6
  // and 7 stop at two and lead with dots instead, so the text stops growing. Wettig yields no
  // bracketed text even with the qualifier flag on, and sex code 4 leaves the qualifier and prefix
  // without a noun.
  const Case cases[] = {
      {Geslacht::Man, 0, 1, true, u"zoon"},
      {Geslacht::Vrouw, 0, 0, true, u"dochter"},
      {Geslacht::Onbekend, 0, 2, false, u"kleinkind"},
      {Geslacht::Man, RelatieSoort::Stief, 2, true, u"[stief] kleinzoon"},
      {Geslacht::Man, 0, 3, false, u"achterkleinzoon"},
      {Geslacht::Vrouw, 0, 4, false, u"achterachterkleindochter"},
      {Geslacht::Vrouw, 0, 6, false, u"...achterachterkleindochter"},
      {Geslacht::Man, RelatieSoort::Wettig, 7, true, u"...achterachterkleinzoon"},
      {4, RelatieSoort::Adoptie, 2, true, u"[adoptie] klein"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Entry(RelatieType::Kind, c.sex, c.qualifier).GetRolTekst(c.generation, c.withQualifier),
              UnicodeString(c.word))
        << c.generation;
  }
}

TEST(PerelTekst, OtherLinkKindsHaveNoRoleWord) {
  // The entry carries an adoption qualifier and the flag is on, so an empty result shows that the
  // qualifier is not written by itself when the link kind has no role word.
  for (int16_t type : {RelatieType::Geen, RelatieType::Gezin, RelatieType::GetuigeHuwelijk,
                       RelatieType::AlsGetuigeBegrafenis, int16_t(19), int16_t(-1)}) {
    EXPECT_TRUE(Entry(type, Geslacht::Man, RelatieSoort::Adoptie).GetRolTekst(1, true).IsEmpty()) << type;
  }
  // These qualifiers have no text of their own, so an ancestor word built with them gets no empty
  // brackets in front.
  for (int32_t qualifier : {0, 5, -1, 99}) {
    EXPECT_TRUE(Entry(RelatieType::Ouder, Geslacht::Man, qualifier).GetKoppelingSoortTekst().IsEmpty()) << qualifier;
  }
}

TEST(PerelTekst, RelationFormsByTypeEventAndFlags) {
  struct Case {
    uint32_t type;
    uint32_t event;
    const char16_t* texts[4];  // event capitalised, noun capitalised, event lower, noun lower
  };
  // The event matters for type 0, where an unlisted event such as 7 reads like event 0. Types 6
  // and 0xFFFFFFFF lie past the last known form and give empty texts in all four variants.
  const Case cases[] = {
      {0, 0, {u"Getrouwd", u"Huwelijk", u"getrouwd", u"huwelijk"}},
      {0, 1, {u"Voor de kerk getrouwd", u"Kerkelijk huwelijk", u"voor de kerk getrouwd", u"kerkelijk huwelijk"}},
      {0, 2, {u"In ondertrouw gegaan", u"Ondertrouw", u"in ondertrouw gegaan", u"ondertrouw"}},
      {0, 7, {u"Getrouwd", u"Huwelijk", u"getrouwd", u"huwelijk"}},
      {1,
       1,
       {u"Partnerschap geregistreerd", u"Geregistreerd partnerschap", u"partnerschap geregistreerd",
        u"geregistreerd partnerschap"}},
      {2, 0, {u"Samen gaan leven", u"Samenleven", u"samen gaan leven", u"samenleven"}},
      {3, 0, {u"Relatie", u"Relatie", u"relatie", u"relatie"}},
      {4, 0, {u"Geen relatie", u"Geen relatie", u"geen relatie", u"geen relatie"}},
      {5, 0, {u"Onbekende relatievorm", u"Onbekende relatievorm", u"onbekende relatievorm", u"onbekende relatievorm"}},
      {6, 0, {u"", u"", u"", u""}},
      {0xFFFFFFFFu, 0, {u"", u"", u"", u""}},
  };
  for (const Case& c : cases) {
    PEREL entry = Partner(Geslacht::Man, c.type, false);
    entry.EventCode = c.event;
    // The first argument picks the event wording over the noun, the second the capital; the four
    // calls follow the order of the texts array.
    EXPECT_EQ(entry.GetRelatieVormTekst(true, true), UnicodeString(c.texts[0])) << c.type;
    EXPECT_EQ(entry.GetRelatieVormTekst(false, true), UnicodeString(c.texts[1])) << c.type;
    EXPECT_EQ(entry.GetRelatieVormTekst(true, false), UnicodeString(c.texts[2])) << c.type;
    EXPECT_EQ(entry.GetRelatieVormTekst(false, false), UnicodeString(c.texts[3])) << c.type;
  }
}

TEST(PerelTekst, GenerationPrefixes) {
  // The prefix is built from n - 2 by its binary parts: 4 gives "oud", 8 "stam", 16 "edel", 32
  // "voor", and the remaining 1 to 3 "groot", "overgroot" or "betovergroot". For 17 that is 15 = 8
  // + 4 + 3, so "stamoudbetovergroot". At 65 every part is used (63); 66 has no part left to name
  // it and gives an empty text, as do 0 and -3.
  const std::pair<int32_t, const char16_t*> cases[] = {
      {2, u""},
      {3, u"groot"},
      {4, u"overgroot"},
      {5, u"betovergroot"},
      {6, u"oud"},
      {7, u"oudgroot"},
      {10, u"stam"},
      {17, u"stamoudbetovergroot"},
      {18, u"edel"},
      {34, u"voor"},
      {65, u"vooredelstamoudbetovergroot"},
      {66, u""},
      {0, u""},
      {-3, u""},
  };
  for (const auto& [n, prefix] : cases) EXPECT_EQ(GeneratieVoorvoegsel(n), UnicodeString(prefix)) << n;
}

// The fixed words go through the translation table, the prefix as one whole entry; the descendant
// words stand as they are.
TEST(PerelTekst, TranslatedWordsAndUntranslatedDescendants) {
  // The table also holds "zoon" and "klein", so that the unchanged "kleinzoon" below proves that
  // descendant words skip it. "overgroot" has its own entry beside "groot" because a prefix is
  // looked up whole.
  testsupport::TranslationScope scope({{u"vader", u"father"},
                                       {u"groot", u"grand"},
                                       {u"overgroot", u"great-grand"},
                                       {u"[stief]", u"[step]"},
                                       {u"echtgenote", u"wife"},
                                       {u"zoon", u"son"},
                                       {u"klein", u"grand"},
                                       {u"Samenleven", u"Living together"}});
  EXPECT_EQ(Entry(RelatieType::Ouder, Geslacht::Man).GetRolTekst(2, false), u"grandfather");
  EXPECT_EQ(Entry(RelatieType::Ouder, Geslacht::Man).GetRolTekst(3, false), u"great-grandfather");
  EXPECT_EQ(Entry(RelatieType::Ouder, Geslacht::Man, RelatieSoort::Stief).GetRolTekst(1, true), u"[step] father");
  EXPECT_EQ(Partner(Geslacht::Vrouw, HuwelijkType::Huwelijk, false).GetRolTekst(1, false), u"wife");
  EXPECT_EQ(Entry(RelatieType::Kind, Geslacht::Man).GetRolTekst(2, false), u"kleinzoon");
  EXPECT_EQ(Partner(Geslacht::Man, HuwelijkType::Samenwonen, false).GetRelatieVormTekst(false, true),
            u"Living together");
}

}  // namespace
