// The relation tags: the partner block over the relations of the current person, its test and
// count, the tests of the current relation's form, and the data of the current relation's record.
#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "reports/engine/TagFamilies.h"
#include "tree/Stamboom.h"

namespace {

// The relation form an option selects: -1 for every form.
int FormOf(const Parm& parm) {
  // An option that is text, or a tag other than the six below, counts as no choice and so selects
  // every form.
  if (parm.kind != Parm::Tag) return -1;
  switch (parm.code) {
    case TagCode(u"_MARR"): return HuwelijkType::Huwelijk;
    case TagCode(u"_REGI"): return HuwelijkType::Geregistreerd;
    case TagCode(u"_TOGE"): return HuwelijkType::Samenwonen;
    case TagCode(u"_OTHE"): return HuwelijkType::Overig;
    case TagCode(u"_NORE"): return HuwelijkType::GeenRelatie;
    case TagCode(u"_UNRE"): return HuwelijkType::Onbekend;
    default: return -1;
  }
}

// What a tag of the current relation needs: the message without a relation, and whether it
// reads the relation record.
const char16_t* MessageWithoutRelation(int32_t code) {
  // Has a second use besides the wording: a null result tells Evaluate that the code is no tag of
  // this family. A new tag that reads the relation record therefore needs a row here as well as a
  // case in the last switch of Evaluate. Tags that are two names for one field share a row.
  switch (code) {
    case TagCode(u"_RELAINTE"): return u"_RELAINT zonder geldige relatie";
    case TagCode(u"_RELAPLAC"): return u"_RELAPLAC zonder geldige relatie";
    case TagCode(u"_RELASOUR"): return u"_RELASOUR zonder geldige relatie";
    case TagCode(u"_RELANOTE"): return u"_RELANOTE zonder geldige relatie";
    case TagCode(u"_RELANOTESECRET"): return u"_RELANOTESECRET zonder geldige relatie";
    case TagCode(u"_MARL"):
    case TagCode(u"_RERE"): return u"_MARL zonder geldige relatie";
    case TagCode(u"_MARLDATE"):
    case TagCode(u"_REREDATE"): return u"_MARLDATE zonder geldige relatie";
    case TagCode(u"_MARLPLAC"):
    case TagCode(u"_REREPLAC"): return u"_MARLPLAC zonder geldige relatie";
    case TagCode(u"_MARLSOUR"):
    case TagCode(u"_RERESOUR"): return u"_MARLSOUR zonder geldige relatie";
    case TagCode(u"_MARC"):
    case TagCode(u"_RELACONT"): return u"_MARC zonder geldige relatie";
    case TagCode(u"_MARCDATE"):
    case TagCode(u"_RELACDAT"): return u"_MARCDATE zonder geldige relatie";
    case TagCode(u"_MARCPLAC"):
    case TagCode(u"_CONTPLAC"): return u"_MARCPLAC zonder geldige relatie";
    case TagCode(u"_MARCSOUR"):
    case TagCode(u"_CONTSOUR"): return u"_MARCSOUR zonder geldige relatie";
    case TagCode(u"_DIV"): return u"_DIV zonder geldige relatie";
    case TagCode(u"_DIVSPOK"): return u"_DIVSPOK zonder geldige relatie";
    case TagCode(u"_DIVREG"): return u"_DIVREG zonder geldige relatie";
    case TagCode(u"_DIVDATE"):
    case TagCode(u"_REDIDATE"):
    case TagCode(u"_CODIDATE"):
    case TagCode(u"_OTDIDATE"):
    case TagCode(u"_DIVPLAC"):
    case TagCode(u"_REDIPLAC"):
    case TagCode(u"_CODIPLAC"):
    case TagCode(u"_OTDIPLAC"):
    case TagCode(u"_DIVREAS"):
    case TagCode(u"_REDIREAS"):
    case TagCode(u"_CODIREAS"):
    case TagCode(u"_OTDIREAS"):
    case TagCode(u"_DIVSOUR"):
    case TagCode(u"_REDISOUR"):
    case TagCode(u"_CODISOUR"):
    case TagCode(u"_OTDISOUR"): return u"Relatietag zonder geldige relatie";
    // Leads Evaluate to return kNotInFamily.
    default: return nullptr;
  }
}

}  // namespace

