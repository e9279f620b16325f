// The witness tags: blocks over the witnesses of the current person's birth, baptism, death and
// burial and of the current relation's marriage and registration, blocks over the events the
// current person witnessed, their tests and counts, and the tests of the kind of witnessed event.
#include "reports/engine/TagFamilies.h"

namespace {

using Use = SetUse;

struct WitnessFamily {
  int32_t block, test, amount;
  int16_t linkKind;  // 0: the events the person witnessed
  int32_t subKind;   // event witnesses: the event of the link kind
};

constexpr WitnessFamily kFamilies[] = {
    {TagCode(u"_BIRWBEGI"), TagCode(u"_BIRW"), TagCode(u"_BIRWAMOU"), RelatieType::GetuigeGeboorte, 0},
    {TagCode(u"_BAPWBEGI"), TagCode(u"_BAPW"), TagCode(u"_BAPWAMOU"), RelatieType::GetuigeGeboorte, 1},
    {TagCode(u"_DERWBEGI"), TagCode(u"_DERW"), TagCode(u"_DERWAMOU"), RelatieType::GetuigeOverlijden, 0},
    {TagCode(u"_BURWBEGI"), TagCode(u"_BURW"), TagCode(u"_BURWAMOU"), RelatieType::GetuigeOverlijden, 1},
    {TagCode(u"_WITNBEGI"), TagCode(u"_WITN"), TagCode(u"_WITNAMOU"), 0, 0},
    {TagCode(u"_MARWBEGI"), TagCode(u"_MARW"), TagCode(u"_MARWAMOU"), RelatieType::GetuigeHuwelijk, 0},
    {TagCode(u"_RERWBEGI"), TagCode(u"_RERW"), TagCode(u"_RERWAMOU"), RelatieType::GetuigeRegistratie, 0},
};

const WitnessFamily* FamilyOf(int32_t code, Use& use) {
  for (const WitnessFamily& family : kFamilies) {
    use = code == family.block ? Use::Block : code == family.test ? Use::Test : Use::Amount;
    if (code == family.block || code == family.test || code == family.amount) return &family;
  }
  return nullptr;
}

// The marriage witness kind an option selects: -1 for every kind.
int WeddingKindOf(const Parm& parm) {
  if (parm.kind != Parm::Tag) return -1;
  switch (parm.code) {
    case TagCode(u"_CIVI"): return RelatieSoort::Burgerlijk;
    case TagCode(u"_RELI"): return RelatieSoort::Kerkelijk;
    case TagCode(u"_MARL"): return RelatieSoort::Ondertrouw;
    default: return -1;
  }
}

}  // namespace

int WitnessTags::Evaluate(TagCall& call) {
  switch (call.code) {
    case TagCode(u"_WITNTYPE"): {
      static constexpr int32_t kTypes[] = {TagCode(u"_WITNBIRT"), TagCode(u"_WITNBAPT"), TagCode(u"_WITNCIVI"),
                                           TagCode(u"_WITNRELI"), TagCode(u"_WITNREGI"), TagCode(u"_WITNDEAT"),
                                           TagCode(u"_WITNBURI"), TagCode(u"_WITNMARL")};
      call.number = 0;
      const uint32_t type = call.env.person ? personentry::KindTag(*call.env.person) : 0;
      for (int i = 0; i < 8; ++i) {
        if (type == static_cast<uint32_t>(kTypes[i])) call.number = i + 1;
      }
      call.kind = KindNumber;
      return EvalValue;
    }
    case TagCode(u"_WITNBIRT"):
    case TagCode(u"_WITNBAPT"):
    case TagCode(u"_WITNCIVI"):
    case TagCode(u"_WITNRELI"):
    case TagCode(u"_WITNREGI"):
    case TagCode(u"_WITNDEAT"):
    case TagCode(u"_WITNBURI"):
    case TagCode(u"_WITNMARL"):
      call.number = call.env.person && personentry::KindTag(*call.env.person) == static_cast<uint32_t>(call.code);
      call.kind = KindNumber;
      return EvalValue;
    case TagCode(u"_CIVI"):
      call.number = call.env.typeCode == static_cast<uint32_t>(TagCode(u"_CIVI")) ? 1 : 0;
      call.kind = KindNumber;
      return EvalValue;
    default:
      break;
  }
  Use use = Use::Block;
  const WitnessFamily* family = FamilyOf(call.code, use);
  if (!family) return sjab_.kNotInFamily;
  USet witnesses(true);  // in the order of addition; a person may occur more than once
  PersoonData* person = call.env.person;
  if (family->linkKind == 0) {
    uint32_t filter = 0;
    if (call.count > 0) {
      // A tag keeps the events of its kind; a text selects nothing and is dropped all the same.
      filter = call.parms[0].kind == Parm::Tag ? static_cast<uint32_t>(call.parms[0].code) : UINT32_MAX;
      DropFirstOption(call.count, call.parms.data());
    }
    if (person && filter != UINT32_MAX) sjab_.relatives_.AddWitnessLinks(*person, witnesses, filter);
  } else if (family->linkKind == RelatieType::GetuigeHuwelijk || family->linkKind == RelatieType::GetuigeRegistratie) {
    // _RERW and _RERWAMOU leave their options to the executor.
    const bool readsOption = family->linkKind == RelatieType::GetuigeHuwelijk || use == Use::Block;
    int kind = -1;
    if (readsOption && call.count > 0) {
      kind = WeddingKindOf(call.parms[0]);
      DropFirstOption(call.count, call.parms.data());
    }
    if (person) sjab_.relatives_.AddRelationWitnesses(*person, witnesses, family->linkKind, kind, call.env);
  } else if (person) {
    sjab_.relatives_.AddEventWitnesses(*person, witnesses, family->linkKind, family->subKind);
  }
  return RelativesResult(call, witnesses, use);
}
