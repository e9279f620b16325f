// The frame of the check and repair run and its passes over persons, events, relations and links.
#include "checks/repair/thrBestandreparatie.h"

#include <algorithm>
#include <vector>

#include "core/PackedDate.h"
#include "core/Translate.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

UnicodeString Number(uint64_t n) { return IntToStr(static_cast<int64_t>(n)); }

// One live slot of the person file, as pass 1 compares it.
struct PersonSlot {
  uint32_t Number;
  uint32_t Slot;
  uint32_t Date;
  int32_t Time;
};

// The stamp that judges a person record: its creation when that is later than its change (a
// record whose change stamp was never set), else its change.
PersonSlot StampOf(const PERSOON& p, uint32_t slot) {
  if (PackedDate::CompareRaw(p.CreatedDate, p.ChangedDate) >= 1) {
    return {p.Number, slot, p.CreatedDate, static_cast<int32_t>(p.CreatedTime)};
  }
  return {p.Number, slot, p.ChangedDate, static_cast<int32_t>(p.ChangedTime)};
}

bool IsNewer(const PersonSlot& a, const PersonSlot& b) {
  const int16_t byDate = PackedDate::CompareRaw(a.Date, b.Date);
  if (byDate != 0) return byDate > 0;
  return a.Time > b.Time;
}

}  // namespace

Bestandreparatie::Bestandreparatie(Stamboom* tree, RepairWindow* window)
    : objHerstelWerker(tree, window, "Bestandsreparatie") {
  totalMax_ = kTotalPasses;
}

Bestandreparatie::~Bestandreparatie() {
  if (!Suspended()) WaitFor();
}

UnicodeString Bestandreparatie::ErrorTitle() const {
  return Tr(u"Tijdens de bestandscontrole en -reparatie is de volgende fout opgetreden:");
}

void Bestandreparatie::RunSteps() {
  using Pass = void (Bestandreparatie::*)();
  static constexpr Pass kPasses[] = {
      &Bestandreparatie::ControleerPersonen,   &Bestandreparatie::ControleerGeboorte,
      &Bestandreparatie::ControleerRelaties,   &Bestandreparatie::ControleerOverlijden,
      &Bestandreparatie::ControleerMateriaal,  &Bestandreparatie::ControleerMateriaalKoppelingen,
      &Bestandreparatie::ControleerKoppelingen, &Bestandreparatie::ControleerMatches,
      &Bestandreparatie::ControleerMatchValues, &Bestandreparatie::ControleerGroepKoppelingen,
  };
  // What the files break of their formats goes into the log before the passes mend it.
  const size_t broken = tree_->CheckFormats().size();
  LogFinding(broken, u"Formaatcontrole: " + IntToStr(static_cast<int64_t>(broken)) + u" bevindingen");
  RepairFormat();
  uint32_t stap = 0;
  for (Pass pass : kPasses) {
    AtStep(++stap);
    (this->*pass)();
    ++totalPos_;
    ShowTotal();
    if (stop_) return;
  }
  RepairDuplicateKeys();
}

void Bestandreparatie::PassStart(const char16_t* status, uint32_t maximum) {
  ShowFile(Tr(status));
  fileMax_ = maximum;
  filePos_ = 0;
  ShowProgress();
}

void Bestandreparatie::Step() {
  ++filePos_;
  ShowProgress();
}

// Decided on the stored list, never on a copy the privacy rules have masked.
bool Bestandreparatie::PersonExists(uint32_t number) const {
  return tree_->Personen().FindPersoonInLijst(number) != nullptr;
}

// ---- Pass 1: duplicate and orphaned person records ------------------------------------------------

// The list holds one record per number, so the duplicates are looked for in the person file: of two
// records with one number the older goes. Only that slot goes: the births, facts, links and
// everything else keyed by the number belong to the person that stays. A record without a number
// belongs to nobody and goes too. The view decides which numbers are examined.
void Bestandreparatie::ControleerPersonen() {
  PassStart(u"Personen", Files().PersonenLijst.CountView());
  DataFile<PERSOON>& file = Files().filePersoon;
  std::vector<PersonSlot> records;
  const uint32_t count = file.Count();
  for (uint32_t slot = 0; slot < count && !stop_; ++slot) {
    PERSOON p;
    if (file.LeesRecordUitDataBestand(p, slot) != 1) continue;
    if (p.Number != 0 && !Files().PersonenLijst.IsInFilter(p.Number)) continue;
    records.push_back(StampOf(p, slot));
  }
  std::stable_sort(records.begin(), records.end(),
                   [](const PersonSlot& a, const PersonSlot& b) { return a.Number < b.Number; });
  Log(u"Bestandsreparatie persoon: controleer op dubbelen en verweesde records");
  uint32_t duplicates = 0;
  uint32_t orphans = 0;
  for (size_t i = 1; i < records.size() && !stop_; ++i) {
    const PersonSlot& a = records[i];
    const PersonSlot& b = records[i - 1];
    size_t gone = records.size();
    if (a.Number == b.Number) {
      gone = IsNewer(a, b) ? i - 1 : i;
      ++duplicates;
    } else if (b.Number == 0) {
      gone = i - 1;
      ++orphans;
    }
    if (gone != records.size()) {
      file.Delete(records[gone].Slot, true);
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(gone));
      --i;
    }
    Step();
  }
  // A single record without a number has no neighbour to be compared with.
  if (!stop_ && records.size() == 1 && records[0].Number == 0) {
    file.Delete(records[0].Slot, true);
    ++orphans;
  }
  LogFinding(duplicates + orphans, u"Bestandsreparatie persoon: " + Number(duplicates) + u" dubbelen verwijderd en " + Number(orphans) +
      u" verweesde records verwijderd");
  if (duplicates + orphans != 0) ReloadPersons();
}

