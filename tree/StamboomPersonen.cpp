// Person records: the person list filled from the person file, and every add, write and removal of
// a person, which keep the file and the list in step.
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "core/MessageBoxes.h"
#include "core/TimeOfDay.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Thread.h"
#include "recordfiles/abcFile.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomLijsten.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

std::atomic<bool> BezigMetVerwijderen{false};

namespace {

UnicodeString Number(uint32_t number) { return IntToStr(static_cast<int64_t>(number)); }

// "Persoon toevoegen (12): [FOUT] ..." in the log; the text alone in the error box.
uint32_t RefuseAdd(uint32_t number, const UnicodeString& logText, const UnicodeString& boxText, bool quiet) {
  Stamboom::Log(u"Persoon toevoegen (" + Number(number) + u"): [FOUT] " + logText);
  ShowError(boxText, quiet);
  return 0;
}

// A data-file write that throws (the file cannot be written) counts as a failed write.
template <class Write>
bool Written(const char16_t* where, Write write) {
  stamboomlijst::LastWriteFailure() = UnicodeString();
  try {
    return write();
  } catch (const std::exception& e) {
    stamboomlijst::NoteWriteFailure(where, e);
    return false;
  }
}

// The records of the person file's live slots, made in a block, by slot (null for a deleted one),
// and the first slot whose read failed (the slot count when none): a walk in slot order stops
// there, so nothing from there on counts. Records still held here at the end are destroyed.
struct SlotRecords {
  SlotRecords() = default;
  SlotRecords(const SlotRecords&) = delete;
  SlotRecords& operator=(const SlotRecords&) = delete;
  ~SlotRecords() {
    for (PERSOON_REC* record : Records) {
      if (record) record->~PERSOON_REC();
    }
  }
  std::vector<PERSOON_REC*> Records;
  uint32_t Stop = 0;
};

// Threads take runs of slots from a common counter and make each record in its own room of the
// block; a million records then cost no allocation of their own.
void ReadSlotRecords(DataFile<PERSOON>& file, uint32_t count, const PersonRecordBlock& block, SlotRecords& read) {
  constexpr uint32_t kRun = 16384;
  constexpr size_t kMostThreads = 8;
  read.Records.assign(count, nullptr);
  std::atomic<uint32_t> stop{count};
  const auto stopAt = [&stop](uint32_t slot) {
    uint32_t seen = stop.load();
    while (slot < seen && !stop.compare_exchange_weak(seen, slot)) {
    }
  };
  const uint32_t acting = RecordFilesThreadId();
  ForEachOnThreads((size_t{count} + kRun - 1) / kRun, kMostThreads, [&](size_t run) {
    const uint32_t first = static_cast<uint32_t>(run) * kRun;
    if (first >= stop.load()) return;
    const ActingForThread actingFor(acting);
    try {
      file.ReadSlots(first, std::min(count, first + kRun), [&](const PERSOON& stored, uint32_t slot, int state) {
        if (state == 0) return true;
        if (state != 1) {
          stopAt(slot);
          return false;
        }
        auto* record = new (block.Room(slot)) PERSOON_REC(0);
        static_cast<PERSOON&>(*record) = stored;
        record->RecordNr = slot;
        read.Records[slot] = record;
        return true;
      });
    } catch (const std::bad_alloc&) {
      // The room to read a block in could not be had: the run counts as unread.
      stopAt(first);
    }
  });
  read.Stop = stop.load();
}

}  // namespace

bool StamboomPersonen::LoadPersonenLijst(IProgress* progress) {
  WriteLock lock(tree_.GetLock());
  return FillPersonenLijst(progress);
}

