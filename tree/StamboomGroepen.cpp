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
#include "tree/StamboomGroepen.h"
#include "tree/StamboomLijsten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/TreeTexts.h"
#include "tree/objGroep.h"

namespace {

// The field code of the privacy rule.
constexpr int32_t kPrivacyRubriek = -999;

// One instance serves the whole process, so the functions in it apply to every open tree. The
// mutex guards both of them.
struct Services {
  std::mutex mutex;
  StamboomGroepen::SelectieService selectie;
  std::function<void()> refresh;
};

// A local static is built on first use, and the language makes that safe when several threads
// arrive together.
Services& TheServices() {
  static Services services;
  return services;
}

// Hands out a copy, so that the caller can run the functions without holding the mutex and a
// replacement made meanwhile does not disturb it.
StamboomGroepen::SelectieService CurrentSelectieDienst() {
  Services& services = TheServices();
  const std::lock_guard<std::mutex> lock(services.mutex);
  return services.selectie;
}

// The member is always side 1 and the group side 2. Lookups and removals rely on that orientation.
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
  // With records 4 and 9 stored for group 3, a new record 12 sorts after both and before the first
  // entry of group 4.
  if (a.Groep != b.Groep) return a.Groep < b.Groep ? -1 : 1;
  if (a.RecordNr != b.RecordNr) return a.RecordNr < b.RecordNr ? -1 : 1;
  return 0;
}
const KeyComparison kConditiePlaats{CompareConditiePlaats, nullptr};

// For a search the record number may stay 0, because the stored order compares the group number
// only.
CONDITIE_IDX ConditieKey(uint32_t groep, uint32_t recordNr = 0) {
  CONDITIE_IDX key;
  key.Groep = groep;
  key.RecordNr = recordNr;
  return key;
}

}  // namespace

void StamboomGroepen::SetSelectieService(SelectieService dienst) {
  Services& services = TheServices();
  const std::lock_guard<std::mutex> lock(services.mutex);
  services.selectie = std::move(dienst);
}

void StamboomGroepen::SetGroupWindowRefresh(std::function<void()> refresh) {
  Services& services = TheServices();
  const std::lock_guard<std::mutex> lock(services.mutex);
  services.refresh = std::move(refresh);
}

void StamboomGroepen::RefreshGroupWindow() {
  std::function<void()> refresh;
  {
    Services& services = TheServices();
    const std::lock_guard<std::mutex> lock(services.mutex);
    // The function is copied under the mutex and called after it is released. Called inside, a
    // refresh that sets a new function would lock the same mutex twice.
    refresh = services.refresh;
  }
  if (refresh) refresh();
}

// --- Group records ---------------------------------------------------------------------------------

int StamboomGroepen::GroepIndex(uint32_t groep) const { return tree_.fileGroepIdx.Find(GroepKey(groep)); }

bool StamboomGroepen::AddGroep(GROEP& groep) {
  WriteLock lock(tree_.GetLock());
  const uint32_t count = tree_.fileGroepIdx.Count();
  // The index is ordered by group number, so its last entry holds the highest: groups 1, 2 and 5
  // give 6. After group 5 is deleted the next number is 3, so a number can be handed out again.
  // The number is set in the caller's record even when the add fails.
  groep.Number = count == 0 ? 1 : tree_.fileGroepIdx[count - 1]->Groep + 1;
  GROEP_IDX entry = GroepKey(groep.Number);
  entry.RecordNr = tree_.fileGroep.Count();
  if (tree_.fileGroepIdx.Add(entry) < 0) return false;
  if (!stamboomlijst::Append(tree_.fileGroep, groep, u"Stamboom::AddGroep")) {
    // No index entry may lead to a slot that a later group is appended to.
    tree_.fileGroepIdx.Remove(entry, true);
    return false;
  }
  return true;
}