// ---- Passes 2, 4, 8 and 9: records of persons that do not exist ----------------------------------

// Deleted records take their index entries with them: an entry must never name a deleted record.
template <class Idx>
void Bestandreparatie::RemoveIndexEntries(IndexFile<Idx>& index, const std::set<uint32_t>& records) {
  if (records.empty()) return;
  for (uint32_t i = index.Count(); i-- > 0;) {
    if (records.contains(index[i]->RecordNr)) index.Delete(i, false);
  }
  index.Write(false);
}

template <class T, class Idx, class PersonOf>
uint32_t Bestandreparatie::RemoveOrphans(DataFile<T>& file, IndexFile<Idx>& index, PersonOf personOf) {
  std::set<uint32_t> deleted;
  const uint32_t count = file.Count();
  for (uint32_t slot = 0; slot < count && !stop_; ++slot) {
    T record;
    if (file.LeesRecordUitDataBestand(record, slot) != 1) continue;
    if (!PersonExists(personOf(record)) && file.Delete(slot, false)) deleted.insert(slot);
    Step();
  }
  RemoveIndexEntries(index, deleted);
  return static_cast<uint32_t>(deleted.size());
}

void Bestandreparatie::ControleerGeboorte() {
  PassStart(u"Geboorte", Files().fileGeboorte.Count());
  Log(u"Bestandsreparatie geboorte: controleer op verweesde records");
  const uint32_t n =
      RemoveOrphans(Files().fileGeboorte, Files().fileGeboorteIdx, [](const GEBOORTE& r) { return r.PersonNumber; });
  LogFinding(n, u"Bestandsreparatie geboorte: " + Number(n) + u" verweesde records verwijderd");
}

void Bestandreparatie::ControleerOverlijden() {
  PassStart(u"Overlijden", Files().fileOverlijden.Count());
  Log(u"Bestandsreparatie overlijden: controleer op verweesde records");
  const uint32_t n = RemoveOrphans(Files().fileOverlijden, Files().fileOverlijdenIdx,
                                    [](const OVERLIJDEN& r) { return r.PersonNumber; });
  LogFinding(n, u"Bestandsreparatie overlijden: " + Number(n) + u" verweesde records verwijderd");
}

void Bestandreparatie::ControleerMatches() {
  PassStart(u"Matches", Files().fileMatch.Count());
  RemoveOrphans(Files().fileMatch, Files().fileMatchIdx, [](const MyHeritageMatch& r) { return r.Persoon; });
}

void Bestandreparatie::ControleerMatchValues() {
  PassStart(u"Match values", Files().fileMatchValue.Count());
  RemoveOrphans(Files().fileMatchValue, Files().fileMatchValueIdx,
                 [](const MyHeritageValueAdd& r) { return r.Persoon; });
}

// ---- Pass 3: relation records -------------------------------------------------------------------