bool StamboomPersonen::FillPersonenLijst(IProgress* progress) {
  tree_.PersonenLijst.Clear();
  const uint32_t count = tree_.filePersoon.Count();
  tree_.PersonenLijst.Reserve(count);
  if (progress) progress->SetRange(static_cast<int>(count), 0);
  // The records that the list does not take are destroyed before a block not adopted goes.
  std::unique_ptr<PersonRecordBlock> block;
  SlotRecords read;
  try {
    block = std::make_unique<PersonRecordBlock>(count);
    ReadSlotRecords(tree_.filePersoon, count, *block, read);
    // The list frees the records it takes, and the block when it is cleared.
    tree_.PersonenLijst.AdoptBlock(std::move(block));
  } catch (const std::bad_alloc&) {
    return false;
  }
  bool ok = read.Stop == count;
  // In slot order, as one walk of the file would go: the first slot of a number wins.
  for (uint32_t slot = 0; slot < count; ++slot) {
    if (progress) progress->StepIt();
    if (slot == read.Stop) break;
    PERSOON_REC* record = read.Records[slot];
    if (!record) continue;
    try {
      // A second record with a number the list holds is left out: one record per person.
      if (tree_.PersonenLijst.Add(record)) {
        read.Records[slot] = nullptr;
      } else {
        Stamboom::Log(u"Persoon " + Number(record->Number) + u" staat dubbel in het personenbestand (record " +
                      Number(slot) + u")");
      }
    } catch (const std::bad_alloc&) {
      ok = false;
      break;
    }
  }
  tree_.PersonenLijst.Sort(true);
  return ok;
}

uint32_t StamboomPersonen::AddPersoon(const PERSOON_REC& person, bool quiet) {
  WriteLock lock(tree_.GetLock());
  std::unique_ptr<PERSOON_REC> record;
  try {
    record = std::make_unique<PERSOON_REC>(0);
  } catch (const std::bad_alloc&) {
    return RefuseAdd(person.Number, u"Te weinig geheugen.", u"Te weinig geheugen.", quiet);
  }
  record->CopyFields(person);
  if (record->Number == 0) record->Number = tree_.PersonenLijst.GetNieuwNummer();
  const uint32_t number = record->Number;
  if (tree_.PersonenLijst.FindPersoon(number)) {
    return RefuseAdd(number, u"intern nummer is niet uniek.", u"Intern nummer is niet uniek.", quiet);
  }
  if (record->CreatedDate == 0 && record->Origin != PersoonHerkomst::ZonderStempel) {
    record->CreatedDate = PackedDate().GetValue();
    record->CreatedTime = objTime::Now();
  }
  if (record->Origin == PersoonHerkomst::NietGezet) record->Origin = PersoonHerkomst::Ingevoerd;
  record->RecordNr = tree_.filePersoon.Count();

  PERSOON_REC* added = record.release();
  if (addingPersonsDepth_ > 0) {
    tree_.PersonenLijst.Append(added);
  } else {
    tree_.PersonenLijst.Insert(added);
  }
  const bool appended = Written(u"Stamboom::AddPersoon",
                                [&] { return tree_.filePersoon.Append(static_cast<const PERSOON&>(*added), true); });
  if (!appended) {
    // The list keeps no person whose slot a later add would give to another.
    tree_.PersonenLijst.Remove(added);
    return RefuseAdd(number, stamboomlijst::WriteFailedText(u"Orvelin kan record niet schrijven."),
                     stamboomlijst::WriteFailedText(u"Orvelin kan record niet schrijven."), quiet);
  }
  if (addingPersonsDepth_ == 0) ResortPersonenLijst();
  return number;
}

void StamboomPersonen::BeginAddingPersons(uint32_t verwacht) {
  WriteLock lock(tree_.GetLock());
  ++addingPersonsDepth_;
  if (verwacht != 0) tree_.PersonenLijst.Reserve(verwacht);
}

void StamboomPersonen::EndAddingPersons() {
  WriteLock lock(tree_.GetLock());
  if (addingPersonsDepth_ == 0 || --addingPersonsDepth_ > 0) return;
  tree_.PersonenLijst.Sort(true);
}

