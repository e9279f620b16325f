// The fact store (StamboomFeiten.h): the tree's lists of sources and facts, and the fact operations:
// a fact lives in its slot of the fact file, in the sorted fact list and in the links of its owners,
// kept in step.
#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "core/MessageBoxes.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "recordfiles/WaitingTail.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomLijsten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/objBron.h"
#include "tree/objFeit.h"

namespace {

// The owner stands on side 1 and the fact on side 2. CollectLinks asked with a fact gives the
// owners in Id2, as UpdateFeit uses it.
FEIT_KOPPELING FeitLink(uint32_t eigenaar, int32_t eigenaarSoort, uint32_t feit) {
  FEIT_KOPPELING link;
  link.Id1 = eigenaar;
  link.ObjectSoort1 = eigenaarSoort;
  link.Id2 = feit;
  link.ObjectSoort2 = ObjectSoort::Feit;
  return link;
}

}  // namespace

bool StamboomFeiten::LoadBronnen() {
  WriteLock lock(tree_.GetLock());
  return stamboomlijst::Load(tree_.fileBron, tree_.BronnenLijst, &BRON::RecordNr, CompareBron(&tree_));
}

bool StamboomFeiten::LoadFeiten() {
  WriteLock lock(tree_.GetLock());
  // The new list is loaded with the fact order, so no appended facts are left waiting for
  // SortFactList.
  appendedSinceSort_ = 0;
  return stamboomlijst::Load(tree_.fileFeit, tree_.FeitenLijst, &FEIT::RecordNr, CompareFeit(&tree_, true));
}

// Returns the new fact's number, or 0 when memory, the fact file or the link fails. The record is
// written first, then listed, then linked, so each failure has only the earlier steps to undo. The
// number is also set in the caller's `feit`.
uint32_t StamboomFeiten::AddFeit(uint32_t eigenaar, int32_t eigenaarSoort, FEIT& feit, bool refresh) {
  WriteLock lock(tree_.GetLock());
  feit.Number = tree_.FeitenLijst.NewId();
  std::unique_ptr<FEIT> record(new (std::nothrow) FEIT(feit));
  if (!record) {
    Stamboom::LogCStr("Feit toevoegen: [FOUT] Te weinig geheugen.");
    ShowError(u"Te weinig geheugen.");
    return 0;
  }
  // The count is taken before the append, so it is the slot the record is about to get: with 10
  // records in the file, RecordNr becomes 10.
  record->RecordNr = tree_.fileFeit.Count();
  if (!stamboomlijst::Append(tree_.fileFeit, *record, u"Stamboom::AddFeit")) {
    Stamboom::LogCStr("Feit toevoegen: [FOUT] Orvelin kan record niet schrijven.");
    ShowError(stamboomlijst::WriteFailedText(u"Orvelin kan record niet schrijven"));
    return 0;
  }
  // Until here an early return frees the record; from here on the list holds it.
  FEIT* stored = record.release();
  tree_.FeitenLijst.Add(stored);
  if (!tree_.fileFeitKoppeling.Add(FeitLink(eigenaar, eigenaarSoort, feit.Number))) {
    // A fact that no owner reaches is lost to the user: it goes again rather than stay behind.
    tree_.fileFeit.Delete(stored->RecordNr, true);
    tree_.FeitenLijst.removeAndFree(feit.Number);
    return 0;
  }
  // The fact was added without the fact order, so it counts as waiting for SortFactList. Between
  // BeginAddingFacts and EndAddingFacts nothing is counted, because the closing call sorts the
  // whole list.
  if (addingFactsDepth_ == 0) ++appendedSinceSort_;
  tree_.Groepen().UpdateAutoGroepenVan(eigenaar);
  // Without the refresh the person would be written again unchanged: nothing to do.
  if (eigenaarSoort == ObjectSoort::Persoon && refresh) tree_.Personen().RewritePerson(eigenaar, true);
  return feit.Number;
}