// An unknown group and an unreadable record both give an empty GROEP. Callers that must know
// whether the group exists use GroepBestaat.
GROEP StamboomGroepen::GetGroep(uint32_t groep) {
  const int position = GroepIndex(groep);
  GROEP record;
  if (position < 0) return record;
  const uint32_t slot = tree_.fileGroepIdx[static_cast<uint32_t>(position)]->RecordNr;
  // A new GROEP is returned because the failed read may have left something in record.
  if (tree_.fileGroep.LeesRecordUitDataBestand(record, slot) != 1) return GROEP();
  return record;
}

bool StamboomGroepen::GroepBestaat(uint32_t groep) const { return GroepIndex(groep) >= 0; }

// There is no index on names, so the slots are read one by one and the first match in file order
// is returned.
GROEP StamboomGroepen::GetGroepMetNaam(uint32_t naamId) {
  const uint32_t count = tree_.fileGroep.Count();
  GROEP record;
  for (uint32_t slot = 0; slot < count; ++slot) {
    if (tree_.fileGroep.LeesRecordUitDataBestand(record, slot) == 1 && record.NameId == naamId) return record;
  }
  // By now record may hold the last group read, which did not match.
  return GROEP();
}

bool StamboomGroepen::WriteGroep(const GROEP& groep) {
  WriteLock lock(tree_.GetLock());
  const int position = GroepIndex(groep.Number);
  if (position < 0) return false;
  const uint32_t slot = tree_.fileGroepIdx[static_cast<uint32_t>(position)]->RecordNr;
  GROEP stored;
  if (tree_.fileGroep.LeesRecordUitDataBestand(stored, slot) != 1) return false;
  // An equal record is a success without a write, so marking a group that is already out of date
  // costs no disk access.
  if (stored == groep) return true;
  return stamboomlijst::Write(tree_.fileGroep, groep, slot, true, u"Stamboom::WriteGroep");
}

// The record goes first, then its index entry. A refusal at the first step leaves the group whole,
// and conditions and links are removed only after both have succeeded.
bool StamboomGroepen::DeleteGroep(uint32_t groep) {
  WriteLock lock(tree_.GetLock());
  const int position = GroepIndex(groep);
  if (position < 0) return false;
  const uint32_t slot = tree_.fileGroepIdx[static_cast<uint32_t>(position)]->RecordNr;
  if (!tree_.fileGroep.Delete(slot, true)) return false;
  if (!tree_.fileGroepIdx.Delete(static_cast<uint32_t>(position), true)) return false;
  // The number may be given to a later group, which would otherwise inherit these conditions and
  // members.
  DeleteGroepCondities(groep);
  DeleteGroepKoppelingen(groep);
  return true;
}

// --- Members -----------------------------------------------------------------------------------------

void StamboomGroepen::GroepenVanPersoon(uint32_t persoon, std::vector<GROEP>& groepen) {
  groepen.clear();
  std::vector<GROEP_KOPPELING> links;
  tree_.fileGroepKoppeling.CollectLinks(persoon, ObjectSoort::Persoon, links);
  for (const GROEP_KOPPELING& link : links) {
    // Links whose other side is not a group, or whose group is no longer in the index, are passed
    // over.
    if (link.ObjectSoort2 != ObjectSoort::Groep || !GroepBestaat(link.Id2)) continue;
    groepen.push_back(GetGroep(link.Id2));
  }
  // The comparison answers negative, zero or positive, and "less than 0" turns that into the
  // strict order std::sort requires.
  const CompareGroep order(&tree_);
  std::sort(groepen.begin(), groepen.end(), [&order](const GROEP& a, const GROEP& b) { return order(a, b) < 0; });
}

void StamboomGroepen::GetGroepenVanPersoon(uint32_t persoon, std::vector<GROEP>& groepen) {
  groepen.clear();
  // The list is cleared before this test, so a person who may not be published gets an empty list
  // and not the caller's old content. Marking groups uses GroepenVanPersoon, which does not have
  // this restriction.
  if (!tree_.Publicatie().MagPubliceren(persoon)) return;
  GroepenVanPersoon(persoon, groepen);
}

