// Groups: the group records (_gr through _gri), their stored conditions (_ci through _cii) and the
// membership links (_grkp); and the automatic membership of rule groups, which follows every change
// of a person, or marks a group out of date when one person's change cannot settle it.
#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

#include "core/StringTool.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "tree/Stamboom.h"
#include "tree/StamboomLijsten.h"
#include "tree/TreeTexts.h"
#include "tree/objGroep.h"

namespace {

// The field code of the privacy rule.
constexpr int32_t kPrivacyRubriek = -999;

struct Services {
  std::mutex mutex;
  Stamboom::SelectieDienst selectie;
  std::function<void()> refresh;
};

Services& TheServices() {
  static Services services;
  return services;
}

Stamboom::SelectieDienst CurrentSelectieDienst() {
  Services& services = TheServices();
  const std::lock_guard<std::mutex> lock(services.mutex);
  return services.selectie;
}

GROEP_KOPPELING GroepLink(uint32_t lid, int32_t lidSoort, uint32_t groep) {
  GROEP_KOPPELING link;
  link.Id1 = lid;
  link.ObjectSoort1 = lidSoort;
  link.Id2 = groep;
  link.ObjectSoort2 = ObjectSoort::Groep;
  return link;
}

GROEP_IDX GroepKey(uint32_t groep) {
  GROEP_IDX key;
  key.Groep = groep;
  return key;
}

// A condition's place among those of its group: by record number, so that the conditions of a group
// come back in the order they were added (the stored order looks at the group number only).
int16_t CompareConditiePlaats(void*, const void* key, const void* entry) {
  const auto& a = *static_cast<const CONDITIE_IDX*>(key);
  const auto& b = *static_cast<const CONDITIE_IDX*>(entry);
  if (a.Groep != b.Groep) return a.Groep < b.Groep ? -1 : 1;
  if (a.RecordNr != b.RecordNr) return a.RecordNr < b.RecordNr ? -1 : 1;
  return 0;
}
const KeyComparison kConditiePlaats{CompareConditiePlaats, nullptr};

CONDITIE_IDX ConditieKey(uint32_t groep, uint32_t recordNr = 0) {
  CONDITIE_IDX key;
  key.Groep = groep;
  key.RecordNr = recordNr;
  return key;
}

}  // namespace

void Stamboom::SetSelectieDienst(SelectieDienst dienst) {
  Services& services = TheServices();
  const std::lock_guard<std::mutex> lock(services.mutex);
  services.selectie = std::move(dienst);
}

void Stamboom::SetGroepVensterRefresh(std::function<void()> refresh) {
  Services& services = TheServices();
  const std::lock_guard<std::mutex> lock(services.mutex);
  services.refresh = std::move(refresh);
}

void Stamboom::RefreshGroepVenster() {
  std::function<void()> refresh;
  {
    Services& services = TheServices();
    const std::lock_guard<std::mutex> lock(services.mutex);
    refresh = services.refresh;
  }
  if (refresh) refresh();
}

// --- Group records ---------------------------------------------------------------------------------

int Stamboom::GroepIndex(uint32_t groep) const { return fileGroepIdx.Find(GroepKey(groep)); }

bool Stamboom::AddGroep(GROEP& groep) {
  WriteLock lock(lock_rw_);
  const uint32_t count = fileGroepIdx.Count();
  groep.Number = count == 0 ? 1 : fileGroepIdx[count - 1]->Groep + 1;
  GROEP_IDX entry = GroepKey(groep.Number);
  entry.RecordNr = fileGroep.Count();
  if (fileGroepIdx.Add(entry) < 0) return false;
  if (!stamboomlijst::Append(fileGroep, groep, u"Stamboom::AddGroep")) {
    // No index entry may lead to a slot that a later group is appended to.
    fileGroepIdx.Remove(entry, true);
    return false;
  }
  return true;
}

GROEP Stamboom::GetGroep(uint32_t groep) {
  const int position = GroepIndex(groep);
  GROEP record;
  if (position < 0) return record;
  const uint32_t slot = fileGroepIdx[static_cast<uint32_t>(position)]->RecordNr;
  if (fileGroep.LeesRecordUitDataBestand(record, slot) != 1) return GROEP();
  return record;
}

bool Stamboom::GroepBestaat(uint32_t groep) const { return GroepIndex(groep) >= 0; }

