/*
 * Checks which persons a selection rule picks from a small family. The first test is a table in
 * which a row pairs a rule with the persons it should select, and one loop runs the rows through
 * `Selected`. Two further tests put conditions in a `Selectie`, by hand or read from a stored
 * group, and ask `Matches` about single persons. The last test calls the text and number
 * comparisons directly, without a tree.
 */
#include <gtest/gtest.h>

#include <string>

#include "groups/SelectieVergelijking.h"
#include "tests/groups/GroepenFixture.h"
#include "tree/StamboomGroepen.h"

namespace groepentest {
namespace {

using namespace RegelOperator;

// The expected persons are pointers to members of the fixture, not numbers, because the record
// numbers are known only on the running test object. An empty list means that the rule selects
// nobody.
struct Case {
  const char* naam;
  ConditieRegel regel;
  // Order counts: the result is compared as a vector, so a row names its persons in the order jan,
  // anna, kees, huis10, huis9.
  std::vector<uint32_t FamilyTest::*> verwacht;
};

using F = FamilyTest;
const std::vector<uint32_t F::*> kAlle = {&F::jan, &F::anna, &F::kees, &F::huis10, &F::huis9};

// Digits inside a text compare as a number: "Huis 10" is greater than "Huis 9", although the
// character 1 sorts before 9. An empty search text counts as found at the start of every name, but
// not as contained in one, so begins-with and contains-not select everybody while contains selects
// nobody. The "geen van" fields give the complement of their "alle" field: Jan in a text field
// gives jan, anna and huis9, and the negated row gives kees and huis10.
TEST_F(FamilyTest, EveryRuleKindAndOperatorSelectsTheExpectedMembers) {
  // A date is compared through the numeric value of a rule, with the text left empty. Three rows
  // share this one: equal, any date equal and no date equal.
  const uint32_t geboorteJan = Date(1, 1, 1900);
  // After the operator come the text, the number, the case-sensitive flag and the whole-words
  // flag. Rows on absent data need care. A count of 0 selects the persons without a fact, but "is
  // leeg" on a field of that fact selects nobody, because there is no fact whose field could be
  // empty. In the same way an empty cause of death selects only jan, who has a death recorded, and
  // not everyone who lacks one.
  const Case cases[] = {
      {"bevat een van de woorden", Regel(81, 3, Bevat, u"jan piet"), {&F::jan, &F::anna}},
      {"bevat, hele woorden", Regel(81, 3, Bevat, u"jan piet", 0, false, true), {}},
      {"bevat alle", Regel(81, 105, BevatAlle, u"jan piet"), {&F::jan}},
      {"bevat alle op achternaam", Regel(81, 3, BevatAlle, u"jan piet"), {}},
      {"bevat met voorafgaande spatie", Regel(81, 105, Bevat, u" Jan"), {}},
      {"bevat zonder spatie", Regel(81, 105, Bevat, u"Jan"), {&F::jan, &F::huis9}},
      {"begint met leeg", Regel(81, 3, BegintMet, u""), kAlle},
      {"bevat leeg", Regel(81, 3, Bevat, u""), {}},
      {"bevat geen leeg", Regel(81, 3, BevatGeen, u""), kAlle},
      {"bevat geen (oude code)", Regel(81, 3, BevatGeen2, u"huis"), {&F::jan, &F::anna, &F::kees}},
      {"groter dan", Regel(81, 3, Groter, u"M"), {&F::jan, &F::kees}},
      {"cijfers als getal", Regel(81, 3, Groter, u"Huis 9"), {&F::jan, &F::anna, &F::kees, &F::huis10}},
      {"kleiner of gelijk, zonder hoofdletters", Regel(81, 3, KleinerGelijk, u"huis 9"), {&F::huis9}},
      {"begint niet met", Regel(81, 3, BegintNietMet, u"Huis"), {&F::jan, &F::anna, &F::kees}},
      {"eindigt op", Regel(81, 3, EindigtOp, u"SEN"), {&F::anna}},
      {"eindigt op, hoofdlettergevoelig", Regel(81, 3, EindigtOp, u"SEN", 0, true), {}},
      {"eindigt niet op", Regel(81, 3, EindigtNietOp, u"e"), {&F::anna, &F::kees, &F::huis10, &F::huis9}},
      {"bevat reeks", Regel(81, 3, BevatReeks, u"uis 1"), {&F::huis10}},
      {"nooit waar", Regel(81, 3, NooitWaar, u"Smit"), {}},
      {"ongelijk", Regel(81, 3, Ongelijk, u"smit"), {&F::jan, &F::anna, &F::huis10, &F::huis9}},
      {"datum gelijk", Regel(-982, 35, Gelijk, u"", geboorteJan), {&F::jan}},
      {"datum leeg", Regel(-982, 35, IsLeeg), {&F::anna}},
      {"datum niet leeg", Regel(-982, 35, IsNietLeeg), {&F::jan, &F::kees, &F::huis10, &F::huis9}},
      {"datum groter", Regel(-982, 35, Groter, u"", Date(1, 1, 1950)), {&F::kees, &F::huis10, &F::huis9}},
      {"plaats overlijden, altijd hele woorden", Regel(73, 77, Bevat, u"Den", 0, true), {&F::jan}},
      {"kinderloos ja", Regel(81, 61, GeenOperator, u"", 1), {&F::jan}},
      {"kinderloos nee", Regel(39, 61, GeenOperator, u"", 0), {&F::anna, &F::kees, &F::huis10, &F::huis9}},
      {"geslacht onbekend", Regel(81, 46, GeenOperator, u"", 2), {&F::kees}},
      {"uitzoeken standaard", Regel(-974, 251, GeenOperator, u"", 1), {&F::jan}},
      {"niet publiceren", Regel(-974, 84, GeenOperator, u"", 1), {&F::anna}},
      {"privacyfilter uit: iedereen", Regel(-974, -999, GeenOperator, u"", 1), kAlle},
      {"notitie persoon", Regel(81, 69, Bevat, u"notitie"), {&F::anna}},
      {"getal is leeg nooit", Regel(49, 50, IsLeeg), {}},
      {"aantal kinderen 0", Regel(49, 50, Gelijk, u"", 0), {&F::huis9}},
      {"aantal ouders 2", Regel(100, 101, Gelijk, u"", 2), {&F::kees}},
      {"aantal relaties 1", Regel(127, 88, Gelijk, u"", 1), {&F::jan, &F::anna}},
      {"voorgeslacht > 2", Regel(127, -985, Groter, u"", 2), {&F::huis9}},
      {"nageslacht >= 3", Regel(127, -984, GroterGelijk, u"", 3), {&F::jan, &F::anna}},
      {"soort ouderkoppeling adoptie", Regel(100, 54, GeenOperator, u"", 1), {&F::kees}},
      {"soort kindkoppeling adoptie", Regel(49, 53, GeenOperator, u"", 1), {&F::anna}},
      {"soort relatie huwelijk", Regel(86, 95, GeenOperator, u"", 0), {&F::jan, &F::anna}},
      {"soort relatie geen relatie", Regel(86, 95, GeenOperator, u"", 4), {}},
      {"datum begin relatie", Regel(86, 89, Gelijk, u"", Date(2, 2, 1925)), {&F::jan, &F::anna}},
      {"relatie niet beëindigd", Regel(278, 278, GeenOperator, u"", 0), {&F::jan, &F::anna}},
      {"relatie beëindigd", Regel(278, 278, GeenOperator, u"", 1), {}},
      {"ondertrouw plaats leeg", Regel(130, 275, IsLeeg), {&F::jan, &F::anna}},
      {"partnerschap plaats leeg: geen partnerschap", Regel(289, 290, IsLeeg), {}},
      {"stoffelijk overschot alleen met overlijden", Regel(73, 6, GeenOperator, u"", 1), {&F::jan}},
      {"oorzaak leeg alleen met overlijden", Regel(73, 76, IsLeeg), {&F::jan}},
      {"postcode hele woorden", Regel(168, 146, Bevat, u"1234"), {}},
      {"postcode", Regel(168, 146, Bevat, u"12345"), {&F::kees}},
      {"aantal beroepen 0", Regel(165, -996, Gelijk, u"", 0), {&F::anna, &F::kees, &F::huis10, &F::huis9}},
      {"beroep leeg: geen feit", Regel(165, 150, IsLeeg), {}},
      {"beroep", Regel(165, 150, BegintMet, u"bak"), {&F::jan}},
      {"aantal feiten", Regel(164, 149, Gelijk, u"", 1), {&F::jan, &F::kees}},
      {"online alles", Regel(502, 504, Groter, u"", 0), {&F::huis9}},
      {"online record", Regel(502, 512, Gelijk, u"", 2), {&F::huis9}},
      {"online smart bevestigd", Regel(502, 510, Gelijk, u"", 1), {&F::huis9}},
      {"aantal bestanden 0", Regel(20, -975, Gelijk, u"", 0), kAlle},
      {"alle plaatsen", Regel(-980, -978, Bevat, u"Leiden"), {&F::jan, &F::kees}},
      {"geen van de bronnen", Regel(-980, -963, IsNietLeeg), kAlle},
      {"alle notities", Regel(-980, 69, Bevat, u"testament"), {&F::kees}},
      {"alle tekstvelden", Regel(-980, -983, Bevat, u"Jan"), {&F::jan, &F::anna, &F::huis9}},
      {"geen van de tekstvelden", Regel(-980, -966, Bevat, u"Jan"), {&F::kees, &F::huis10}},
      {"een van de datums leeg", Regel(-980, -976, IsLeeg), kAlle},
      {"datum als waarde zonder tekst", Regel(-980, -976, Gelijk, u"", geboorteJan), {&F::jan}},
      {"geen van de datums", Regel(-980, -962, Gelijk, u"", geboorteJan), {&F::anna, &F::kees, &F::huis10, &F::huis9}},
      {"onbekend veld", Regel(81, 4242, Gelijk, u"x"), {}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> expected;
    // The member pointer is resolved here, after SetUp has filled in the numbers.
    for (auto member : c.verwacht) expected.push_back(this->*member);
    // EXPECT lets the loop go on after a failure, so one run reports every broken row; the name
    // tells which row it was.
    EXPECT_EQ(Selected(c.regel), expected) << c.naam;
  }
}

// Rules are joined by AND, and a condition that is no rule has no say in `Matches`. The test adds
// conditions one at a time to the same selection, so each answer depends on all the lines before
// it.
TEST_F(FamilyTest, AllRulesMustHoldAndOtherKindsAreSkipped) {
  Selectie selectie(*tree);
  // With no conditions there is nothing that can fail, so everybody matches.
  EXPECT_TRUE(selectie.Matches(Rec(kees)));
  GroepSamenstelling s;
  // A composition that starts at jan. The answer for kees stays true, since `Matches` passes over
  // it.
  selectie.AddConditie(Conditie<char16_t>(0, jan, s));
  EXPECT_TRUE(selectie.Matches(Rec(kees)));
  selectie.AddRegel(Regel(81, 3, BegintMet, u"S"));
  EXPECT_TRUE(selectie.Matches(Rec(kees)));
  // The rule on S still holds for kees; this one fails, and one failing rule is enough.
  selectie.AddRegel(Regel(81, 105, BegintMet, u"X"));
  EXPECT_FALSE(selectie.Matches(Rec(kees)));
  EXPECT_FALSE(selectie.UsesRelatieGegevens());
  // The flag follows from the fields the rules ask for, not from whether somebody matches: two
  // rules on names leave it false, and this one turns it on.
  selectie.AddRegel(Regel(130, 275, IsLeeg));
  EXPECT_TRUE(selectie.UsesRelatieGegevens());
}

TEST_F(FamilyTest, SelectionReadsTheStoredConditionsOfItsGroup) {
  GROEP groep;
  groep.SetKind(GroepSoort::Regels);
  // Must come before the condition is made, which takes the group number from `groep`.
  ASSERT_TRUE(tree->Groepen().AddGroep(groep));
  Conditie<char16_t> conditie(groep.GetNummer());
  conditie.SetRegel(Regel(81, 46, GeenOperator, u"", Geslacht::Man));
  ASSERT_TRUE(tree->Groepen().AddConditie(conditie));
  const Selectie selectie(*tree, groep.GetNummer());
  // Checked first because an empty selection matches everybody: if the condition had not been
  // read, the check on jan would still pass.
  ASSERT_EQ(selectie.GetCondities().size(), 1u);
  EXPECT_TRUE(selectie.Matches(Rec(jan)));
  EXPECT_FALSE(selectie.Matches(Rec(anna)));
}

TEST(CompareTekst, WholeWordsLookPastAFirstMatchInsideAWord) {
  // The first "den" is the start of "Denekamp" and no whole word; the search has to go on to "Den"
  // before "Haag". Stopping at the first hit would give false.
  EXPECT_TRUE(KomtVoor(u"Denekamp of Den Haag", u"den", false, true));
  EXPECT_FALSE(KomtVoor(u"Denekamp", u"den", false, true));
  // The third argument asks for case-sensitive search, the fourth for whole words.
  EXPECT_FALSE(KomtVoor(u"Den Haag", u"den", true, false));
  // Begins-with folds only A to Z; other letters keep their case.
  EXPECT_TRUE(CompareTekst(u"ÉNTJE", u"Én", RegelOperator::BegintMet, false, false));
  // Here É and é differ, while in the line above N and n were taken as equal.
  EXPECT_FALSE(CompareTekst(u"Éntje", u"én", RegelOperator::BegintMet, false, false));
  // Without an operator nothing is compared, so even equal texts give false.
  EXPECT_FALSE(CompareTekst(u"x", u"x", GeenOperator, false, false));
  // A number has no empty state to test: the operators for empty and not empty do not hold for it.
  EXPECT_FALSE(CompareGetal(1, 1, RegelOperator::IsNietLeeg));
  // The comparison is signed. Read as an unsigned 32-bit number, -1 would be 4294967295 and not
  // less than 0.
  EXPECT_TRUE(CompareGetal(-1, 0, RegelOperator::Kleiner));
}

}  // namespace
}  // namespace groepentest