// Gives every person a separate copy of the fact with its own number, and returns the first one:
// facts 41, 42 and 43 give 41. The result is 0 when there are no persons or the first add fails;
// later failures do not show in it.
uint32_t StamboomFeiten::AddFactToPersons(const std::function<FactForPersons()>& read) {
  WriteLock lock(tree_.GetLock());
  // `read` runs under the write lock, so its input and the adds form one step. AddFeit takes the
  // lock again inside, which needs a lock that one thread may nest.
  const FactForPersons input = read();
  uint32_t first = 0;
  for (size_t i = 0; i < input.persons.size(); ++i) {
    FEIT copy = input.fact;
    copy.Number = 0;
    const uint32_t number = AddFeit(input.persons[i], ObjectSoort::Persoon, copy, true);
    if (i == 0) first = number;
  }
  return first;
}

void StamboomFeiten::BeginAddingFacts() {
  WriteLock lock(tree_.GetLock());
  ++addingFactsDepth_;
}

void StamboomFeiten::EndAddingFacts() {
  WriteLock lock(tree_.GetLock());
  // Only the outermost end sorts: depth 2 drops to 1 and returns, depth 1 drops to 0 and goes on.
  // An end without a begin returns before the depth is lowered.
  if (addingFactsDepth_ == 0 || --addingFactsDepth_ > 0) return;
  stamboomlijst::SortOnce(tree_.FeitenLijst, CompareFeit(&tree_, true));
  appendedSinceSort_ = 0;
}

// Puts the facts appended since the last sort in their place. The first test runs without the
// lock, so a call with nothing waiting costs no locking.
void StamboomFeiten::SortFactList() {
  if (appendedSinceSort_.load(std::memory_order_acquire) == 0) return;
  WriteLock lock(tree_.GetLock());
  GenericList<FEIT>& lijst = tree_.FeitenLijst;
  // The list may have been filled anew meanwhile (a repair): then fewer wait, or none.
  const uint32_t wachtend = std::min(appendedSinceSort_.exchange(0), lijst.Count());
  if (wachtend == 0) return;
  const CompareFeit order(&tree_, true);
  if (WaitingTail::SortsWhole(wachtend, lijst.Count())) {
    stamboomlijst::SortOnce(lijst, order);
    return;
  }
  // With 1000 facts of which 3 wait, the last 3 are taken off and placed one by one among the
  // other 997.
  for (FEIT* feit : lijst.TakeTail(wachtend)) lijst.PlaceInOrder(feit, order);
}

// Facts come in the order of the links, unsorted; `soort` -1 takes every kind. Earlier contents of
// `feiten` are dropped.
void StamboomFeiten::CollectFeiten(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<FEIT>& feiten,
                                   int32_t soort) const {
  feiten.clear();
  std::vector<FEIT_KOPPELING> links;
  tree_.fileFeitKoppeling.CollectLinks(eigenaar, eigenaarSoort, links);
  for (const FEIT_KOPPELING& link : links) {
    const FEIT feit = tree_.FeitenLijst.get(link.Id2);
    if (soort == -1 || feit.Kind == soort) feiten.push_back(feit);
  }
}

// Leaves out the publication check that GetFeiten makes first. `volgorde` chooses the full fact
// order, otherwise the facts are sorted with CompareFeitDatum.
void StamboomFeiten::GetFactsUnfiltered(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<FEIT>& feiten,
                                          int32_t soort, bool volgorde) const {
  CollectFeiten(eigenaar, eigenaarSoort, feiten, soort);
  // Most owners have one fact or none; the fact order, which reads the clock when it is made, is not
  // needed for those. Outputs ask for the facts of every person.
  if (feiten.size() < 2) return;
  if (volgorde) {
    std::sort(feiten.begin(), feiten.end(), CompareFeit(&tree_, true));
  } else {
    std::sort(feiten.begin(), feiten.end(), CompareFeitDatum());
  }
}

void StamboomFeiten::GetFeiten(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<FEIT>& feiten, int32_t soort,
                               bool volgorde) {
  // Cleared before the check, so an owner who may not be published gives an empty list and not the
  // caller's old contents.
  feiten.clear();
  if (!tree_.Publicatie().MagPubliceren(eigenaar)) return;
  GetFactsUnfiltered(eigenaar, eigenaarSoort, feiten, soort, volgorde);
}

