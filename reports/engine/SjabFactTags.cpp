// The fact tags: the fact block over the current person's facts, its test and count, the fields of
// the current fact and the fact-kind tests; and the list-block iteration that the fact, material
// and notes blocks share.
#include <vector>

#include "recordfiles/RecordsFacts.h"
#include "reports/engine/TagFamilies.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomTeksten.h"

namespace {

// The position in this table is the fact kind: it is passed to GetFeiten as the filter and
// compared with FEIT::Kind. _ADDR is 0 and _PROM is 6, so reordering or inserting entries would
// make tags select other kinds.
constexpr int32_t kKindTags[] = {TagCode(u"_ADDR"), TagCode(u"_OCCU"), TagCode(u"_RELI"), TagCode(u"_MISC"),
                                 TagCode(u"_SOCF"), TagCode(u"_ESTA"), TagCode(u"_PROM"), TagCode(u"_EDUC"),
                                 TagCode(u"_PRED"), TagCode(u"_TITL"), TagCode(u"_MENT")};

// The fact kind of a kind tag; -1 for any other code.
int KindOfTag(int32_t code) {
  for (int kind = 0; kind < static_cast<int>(std::size(kKindTags)); ++kind) {
    if (kKindTags[kind] == code) return kind;
  }
  return -1;
}

// The pool of a field tag that reads the fact's description or another text field.
struct FactField {
  int32_t code;
  int pool;
  uint32_t FEIT::*field;
};

// Many tags read the same member, FEIT::Value, and differ only in the pool it is looked up in. The
// fact's kind is not checked here, so a template should test the kind before using such a tag:
// _FACTTITL on an address fact would look its value up among the titles.
constexpr FactField kFields[] = {
    {TagCode(u"_FACTSOUR"), orvfBronTekst, &FEIT::Source},  {TagCode(u"_FACTNOTE"), orvfNotitie, &FEIT::Note},
    {TagCode(u"_FACTDES1"), orvfNotitie, &FEIT::Note},      {TagCode(u"_FACTSTRE"), orvfStraat, &FEIT::Value},
    {TagCode(u"_FACTCITY"), orvfPlaats, &FEIT::Place},      {TagCode(u"_FACTCOUN"), orvfLand, &FEIT::Country},
    {TagCode(u"_FACTOCCU"), orvfBeroep, &FEIT::Occupation}, {TagCode(u"_FACTRELI"), orvfReligie, &FEIT::Religion},
    {TagCode(u"_FACTTITL"), orvfTitel, &FEIT::Value},       {TagCode(u"_FACTPROM"), orvfOnderscheiding, &FEIT::Value},
    {TagCode(u"_FACTPRED"), orvfPredikaat, &FEIT::Value},   {TagCode(u"_FACTMENT"), orvfVermeld, &FEIT::Value},
    {TagCode(u"_FACTEDUC"), orvfOpleiding, &FEIT::Value},   {TagCode(u"_FACTSOCF"), orvfFunctie, &FEIT::Value},
    {TagCode(u"_FACTESTA"), orvfHeerlijkheid, &FEIT::Value}, {TagCode(u"_FACTCAT"), orvfCategorie, &FEIT::Value},
};

}  // namespace

// Runs the block that follows in the input once per element. The callback receives a copy of the
// environment and an index from 0, and puts the element into that copy.
void TagFamily::IterateList(extendedFile& in, extendedFile& out, const environment& env, uint32_t count,
                            const std::function<void(environment&, uint32_t)>& set) {
  if (count == 0) {
    // With no elements the block is still run once in Skip mode, so that the input moves past it
    // instead of its body being read as ordinary template text.
    environment skip;
    skip.media = env.media;
    skip.mode = environment::Skip;
    sjab_.ExecuteBlock(in, out, skip, false);
    in.SkipLineEnd();
    return;
  }
  const OrvMark start = in.GetMark();
  for (uint32_t i = 1; i <= count; ++i) {
    // A fresh copy for each pass keeps changes from reaching the next pass or the caller. The
    // flags are cleared so that first and last marks of an outer block do not carry over.
    environment pass = env;
    pass.flags = 0;
    set(pass, i - 1);
    // Bit 2 marks the first pass and bit 1 the last. Three elements get 2, 0 and 1; a single
    // element gets 3.
    if (i == 1) pass.flags |= 2u;
    if (i == count) pass.flags |= 1u;
    pass.number = i;
    in.GotoMark(start);
    sjab_.ExecuteBlock(in, out, pass, false);
    if (sjab_.breakFlag_) {
      // A break ends only this loop, so the flag is cleared, unless the whole run was stopped;
      // then it stays set for the enclosing loops.
      sjab_.breakFlag_ = sjab_.stopped_;
      break;
    }
  }
}