GROEP Stamboom::GetGroepMetNaam(uint32_t naamId) {
  const uint32_t count = fileGroep.Count();
  GROEP record;
  for (uint32_t slot = 0; slot < count; ++slot) {
    if (fileGroep.LeesRecordUitDataBestand(record, slot) == 1 && record.NameId == naamId) return record;
  }
  return GROEP();
}

bool Stamboom::WriteGroep(const GROEP& groep) {
  WriteLock lock(lock_rw_);
  const int position = GroepIndex(groep.Number);
  if (position < 0) return false;
  const uint32_t slot = fileGroepIdx[static_cast<uint32_t>(position)]->RecordNr;
  GROEP stored;
  if (fileGroep.LeesRecordUitDataBestand(stored, slot) != 1) return false;
  if (stored == groep) return true;
  return stamboomlijst::Write(fileGroep, groep, slot, true, u"Stamboom::WriteGroep");
}

bool Stamboom::DeleteGroep(uint32_t groep) {
  WriteLock lock(lock_rw_);
  const int position = GroepIndex(groep);
  if (position < 0) return false;
  const uint32_t slot = fileGroepIdx[static_cast<uint32_t>(position)]->RecordNr;
  if (!fileGroep.Delete(slot, true)) return false;
  if (!fileGroepIdx.Delete(static_cast<uint32_t>(position), true)) return false;
  DeleteGroepCondities(groep);
  DeleteGroepKoppelingen(groep);
  return true;
}

// --- Members -----------------------------------------------------------------------------------------

void Stamboom::GroepenVanPersoon(uint32_t persoon, std::vector<GROEP>& groepen) {
  groepen.clear();
  std::vector<GROEP_KOPPELING> links;
  fileGroepKoppeling.CollectLinks(persoon, ObjectSoort::Persoon, links);
  for (const GROEP_KOPPELING& link : links) {
    if (link.ObjectSoort2 != ObjectSoort::Groep || !GroepBestaat(link.Id2)) continue;
    groepen.push_back(GetGroep(link.Id2));
  }
  const CompareGroep order(this);
  std::sort(groepen.begin(), groepen.end(), [&order](const GROEP& a, const GROEP& b) { return order(a, b) < 0; });
}

void Stamboom::GetGroepenVanPersoon(uint32_t persoon, std::vector<GROEP>& groepen) {
  groepen.clear();
  if (!MagPubliceren(persoon)) return;
  GroepenVanPersoon(persoon, groepen);
}

bool Stamboom::IsGroepLid(uint32_t persoon, uint32_t groep) const {
  GROEP_KOPPELING stored;
  return fileGroepKoppeling.Find(persoon, ObjectSoort::Persoon, groep, ObjectSoort::Groep, stored);
}

bool Stamboom::AddGroepLid(uint32_t lid, int32_t lidSoort, uint32_t groep) {
  WriteLock lock(lock_rw_);
  GROEP_KOPPELING stored;
  if (fileGroepKoppeling.Find(lid, lidSoort, groep, ObjectSoort::Groep, stored)) return false;
  return fileGroepKoppeling.Add(GroepLink(lid, lidSoort, groep));
}

bool Stamboom::AddGroepLeden(const std::vector<GROEP_KOPPELING>& leden) {
  WriteLock lock(lock_rw_);
  std::vector<GROEP_KOPPELING> nieuw;
  std::set<std::pair<std::pair<uint32_t, int32_t>, std::pair<uint32_t, int32_t>>> seen;
  for (const GROEP_KOPPELING& link : leden) {
    if (link.ObjectSoort1 >= link.ObjectSoort2) continue;
    GROEP_KOPPELING stored;
    if (fileGroepKoppeling.Find(link.Id1, link.ObjectSoort1, link.Id2, link.ObjectSoort2, stored)) continue;
    if (!seen.insert({{link.Id1, link.ObjectSoort1}, {link.Id2, link.ObjectSoort2}}).second) continue;
    nieuw.push_back(link);
  }
  return fileGroepKoppeling.AddRange(nieuw);
}

