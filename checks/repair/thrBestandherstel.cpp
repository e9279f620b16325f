// The frame of the clean-up run and its data-file steps: packing one data file and rebuilding what
// refers to the record numbers of its records.
#include "checks/repair/thrBestandherstel.h"

#include <cstring>

#include "core/Translate.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "recordfiles/RecordFileSupport.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/RecordKeys.h"
#include "tree/Stamboom.h"
#include "tree/objFeit.h"

namespace {

UnicodeString Number(uint64_t n) { return IntToStr(static_cast<int64_t>(n)); }

constexpr uint32_t kHeaderSize = DataFileBase::kHeaderSize;

uint32_t ReadWord(const char* bytes) {
  uint32_t word = 0;
  std::memcpy(&word, bytes, 4);
  return word;
}

}  // namespace

// The texts of one data-file step.
struct Bestandherstel::PackStep {
  const char16_t* Label;  // shown (translated) in lblBestand
  const char16_t* Word;  // names the step in its log lines
  uint32_t Factor;        // the bar's maximum: this many times the slotCount
};

Bestandherstel::Bestandherstel(Stamboom* tree, RepairWindow* window)
    : objHerstelWerker(tree, window, "Bestandherstel") {
  totalMax_ = kTotalSteps;
}

Bestandherstel::~Bestandherstel() {
  if (!Suspended()) WaitFor();
}

UnicodeString Bestandherstel::ErrorTitle() const {
  return Tr(u"Tijdens het bestand opschonen is de volgende fout opgetreden:");
}

void Bestandherstel::AfterStep(uint32_t weight) {
  totalPos_ += weight;
  ShowTotal();
}

void Bestandherstel::RunSteps() {
  using Step = void (Bestandherstel::*)(bool);
  struct Row {
    Step step;
    uint32_t weight;
  };
  const Row before[] = {{&Bestandherstel::HerstelPersonen, 1},  {&Bestandherstel::HerstelGeboorte, 1},
                        {&Bestandherstel::HerstelOverlijden, 1}, {&Bestandherstel::HerstelHuwelijk, 1},
                        {&Bestandherstel::HerstelGroepen, 1},    {&Bestandherstel::HerstelCondities, 1}};
  const Row after[] = {{&Bestandherstel::HerstelFeiten, 1},
                       {&Bestandherstel::HerstelMateriaal, 1},
                       {&Bestandherstel::HerstelMatches, 1},
                       {&Bestandherstel::HerstelValueAdd, 1}};
  uint32_t stap = 0;
  for (const Row& row : before) {
    AtStep(++stap);
    (this->*row.step)(false);
    AfterStep(row.weight);
    if (stop_) return;
  }
  AtStep(++stap);
  PackJoinFiles();
  AfterStep(3);
  if (stop_) return;
  for (const Row& row : after) {
    AtStep(++stap);
    (this->*row.step)(false);
    AfterStep(row.weight);
    if (stop_) return;
  }
  AtStep(++stap);
  PackTxtFiles();
  if (stop_) return;
  for (const UnicodeString& name : failed_) LogFinding(1, u"Bestandsherstel " + name + u": [FOUT] niet gepackt");
}

// ---- Packing ------------------------------------------------------------------------------------

bool Bestandherstel::SkipPack(bool force, DataFileBase& file) {
  const uint32_t deleted = file.GetDeletedCount();
  const uint32_t slotCount = file.Count();
  if (force) return false;
  // A file that ends in part of a slot is packed whatever its count: the pack drops the part.
  if (!file.CheckBestandsGrootte()) return false;
  const uint32_t factor = static_cast<uint32_t>(nsProgrammaSettings::Main.PackFactor);
  if (deleted != 0 && slotCount != 0 && deleted * 100u >= factor * slotCount) return false;
  Log(u"Bestandsherstel " + file.DisplayName() + u": geen pack, want " + Number(deleted) + u" verwijderde records van de " +
      Number(slotCount));
  return true;
}