uint32_t StamboomFeiten::CountFeiten(uint32_t persoon) {
  if (!tree_.Publicatie().MagPubliceren(persoon)) return 0;
  std::vector<FEIT> feiten;
  CollectFeiten(persoon, ObjectSoort::Persoon, feiten, -1);
  return static_cast<uint32_t>(feiten.size());
}

bool StamboomFeiten::UpdateFeit(const FEIT& feit) {
  WriteLock lock(tree_.GetLock());
  const FEIT* cached = tree_.FeitenLijst.Get(feit.Number);
  // An unknown fact has no slot to be written to.
  if (!cached) return false;
  if (*cached == feit) return true;
  // The remove and inserts below work with the fact order, so waiting facts must be in their place
  // first.
  SortFactList();
  // Copied before the cached record leaves the list: its slot number is needed for the write, and
  // its values are put back when that write fails.
  const FEIT old = *cached;
  const CompareFeit order(&tree_, true);
  tree_.FeitenLijst.remove(cached, order, true);
  FEIT* changed = new FEIT(feit);
  // The slot comes from the stored fact, whatever RecordNr the caller passed.
  changed->RecordNr = old.RecordNr;
  tree_.FeitenLijst.insert(changed, order);
  if (!stamboomlijst::Write(tree_.fileFeit, *changed, old.RecordNr, true, u"Stamboom::UpdateFeit")) {
    // The list keeps what the file holds.
    tree_.FeitenLijst.remove(changed, order, true);
    tree_.FeitenLijst.insert(new FEIT(old), order);
    ShowError(u"Orvelin kan het record niet schrijven.");
    return false;
  }
  // A fact can have several owners; each one's groups are updated, and owners that are persons are
  // rewritten too.
  std::vector<FEIT_KOPPELING> owners;
  tree_.fileFeitKoppeling.CollectLinks(feit.Number, ObjectSoort::Feit, owners);
  for (const FEIT_KOPPELING& owner : owners) {
    tree_.Groepen().UpdateAutoGroepenVan(owner.Id2);
    if (owner.ObjectSoort2 == ObjectSoort::Persoon) tree_.Personen().RewritePerson(owner.Id2, true);
  }
  return true;
}

bool StamboomFeiten::UpdateFactFrom(const std::function<FEIT()>& read) {
  WriteLock lock(tree_.GetLock());
  // Reading and updating share one hold of the lock, so no other writer can change the fact
  // between them.
  return UpdateFeit(read());
}

// Takes the fact from one owner; the fact itself goes only with its last link. Shared by two
// persons, it survives the first call and is deleted by the second.
void StamboomFeiten::DeleteFeit(uint32_t eigenaar, int32_t eigenaarSoort, uint32_t feitNummer) {
  WriteLock lock(tree_.GetLock());
  tree_.fileFeitKoppeling.Del(FeitLink(eigenaar, eigenaarSoort, feitNummer));
  if (tree_.fileFeitKoppeling.CountLinks(feitNummer, ObjectSoort::Feit) == 0) {
    if (const FEIT* feit = tree_.FeitenLijst.Get(feitNummer)) {
      SortFactList();
      // The file slot is deleted first, while `feit` is still in the list and its RecordNr can be
      // read.
      tree_.fileFeit.Delete(feit->RecordNr, true);
      tree_.FeitenLijst.remove(feit, CompareFeit(&tree_, true), true);
    }
  }
  if (eigenaarSoort != ObjectSoort::Persoon) return;
  tree_.Groepen().UpdateAutoGroepenVan(eigenaar);
  tree_.Personen().RewritePerson(eigenaar, true);
}

// Sorts all sources at once; no count of waiting ones is kept here as it is for facts.
void StamboomFeiten::SortSources() {
  WriteLock lock(tree_.GetLock());
  tree_.BronnenLijst.Sort(CompareBron(&tree_));
}
