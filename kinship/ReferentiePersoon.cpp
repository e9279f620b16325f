#include "kinship/ReferentiePersoon.h"

#include <algorithm>

#include "platform/runtime/Thread.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace ReferentiePersoon {

namespace {

// Each record is its own: the threads take runs of the list from a common counter. A run of a
// million records spends its time waiting on memory, which several threads do at once.
void ResetAll(Stamboom& tree) {
  objPersonenLijst& list = tree.Personen().List();
  const uint32_t count = list.Count();
  constexpr uint32_t kRun = 16384;
  const size_t runs = (count + kRun - 1) / kRun;
  ForEachOnThreads(runs, runs, [&](size_t run) {
    const uint32_t first = static_cast<uint32_t>(run) * kRun;
    const uint32_t last = std::min(count, first + kRun);
    for (uint32_t i = first; i < last; ++i) list.GetItem(i)->ResetReferentie();
  });
  // A number stored for no person moves only the list's change count, so that the lists drop
  // what they show of the old numbers.
  list.SetReferentieNummer(PERSOON_REC(0), 0);
}

void MarkSettingsChanged(Stamboom& tree) { tree.GetStamboomRecord().Modified = 1; }

}  // namespace

uint32_t Get(const Stamboom& tree) { return tree.GetSettings().Reference; }

void Maak(Stamboom& tree, const PERSOON_REC& person) {
  if (person.Number != Get(tree)) MarkSettingsChanged(tree);
  PERSOON_REC root = person;
  root.ResetReferentie();
  ResetAll(tree);
  tree.GetSettings().Reference = root.Number;
  tree.Relaties().NummerVoorouders(root, -1);
  tree.Relaties().NummerNakomelingen(root, -1);
  tree.Personen().ResortPersonenLijst();
}

bool Update(Stamboom& tree) {
  const PERSOON_REC* reference = Get(tree) != 0 ? tree.Personen().FindPersoonInLijst(Get(tree)) : nullptr;
  if (!reference) {
    tree.GetSettings().Reference = 0;
    ResetAll(tree);
    tree.Personen().ResortPersonenLijst();
    return false;
  }
  Maak(tree, *reference);
  return true;
}

void Lift(Stamboom& tree, const Voortgang& progress) {
  if (Get(tree) != 0) MarkSettingsChanged(tree);
  tree.GetSettings().Reference = 0;
  objPersonenLijst& list = tree.Personen().List();
  const uint32_t total = list.Count();
  for (uint32_t i = 0; i < total; ++i) {
    list.SetReferentieNummer(*list.GetItem(i), 0);
    if (progress) progress(i + 1, total);
  }
  tree.Personen().ResortPersonenLijst();
}

}  // namespace ReferentiePersoon
