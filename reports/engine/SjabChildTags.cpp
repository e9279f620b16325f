// The children and parents tags: blocks over the children (of the current relation inside a
// partner block), the fathers and the mothers of the current person, their tests and counts, and
// the tests of the kind of link a child or parent is connected by.
#include <algorithm>
#include <set>
#include <vector>

#include "reports/engine/TagFamilies.h"

namespace {

enum class Relatives { Children, Fathers, Mothers };
using Use = SetUse;

bool FamilyOf(int32_t code, Relatives& relatives, Use& use) {
  static constexpr struct {
    int32_t block, test, amount;
    Relatives relatives;
  } kFamilies[] = {
      {TagCode(u"_CHILBEGI"), TagCode(u"_CHIL"), TagCode(u"_CHILAMOU"), Relatives::Children},
      {TagCode(u"_FATHBEGI"), TagCode(u"_FATH"), TagCode(u"_FATHAMOU"), Relatives::Fathers},
      {TagCode(u"_MOTHBEGI"), TagCode(u"_MOTH"), TagCode(u"_MOTHAMOU"), Relatives::Mothers},
  };
  for (const auto& family : kFamilies) {
    if (code != family.block && code != family.test && code != family.amount) continue;
    relatives = family.relatives;
    use = code == family.block ? Use::Block : code == family.test ? Use::Test : Use::Amount;
    return true;
  }
  return false;
}

// The link type an option selects: -1 for every type.
int LinkTypeOf(const Parm& parm) {
  if (parm.kind != Parm::Tag) return -1;
  for (int type = 0; type <= RelatieSoort::Wettig; ++type) {
    if (ChildTypeTag(type) == static_cast<uint32_t>(parm.code)) return type;
  }
  return -1;
}

}  // namespace

int ChildTags::Evaluate(TagCall& call) {
  switch (call.code) {
    case TagCode(u"_CHILTYPE"):
    case TagCode(u"_PARETYPE"): {
      call.number = 0;
      for (int type = 0; type <= RelatieSoort::Wettig; ++type) {
        if (ChildTypeTag(type) == call.env.typeCode) call.number = type;
      }
      call.kind = KindNumber;
      return EvalValue;
    }
    case TagCode(u"_BIOL"):
    case TagCode(u"_ADOP"):
    case TagCode(u"_FOST"):
    case TagCode(u"_STEP"):
    case TagCode(u"_LEGA"):
      call.number = call.env.typeCode == static_cast<uint32_t>(call.code) ? 1 : 0;
      call.kind = KindNumber;
      return EvalValue;
    default: break;
  }
  Relatives relatives = Relatives::Children;
  Use use = Use::Block;
  if (!FamilyOf(call.code, relatives, use)) return sjab_.kNotInFamily;
  int filter = -1;
  if (call.count > 0) {
    filter = LinkTypeOf(call.parms[0]);
    DropFirstOption(call.count, call.parms.data());
  }
  const LentUSets::Lease lease(sjab_.relativeSets_);
  USet& links = lease.Set();
  PersoonData* person = call.env.person;
  if (person) {
    switch (relatives) {
      case Relatives::Children:
        sjab_.relatives_.AddChildren(*person, call.env.hasRelation ? &call.env.relation : nullptr, links, filter);
        break;
      case Relatives::Fathers: sjab_.relatives_.AddFathers(*person, links, filter); break;
      case Relatives::Mothers: sjab_.relatives_.AddMothers(*person, links, filter); break;
    }
  }
  // A person linked twice is listed once, with the first link. The person is told by the link, as
  // a record that the privacy rules emptied has lost its number.
  const auto linked = [&](uint32_t i) {
    const PersoonData* entry = links.Get(static_cast<int>(i));
    return entry->Relatie.Verwant != 0 ? entry->Relatie.Verwant : entry->Persoon.Number;
  };
  // Nothing below reaches this tag again before the set's walk, which no longer needs the numbers.
  std::vector<uint32_t>& numbers = linkedNumbers_;
  numbers.clear();
  numbers.reserve(links.Count());
  for (uint32_t i = 0; i < links.Count(); ++i) numbers.push_back(linked(i));
  std::sort(numbers.begin(), numbers.end());
  if (std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end()) return RelativesResult(call, links, use);
  USet set(true);
  std::set<uint32_t> seen;
  for (uint32_t i = 0; i < links.Count(); ++i) {
    if (seen.insert(linked(i)).second) set.Add(*links.Get(static_cast<int>(i)));
  }
  return RelativesResult(call, set, use);
}

int TagFamily::RelativesResult(TagCall& call, USet& set, SetUse use) {
  switch (use) {
    case SetUse::Block:
      sjab_.IterateSet(call.in, call.out, call.env, set, call.env.person, false, false, sjab_.kAllElements, true);
      return EvalNone;
    case SetUse::Test: call.number = set.Count() != 0 ? 1 : 0; break;
    case SetUse::Amount: call.number = static_cast<int>(set.Count()); break;
  }
  call.kind = KindNumber;
  return EvalValue;
}