// In memory mode the packed image replaces the file's image; the working folder gets it with the
// rest of the run. A failure leaves the file's image as it was.
std::unique_ptr<PackedFile> Bestandherstel::PackDataFile(DataFileBase& file, uint32_t slotSize) {
  const UnicodeString name = file.DisplayName();
  try {
    std::string input;
    if (!file.ReadImage(input)) throw Exception(u"Kan bestand niet openen: " + name);
    if (input.size() < kHeaderSize) throw Exception(u"Onverwachte eof tijdens herstel van " + name);
    const uint32_t slotCount = static_cast<uint32_t>((input.size() - kHeaderSize) / slotSize);
    if (DebugLogging) Stamboom::Log(name + u": start packing #" + Number(slotCount));
    auto packed = std::make_unique<PackedFile>();
    packed->Image.reserve(input.size());
    packed->Image.append(input, 0, kHeaderSize);
    uint32_t deleted = 0;
    for (uint32_t i = 0; i < slotCount && !Terminated(); ++i) {
      const char* slot = input.data() + kHeaderSize + static_cast<size_t>(i) * slotSize;
      if (ReadWord(slot) != 0) {
        ++deleted;
        continue;
      }
      packed->Image.append(slot, slotSize);
      ++packed->Count;
      ++filePos_;
      ShowProgress();
    }
    if (Terminated()) throw Exception(u"Bestandsherstel is onderbroken: " + name);
    if (!file.ReplaceImage(packed->Image)) throw Exception(u"Kan bestand niet hernoemen: " + name);
    if (DebugLogging) Stamboom::Log(name + u": end packing. Deleted " + Number(deleted));
    return packed;
  } catch (const std::exception& e) {
    Diag::SendException(u"Bestandherstel::PackDataFile", e);
    Log(u"Bestandsherstel " + name + u": [FOUT] " + RecordFileSupport::MessageOf(e));
    failed_.push_back(name);
    return nullptr;
  }
}

// Steps 1, 2, 4, 5 and 6 of every data-file step: the label, the bar, the decision and the pack.
template <class T>
std::unique_ptr<PackedFile> Bestandherstel::BeginStep(const PackStep& stap, DataFile<T>& file, uint32_t barMax,
                                                      bool force) {
  ShowFile(Tr(stap.Label));
  fileMax_ = barMax;
  filePos_ = 0;
  ShowProgress();
  if (SkipPack(force, file)) return nullptr;
  Log(u"Bestandsherstel " + UnicodeString(stap.Word) + u": pack bestand" +
      (UnicodeString(stap.Word) == u"persoon" ? u"" : u"."));
  return PackDataFile(file, DataFile<T>::SlotSize());
}

// The live records of a packed image in their new order, record i with its new number i. The stop
// button is off meanwhile: a rebuild that is left half done cannot be resumed.
template <class T, class Action>
void Bestandherstel::ForEachPacked(const PackedFile& packed, Action action) {
  DisableStop();
  constexpr size_t slot = DataFile<T>::SlotSize();
  for (uint32_t i = 0; i < packed.Count; ++i) {
    T record;
    std::memcpy(static_cast<void*>(&record), packed.Image.data() + kHeaderSize + i * slot + 4, sizeof(T));
    action(record, i);
    ++filePos_;
    ShowProgress();
  }
  EnableStop();
}

// An index whose data file was packed must be rebuilt whole: its old entries name slotCount that have
// moved. When it cannot be, the run fails and nothing of it is kept.
template <class T, class Idx, class MakeEntry>
void Bestandherstel::RebuildIndex(const PackStep& stap, DataFile<T>& file, IndexFile<Idx>& index, bool force,
                                  MakeEntry make) {
  const uint32_t barMax = stap.Factor * (stap.Factor == 3 ? index.Count() : file.Count());
  const std::unique_ptr<PackedFile> packed = BeginStep(stap, file, barMax, force);
  if (!packed) return;
  const UnicodeString woord(stap.Word);
  if (!index.Resize(packed->Count) && packed->Count != 0) {
    Log(u"Bestandsherstel " + woord + u": onvoldoende geheugen voor index.");
    throw Exception(u"Bestandsherstel " + woord + u": onvoldoende geheugen voor index.");
  }
  Log(u"Bestandsherstel " + woord + u": maak index.");
  ForEachPacked<T>(*packed, [&](T& record, uint32_t i) { index.Add(make(record, i), i); });
  file.SetDeletedCount(0);
  Log(u"Bestandsherstel " + woord + u": sorteer index.");
  index.Sort();
  Log(u"Bestandsherstel " + woord + u": schrijf index.");
  index.Write(false);
}