bool StamboomGroepen::IsGroepLid(uint32_t persoon, uint32_t groep) const {
  GROEP_KOPPELING stored;
  return tree_.fileGroepKoppeling.Find(persoon, ObjectSoort::Persoon, groep, ObjectSoort::Groep, stored);
}

// False means either that the link was already there or that it could not be added.
bool StamboomGroepen::AddGroepKoppeling(uint32_t lid, int32_t lidSoort, uint32_t groep) {
  WriteLock lock(tree_.GetLock());
  GROEP_KOPPELING stored;
  if (tree_.fileGroepKoppeling.Find(lid, lidSoort, groep, ObjectSoort::Groep, stored)) return false;
  return tree_.fileGroepKoppeling.Add(GroepLink(lid, lidSoort, groep));
}

bool StamboomGroepen::AddGroepKoppelingen(const std::vector<GROEP_KOPPELING>& leden) {
  WriteLock lock(tree_.GetLock());
  std::vector<GROEP_KOPPELING> nieuw;
  std::set<std::pair<std::pair<uint32_t, int32_t>, std::pair<uint32_t, int32_t>>> seen;
  for (const GROEP_KOPPELING& link : leden) {
    // A link is kept in one orientation, with the lower object kind on side 1; reversed links and
    // links between equal kinds are dropped.
    if (link.ObjectSoort1 >= link.ObjectSoort2) continue;
    GROEP_KOPPELING stored;
    if (tree_.fileGroepKoppeling.Find(link.Id1, link.ObjectSoort1, link.Id2, link.ObjectSoort2, stored)) continue;
    // Find sees only links already in the file, so a link that occurs twice in the same batch has
    // to be caught here.
    if (!seen.insert({{link.Id1, link.ObjectSoort1}, {link.Id2, link.ObjectSoort2}}).second) continue;
    nieuw.push_back(link);
  }
  return tree_.fileGroepKoppeling.AddRange(nieuw);
}

std::vector<StamboomGroepen::GroupMenuChoice> StamboomGroepen::GetGroupMenuChoices(uint32_t persoon, bool alleenLeden) {
  std::vector<GroupMenuChoice> keuzes;
  const uint32_t count = tree_.fileGroep.Count();
  GROEP groep;
  for (uint32_t slot = 0; slot < count; ++slot) {
    if (tree_.fileGroep.LeesRecordUitDataBestand(groep, slot) != 1) continue;
    if (groep.GetKind() != GroepSoort::Samenstelling) continue;
    // Person 0 means no filter. Otherwise alleenLeden chooses between the groups the person
    // belongs to (true) and those he or she does not belong to yet (false).
    if (persoon != 0 && IsGroepLid(persoon, groep.Number) != alleenLeden) continue;
    // A group's name is the user's own text: it is shown as it stands.
    keuzes.push_back({PoolText(&tree_, orvfGroepNaam, groep.NameId), groep.Number});
  }
  // Captions that differ only in case count as equal, and the stable sort keeps those in file
  // order.
  std::stable_sort(keuzes.begin(), keuzes.end(), [](const GroupMenuChoice& a, const GroupMenuChoice& b) {
    return nsStringTool::Compare(a.Caption, b.Caption, nsStringTool::IgnoreCase) < 0;
  });
  return keuzes;
}

// --- Conditions ----------------------------------------------------------------------------------------