int FactTags::Evaluate(TagCall& call) {
  const FEIT* fact = call.env.fact;
  const auto number = [&](int value) {
    call.number = value;
    call.kind = KindNumber;
    return EvalValue;
  };
  switch (call.code) {
    case TagCode(u"_FACTBEGI"):
    case TagCode(u"_FACT"):
    case TagCode(u"_FACTAMOU"): {
      int kind = -1;
      bool none = false;
      if (call.count > 0 && call.parms[0].kind == Parm::Tag) {
        kind = KindOfTag(call.parms[0].code);
        // A tag that names no fact kind must give no facts. Without this mark its -1 would reach
        // GetFeiten as the value used when no kind is given.
        none = kind < 0;
        DropFirstOption(call.count, call.parms.data());
      }
      std::vector<FEIT> facts;
      if (!none && sjab_.tree_ && call.env.person) {
        sjab_.tree_->Feiten().GetFeiten(call.env.person->Persoon.Number, ObjectSoort::Persoon, facts, kind, true);
      }
      if (call.code == TagCode(u"_FACT")) return number(facts.empty() ? 0 : 1);
      if (call.code == TagCode(u"_FACTAMOU")) return number(static_cast<int>(facts.size()));
      // The passes point into the facts vector, so it must stay alive and unchanged until the
      // iteration returns.
      IterateList(call.in, call.out, call.env, static_cast<uint32_t>(facts.size()),
                  [&](environment& pass, uint32_t i) { pass.fact = &facts[i]; });
      return EvalNone;
    }
    case TagCode(u"_FACTSTAR"):
    case TagCode(u"_FACTSTOP"):
      if (!fact) return EvalValue;
      call.date = call.code == TagCode(u"_FACTSTAR") ? fact->StartDate : fact->EndDate;
      call.kind = KindDate;
      return EvalValue;
    case TagCode(u"_FACTNOTESECRET"):
      if (fact) call.text = sjab_.FieldText(orvfNotitie, fact->Note, true);
      return EvalValue;
    case TagCode(u"_FACTZIP"):
      if (fact && sjab_.tree_) {
        const bool publish = nsOrvelinSettings::PreferencesReportText.PublishSecretText;
        call.text = sjab_.tree_->Teksten().ExpandPadVariabelen(fact->GetPostcode(), publish ? 1 : 0, true);
      }
      return EvalValue;
    case TagCode(u"_FACTDES2"):
    case TagCode(u"_FACTDES3"):
    case TagCode(u"_FACTDES4"): return number(0);
    // Handled before the general kind test below, which also knows this code but would give 0
    // outside a fact without looking at the link type.
    case TagCode(u"_RELI"):
      // Outside a fact: whether the element is a witness of a religious marriage.
      if (!fact) return number(call.env.typeCode == static_cast<uint32_t>(TagCode(u"_RELI")) ? 1 : 0);
      return number(fact->Kind == FeitSoort::Religie ? 1 : 0);
    default: break;
  }
  // The table position is compared with the current fact's kind; outside a fact the answer is 0.
  if (const int kind = KindOfTag(call.code); kind >= 0) return number(fact && fact->Kind == kind ? 1 : 0);
  for (const FactField& field : kFields) {
    if (field.code != call.code) continue;
    // Outside a fact the text is left alone, but the tag still counts as handled.
    if (fact) call.text = sjab_.FieldText(field.pool, fact->*field.field);
    return EvalValue;
  }
  return sjab_.kNotInFamily;
}