// The rebuilt person list: the records in their new slotCount, the colour rule applied.
void Bestandherstel::HerstelPersonen(bool force) {
  static constexpr PackStep stap{u"Personen", u"persoon", 2};
  const std::unique_ptr<PackedFile> packed =
      BeginStep(stap, Files().filePersoon, 2 * Files().PersonenLijst.CountView(), force);
  if (!packed) return;
  std::vector<std::unique_ptr<PERSOON_REC>> personen;
  personen.reserve(packed->Count);
  ForEachPacked<PERSOON>(*packed, [&](PERSOON& record, uint32_t i) {
    auto person = std::make_unique<PERSOON_REC>(0);
    static_cast<PERSOON&>(*person) = record;
    person->RecordNr = i;
    if (person->Colour == 0 || person->Colour == 0xFF000008u) person->FlagsD &= ~uint8_t{1};
    personen.push_back(std::move(person));
  });
  Files().filePersoon.SetDeletedCount(0);
  InstallPersonen(std::move(personen));
}

void Bestandherstel::HerstelGeboorte(bool force) {
  static constexpr PackStep stap{u"Geboorte", u"geboorte", 2};
  RebuildIndex(stap, Files().fileGeboorte, Files().fileGeboorteIdx, force,
               [](const GEBOORTE& r, uint32_t i) { return IndexEntryOf(r, i); });
}

void Bestandherstel::HerstelOverlijden(bool force) {
  static constexpr PackStep stap{u"Overlijden", u"overlijden", 2};
  RebuildIndex(stap, Files().fileOverlijden, Files().fileOverlijdenIdx, force,
               [](const OVERLIJDEN& r, uint32_t i) { return IndexEntryOf(r, i); });
}

void Bestandherstel::HerstelHuwelijk(bool force) {
  static constexpr PackStep stap{u"Relatie", u"huwelijk", 3};
  RebuildIndex(stap, Files().fileHuwelijk, Files().fileHuwelijkIdx, force,
               [](const HUWELIJK& r, uint32_t i) { return IndexEntryOf(r, i); });
}

// Groups and conditions carry their own slot number; a record whose number moved is written back.
void Bestandherstel::HerstelGroepen(bool force) {
  static constexpr PackStep stap{u"Groepen", u"groep", 2};
  DataFile<GROEP>& file = Files().fileGroep;
  RebuildIndex(stap, file, Files().fileGroepIdx, force, [&file](GROEP& r, uint32_t i) {
    if (r.Word16 != i) {
      r.Word16 = i;
      if (!file.Write(r, i, true)) throw Exception(u"Kan record niet schrijven naar " + file.DisplayName());
    }
    return IndexEntryOf(r, i);
  });
}

void Bestandherstel::HerstelCondities(bool force) {
  static constexpr PackStep stap{u"Condities", u"conditie", 2};
  DataFile<Conditie<char16_t>>& file = Files().fileConditie;
  RebuildIndex(stap, file, Files().fileConditieIdx, force, [&file](Conditie<char16_t>& r, uint32_t i) {
    if (r.RecordNr != i) {
      r.RecordNr = i;
      if (!file.Write(r, i, true)) throw Exception(u"Kan record niet schrijven naar " + file.DisplayName());
    }
    return IndexEntryOf(r, i);
  });
}

void Bestandherstel::HerstelMatches(bool force) {
  static constexpr PackStep stap{u"Matches", u"match", 2};
  RebuildIndex(stap, Files().fileMatch, Files().fileMatchIdx, force,
               [](const MyHeritageMatch& r, uint32_t i) { return IndexEntryOf(r, i); });
}