std::vector<Stamboom::GroepMenuKeuze> Stamboom::GetGroepMenuKeuzes(uint32_t persoon, bool alleenLeden) {
  std::vector<GroepMenuKeuze> keuzes;
  const uint32_t count = fileGroep.Count();
  GROEP groep;
  for (uint32_t slot = 0; slot < count; ++slot) {
    if (fileGroep.LeesRecordUitDataBestand(groep, slot) != 1) continue;
    if (groep.GetKind() != GroepSoort::Samenstelling) continue;
    if (persoon != 0 && IsGroepLid(persoon, groep.Number) != alleenLeden) continue;
    // A group's name is the user's own text: it is shown as it stands.
    keuzes.push_back({PoolText(this, orvfGroepNaam, groep.NameId), groep.Number});
  }
  std::stable_sort(keuzes.begin(), keuzes.end(), [](const GroepMenuKeuze& a, const GroepMenuKeuze& b) {
    return nsStringTool::Compare(a.Caption, b.Caption, nsStringTool::IgnoreCase) < 0;
  });
  return keuzes;
}

// --- Conditions ----------------------------------------------------------------------------------------

bool Stamboom::AddConditie(Conditie<char16_t>& conditie) {
  WriteLock lock(lock_rw_);
  const CONDITIE_IDX entry = ConditieKey(conditie.Nummer, fileConditie.Count());
  // After the group's earlier conditions: inserted in front of them, the conditions of a group
  // would read back in the reverse of the order they were added in, and a copied group would
  // list its rules the other way round.
  const int position = fileConditieIdx.Add(entry, kConditiePlaats);
  if (position < 0) return false;
  conditie.RecordNr = entry.RecordNr;
  if (!stamboomlijst::Append(fileConditie, conditie, u"Stamboom::AddConditie")) {
    // The entry is still at the position it was inserted at.
    fileConditieIdx.Delete(static_cast<uint32_t>(position), true);
    return false;
  }
  return true;
}

bool Stamboom::NewConditie(uint32_t groep, uint32_t persoon, const GroepSamenstelling& samenstelling) {
  Conditie<char16_t> conditie(groep, persoon, samenstelling);
  return AddConditie(conditie);
}

void Stamboom::GetCondities(uint32_t groep, std::vector<Conditie<char16_t>>& condities) {
  condities.clear();
  uint32_t position = 0;
  if (groep != 0) {
    const int first = fileConditieIdx.Find(ConditieKey(groep));
    if (first < 0) return;
    position = static_cast<uint32_t>(first);
  }
  for (; position < fileConditieIdx.Count(); ++position) {
    const CONDITIE_IDX& entry = *fileConditieIdx[position];
    if (groep != 0 && entry.Groep != groep) break;
    Conditie<char16_t> conditie;
    if (fileConditie.LeesRecordUitDataBestand(conditie, entry.RecordNr) == 1) condities.push_back(conditie);
  }
}

bool Stamboom::DeleteGroepCondities(uint32_t groep) {
  WriteLock lock(lock_rw_);
  bool removedAll = true;
  for (int first = fileConditieIdx.Find(ConditieKey(groep)); first >= 0;
       first = fileConditieIdx.Find(ConditieKey(groep))) {
    const uint32_t slot = fileConditieIdx[static_cast<uint32_t>(first)]->RecordNr;
    fileConditie.Delete(slot, true);
    // A refused removal (another thread owns the files) would find the same entry for ever.
    if (!fileConditieIdx.Delete(static_cast<uint32_t>(first), false)) {
      removedAll = false;
      break;
    }
  }
  fileConditieIdx.Write(false);
  return removedAll;
}

// --- Automatic membership --------------------------------------------------------------------------------

bool Stamboom::HeeftRelatieRubriek(uint32_t groep) {
  std::vector<Conditie<char16_t>> condities;
  GetCondities(groep, condities);
  return std::any_of(condities.begin(), condities.end(),
                     [](const Conditie<char16_t>& c) { return IsRelatieRegelVeld(c.Regel.Token); });
}

void Stamboom::MarkGroep(GROEP groep) {
  groep.SetOutdated(true);
  WriteGroep(groep);
}