// Works in three steps. First come the tags that need no current relation record: the block over
// relations, its test and count, and the tests of the form. Then the code must have a message
// above and the environment a relation. Only after that is the record read and one field given.
int RelationTags::Evaluate(TagCall& call) {
  const auto number = [&](int value) {
    call.number = value;
    call.kind = KindNumber;
    return EvalValue;
  };
  switch (call.code) {
    case TagCode(u"_RELABEGI"):
    case TagCode(u"_RELA"):
    case TagCode(u"_RELAAMOU"): {
      int form = -1;
      if (call.count > 0) {
        // The first option is taken as the form and then removed, so that RelativesResult sees
        // only the options meant for it.
        form = FormOf(call.parms[0]);
        DropFirstOption(call.count, call.parms.data());
      }
      // Two links with one relation number are one relation; links without one stay apart.
      const LentUSets::Lease lease(sjab_.relativeSets_);
      // A reference into the borrowed set. The lease must live until RelativesResult has returned,
      // because chosen below may refer to this same set.
      USet& links = lease.Set();
      // Without a person the set stays empty, and test, count and block all go on with that empty
      // set.
      if (call.env.person) sjab_.relatives_.AddPartners(*call.env.person, links, form);
      const auto relationOf = [&](uint32_t i) { return links.Get(static_cast<int>(i))->Relatie.HuwelijkId; };
      std::vector<uint32_t> ids;
      for (uint32_t i = 0; i < links.Count(); ++i) {
        // Number 0 means a link without a relation number. Leaving it out keeps two such links
        // from being seen as a double.
        if (relationOf(i) != 0) ids.push_back(relationOf(i));
      }
      std::sort(ids.begin(), ids.end());
      // After sorting, equal numbers stand side by side. Links with the numbers 7, 0, 4, 7 give 4,
      // 7, 7 here, so there is a double.
      const bool twice = std::adjacent_find(ids.begin(), ids.end()) != ids.end();
      // Filled only when a double was found; otherwise the borrowed set is used as it is and no
      // second one is built.
      std::optional<USet> partners;
      if (twice) {
        partners.emplace(true);
        std::set<uint32_t> relations;
        for (uint32_t i = 0; i < links.Count(); ++i) {
          // Keeps the first link of each relation and every link without a number, for which the
          // test on 0 comes before the insert. From 7, 0, 4, 7 the links 7, 0, 4 remain.
          if (relationOf(i) == 0 || relations.insert(relationOf(i)).second) partners->Add(*links.Get(static_cast<int>(i)));
        }
      }
      USet& chosen = twice ? *partners : links;
      if (call.code == TagCode(u"_RELA")) return RelativesResult(call, chosen, SetUse::Test);
      if (call.code == TagCode(u"_RELAAMOU")) return RelativesResult(call, chosen, SetUse::Amount);
      // Raised for the block only, after the test and the count have returned, so that _INRELA
      // counts just the relation blocks being run. The guard lasts until the block is done.
      DepthGuard depth(relationDepth_);
      return RelativesResult(call, chosen, SetUse::Block);
    }
    case TagCode(u"_INRELA"): return number(relationDepth_);
    case TagCode(u"_RELATYPE"): {
      // Tries each form from 0 up to Onbekend, so the form values must stay consecutive with
      // Onbekend as the last.
      int form = 0;
      for (int f = 0; f <= HuwelijkType::Onbekend; ++f) {
        if (call.env.typeCode == RelationTypeTag(f)) form = f;
      }
      // The words are filled in only when the template gave no options. Inside a comparison the
      // number is kept, so that a template can compare it with a number.
      if (call.count == 0 && call.env.mode != environment::ConditionText) {
        // Every form has its word, the unknown one too: a bare 5 in a report means nothing to a reader.
        call.parms[0].SetText(
            u"huwelijk;geregistreerd partnerschap;samenleven;relatie;geen relatie;onbekende relatievorm", 0);
        // With the count at 1, ValueToText treats the words as a given option and lets ListChoice
        // pick one: form 2 gives "samenleven".
        call.count = 1;
      }
      return number(form);
    }
    case TagCode(u"_MARR"):
    case TagCode(u"_REGI"):
    case TagCode(u"_TOGE"):
    case TagCode(u"_OTHE"):
    case TagCode(u"_UNRE"):
    case TagCode(u"_NORE"): return number(call.env.typeCode == static_cast<uint32_t>(call.code) ? 1 : 0);
    case TagCode(u"_RELASTAR"):
      call.date = call.env.person ? call.env.person->RelationStart : 0;
      call.kind = KindDate;
      return EvalValue;
    default: break;
  }
  // Comes before the test for a relation, so that a tag of another family passes on without an
  // error message.
  const char16_t* message = MessageWithoutRelation(call.code);
  if (!message) return sjab_.kNotInFamily;
  if (!call.env.hasRelation) {
    sjab_.TemplateError(message, 2, call.in);
    return EvalValue;
  }
  // The number is in the link itself, so this tag is answered without reading the record.
  if (call.code == TagCode(u"_RELAINTE")) return number(static_cast<int>(call.env.relation.HuwelijkId));
  HUWELIJK r;
  // A record that can't be read gives an empty value and no message.
  if (!sjab_.relatives_.ReadRelation(&call.env.relation, r)) return EvalValue;
  const auto dated = [&](uint32_t value) {
    call.date = value;
    call.kind = KindDate;
    return EvalValue;
  };
  const auto texted = [&](int pool, uint32_t id, bool secret = false) {
    call.text = sjab_.FieldText(pool, id, secret, &call.text);
    return EvalValue;
  };
  switch (call.code) {
    case TagCode(u"_RELAPLAC"): return texted(orvfPlaats, r.StartPlace);
    case TagCode(u"_RELASOUR"): return texted(orvfBronTekst, r.StartSource);
    case TagCode(u"_RELANOTE"): return texted(orvfNotitie, r.Note);
    case TagCode(u"_RELANOTESECRET"): return texted(orvfNotitie, r.Note, true);
    case TagCode(u"_MARL"):
    // One filled field is enough: a place without a date already gives 1.
    case TagCode(u"_RERE"): return number(r.BannsDate != 0 || r.BannsPlace != 0 || r.BannsSource != 0);
    case TagCode(u"_MARLDATE"):
    case TagCode(u"_REREDATE"): return dated(r.BannsDate);
    case TagCode(u"_MARLPLAC"):
    case TagCode(u"_REREPLAC"): return texted(orvfPlaats, r.BannsPlace);
    case TagCode(u"_MARLSOUR"):
    case TagCode(u"_RERESOUR"): return texted(orvfBronTekst, r.BannsSource);
    case TagCode(u"_MARC"):
    case TagCode(u"_RELACONT"): return number(r.ChurchDate != 0 || r.ChurchPlace != 0 || r.ChurchSource != 0);
    case TagCode(u"_MARCDATE"):
    case TagCode(u"_RELACDAT"): return dated(r.ChurchDate);
    case TagCode(u"_MARCPLAC"):
    case TagCode(u"_CONTPLAC"): return texted(orvfPlaats, r.ChurchPlace);
    case TagCode(u"_MARCSOUR"):
    case TagCode(u"_CONTSOUR"): return texted(orvfBronTekst, r.ChurchSource);
    case TagCode(u"_DIV"):
      // A divorce also counts when only its reason or its kind is recorded.
      return number(r.DivorceDate != 0 || r.DivorcePlace != 0 || r.DivorceSource != 0 || r.DivorceReason != 0 ||
                    r.GetDivorceKind() != 0);
    case TagCode(u"_DIVSPOK"): return number(r.GetDivorceKind() == ScheidingSoort::Uitgesproken);
    case TagCode(u"_DIVREG"): return number(r.GetDivorceKind() == ScheidingSoort::Geregistreerd);
    // The four names read the same field and the relation's form is not checked, so _REDIDATE
    // gives the date for a marriage too.
    case TagCode(u"_DIVDATE"):
    case TagCode(u"_REDIDATE"):
    case TagCode(u"_CODIDATE"):
    case TagCode(u"_OTDIDATE"): return dated(r.DivorceDate);
    case TagCode(u"_DIVPLAC"):
    case TagCode(u"_REDIPLAC"):
    case TagCode(u"_CODIPLAC"):
    case TagCode(u"_OTDIPLAC"): return texted(orvfPlaats, r.DivorcePlace);
    case TagCode(u"_DIVREAS"):
    case TagCode(u"_REDIREAS"):
    case TagCode(u"_CODIREAS"):
    case TagCode(u"_OTDIREAS"): return texted(orvfRedenScheiding, r.DivorceReason);
    // Only the four source tags of a divorce arrive here, since other codes had no message or a
    // case above. A code that gets a message but no case would end up here too.
    default: return texted(orvfBronTekst, r.DivorceSource);
  }
}