void Bestandherstel::HerstelValueAdd(bool force) {
  static constexpr PackStep stap{u"Match values", u"value add", 2};
  RebuildIndex(stap, Files().fileMatchValue, Files().fileMatchValueIdx, force,
               [](const MyHeritageValueAdd& r, uint32_t i) { return IndexEntryOf(r, i); });
}

// Facts and material that no link refers to belong to nobody: they are deleted before the pack.
template <class T, class Link>
uint32_t Bestandherstel::RemoveOrphans(DataFile<T>& file, JoinFile<Link>& links, int32_t kind) {
  uint32_t removed = 0;
  std::vector<Link> owners;
  for (uint32_t i = 0; i < file.Count() && !stop_; ++i) {
    T record;
    if (file.LeesRecordUitDataBestand(record, i) != 1) continue;
    owners.clear();
    links.CollectLinks(record.Number, kind, owners);
    if (!owners.empty()) continue;
    if (file.Delete(i, true)) ++removed;
  }
  return removed;
}

// Facts and material: the cache is built from the packed records on this thread and installed in
// one step; a cache whose file only lost orphans is read again.
template <class T, class Fix>
void Bestandherstel::PackNumbered(const PackStep& stap, DataFile<T>& file, bool force, Fix fix) {
  const uint32_t barMax = stap.Factor * file.Count();
  ShowFile(Tr(stap.Label));
  fileMax_ = barMax;
  filePos_ = 0;
  ShowProgress();
  uint32_t orphans = 0;
  if constexpr (std::is_same_v<T, FEIT>) {
    orphans = RemoveOrphans(file, Files().fileFeitKoppeling, ObjectSoort::Feit);
  } else {
    orphans = RemoveOrphans(file, Files().fileMateriaalKoppeling, ObjectSoort::Materiaal);
  }
  if (orphans != 0) LogFinding(orphans, u"Bestandsherstel " + UnicodeString(stap.Word) + u": " + Number(orphans) + u" verweesde records verwijderd");
  std::unique_ptr<PackedFile> packed;
  if (!SkipPack(force, file)) {
    Log(u"Bestandsherstel " + UnicodeString(stap.Word) + u": pack bestand.");
    packed = PackDataFile(file, DataFile<T>::SlotSize());
  }
  if (!packed) {
    if (orphans == 0) return;
    if constexpr (std::is_same_v<T, FEIT>) {
      ReloadFacts();
    } else {
      ReloadMaterial();
    }
    return;
  }
  GenericList<T> loaded;
  loaded.Reserve(packed->Count);
  ForEachPacked<T>(*packed, [&](T& record, uint32_t i) {
    fix(record, i);
    auto item = std::make_unique<T>(record);
    if (loaded.Add(item.get())) item.release();
  });
  file.SetDeletedCount(0);
  Log(u"Bestandsherstel " + UnicodeString(stap.Word) + u": sorteer index.");
  if constexpr (std::is_same_v<T, FEIT>) {
    loaded.Sort(CompareFeit(tree_, true));
    InstallList(Files().FeitenLijst, loaded);
  } else {
    loaded.Sort(MateriaalVolgorde(tree_));
    InstallList(Files().MateriaalLijst, loaded);
  }
}

void Bestandherstel::HerstelFeiten(bool force) {
  static constexpr PackStep stap{u"Feiten", u"feiten", 2};
  PackNumbered(stap, Files().fileFeit, force, [](FEIT& r, uint32_t i) { r.RecordNr = i; });
}

void Bestandherstel::HerstelMateriaal(bool force) {
  static constexpr PackStep stap{u"Materiaal", u"materiaal", 3};
  DataFile<ARCHIVE>& file = Files().fileMateriaal;
  PackNumbered(stap, file, force, [&file](ARCHIVE& r, uint32_t i) {
    r.RecordNr = i;
    if (!file.Write(r, i, true)) throw Exception(u"Pack archive: kan record niet schrijven.");
  });
}