bool StamboomGroepen::AddConditie(Conditie<char16_t>& conditie) {
  WriteLock lock(tree_.GetLock());
  // The condition's Nummer is the number of its group, not its own; its own identity is the record
  // number, taken from the slot the append will fill.
  const CONDITIE_IDX entry = ConditieKey(conditie.Nummer, tree_.fileConditie.Count());
  // After the group's earlier conditions: inserted in front of them, the conditions of a group
  // would read back in the reverse of the order they were added in, and a copied group would
  // list its rules the other way round.
  const int position = tree_.fileConditieIdx.Add(entry, kConditiePlaats);
  if (position < 0) return false;
  // Set before the append, so that the condition is handed over for writing with its own record
  // number and the caller can later pass that number to DeleteConditie.
  conditie.RecordNr = entry.RecordNr;
  if (!stamboomlijst::Append(tree_.fileConditie, conditie, u"Stamboom::AddConditie")) {
    // The entry is still at the position it was inserted at.
    tree_.fileConditieIdx.Delete(static_cast<uint32_t>(position), true);
    return false;
  }
  return true;
}

bool StamboomGroepen::NewConditie(uint32_t groep, uint32_t persoon, const GroepSamenstelling& samenstelling) {
  Conditie<char16_t> conditie(groep, persoon, samenstelling);
  return AddConditie(conditie);
}

// Group 0 asks for the conditions of every group. For another number the walk starts at the
// group's first entry and ends where the group number changes, which works because entries of one
// group lie together.
void StamboomGroepen::GetCondities(uint32_t groep, std::vector<Conditie<char16_t>>& condities) {
  condities.clear();
  uint32_t position = 0;
  if (groep != 0) {
    const int first = tree_.fileConditieIdx.Find(ConditieKey(groep));
    if (first < 0) return;
    position = static_cast<uint32_t>(first);
  }
  for (; position < tree_.fileConditieIdx.Count(); ++position) {
    const CONDITIE_IDX& entry = *tree_.fileConditieIdx[position];
    if (groep != 0 && entry.Groep != groep) break;
    Conditie<char16_t> conditie;
    // An entry whose record cannot be read is skipped, so the list may be shorter than the index
    // suggests.
    if (tree_.fileConditie.LeesRecordUitDataBestand(conditie, entry.RecordNr) == 1) condities.push_back(conditie);
  }
}

bool StamboomGroepen::DeleteGroepCondities(uint32_t groep) {
  WriteLock lock(tree_.GetLock());
  bool removedAll = true;
  // Each removal shifts the entries behind it, so the first entry of the group is searched afresh
  // instead of counting on from an old position.
  for (int first = tree_.fileConditieIdx.Find(ConditieKey(groep)); first >= 0;
       first = tree_.fileConditieIdx.Find(ConditieKey(groep))) {
    const uint32_t slot = tree_.fileConditieIdx[static_cast<uint32_t>(first)]->RecordNr;
    tree_.fileConditie.Delete(slot, true);
    // A refused removal (another thread owns the files) would find the same entry for ever.
    if (!tree_.fileConditieIdx.Delete(static_cast<uint32_t>(first), false)) {
      removedAll = false;
      break;
    }
  }
  // The index is written once for all removals, also when a refused one ended the loop early.
  tree_.fileConditieIdx.Write(false);
  return removedAll;
}

// --- Automatic membership --------------------------------------------------------------------------------

bool StamboomGroepen::HeeftRelatieRubriek(uint32_t groep) {
  std::vector<Conditie<char16_t>> condities;
  GetCondities(groep, condities);
  return std::any_of(condities.begin(), condities.end(),
                     [](const Conditie<char16_t>& c) { return IsRelationRuleField(c.Regel.Token); });
}

// Works on a copy, so the caller's record keeps its old state.
void StamboomGroepen::MarkGroep(GROEP groep) {
  groep.SetOutdated(true);
  WriteGroep(groep);
}