bool StamboomPersonen::WritePersoon(const PERSOON_REC& stored, const PERSOON_REC& changed, bool stamp) {
  if (stored.Number == 0) return false;
  WriteLock lock(tree_.GetLock());
  // Only the person as the list holds it may be replaced: a copy rewritten for publication (other
  // dates, no record number) must never reach the file.
  const PERSOON_REC* cached = tree_.PersonenLijst.FindPersoon(stored.Number);
  if (!cached || !(static_cast<const PERSOON&>(stored) == *cached) || changed.Number != stored.Number) {
    Stamboom::Log(u"Persoon schrijven (" + Number(stored.Number) +
                  u"): [FOUT] de gegevens komen niet overeen met de personenlijst");
    return false;
  }
  tree_.Groepen().UpdateAutoGroepen(stored, changed);
  const uint32_t number = stored.Number;
  const uint32_t recordNr = cached->RecordNr;
  const bool shown = tree_.PersonenLijst.IsInFilter(number);
  PERSOON_REC* old = tree_.PersonenLijst.Release(number);

  auto* fresh = new PERSOON_REC(0);
  fresh->CopyFields(changed);
  if (stamp) {
    fresh->ChangedDate = PackedDate().GetValue();
    fresh->ChangedTime = objTime::Now();
  }
  fresh->RecordNr = recordNr;
  tree_.PersonenLijst.Insert(fresh);
  const bool written = Written(u"Stamboom::WritePersoon", [&] {
    return tree_.filePersoon.Write(static_cast<const PERSOON&>(*fresh), recordNr, stamp);
  });
  if (!written) {
    // The list goes back to what the file holds.
    tree_.PersonenLijst.Remove(fresh);
    tree_.PersonenLijst.Insert(old);
    if (!shown) tree_.PersonenLijst.RemoveFromView(old);
    ShowError(u"Orvelin kan het record niet schrijven.");
    return false;
  }
  tree_.PersonenLijst.Free(old);
  return true;
}

bool StamboomPersonen::SavePersoonIfChanged(const PERSOON_REC& stored, const PERSOON_REC& changed) {
  if (!tree_.IsOpen()) return true;
  if (static_cast<const PERSOON&>(changed) == stored) return true;
  return WritePersoon(stored, changed, true);
}

bool StamboomPersonen::SortPersonenLijst() {
  WriteLock lock(tree_.GetLock());
  tree_.PersonenLijst.Sort(true);
  return true;
}

void StamboomPersonen::ResortPersonenLijst() {
  if (PersonOrder::UsesKey(PersonSortKey::Generatie)) SortPersonenLijst();
}

void StamboomPersonen::FilterPersonenLijst(const std::set<uint32_t>& first, const std::set<uint32_t>& second) {
  WriteLock lock(tree_.GetLock());
  tree_.PersonenLijst.ResetFilter();
  for (const std::set<uint32_t>* numbers : {&first, &second}) {
    for (uint32_t number : *numbers) {
      if (const PERSOON_REC* record = tree_.PersonenLijst.FindPersoon(number))
        tree_.PersonenLijst.RemoveFromView(record);
    }
  }
}

int16_t StamboomPersonen::ComparePersoon(const PERSOON_REC* a, const PERSOON_REC* b) const {
  return PersonOrder(tree_).Compare(*a, *b);
}

UnicodeString StamboomPersonen::GetRoepnaam(const PERSOON& person) const {
  const TxtFile<char16_t>* names = tree_.GetTextPool(orvfVoornaam);
  if (!names) return UnicodeString();
  return names->getText(person.CallName != 0 ? person.CallName : person.FirstNames);
}

bool StamboomPersonen::DeletePersoon(const PERSOON_REC& person) {
  WriteLock lock(tree_.GetLock());
  const PERSOON_REC* cached = tree_.PersonenLijst.FindPersoon(person.Number);
  if (!cached) return false;
  const uint32_t number = cached->Number;
  // While another thread owns the files nothing could be removed: refused whole, not in part.
  if (!RecordFilesMayChange()) {
    Stamboom::Log(u"Persoon verwijderen (" + Number(number) + u"): [FOUT] de bestanden zijn in gebruik");
    return false;
  }
  Stamboom::Log(u"Persoon verwijderen (" + Number(number) + u")");
  BezigMetVerwijderen = true;
  // The brothers and sisters lose one of theirs: their requests change.
  for (uint32_t sibling : tree_.Relaties().SiblingNumbers(number)) {
    tree_.Matches().AddMatchWachtrij(sibling, MatchReden::Gewijzigd, RelatieType::Gezin, false);
  }
  tree_.filePersoon.Delete(cached->RecordNr, true);
  tree_.PersonenLijst.Remove(cached);
  DeletePersonRecords(number);
  ResortPersonenLijst();
  BezigMetVerwijderen = false;
  StamboomGroepen::RefreshGroupWindow();
  return true;
}

