// The tree's lists of sources, facts and material, and the fact operations: a fact lives in its
// slot of the fact file, in the sorted fact list and in the links of its owners, kept in step.
#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "core/MessageBoxes.h"
#include "tree/MateriaalVolgorde.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "tree/Stamboom.h"
#include "tree/StamboomLijsten.h"
#include "tree/objBron.h"
#include "tree/objFeit.h"

namespace {

FEIT_KOPPELING FeitLink(uint32_t eigenaar, int32_t eigenaarSoort, uint32_t feit) {
  FEIT_KOPPELING link;
  link.Id1 = eigenaar;
  link.ObjectSoort1 = eigenaarSoort;
  link.Id2 = feit;
  link.ObjectSoort2 = ObjectSoort::Feit;
  return link;
}

}  // namespace

bool Stamboom::LoadBronnen() {
  WriteLock lock(lock_rw_);
  return stamboomlijst::Load(fileBron, BronnenLijst, &BRON::RecordNr, CompareBron(this));
}

bool Stamboom::LoadFeiten() {
  WriteLock lock(lock_rw_);
  return stamboomlijst::Load(fileFeit, FeitenLijst, &FEIT::RecordNr, CompareFeit(this, true));
}

bool Stamboom::LoadMateriaal() {
  WriteLock lock(lock_rw_);
  return stamboomlijst::Load(fileMateriaal, MateriaalLijst, &ARCHIVE::RecordNr, MateriaalVolgorde(this));
}

uint32_t Stamboom::AddFeit(uint32_t eigenaar, int32_t eigenaarSoort, FEIT& feit, bool refresh) {
  WriteLock lock(lock_rw_);
  feit.Number = FeitenLijst.NewId();
  std::unique_ptr<FEIT> record(new (std::nothrow) FEIT(feit));
  if (!record) {
    LogCStr("Feit toevoegen: [FOUT] Te weinig geheugen.");
    ShowError(u"Te weinig geheugen.");
    return 0;
  }
  record->RecordNr = fileFeit.Count();
  if (!stamboomlijst::Append(fileFeit, *record, u"Stamboom::AddFeit")) {
    LogCStr("Feit toevoegen: [FOUT] Orvelin kan record niet schrijven.");
    ShowError(u"Orvelin kan record niet schrijven");
    return 0;
  }
  FEIT* stored = record.release();
  if (feitenToevoegen_ > 0) {
    FeitenLijst.Add(stored);
  } else {
    FeitenLijst.insert(stored, CompareFeit(this, true));
  }
  if (!fileFeitKoppeling.Add(FeitLink(eigenaar, eigenaarSoort, feit.Number))) {
    // A fact that no owner reaches is lost to the user: it goes again rather than stay behind.
    fileFeit.Delete(stored->RecordNr, true);
    FeitenLijst.removeAndFree(feit.Number);
    return 0;
  }
  UpdateAutoGroepenVan(eigenaar);
  // Without the refresh the person would be written again unchanged: nothing to do.
  if (eigenaarSoort == ObjectSoort::Persoon && refresh) HerschrijfPersoon(eigenaar, true);
  return feit.Number;
}

void Stamboom::BeginFeitenToevoegen() {
  WriteLock lock(lock_rw_);
  ++feitenToevoegen_;
}

void Stamboom::EindeFeitenToevoegen() {
  WriteLock lock(lock_rw_);
  if (feitenToevoegen_ == 0 || --feitenToevoegen_ > 0) return;
  stamboomlijst::SortOnce(FeitenLijst, CompareFeit(this, true));
}

void Stamboom::CollectFeiten(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<FEIT>& feiten,
                             int32_t soort) const {
  feiten.clear();
  std::vector<FEIT_KOPPELING> links;
  fileFeitKoppeling.CollectLinks(eigenaar, eigenaarSoort, links);
  for (const FEIT_KOPPELING& link : links) {
    const FEIT feit = FeitenLijst.get(link.Id2);
    if (soort == -1 || feit.Kind == soort) feiten.push_back(feit);
  }
}

