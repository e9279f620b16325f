// Surname particles, the auto-completion switch, the case check of a value list, the display lines
// of a cell and the record counts for diagnostics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Diagnostics.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeTexts.h"

namespace {

// Fixture for the tests that need an open tree. It adds only Split, which turns the two ids from
// the tree's split back into text; the conversion, the switch, the case checks and the record
// counts work on the tree directly.
class Particles : public persontest::TreeTest {
 protected:
  // Both ids start at 99, so an id the call failed to set cannot pass for 0, which means that
  // nothing was stored. A particle with a nonzero id gets "|" behind it: "van der Berg" comes back
  // as {"van der|", "Berg"}, "Jansen" as {"", "Jansen"}.
  std::pair<std::string, std::string> Split(const char16_t* surname) {
    uint32_t surnameId = 99;
    uint32_t particleId = 99;
    tree->Teksten().SplitsTussenvoegsel(surname, surnameId, particleId);
    return {PoolText(tree.get(), orvfTussenvoegsel, particleId).ToUtf8() + (particleId == 0 ? "" : "|"),
            PoolText(tree.get(), orvfAchternaam, surnameId).ToUtf8()};
  }
};

// The start of the surname goes before the end, and one particle at most is taken: "van Deventer
// van" loses its first "van" and keeps the last. A particle in the middle stays, as in "Berg van
// den Heuvel", and so does a surname that is nothing but a particle, unless spaces follow it. The
// letter case of the input is kept in both parts.
TEST_F(Particles, SplitTable) {
  struct Case {
    const char16_t* surname;
    const char* particle;  // with "|" appended when one was stored
    const char* rest;
  } cases[] = {
      {u"van der Berg", "van der|", "Berg"},
      {u"Van der Berg", "Van der|", "Berg"},
      {u"Berg van den", "van den|", "Berg"},
      {u"Berg van den Heuvel", "", "Berg van den Heuvel"},
      {u"van den Berg tot Essen", "van den|", "Berg tot Essen"},
      {u"'t Hart", "'t|", "Hart"},
      {u"d'Oliveira", "d'|", "Oliveira"},
      {u"de la Fuente", "de la|", "Fuente"},
      {u"Ten Brink", "Ten|", "Brink"},
      {u"Mac Leod", "Mac|", "Leod"},
      {u"Jansen-van Dijk", "", "Jansen-van Dijk"},
      {u"o'Hara", "", "o'Hara"},
      {u"Jansen", "", "Jansen"},
      {u"van", "", "van"},
      {u"Vandenberg", "", "Vandenberg"},
      {u"  Jansen  ", "", "Jansen"},
      {u"van   ", "van|", ""},
      {u"DE VAN DER Meer", "DE VAN DER|", "Meer"},
      {u"Tussenvoegsel van Berg", "Tussenvoegsel|", "van Berg"},
      // Only the first place of a particle counts: one inside a word blocks it at the end.
      {u"Berg de", "de|", "Berg"},
      {u"Ende de", "", "Ende de"},
      {u"Pol 't", "'t|", "Pol"},
      {u"Mol de de", "", "Mol de de"},
      {u"de", "", "de"},
      {u"van Deventer van", "van|", "Deventer van"},
  };
  for (const Case& c : cases) {
    const auto [particle, rest] = Split(c.surname);
    EXPECT_EQ(particle, c.particle) << UnicodeString(c.surname).ToUtf8();
    EXPECT_EQ(rest, c.rest) << UnicodeString(c.surname).ToUtf8();
  }
  // The empty rest is no text at all.
  uint32_t surnameId = 5;
  uint32_t particleId = 5;
  // The ids start at 5, so the 0 expected for the surname has to be written by the call. The table
  // compares texts only and could not tell id 0 from a stored empty text.
  tree->Teksten().SplitsTussenvoegsel(u"van ", surnameId, particleId);
  EXPECT_EQ(surnameId, 0u);
  EXPECT_NE(particleId, 0u);
}

// The split of the import takes a particle from the start only: the same one as the split above, or
// none where that one takes a particle from the end.
TEST(LeadingParticles, SplitTable) {
  // No tree is needed here, because the split is a static function that fills two strings and
  // stores nothing. Compare "Berg van den": the tree's split takes "van den" from its end, while
  // this one returns the whole surname with an empty particle.
  struct Case {
    const char16_t* surname;
    const char16_t* particle;
    const char16_t* rest;
  } cases[] = {
      {u"van der Berg", u"van der", u"Berg"},
      {u"Van der Berg", u"Van der", u"Berg"},
      {u"Berg van den", u"", u"Berg van den"},
      {u"van den Berg tot Essen", u"van den", u"Berg tot Essen"},
      {u"'t Hart", u"'t", u"Hart"},
      {u"d'Oliveira", u"d'", u"Oliveira"},
      {u"de la Fuente", u"de la", u"Fuente"},
      {u"uit te de Bosch", u"uit te de", u"Bosch"},
      {u"z Berg", u"z", u"Berg"},
      {u"Ten Brink", u"Ten", u"Brink"},
      {u"Jansen-van Dijk", u"", u"Jansen-van Dijk"},
      {u"o'Hara", u"", u"o'Hara"},
      {u"\u00C9mile de", u"", u"\u00C9mile de"},
      {u"\u00E9 Berg", u"", u"\u00E9 Berg"},
      {u"van", u"", u"van"},
      {u"van   ", u"van", u""},
      {u"DE VAN DER Meer", u"DE VAN DER", u"Meer"},
      {u"Tussenvoegsel van Berg", u"Tussenvoegsel", u"van Berg"},
      {u"Pol 't", u"", u"Pol 't"},
      {u"van Deventer van", u"van", u"Deventer van"},
  };
  for (const Case& c : cases) {
    UnicodeString rest;
    UnicodeString particle;
    // The rest comes out before the particle, the reverse of the table's columns. Both are
    // UnicodeString, so swapped arguments would still compile.
    StamboomTeksten::SplitsVoorvoegsel(c.surname, rest, particle);
    EXPECT_EQ(particle, UnicodeString(c.particle)) << UnicodeString(c.surname).ToUtf8();
    EXPECT_EQ(rest, UnicodeString(c.rest)) << UnicodeString(c.surname).ToUtf8();
  }
}

// Four persons cover the cases: a particle to split off, none, a person outside the filter, and
// one who already has a particle. Only the first may change; "ter Horst" stays whole because "al"
// already fills the particle field.
TEST_F(Particles, ConversionOfTheListedPersons) {
  const uint32_t plain = Person(u"A", u"van der Berg");
  const uint32_t none = Person(u"B", u"Jansen");
  const uint32_t hidden = Person(u"C", u"de Vries");
  PERSOON_REC withParticle = Rec(Person(u"D", u"ter Horst"));
  withParticle.NamePrefix = Text(orvfTussenvoegsel, u"al");
  // The record as it stands in the list goes in together with the changed copy, so the person must
  // be found in the list first.
  ASSERT_TRUE(
      tree->Personen().WritePersoon(*tree->Personen().FindPersoonInLijst(withParticle.Number), withParticle, false));
  tree->Personen().FilterPersonenLijst({hidden}, {});
  // The expectation for this person rests on the filter, so the test stops here if the filter did
  // not take him out.
  ASSERT_FALSE(tree->Personen().List().IsInFilter(hidden));

  tree->Teksten().ConverteerTussenvoegsels();
  // Reads the record anew at each call, so it also serves after the tree is reopened. Unlike in
  // Split, the "|" is always there: no particle gives "|Jansen".
  auto names = [this](uint32_t number) {
    const PERSOON_REC p = Rec(number);
    return PoolText(tree.get(), orvfTussenvoegsel, p.NamePrefix).ToUtf8() + "|" +
           PoolText(tree.get(), orvfAchternaam, p.Surname).ToUtf8();
  };
  EXPECT_EQ(names(plain), "van der|Berg");
  EXPECT_EQ(names(none), "|Jansen");
  EXPECT_EQ(names(hidden), "|de Vries");
  EXPECT_EQ(names(withParticle.Number), "al|ter Horst");
  // The person outside the filter still counts. The surname under which the first person is listed
  // has changed, and the list must still agree with itself.
  EXPECT_EQ(tree->Personen().List().Count(), 4u);
  EXPECT_TRUE(tree->Personen().List().IsConsistent());

  // Reading the name again from the reopened tree shows that the conversion reached the files and
  // not just the list in memory.
  SaveAndReopen();
  EXPECT_EQ(names(plain), "van der|Berg");
}

TEST_F(Particles, AutoCompletionSwitchLeavesFiveListsAlone) {
  const orvf untouched[] = {orvfUitzoeken, orvfAantekening, orvfCategorie, orvfGroepNaam, orvfMatchUrlPrefix};
  // Switched on first, so that a pool wrongly included in the switch would show up as off.
  for (orvf kind : untouched) tree->GetTextPool(kind)->SetAutoComplete(true);
  tree->Teksten().SetAutoAanvullen(false);
  int off = 0;
  for (int kind = kFirstTextPool; kind < kFirstTextPool + kTextPoolCount; ++kind) {
    if (!tree->GetTextPool(static_cast<orvf>(kind))->GetAutoComplete()) ++off;
  }
  // An exact count: a new pool that follows the switch has to be added to this number.
  EXPECT_EQ(off, 21);
  for (orvf kind : untouched) EXPECT_TRUE(tree->GetTextPool(kind)->GetAutoComplete()) << kind;
  tree->Teksten().SetAutoAanvullen(true);
  // Two pools that were off stand for the way back; the five exceptions were on all along and
  // would prove nothing.
  EXPECT_TRUE(tree->GetTextPool(orvfAchternaam)->GetAutoComplete());
  EXPECT_TRUE(tree->GetTextPool(orvfVermeld)->GetAutoComplete());
}

TEST_F(Particles, CaseCheckOfAValueList) {
  TxtFile<char16_t>& list = *tree->GetTextPool(orvfPlaats);
  // The list must tell case apart before the texts go in, or "berg" and "Berg" could not both be
  // stored.
  ASSERT_TRUE(list.SetCaseSensitive(true));
  list.WriteString(u"Amsterdam", true);
  list.WriteString(u"berg", true);
  list.WriteString(u"Berg", true);
  list.WriteString(u"Zwolle", true);
  UnicodeString names;
  EXPECT_TRUE(tree->Teksten().FindDubbeleTeksten(list, names));
  // Which of the two spellings is named first is left open.
  EXPECT_TRUE(names == u"berg en Berg" || names == u"Berg en berg") << names.ToUtf8();
  EXPECT_TRUE(list.IsCaseSensitive());
  // All four texts are still there; merging the pair would leave three.
  EXPECT_EQ(list.getCount(), 4u);

  // Without collisions the list stays case-insensitive.
  TxtFile<char16_t>& other = *tree->GetTextPool(orvfLand);
  ASSERT_TRUE(other.SetCaseSensitive(true));
  other.WriteString(u"Nederland", true);
  other.WriteString(u"België", true);
  // Filled beforehand to show that the names are left as they were when there is no collision.
  UnicodeString untouched = u"ongewijzigd";
  EXPECT_FALSE(tree->Teksten().FindDubbeleTeksten(other, untouched));
  // The list was made case-sensitive above, so it is the check itself that switches it when
  // nothing collides.
  EXPECT_FALSE(other.IsCaseSensitive());
  EXPECT_EQ(untouched, u"ongewijzigd");
}

// The test runs in memory: while two texts would become one, the stored list is never switched.
TEST_F(Particles, CaseCheckWithDuplicatesLeavesTheStoredListAlone) {
  TxtFile<char16_t>& list = *tree->GetTextPool(orvfAchternaam);
  ASSERT_TRUE(list.SetCaseSensitive(true));
  list.WriteString(u"Vries", true);
  list.WriteString(u"berg", true);
  list.WriteString(u"Dijk", true);
  list.WriteString(u"Berg", true);
  // The file's bytes are kept for comparison, since the state of the list in memory would not show
  // a changed file. "Dijk" is written between the two spellings, so they are not neighbours in
  // order of entry.
  const std::string before = testsupport::ReadBytes(list.FileName().ToUtf8());
  UnicodeString names;
  EXPECT_TRUE(tree->Teksten().FindDubbeleTeksten(list, names));
  EXPECT_TRUE(names == u"berg en Berg" || names == u"Berg en berg") << names.ToUtf8();
  EXPECT_EQ(testsupport::ReadBytes(list.FileName().ToUtf8()), before);
  EXPECT_TRUE(list.IsCaseSensitive());
}

TEST_F(Particles, CaseCheckOfAnEmptyInsensitiveListTouchesNothing) {
  TxtFile<char16_t>& list = *tree->GetTextPool(orvfTitel);
  ASSERT_FALSE(list.SetCaseSensitive(false));
  ASSERT_EQ(list.getCount(), 0u);
  const std::string before = testsupport::ReadBytes(list.FileName().ToUtf8());
  UnicodeString names;
  EXPECT_FALSE(tree->Teksten().FindDubbeleTeksten(list, names));
  EXPECT_EQ(testsupport::ReadBytes(list.FileName().ToUtf8()), before);
  EXPECT_FALSE(list.IsCaseSensitive());
}

// Each segment between breaks takes its width divided by the column width, rounded down, plus one,
// and the segments are added up. With a column of 100, 25 characters are 250 pixels and give 3
// lines, 10 give 2 and 9 give 1; an empty segment still takes one. So "0123456789<br />x" is 2 + 1
// = 3.
TEST(CellLines, CountedPerSegment) {
  const auto width = [](const UnicodeString& text) { return 10 * text.Length(); };  // 10 pixels a character
  struct Case {
    const char16_t* text;
    int lines;
  } cases[] = {
      {u"abc<br />def<br />ghi", 3},
      {u"0123456789012345678901234", 3},  // 2.5 columns
      {u"0123456789", 2},                 // exactly one column
      {u"012345678", 1},
      {u"", 1},
      {u"<br />", 2},
      {u"0123456789<br />x", 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StamboomTeksten::TelHtmlRegels(width, 100, c.text), c.lines) << UnicodeString(c.text).ToUtf8();
}

TEST_F(Particles, CountsGoToTheDiagnosticSink) {
  Person(u"A", u"B");
  // One relation counts as two links, because each person gets a link to the other.
  Link(Person(u"C", u"D"), Person(u"E", u"F"), RelatieType::Kind);
  std::vector<std::string> lines;
  Diag::SetSink([&lines](const UnicodeString& text) { lines.push_back(text.ToUtf8()); });
  tree->LogAantallen();
  // The sink holds a reference to the local vector, so it has to be taken away before the test
  // ends.
  Diag::SetSink(nullptr);
  const std::vector<std::string> expected = {
      "> Aantallen",        "Personen: 3",           "Persoonkoppelingen: 2", "Feiten: 0",
      "Feitkoppelingen: 0", "Groepen: 0",            "Groepkoppelingen: 0",   "Materiaal: 0",
      "Materiaalkoppelingen: 0", "< Aantallen",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
