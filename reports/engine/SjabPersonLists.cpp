// The lookup of a named set of a wanted type, and the iteration of a person set that every person
// block shares.
#include <algorithm>
#include <utility>
#include <vector>

#include "model/MemoList.h"
#include "platform/runtime/FilePaths.h"
#include "recordfiles/KeptPositions.h"
#include "reports/engine/Sjab.h"
#include "tree/PersonPrefetch.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

void Sjab::SetTree(Stamboom* tree) {
  tree_ = tree;
  relatives_.SetTree(tree);
}

BSet* Sjab::SetOfType(const environment& env, const UnicodeString& name, uint32_t type) {
  if (!env.sets) return nullptr;
  BSet* set = env.sets->GetSet(name);
  if (!set) return nullptr;
  if (set->GetType() == type) return set;
  if (set->Count() != 0) return nullptr;
  const bool insertionMode = set->InsertionMode();
  RemoveSet(*env.sets, name);
  switch (type) {
    case BSet::TypeUSet: env.sets->AddUSet(name, insertionMode); break;
    case BSet::TypeSSet: env.sets->AddSSet(name, insertionMode); break;
    case BSet::TypeESet: env.sets->AddESet(name, insertionMode); break;
    default: return nullptr;
  }
  return env.sets->GetSet(name);
}

// --- iteration -----------------------------------------------------------------------------------------

namespace {

// Elements of a walk from which it reads ahead.
constexpr uint32_t kReadAheadFrom = 256;

}  // namespace

void Sjab::IterateSet(extendedFile& in, extendedFile& out, const environment& env, USet& set, PersoonData* parent,
                      bool noNumbering, bool filePerElement, int index, bool inPlace) {
  const OrvMark start = in.GetMark();
  if (set.Count() == 0) {
    environment check;
    check.mode = environment::Skip;
    ExecuteBlock(in, out, check, false);
    in.SkipLineEnd();
    return;
  }
  set.Sort();
  // A snapshot of the set's order: the records stay where they are, and a body that removes
  // elements of the set makes the snapshot keep copies first (DetachSnapshots).
  Snapshot snapshot(*this, set);
  uint32_t changes = set.Changes();
  const uint32_t savedStart = parent ? parent->RelationStart : 0;
  const uint32_t count = static_cast<uint32_t>(snapshot.order.size());
  const uint32_t first = index == kAllElements ? 0 : static_cast<uint32_t>(std::max(index, 1) - 1);
  const uint32_t last = index == kAllElements ? count : std::min(first + 1, count);
  PersoonData copy;
  // Reads ahead only pay in a long walk whose body reads the elements' links.
  bool readAhead = false;
  for (uint32_t i = first; i < last; ++i) {
    in.GotoMark(start);
    if (readAhead) ReadAhead(snapshot, i, last);
    // A pass may change its element (numbering, relation start): a named set keeps its records
    // as they are, so the pass works on a copy.
    const auto* record = static_cast<const PersoonData*>(snapshot.order[i]);
    if (!inPlace) copy = *record;
    PersoonData& element = inPlace ? *const_cast<PersoonData*>(record) : copy;
    environment pass;
    pass.owner = parent;
    pass.swapPerson = parent;
    if (i == count - 1) pass.flags |= 1u;
    if (i == 0) pass.flags |= 2u;
    pass.number = i + 1;
    pass.sets = env.sets;
    pass.dialog = env.dialog;
    pass.amount = count;
    pass.typeCode = personentry::KindTag(element);
    if (element.Relatie.Verwant != 0 && element.Relatie.Type == RelatieType::Partner) {
      pass.relation = element.Relatie;
      pass.hasRelation = true;
      pass.quality = element.Relatie.Betrouwbaarheid;
    }
    if (parent) parent->RelationStart = element.RelationStart;
    if (!noNumbering && !filePerElement) numbering_.TakeInto(element);
    const uint64_t lookups = LinkLookupsOnThread();
    RunElement(in, out, pass, element, filePerElement, set);
    readAhead = last - first >= kReadAheadFrom && LinkLookupsOnThread() != lookups;
    if (breakFlag_ || index != kAllElements) {
      breakFlag_ = stopped_;
      break;
    }
    // A body that deleted the set detached the snapshot first: the walk goes on over the snapshot's
    // copies and never touches the set again.
    if (snapshot.setDeleted) continue;
    // Only a change of the set's records or keys by the body re-sorts it and changes the order the
    // walk goes on in. A lookup that left the set in identity order (the report set's numbering is
    // looked up for every element of every walk) is no change: sorting back after each element
    // made a walk over the report set quadratic.
    if (set.Changes() != changes) {
      set.Sort();
      snapshot.Refresh();
      changes = set.Changes();
    }
  }
  if (parent) parent->RelationStart = savedStart;
}

void Sjab::RunElement(extendedFile& in, extendedFile& out, environment& env, PersoonData& element,
                      bool filePerElement, const USet& iterated) {
  env.person = &element;
  if (!filePerElement || !env.sets) {
    ExecuteBlock(in, out, env, false);
    return;
  }
  // One page per person: the run's sets start afresh, with the persons of the report as "Orvelin".
  ClearSets(*env.sets);
  env.sets->AddUSet(u"Orvelin", false);
  auto* report = static_cast<USet*>(env.sets->GetSet(u"Orvelin"));
  *report = iterated;
  SetReportSet(report);
  UnicodeString name = EvaluateFileName(outName_, env);
  if (ExtractFileExt(name).IsEmpty() && !outType_.IsEmpty()) name += u"." + outType_;
  WriteOutputFile(WritingFolder() + name, in, [&](extendedFile& sink) { ExecuteBlock(in, sink, env, false); });
  SetReportSet(nullptr);
}