// The number in stored identifies the person, while the rules are tested against changed. Only
// groups of kind Regels are touched. The result tells whether a membership differed, not whether a
// group was merely marked.
bool StamboomGroepen::UpdateAutoGroepen(const PERSOON_REC& stored, const PERSOON_REC& changed) {
  WriteLock lock(tree_.GetLock());
  // One copy of the service serves the whole loop, so all groups are judged by the same rules even
  // when it is replaced meanwhile.
  const SelectieService dienst = CurrentSelectieDienst();
  bool anyChange = false;
  for (uint32_t i = 0; i < tree_.fileGroepIdx.Count(); ++i) {
    const GROEP groep = GetGroep(tree_.fileGroepIdx[i]->Groep);
    if (groep.GetKind() != GroepSoort::Regels) continue;
    // Without a selection function the rules cannot be tested here, so membership stays as it is
    // and the group is marked for a later rebuild.
    if (!dienst.Selectie) {
      MarkGroep(groep);
      continue;
    }
    const SelectieTest fits = dienst.Selectie(tree_, groep.Number);
    const bool member = IsGroepLid(stored.Number, groep.Number);
    // An empty test counts as no fit, so a person who is a member would then be taken out.
    const bool fit = fits && fits(changed);
    // Only a difference needs work: fitting without being a member adds the link, being a member
    // without fitting removes it.
    if (member == fit) continue;
    anyChange = true;
    // Other persons' membership may follow from this one's.
    if (HeeftRelatieRubriek(groep.Number)) MarkGroep(groep);
    if (fit) {
      AddGroepKoppeling(stored.Number, ObjectSoort::Persoon, groep.Number);
    } else {
      tree_.fileGroepKoppeling.Del(GroepLink(stored.Number, ObjectSoort::Persoon, groep.Number));
    }
  }
  if (anyChange) RefreshGroupWindow();
  return anyChange;
}

// Does two things after a relation of the person changed: it marks the person's groups that hold a
// composed condition, since who belongs there can depend on relations, and then tests the person
// again for the rule groups.
bool StamboomGroepen::MarkRelatieGroepen(uint32_t persoon) {
  WriteLock lock(tree_.GetLock());
  // A tree without groups, as while a large tree is built, has nothing to mark.
  if (tree_.fileGroepIdx.Count() == 0) return false;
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
  if (const PERSOON_REC* cached = tree_.Personen().FindPersoonInLijst(persoon)) {
    // The pointer leads into the person list, so the record is copied before the update runs.
    const PERSOON_REC record = *cached;
    membership = UpdateAutoGroepen(record);
  }
  return marked || membership;
}

// The marking below leaves the refresh to its caller, except that a changed membership has already
// caused one in UpdateAutoGroepen.
void StamboomGroepen::MarkGroepenNaKoppeling(const RELATIE_IDX& link) {
  if (MarkKoppelingGroepen(link)) RefreshGroupWindow();
}

bool StamboomGroepen::MarkKoppelingGroepen(const RELATIE_IDX& link) {
  // Both calls are made before the results are combined; joined directly with ||, a hit for the
  // first person would leave the second one's groups unmarked.
  const bool persoon = MarkRelatieGroepen(link.Persoon);
  const bool verwant = MarkRelatieGroepen(link.Verwant);
  return persoon || verwant;
}

// Looks at groups of every kind, because what counts is a condition with the privacy field code
// and not how the group is filled.
bool StamboomGroepen::MarkPrivacyGroepen() {
  WriteLock lock(tree_.GetLock());
  bool marked = false;
  std::vector<Conditie<char16_t>> condities;
  for (uint32_t i = 0; i < tree_.fileGroepIdx.Count(); ++i) {
    const uint32_t number = tree_.fileGroepIdx[i]->Groep;
    GetCondities(number, condities);
    const bool privacy = std::any_of(condities.begin(), condities.end(), [](const Conditie<char16_t>& c) {
      return c.Regel.Token == kPrivacyRubriek;
    });
    if (!privacy) continue;
    MarkGroep(GetGroep(number));
    marked = true;
  }
  if (marked) RefreshGroupWindow();
  return marked;
}