namespace {

// Removes the one birth or death record of a person with its index entry.
template <class Idx, class Rec>
void DeleteEventRecord(IndexFile<Idx>& index, DataFile<Rec>& file, uint32_t person) {
  Idx key;
  key.Persoon = person;
  const int position = index.Find(key);
  if (position < 0) return;
  file.Delete(index[static_cast<uint32_t>(position)]->RecordNr, true);
  index.Delete(static_cast<uint32_t>(position), true);
}

// Removes every link of an item from a link file, each with its mirror.
template <class T>
void DeleteLinksOf(JoinFile<T>& links, uint32_t number, int32_t kind) {
  std::vector<T> found;
  links.CollectLinks(number, kind, found);
  for (const T& link : found) links.Del(link);
}

}  // namespace

void StamboomPersonen::DeletePersonRecords(uint32_t persoon) {
  DeleteEventRecord(tree_.fileGeboorteIdx, tree_.fileGeboorte, persoon);
  DeleteEventRecord(tree_.fileOverlijdenIdx, tree_.fileOverlijden, persoon);
  // The fact and material records stay: other owners may share them, and the repair takes orphans.
  DeleteLinksOf(tree_.fileFeitKoppeling, persoon, ObjectSoort::Persoon);
  DeleteLinksOf(tree_.fileMateriaalKoppeling, persoon, ObjectSoort::Persoon);

  // Compositions of groups that start from the person.
  for (uint32_t i = 0; i < tree_.fileConditieIdx.Count();) {
    const CONDITIE_IDX entry = *tree_.fileConditieIdx[i];
    Conditie<char16_t> condition;
    const bool startsHere = tree_.fileConditie.LeesRecordUitDataBestand(condition, entry.RecordNr) == 1 &&
                            condition.Soort == ConditieSoort::Samenstelling && condition.PersoonNr == persoon;
    const uint32_t before = tree_.fileConditieIdx.Count();
    if (startsHere) tree_.Groepen().DeleteConditie(entry.Groep, entry.RecordNr);
    if (tree_.fileConditieIdx.Count() == before) ++i;
  }
  tree_.fileGroepKoppeling.DelAll(persoon, ObjectSoort::Persoon);

  // The marriage and registration witnesses of the person's relations, on both partners' sides.
  for (const RELATIE_IDX& link : tree_.Relaties().LinksOfPerson(persoon)) {
    if (link.HuwelijkId == 0) continue;
    for (uint32_t side : {link.Persoon, link.Verwant}) {
      for (const RELATIE_IDX& witness : tree_.Relaties().LinksOfPerson(side, [&](const RELATIE_IDX& l) {
             return (l.Type == RelatieType::GetuigeHuwelijk || l.Type == RelatieType::GetuigeRegistratie) &&
                    l.HuwelijkId == link.HuwelijkId;
           })) {
        if (tree_.Relaties().DeleteRelatieQuietly(witness)) tree_.Groepen().MarkKoppelingGroepen(witness);
      }
    }
  }
  // The person's own links, each with its mirror, and the records of its relations.
  const RELATIE_IDX key(persoon);
  for (int first = tree_.RelatieIdx.Find(key); first >= 0; first = tree_.RelatieIdx.Find(key)) {
    const RELATIE_IDX link = *tree_.RelatieIdx[static_cast<uint32_t>(first)];
    tree_.Matches().QueueRelativeOfRemoved(link);
    if (link.Type == RelatieType::Partner) tree_.Relaties().DeleteHuwelijk(link.Persoon, link.Verwant, link.HuwelijkId);
    if (!tree_.Relaties().DeleteRelatieQuietly(link)) break;
    tree_.Groepen().MarkKoppelingGroepen(link);
  }
  tree_.RelatieIdx.Write(false);
  tree_.Matches().DeleteMatchesOf(persoon);
}

// Every save counts them: the state words alone, not a copy of each record.
uint32_t StamboomPersonen::GetPersonCount() { return tree_.filePersoon.CountLive(); }

void StamboomPersonen::RewritePerson(uint32_t persoon, bool stamp) {
  const PERSOON_REC* cached = FindPersoonInLijst(persoon);
  if (!cached) return;
  // Copies: the write replaces the cached record.
  const PERSOON_REC stored = *cached;
  WritePersoon(stored, stored, stamp);
}