void Stamboom::GetFeitenOngefilterd(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<FEIT>& feiten,
                                    int32_t soort, bool volgorde) const {
  CollectFeiten(eigenaar, eigenaarSoort, feiten, soort);
  // Most owners have one fact or none; the fact order, which reads the clock when it is made, is not
  // needed for those. Outputs ask for the facts of every person.
  if (feiten.size() < 2) return;
  if (volgorde) {
    std::sort(feiten.begin(), feiten.end(), CompareFeit(this, true));
  } else {
    std::sort(feiten.begin(), feiten.end(), CompareFeitDatum());
  }
}

void Stamboom::GetFeiten(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<FEIT>& feiten, int32_t soort,
                         bool volgorde) {
  feiten.clear();
  if (!MagPubliceren(eigenaar)) return;
  GetFeitenOngefilterd(eigenaar, eigenaarSoort, feiten, soort, volgorde);
}

uint32_t Stamboom::CountFeiten(uint32_t persoon) {
  if (!MagPubliceren(persoon)) return 0;
  std::vector<FEIT> feiten;
  CollectFeiten(persoon, ObjectSoort::Persoon, feiten, -1);
  return static_cast<uint32_t>(feiten.size());
}

bool Stamboom::UpdateFeit(const FEIT& feit) {
  WriteLock lock(lock_rw_);
  const FEIT* cached = FeitenLijst.Get(feit.Number);
  // An unknown fact has no slot to be written to.
  if (!cached) return false;
  if (*cached == feit) return true;
  const FEIT old = *cached;
  const CompareFeit order(this, true);
  FeitenLijst.remove(cached, order, true);
  FEIT* changed = new FEIT(feit);
  changed->RecordNr = old.RecordNr;
  FeitenLijst.insert(changed, order);
  if (!stamboomlijst::Write(fileFeit, *changed, old.RecordNr, true, u"Stamboom::UpdateFeit")) {
    // The list keeps what the file holds.
    FeitenLijst.remove(changed, order, true);
    FeitenLijst.insert(new FEIT(old), order);
    ShowError(u"Orvelin kan het record niet schrijven.");
    return false;
  }
  std::vector<FEIT_KOPPELING> owners;
  fileFeitKoppeling.CollectLinks(feit.Number, ObjectSoort::Feit, owners);
  for (const FEIT_KOPPELING& owner : owners) {
    UpdateAutoGroepenVan(owner.Id2);
    if (owner.ObjectSoort2 == ObjectSoort::Persoon) HerschrijfPersoon(owner.Id2, true);
  }
  return true;
}

void Stamboom::DeleteFeit(uint32_t eigenaar, int32_t eigenaarSoort, uint32_t feitNummer) {
  WriteLock lock(lock_rw_);
  fileFeitKoppeling.Del(FeitLink(eigenaar, eigenaarSoort, feitNummer));
  if (fileFeitKoppeling.CountLinks(feitNummer, ObjectSoort::Feit) == 0) {
    if (const FEIT* feit = FeitenLijst.Get(feitNummer)) {
      fileFeit.Delete(feit->RecordNr, true);
      FeitenLijst.remove(feit, CompareFeit(this, true), true);
    }
  }
  if (eigenaarSoort != ObjectSoort::Persoon) return;
  UpdateAutoGroepenVan(eigenaar);
  HerschrijfPersoon(eigenaar, true);
}

bool Stamboom::MagPubliceren(uint32_t persoon) {
  const PERSOON_REC* cached = FindPersoonInLijst(persoon);
  PERSOON_REC copy = cached ? *cached : PERSOON_REC();
  return IsPubliceerbaar(copy, false);
}

void Stamboom::HerschrijfPersoon(uint32_t persoon, bool stamp) {
  const PERSOON_REC* cached = FindPersoonInLijst(persoon);
  if (!cached) return;
  // Copies: the write replaces the cached record.
  const PERSOON_REC stored = *cached;
  WritePersoon(stored, stored, stamp);
}

void Stamboom::UpdateAutoGroepenVan(uint32_t persoon) {
  if (fileGroepIdx.Count() == 0) return;
  const PERSOON_REC* cached = FindPersoonInLijst(persoon);
  if (!cached) return;
  const PERSOON_REC record = *cached;
  UpdateAutoGroepen(record);
}
