/*
 * Checks the vocabulary table behind the selection rules and the texts made from it, without
 * needing a tree. The table links rubrics to field lists and fields to operators or choices; the
 * tests walk those links, look up codes, convert values to tokens and back, and compare complete
 * rule lines. Codes are unique within a list but not across the table, which is why several
 * lookups have a variant that takes the list as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "groups/SelectieRegel.h"
#include "core/PackedDate.h"
#include "model/objConditie.h"
#include "platform/runtime/Exception.h"

namespace {

TEST(SelectieRegel, VocabularyHasItsListsAndCounts) {
  const auto tabel = RegelTabel();
  EXPECT_EQ(tabel.size(), 291u);
  const SelectieRegel& model = SelectieRegel::GetInstance();
  EXPECT_EQ(model.GetList(RegelLijst::Rubrieken).size(), 28u);
  EXPECT_EQ(model.GetList(RegelLijst::TekstOperatoren).size(), 16u);
  EXPECT_EQ(model.GetList(RegelLijst::DatumOperatoren).size(), 16u);
  EXPECT_EQ(model.GetList(RegelLijst::GetalOperatoren).size(), 6u);
  // Every rubric leads to a field list that exists, every field to a list of operators or choices,
  // and codes are unique inside each list.
  std::map<TypeRubriek, std::set<int32_t>> codes;
  // insert reports false in second for a code already seen in the same list. The map keeps a set
  // per list, because a code such as 127 occurs in more than one.
  for (const RegelRecord& row : tabel) EXPECT_TRUE(codes[row.Lijst].insert(row.Code).second) << row.Code;
  // Follows Volgende twice, from rubric to fields and from field to operators or choices. A broken
  // link would leave a rule that cannot be completed.
  for (const RegelRecord* rubriek : model.GetRecords(RegelLijst::Rubrieken)) {
    const auto& velden = model.GetRecords(rubriek->Volgende);
    ASSERT_FALSE(velden.empty()) << rubriek->Code;
    for (const RegelRecord* veld : velden) EXPECT_FALSE(model.GetRecords(veld->Volgende).empty()) << veld->Code;
  }
  // The search is case-sensitive: "bevat" is found at index 10, "Bevat" gives -1.
  EXPECT_EQ(model.IndexOf(RegelLijst::TekstOperatoren, u"bevat"), 10);
  EXPECT_EQ(model.IndexOf(RegelLijst::TekstOperatoren, u"Bevat"), -1);
  EXPECT_EQ(model.GetRecord(31, 0)->Code, -983);
  EXPECT_EQ(model.GetRecord(31, 10), nullptr);
}

TEST(SelectieRegel, LookupsTakeTheFirstRowOrRaise) {
  const SelectieRegel& model = SelectieRegel::GetInstance();
  // Without a list the first row with the code wins, here a rubric. Naming the list gives the
  // relation kind that shares code 127.
  EXPECT_EQ(model.GetToken(127).Lijst, RegelLijst::Rubrieken);
  EXPECT_EQ(model.GetToken(RegelLijst::RelatieSoort, 127).Tekst, std::u16string_view(u"Onbekende relatievorm"));
  EXPECT_EQ(SelectieRegel::TokenToWaarde(127), 5);
  // -1 means that the token stands for no value, so the result has to stay signed.
  EXPECT_EQ(SelectieRegel::TokenToWaarde(3), -1);
  EXPECT_EQ(SelectieRegel::TokenToWaarde(-1998), 1);
  try {
    // FAIL is reached only if the lookup returns instead of raising.
    model.GetToken(123456);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, u"Unknow token");
  }
  try {
    // Bevat is an operator for texts; asking for it in the list for numbers raises, although the
    // code itself exists.
    model.GetOperator(RegelLijst::GetalOperatoren, RegelOperator::Bevat);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, u"Unknow operator");
  }
  // Unlike GetToken, this lookup does not raise on an unknown code.
  EXPECT_EQ(model.GetTokenText(424242), u"");
}

TEST(SelectieRegel, ValuesAndChoicesConvertBothWays) {
  struct Case {
    int32_t veld;
    uint32_t waarde;
    int32_t token;
  };
  const Case cases[] = {{46, 1, 79},  {46, 2, -979}, {95, 5, 127},   {95, 4, 128}, {53, 7, 127},
                        {54, 4, 418}, {6, 3, 113},   {-968, 2, -971}, {84, 1, -1998}, {61, 0, -1999},
                        {3, 0, 127}};
  for (const Case& c : cases) {
    EXPECT_EQ(SelectieRegel::WaardeToToken(c.veld, c.waarde), c.token) << c.veld << " " << c.waarde;
    // 127 is also the answer for values without a choice of their own, so it cannot always be
    // turned back. Field 53 with value 7 gives 127, but TokenToWaarde(127) is 5. Only for field
    // 95, where 5 really belongs to 127, does the round trip hold.
    if (c.token != 127 || c.veld == 95) {
      EXPECT_EQ(SelectieRegel::TokenToWaarde(c.token), static_cast<int32_t>(c.waarde)) << c.token;
    }
  }
  // A value with a choice shows that choice's text, and otherwise its digits: field 95 turns 3
  // into "overig" but 9 into "9".
  EXPECT_EQ(SelectieRegel::GetWaardeText(46, 2), u"m/v");
  EXPECT_EQ(SelectieRegel::GetWaardeText(88, 12), u"12");
  EXPECT_EQ(SelectieRegel::GetWaardeText(95, 3), u"overig");
  EXPECT_EQ(SelectieRegel::GetWaardeText(95, 9), u"9");
  EXPECT_EQ(SelectieRegel::GetWaardeText(84, 1), u"ja");
  EXPECT_EQ(SelectieRegel::GetWaardeText(39, 0), u"");
  // A registration date is shown as the date its value word holds.
  const uint32_t datum = PackedDate(3, 4, 1901).GetValue();
  EXPECT_EQ(SelectieRegel::GetWaardeText(114, datum), PackedDate::Format(PackedDate(datum)));
}

TEST(SelectieRegel, RuleKeepsAtMostSixtyFourUnitsAndNoTextWhenEmptyIsAsked) {
  // Six units over the limit, so the rule must cut the text to 64 rather than refuse it.
  const UnicodeString seventy(std::u16string(70, u'x'));
  const ConditieRegel lang = MakeConditionRule(81, 3, RegelOperator::Bevat, seventy, false, false);
  EXPECT_EQ(lang.GetWaardeTekst().Length(), 64);
  const ConditieRegel leeg = MakeConditionRule(81, 3, RegelOperator::IsLeeg, u"Jan", true, false);
  EXPECT_TRUE(leeg.GetWaardeTekst().IsEmpty());
  // The hlg flag was passed as true, yet no [hlg] appears for this operator. The trailing space is
  // part of the line.
  EXPECT_EQ(GetRegelRecordText(leeg), u"Persoon: achternaam leeg ");
}

TEST(SelectieRegel, RuleLines) {
  // Built with the setters and no operator, so the value's own text, "ja" for 1, closes the line.
  ConditieRegel janee;
  janee.SetRubriek(-974);
  janee.SetToken(84);
  janee.SetWaarde(1);
  EXPECT_EQ(GetRegelRecordText(janee), u"Diversen: niet publiceren ja");

  struct Case {
    ConditieRegel regel;
    const char16_t* line;
  };
  // Flags appear in brackets after the quoted text, hlg before hw. Without flags the space before
  // the bracket remains, as after "sen"; lines ending in a number or in nee have no such space.
  const Case cases[] = {
      {MakeConditionRule(73, 73, GeenOperator, u"", false, false), u"Overlijden: overleden nee"},
      {MakeConditionRule(81, 69, RegelOperator::Bevat, u"testament", true, true),
       u"Persoon: notitie bevat \"testament\" [hlg, hw]"},
      {MakeConditionRule(-980, 69, RegelOperator::BevatGeen, u"x", false, true),
       u"Alle gegevens: minimaal één van de notities bevat geen \"x\" [hw]"},
      {MakeConditionRule(81, 3, RegelOperator::GroterGelijk, u"M", true, false),
       u"Persoon: achternaam >= \"M\" [hlg]"},
      {MakeConditionRule(81, 3, RegelOperator::EindigtNietOp, u"sen", false, false),
       u"Persoon: achternaam eindigt niet op \"sen\" "},
      {MakeConditionRule(127, 50, RegelOperator::Groter, u"", false, false), u"Koppelingen: aantal kinderen > 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetRegelRecordText(c.regel), c.line);
}

TEST(SelectieRegel, ConditionTextsByKind) {
  Conditie<char16_t> regel(1);
  regel.SetRegel(MakeConditionRule(81, 3, RegelOperator::BegintMet, u"Jan", false, false));
  EXPECT_EQ(GetGroepSamenstellingText(regel), u"Persoon: achternaam begint met \"Jan\" ");
  // A condition given neither a rule nor a composition still gets a text.
  Conditie<char16_t> onbekend(1);
  EXPECT_EQ(GetGroepSamenstellingText(onbekend), u"Onbekend");
  GroepSamenstelling s;
  // Cleared explicitly, so the result does not depend on the options a new GroepSamenstelling
  // starts with.
  s.SetOption(GroepSamenstelling::Person, false);
  s.SetOption(GroepSamenstelling::Ancestor, true);
  const Conditie<char16_t> samenstelling(1, 7, s);
  // Compares with the function for compositions itself, so this checks the delegation and not the
  // wording.
  EXPECT_EQ(GetGroepSamenstellingText(samenstelling), GetSamenstellingTekst(s));
}

}  // namespace