bool Stamboom::UpdateAutoGroepen(const PERSOON_REC& stored, const PERSOON_REC& changed) {
  WriteLock lock(lock_rw_);
  const SelectieDienst dienst = CurrentSelectieDienst();
  bool anyChange = false;
  for (uint32_t i = 0; i < fileGroepIdx.Count(); ++i) {
    const GROEP groep = GetGroep(fileGroepIdx[i]->Groep);
    if (groep.GetKind() != GroepSoort::Regels) continue;
    if (!dienst.Selectie) {
      MarkGroep(groep);
      continue;
    }
    const SelectieTest fits = dienst.Selectie(*this, groep.Number);
    const bool member = IsGroepLid(stored.Number, groep.Number);
    const bool fit = fits && fits(changed);
    if (member == fit) continue;
    anyChange = true;
    // Other persons' membership may follow from this one's.
    if (HeeftRelatieRubriek(groep.Number)) MarkGroep(groep);
    if (fit) {
      AddGroepLid(stored.Number, ObjectSoort::Persoon, groep.Number);
    } else {
      fileGroepKoppeling.Del(GroepLink(stored.Number, ObjectSoort::Persoon, groep.Number));
    }
  }
  if (anyChange) RefreshGroepVenster();
  return anyChange;
}

bool Stamboom::MarkRelatieGroepen(uint32_t persoon) {
  WriteLock lock(lock_rw_);
  // A tree without groups, as while a large tree is built, has nothing to mark.
  if (fileGroepIdx.Count() == 0) return false;
  bool marked = false;
  std::vector<GROEP> groepen;
  GroepenVanPersoon(persoon, groepen);
  std::vector<Conditie<char16_t>> condities;
  for (const GROEP& groep : groepen) {
    GetCondities(groep.Number, condities);
    const bool composed = std::any_of(condities.begin(), condities.end(), [](const Conditie<char16_t>& c) {
      return c.Soort == ConditieSoort::Samenstelling;
    });
    if (!composed) continue;
    MarkGroep(groep);
    marked = true;
  }
  bool membership = false;
  if (const PERSOON_REC* cached = FindPersoonInLijst(persoon)) {
    const PERSOON_REC record = *cached;
    membership = UpdateAutoGroepen(record);
  }
  return marked || membership;
}

void Stamboom::MarkGroepenNaKoppeling(const RELATIE_IDX& link) {
  if (MarkKoppelingGroepen(link)) RefreshGroepVenster();
}

bool Stamboom::MarkKoppelingGroepen(const RELATIE_IDX& link) {
  const bool persoon = MarkRelatieGroepen(link.Persoon);
  const bool verwant = MarkRelatieGroepen(link.Verwant);
  return persoon || verwant;
}

bool Stamboom::MarkPrivacyGroepen() {
  WriteLock lock(lock_rw_);
  bool marked = false;
  std::vector<Conditie<char16_t>> condities;
  for (uint32_t i = 0; i < fileGroepIdx.Count(); ++i) {
    const uint32_t number = fileGroepIdx[i]->Groep;
    GetCondities(number, condities);
    const bool privacy = std::any_of(condities.begin(), condities.end(), [](const Conditie<char16_t>& c) {
      return c.Regel.Token == kPrivacyRubriek;
    });
    if (!privacy) continue;
    MarkGroep(GetGroep(number));
    marked = true;
  }
  if (marked) RefreshGroepVenster();
  return marked;
}

bool Stamboom::MarkGroepenNaTekstwijziging(const UnicodeString& oud, const UnicodeString& nieuw) {
  WriteLock lock(lock_rw_);
  const SelectieDienst dienst = CurrentSelectieDienst();
  bool marked = false;
  std::vector<Conditie<char16_t>> condities;
  for (uint32_t i = 0; i < fileGroepIdx.Count(); ++i) {
    const GROEP groep = GetGroep(fileGroepIdx[i]->Groep);
    if (groep.GetKind() != GroepSoort::Regels) continue;
    GetCondities(groep.Number, condities);
    for (const Conditie<char16_t>& conditie : condities) {
      if (conditie.Regel.GetWaardeTekst().IsEmpty()) continue;
      // Without the rule matching, any renamed text may change the members.
      const bool changes = dienst.TekstPastBijRegel
                               ? dienst.TekstPastBijRegel(oud, conditie.Regel) != dienst.TekstPastBijRegel(nieuw, conditie.Regel)
                               : oud != nieuw;
      if (!changes) continue;
      MarkGroep(groep);
      marked = true;
      break;
    }
  }
  if (marked) RefreshGroepVenster();
  return marked;
}