// Called with a text before and after its change. A rule group is marked when one of its
// conditions judges the two texts differently.
bool StamboomGroepen::MarkGroepenNaTekstwijziging(const UnicodeString& oud, const UnicodeString& nieuw) {
  WriteLock lock(tree_.GetLock());
  const SelectieService dienst = CurrentSelectieDienst();
  bool marked = false;
  std::vector<Conditie<char16_t>> condities;
  for (uint32_t i = 0; i < tree_.fileGroepIdx.Count(); ++i) {
    const GROEP groep = GetGroep(tree_.fileGroepIdx[i]->Groep);
    if (groep.GetKind() != GroepSoort::Regels) continue;
    GetCondities(groep.Number, condities);
    for (const Conditie<char16_t>& conditie : condities) {
      // A condition without a value text has nothing that the changed text could be compared with.
      if (conditie.Regel.GetWaardeTekst().IsEmpty()) continue;
      // Without the rule matching, any renamed text may change the members.
      const bool changes = dienst.TekstPastBijRegel
                               ? dienst.TekstPastBijRegel(oud, conditie.Regel) != dienst.TekstPastBijRegel(nieuw, conditie.Regel)
                               : oud != nieuw;
      // When both texts match the rule, or neither does, the change cannot move anyone in or out
      // through this condition.
      if (!changes) continue;
      MarkGroep(groep);
      marked = true;
      // One affected condition is enough to mark the group, so the others need no test.
      break;
    }
  }
  if (marked) RefreshGroupWindow();
  return marked;
}

// The record number is looked up among the entries of the given group only, so a condition of
// another group is not deleted by mistake and gives false.
bool StamboomGroepen::DeleteConditie(uint32_t groep, uint32_t recordNr) {
  CONDITIE_IDX key;
  key.Groep = groep;
  const int first = tree_.fileConditieIdx.Find(key);
  if (first < 0) return false;
  for (uint32_t i = static_cast<uint32_t>(first); i < tree_.fileConditieIdx.Count(); ++i) {
    const CONDITIE_IDX& entry = *tree_.fileConditieIdx[i];
    if (entry.Groep != groep) break;
    if (entry.RecordNr != recordNr) continue;
    tree_.fileConditie.Delete(recordNr, true);
    tree_.fileConditieIdx.Delete(i, true);
    // The loop must end here: entry refers into the index that has just changed, and the positions
    // behind it have moved.
    return true;
  }
  return false;
}

void StamboomGroepen::DeleteGroepKoppelingen(uint32_t groep) {
  // One write of the link file for the whole group, instead of one per member.
  const bool wasDirect = tree_.fileGroepKoppeling.IsDirect();
  tree_.fileGroepKoppeling.SetDirect(false);
  tree_.fileGroepKoppeling.DelAll(groep, ObjectSoort::Groep);
  tree_.fileGroepKoppeling.SetDirect(wasDirect);
  if (wasDirect) tree_.fileGroepKoppeling.Flush();
}

void StamboomGroepen::UpdateAutoGroepenVan(uint32_t persoon) {
  // Called after every birth or death record that is written, so a tree without groups leaves
  // before the person is looked up.
  if (tree_.fileGroepIdx.Count() == 0) return;
  const PERSOON_REC* cached = tree_.Personen().FindPersoonInLijst(persoon);
  if (!cached) return;
  // Copied for the same reason as in MarkRelatieGroepen: the update should not depend on a pointer
  // into the list.
  const PERSOON_REC record = *cached;
  UpdateAutoGroepen(record);
}

// The groups come in slot order, which need not be the order of their numbers, and slots that
// cannot be read are left out.
std::vector<GROEP> StamboomGroepen::ReadAllGroups() const {
  std::vector<GROEP> groups;
  const uint32_t count = tree_.fileGroep.Count();
  for (uint32_t slot = 0; slot < count; ++slot) {
    GROEP group;
    if (tree_.fileGroep.LeesRecordUitDataBestand(group, slot) == 1) groups.push_back(group);
  }
  return groups;
}