// A partner number 0 stands for a partner who is not known, which a relation may have: only a
// partner with a number that no person has makes the record an orphan.
void Bestandreparatie::ControleerRelaties() {
  IndexFile<HUWELIJK_IDX>& index = Files().fileHuwelijkIdx;
  PassStart(u"Relatie", 2 * index.Count());
  Log(u"Bestandsreparatie relatie: controleer op dubbele identieke records");
  uint32_t found = 0;
  uint32_t removed = 0;
  uint32_t n = index.Count();
  for (uint32_t i = 1; i < n && !stop_; ++i) {
    filePos_ = i;
    ShowProgress();
    if (index[i]->HuwelijkId != index[i - 1]->HuwelijkId) continue;
    ++found;
    if (!tree_->Relaties().VergelijkDubbeleRelatie(i - 1, i)) continue;
    ++removed;
    --n;
    --i;
  }
  LogFinding(found, u"Bestandsreparatie relatie: " + Number(found) + u" dubbele identieke records gevonden en " + Number(removed) +
      u" verwijderd");
  Log(u"Bestandsreparatie relatie: controleer op verweesde records");
  DataFile<HUWELIJK>& file = Files().fileHuwelijk;
  std::set<uint32_t> deleted;
  const uint32_t count = stop_ ? 0 : file.Count();
  for (uint32_t slot = 0; slot < count && !stop_; ++slot) {
    HUWELIJK h;
    if (file.LeesRecordUitDataBestand(h, slot) != 1) continue;
    filePos_ = slot;
    ShowProgress();
    const bool orphan = h.RelationId == 0 || (h.Partner1 != 0 && !PersonExists(h.Partner1)) ||
                        (h.Partner2 != 0 && !PersonExists(h.Partner2));
    if (orphan && file.Delete(slot, false)) deleted.insert(slot);
  }
  RemoveIndexEntries(index, deleted);
  LogFinding(deleted.size(), u"Bestandsreparatie relatie: " + Number(deleted.size()) + u" verweesde records verwijderd");
}

// ---- Pass 6: the order of material links ------------------------------------------------------------

void Bestandreparatie::ControleerMateriaalKoppelingen() {
  objPersonenLijst& list = Files().PersonenLijst;
  PassStart(u"Materiaalkoppelingen", list.CountView());
  Log(u"Bestandsreparatie materiaalkoppeling: controleer op volgorde.");
  // The numbers first: the list is not walked while links change.
  std::vector<uint32_t> persons;
  persons.reserve(list.CountView());
  for (uint32_t p = 0; p < list.CountView(); ++p) persons.push_back(list.GetViewItem(p)->Number);
  JoinFile<ARCHIVE_KOPPELING>& links = Files().fileMateriaalKoppeling;
  std::vector<ARCHIVE> items;
  for (uint32_t person : persons) {
    if (stop_) break;
    items.clear();
    tree_->Materiaal().GetMaterialUnfiltered(person, ObjectSoort::Persoon, items);
    std::stable_sort(items.begin(), items.end(),
                     [](const ARCHIVE& a, const ARCHIVE& b) { return a.Volgorde < b.Volgorde; });
    uint32_t expected = 0;
    for (const ARCHIVE& item : items) {
      if (item.Volgorde != expected) {
        ARCHIVE_KOPPELING link;
        if (links.Find(person, ObjectSoort::Persoon, item.Number, ObjectSoort::Materiaal, link)) {
          link.Volgorde = expected;
          links.Change(link);
          LogFinding(1, u"Bestandsreparatie Materiaalkoppeling: Persoon: " + Number(person) + u" ; Materiaal: " +
              Number(item.Number) + u" ; Volgorde oud: " + Number(item.Volgorde) + u" ; Volgorde nieuw: " +
              Number(expected));
        }
      }
      ++expected;
    }
    Step();
  }
}

// ---- Pass 7: person links -------------------------------------------------------------------------

void Bestandreparatie::ControleerKoppelingen() {
  IndexFile<RELATIE_IDX>& index = Files().RelatieIdx;
  PassStart(u"Koppelingen", index.Count());
  Log(u"Bestandsreparatie koppeling: controleer op verweesde records.");
  uint32_t n = 0;
  for (uint32_t i = 0; i < index.Count() && !stop_;) {
    Step();
    const RELATIE_IDX& link = *index[i];
    if (PersonExists(link.Persoon) && PersonExists(link.Verwant)) {
      ++i;
      continue;
    }
    if (!index.Delete(i, false)) {
      ++i;
      continue;
    }
    ++n;
  }
  LogFinding(n, u"Bestandsreparatie koppeling: " + Number(n) + u" koppelingen verweesd");
  if (n != 0) index.Write(false);
}

// ---- Pass 10: duplicate group links ---------------------------------------------------------------

void Bestandreparatie::ControleerGroepKoppelingen() {
  JoinFile<GROEP_KOPPELING>& links = Files().fileGroepKoppeling;
  PassStart(u"Groepkoppelingen", links.Count());
  Log(u"Bestandsreparatie groepkoppeling: verwijder dubbele regels.");
  uint32_t n = 0;
  for (uint32_t i = 1; i < links.Count() && !stop_;) {
    if (!(*links[i] == *links[i - 1])) {
      ++i;
      continue;
    }
    uint32_t j = i + 1;
    while (j < links.Count() && !stop_ && *links[j] == *links[j - 1]) ++j;
    if (!links.DeleteRange(i, j, false)) break;
    n += j - i;
    filePos_ += j - i;
    ShowProgress();
  }
  if (n != 0) links.Write();
  LogFinding(n, u"Bestandsreparatie Groepkoppeling: " + Number(n) + u" dubbele koppelingen verwijderd");
}
