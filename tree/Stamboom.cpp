// The tree object: construction with its stores, the file registry, modes and the modified state,
// saving and closing, and the log helpers.
#include "tree/Stamboom.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/Memory.h"
#include "core/MessageBoxes.h"
#include "core/SystemTexts.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "core/libWorkFiles.h"
#include "core/sFrmLog.h"
#include "platform/runtime/AtomicFileSet.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/FolderFiles.h"
#include "recordfiles/RecordFileSupport.h"
#include "recordfiles/RelatieIdxSort.h"
#include "settings/nsOrvelin.h"
#include "tree/StamboomContainer.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeFolderAccess.h"
#include "tree/TreeFormatChecks.h"
#include "tree/TreeOpening.h"
#include "tree/WorkFolderState.h"

std::atomic<bool> BookmarksModified{false};

namespace {
std::atomic<Stamboom*> currentTree{nullptr};
}  // namespace

namespace {

// The three ordering operations of an index file of the tree: a search key against an entry, and
// two entries of the array compared and exchanged by position.
template <class T, int16_t (*Key)(const T&, const T&), int16_t (*Position)(const T&, const T&)>
struct IndexOrder {
  static int16_t CompareKey(void*, const void* key, const void* entry) {
    return Key(*static_cast<const T*>(key), *static_cast<const T*>(entry));
  }
  static int16_t ComparePositions(void*, int i, int j, void* entries) {
    const T* array = static_cast<const T*>(entries);
    return Position(array[i], array[j]);
  }
  static void Swap(void*, int i, int j, void* entries) {
    T* array = static_cast<T*>(entries);
    std::swap(array[i], array[j]);
  }
  // The sort of ComparePositions and Swap with both inlined: the index's largest sorts run here.
  static void SortAll(void* entries, int count) {
    QuickSortArray(static_cast<T*>(entries), count, Position);
  }
};

template <class Order>
KeyComparison KeyOf(Stamboom* tree) {
  return {Order::CompareKey, tree};
}
template <class Order>
PositionComparison PositionOf(Stamboom* tree) {
  return {Order::ComparePositions, tree, Order::SortAll};
}
template <class Order>
EntrySwap SwapOf(Stamboom* tree) {
  return {Order::Swap, tree};
}

// The relation index is the one an import sorts whole, millions of entries: it has a quicker sort
// with the same result.
struct RelatieOrder : IndexOrder<RELATIE_IDX, CompareRelatiePersoon, CompareRelatieKoppeling> {
  static void SortAll(void* entries, int count) { SortRelatieIdx(static_cast<RELATIE_IDX*>(entries), count); }
};
using GeboorteOrder = IndexOrder<GEBOORTE_IDX, CompareGeboorteIdx, CompareGeboorteIdx>;
using HuwelijkOrder = IndexOrder<HUWELIJK_IDX, CompareHuwelijkIdx, CompareHuwelijkIdx>;
using OverlijdenOrder = IndexOrder<OVERLIJDEN_IDX, CompareOverlijdenIdx, CompareOverlijdenIdx>;
using GroepOrder = IndexOrder<GROEP_IDX, CompareGroepIdx, CompareGroepIdx>;
using ConditieOrder = IndexOrder<CONDITIE_IDX, CompareConditieIdx, CompareConditieIdx>;
using MatchOrder = IndexOrder<MyHeritageMatchIndex, CompareMatchIdx, CompareMatchIdx>;
using ValueAddOrder = IndexOrder<MyHeritageValueAddIndex, CompareValueAddIdx, CompareValueAddIdx>;

#define ORVELIN_INDEX(Order, direct) KeyOf<Order>(this), PositionOf<Order>(this), SwapOf<Order>(this), direct

// The labels of the changed-parts text, for the files whose change flag each one reads.
struct DirtyLabel {
  orvf Kind;
  const char16_t* Label;
};
constexpr DirtyLabel kDataLabels[] = {
    {orvfPersoon, u"Persoon "},       {orvfGeboorte, u"Geboorte "}, {orvfHuwelijk, u"Huwelijk "},
    {orvfOverlijden, u"Overlijden "}, {orvfBron, u"Bronnen "},      {orvfFeit, u"Feiten "},
    {orvfMateriaal, u"Materiaal "},   {orvfGroep, u"Groep "},
};
constexpr DirtyLabel kJoinLabels[] = {
    {orvfGroepKoppeling, u"Groepkoppeling"},
    {orvfMateriaalKoppeling, u"Materiaalkoppeling"},
    {orvfFeitKoppeling, u"Feitenkoppeling"},
    {orvfBronKoppeling, u"Bronnenkoppeling"},
};
constexpr const char16_t* kPoolLabels[kTextPoolCount] = {
    u"Code ",    u"Achternaam ", u"Voornaam ",     u"Voorvoegsel ",    u"Straat ",         u"Plaats ",    u"Land ",
    u"Beroep ",  u"Religie ",    u"Bron ",         u"Reden ",          u"Oorzaak ",        u"Opmerking ", u"Uitzoeken ",
    u"Notitie ", u"Functie ",    u"Heerlijkheid ", u"Onderscheiding ", u"Opleiding ",      u"Predikaat ", u"Titel ",
    nullptr,     u"Categorie ",  u"Groepnaam ",    u"Vermeld ",        u"MatchUrlPrefix ",
};
constexpr DirtyLabel kLateDataLabels[] = {
    {orvfConditie, u"Conditie "},
    {orvfMatch, u"Match "},
    {orvfValueAdd, u"MatchValue "},
};
constexpr DirtyLabel kIndexLabels[] = {
    {orvfRelatieIdx, u"RelatieIdx "},       {orvfGeboorteIdx, u"fileGeboorteIdx "},
    {orvfHuwelijkIdx, u"fileHuwelijkIdx "}, {orvfOverlijdenIdx, u"fileOverlijdenIdx "},
    {orvfGroepIdx, u"fileGroepIdx "},       {orvfConditieIdx, u"fileConditieIdx "},
    {orvfMatchIdx, u"fileMatchIdx "},       {orvfValueAddIdx, u"fileMatchValueIdx "},
};

}  // namespace

// --- Construction ---------------------------------------------------------------------------------

Stamboom::Stamboom(IProgress* progress, bool direct)
    : filePersoon(direct),
      fileGeboorte(direct),
      fileHuwelijk(direct),
      fileOverlijden(direct),
      fileBron(true),
      fileFeit(direct),
      fileMateriaal(direct),
      fileGroep(direct),
      fileConditie(true),
      fileMatch(direct),
      fileMatchValue(direct),
      fileMateriaalKoppeling(direct),
      fileFeitKoppeling(direct),
      fileBronKoppeling(direct),
      fileGroepKoppeling(direct),
      RelatieIdx(ORVELIN_INDEX(RelatieOrder, direct)),
      fileGeboorteIdx(ORVELIN_INDEX(GeboorteOrder, direct)),
      fileHuwelijkIdx(ORVELIN_INDEX(HuwelijkOrder, direct)),
      fileOverlijdenIdx(ORVELIN_INDEX(OverlijdenOrder, direct)),
      fileGroepIdx(ORVELIN_INDEX(GroepOrder, direct)),
      fileConditieIdx(ORVELIN_INDEX(ConditieOrder, direct)),
      fileMatchIdx(ORVELIN_INDEX(MatchOrder, direct)),
      fileMatchValueIdx(ORVELIN_INDEX(ValueAddOrder, direct)),
      progress_(progress),
      direct_(direct) {
  registry_ = {
      {orvfPersoon, &filePersoon},
      {orvfGeboorte, &fileGeboorte},
      {orvfHuwelijk, &fileHuwelijk},
      {orvfOverlijden, &fileOverlijden},
      {orvfBron, &fileBron},
      {orvfFeit, &fileFeit},
      {orvfMateriaal, &fileMateriaal},
      {orvfGroep, &fileGroep},
      {orvfConditie, &fileConditie},
      {orvfMatch, &fileMatch},
      {orvfValueAdd, &fileMatchValue},
      {orvfMateriaalKoppeling, &fileMateriaalKoppeling},
      {orvfGroepKoppeling, &fileGroepKoppeling},
      {orvfFeitKoppeling, &fileFeitKoppeling},
      {orvfBronKoppeling, &fileBronKoppeling},
      {orvfRelatieIdx, &RelatieIdx},
      {orvfGeboorteIdx, &fileGeboorteIdx},
      {orvfHuwelijkIdx, &fileHuwelijkIdx},
      {orvfOverlijdenIdx, &fileOverlijdenIdx},
      {orvfGroepIdx, &fileGroepIdx},
      {orvfConditieIdx, &fileConditieIdx},
      {orvfMatchIdx, &fileMatchIdx},
      {orvfValueAddIdx, &fileMatchValueIdx},
  };
  lock_rw_.SetWriteObserver(&editMark_);
  editMark_.OnFailedEdit([this](const EditJournal::Scope::Outcome& outcome) { AfterFailedEdit(outcome); });
  editMark_.OnKeepEdit([this] { KeepEditInMemory(); });
  personen_ = std::make_unique<StamboomPersonen>(*this);
  relaties_ = std::make_unique<StamboomRelaties>(*this);
  feiten_ = std::make_unique<StamboomFeiten>(*this);
  materiaal_ = std::make_unique<StamboomMateriaal>(*this);
  groepen_ = std::make_unique<StamboomGroepen>(*this);
  matches_ = std::make_unique<StamboomMatches>(*this);
  teksten_ = std::make_unique<StamboomTeksten>(*this);
  publicatie_ = std::make_unique<StamboomPublicatie>(*this);
}

#undef ORVELIN_INDEX

Stamboom::~Stamboom() {
  Close();
  // A destroyed tree is never left current.
  Stamboom* self = this;
  currentTree.compare_exchange_strong(self, nullptr);
}

Stamboom* Stamboom::GetCurrent() { return currentTree.load(); }

void Stamboom::SetCurrent(Stamboom* tree) { currentTree.store(tree); }

TxtFile<char16_t>* Stamboom::GetTextPool(orvf kind) const {
  const int slot = kind - kFirstTextPool;
  if (slot < 0 || slot >= kTextPoolCount) return nullptr;
  return textPools_[slot].get();
}

void Stamboom::RenameFiles(const std::function<UnicodeString(const UnicodeString&)>& rename) {
  for (const auto& [kind, file] : registry_) file->SetDisplayName(rename(file->DisplayName()));
}

abcFile* Stamboom::File(orvf kind) const {
  const auto found = registry_.find(kind);
  return found == registry_.end() ? nullptr : found->second;
}

UnicodeString Stamboom::WorkFile(const char16_t* suffix) const { return basePath_ + suffix + kWorkFileExtension; }

bool Stamboom::WorkFileExists(const char16_t* suffix) const { return FileSystem::FileExists(WorkFile(suffix)); }

// --- Helpers --------------------------------------------------------------------------------------

void Stamboom::Log(const UnicodeString& text) { FrmLog->Write(text); }

void Stamboom::LogCStr(const char* text) { Log(UnicodeString::FromUtf8(text ? text : "")); }

uint64_t Stamboom::GetChangeCounter() const {
  return RecordFilesChangeCount() + PersonenLijst.GetChangeCount() + Matches().GetMatchWachtrijTeller();
}

void Stamboom::LogAantallen() {
  static const UnicodeString kBlock = u"Aantallen";
  Diag::EnterMethod(kBlock);
  Diag::SendMessage(u"Personen: " + IntToStr(PersonenLijst.CountView()));
  Diag::SendMessage(u"Persoonkoppelingen: " + IntToStr(RelatieIdx.Count()));
  Diag::SendMessage(u"Feiten: " + IntToStr(fileFeit.Count()));
  Diag::SendMessage(u"Feitkoppelingen: " + IntToStr(fileFeitKoppeling.Count()));
  Diag::SendMessage(u"Groepen: " + IntToStr(fileGroep.Count()));
  Diag::SendMessage(u"Groepkoppelingen: " + IntToStr(fileGroepKoppeling.Count()));
  Diag::SendMessage(u"Materiaal: " + IntToStr(fileMateriaal.Count()));
  Diag::SendMessage(u"Materiaalkoppelingen: " + IntToStr(fileMateriaalKoppeling.Count()));
  Diag::ExitMethod(kBlock);
}

// --- Modes and the modified state -----------------------------------------------------------------

void Stamboom::SetDirecteModus(bool direct, bool flush) {
  if (direct == direct_) return;
  const bool leavingMemory = !direct_;
  if (leavingMemory && flush) FlushAll();
  if (leavingMemory && !flush) ReloadFromDisk();
  direct_ = direct;
  for (const auto& [kind, file] : registry_) file->SetDirect(direct);
  // Only direct mode writes a change into the folder while it is made.
  if (direct && treeOpen_ && !readOnly_) {
    editMark_.Attach(datamap_);
  } else {
    editMark_.Detach();
  }
}

// Abandoning memory mode drops every change that only memory holds, in every kind of file alike:
// the data files drop their images when they switch, and here the indexes and links are read back
// and the pools loaded again from disk. Otherwise index entries would survive that point at data
// records which never reached the disk.
// An undone change: the files hold what they held before it, and memory follows them, as at the
// opening. A change kept past its commit mark is what memory holds already.
void Stamboom::AfterFailedEdit(const EditJournal::Scope::Outcome& outcome) {
  UnicodeString text;
  for (const UnicodeString& failure : outcome.Failures) {
    Log(failure);
    text += u"\r\n" + failure;
  }
  if (outcome.Kept) {
    GoOnInMemory(outcome);
    return;
  }
  if (!outcome.Undone) {
    ShowError(Tr(u"De wijziging is geschreven, maar kon niet worden afgerond; opslaan rondt haar af:") + text);
    return;
  }
  // A file that went on in memory during the change goes back to its file with the others.
  for (const auto& [kind, file] : registry_) file->ReturnToFile();
  ReloadFromDisk();
  Materiaal().LoadMateriaal();
  Feiten().LoadFeiten();
  Feiten().LoadBronnen();
  Personen().LoadPersonenLijst();
  ShowError(Tr(u"De wijziging kon niet worden geschreven en is ongedaan gemaakt:") + text);
}

// A change whose writes failed but which memory holds whole: every file goes on in memory mode as
// it stands (before the folder is put back as it was), so that no later change of the session is
// lost either; the next save writes them all at once.
void Stamboom::KeepEditInMemory() {
  for (const auto& [kind, file] : registry_) file->KeepInMemory();
}

// Said once: from here on no change needs the disk until the tree is saved.
void Stamboom::GoOnInMemory(const EditJournal::Scope::Outcome& outcome) {
  direct_ = false;
  keptInMemory_ = true;
  editMark_.Detach();
  const UnicodeString reason = outcome.Failures.empty() ? UnicodeString() : outcome.Failures.front();
  const bool diskFull = NamesFullDisk(reason);
  Log(u"Wijzigingen worden in het geheugen bewaard tot opslaan lukt");
  UnicodeString text = diskFull ? Tr(u"De schijf is vol: de wijziging kon niet in de tijdelijke map worden geschreven.")
                                : Tr(u"De wijziging kon niet in de tijdelijke map worden geschreven.");
  if (!reason.IsEmpty()) text += u"\r\n" + reason;
  text += u"\r\n\r\n" + Tr(u"Er gaat niets verloren: alle wijzigingen blijven in het geheugen bewaard en worden "
                               u"weggeschreven zodra opslaan lukt.");
  text += u"\r\n" + (diskFull ? Tr(u"Maak ruimte vrij op de schijf en kies dan Opslaan.")
                               : Tr(u"Zorg dat de map weer beschrijfbaar is en kies dan Opslaan."));
  ShowError(text);
}

void Stamboom::ReloadFromDisk() {
  auto readBack = [](auto& index) {
    if (!index.FileName().IsEmpty()) index.Read();
  };
  auto linksBack = [](auto& join) {
    const UnicodeString fileName = join.FileName();
    if (!fileName.IsEmpty()) join.Open(fileName, join.DisplayName());
  };
  ForEachIndexFile(readBack);
  ForEachJoinFile(linksBack);
  for (const auto& pool : textPools_) {
    if (!pool) continue;
    const uint32_t listKind = pool->GetListKind();
    const bool caseSensitive = pool->IsCaseSensitive();
    pool->close();
    pool->Init(listKind, caseSensitive);
  }
}

// In memory mode the rewritten files go into the working folder together or not at all (see
// WorkFolderState.h); a failure throws, and the folder then holds the files as they were.
bool Stamboom::FlushAll() {
  if (direct_) {
    FlushFiles();
    return true;
  }
  AtomicFileSet set(datamap_, WorkFolderState::kSaveMark);
  {
    const RecordFileSupport::StagedReplacements staged(set);
    FlushFiles();
  }
  set.Commit();
  return true;
}

// In a staged save of a large tree the files are written on several threads (see RunFlushes).
void Stamboom::FlushFiles() {
  std::vector<RecordFileSupport::FileFlush> flushes;
  flushes.reserve(registry_.size());
  for (const auto& [kind, file] : registry_) {
    // A pool saves its memory image through its own flush below; its common slot does nothing.
    if (GetTextPool(kind)) continue;
    flushes.push_back({[file = file] { file->Flush(); }, file->FlushBytes()});
  }
  for (const auto& pool : textPools_) {
    if (pool) flushes.push_back({[pool = pool.get()] { pool->flush(); }, pool->UnsavedBytes()});
  }
  RecordFileSupport::RunFlushes(flushes);
}

void Stamboom::SetModified(bool modified) {
  if (!treeOpen_) return;
  for (const auto& [kind, file] : registry_) file->SetDirty(modified);
  BookmarksModified = modified;
  record_.Modified = modified ? 1 : 0;
  notesModified_ = modified;
}

bool Stamboom::IsModified() const {
  if (!treeOpen_) return false;
  return BookmarksModified || notesModified_ || record_.Modified != 0 || IsAnyFileModified();
}

bool Stamboom::IsAnyFileModified() const {
  if (!treeOpen_) return false;
  // The annotation texts are not part of the tree's changes.
  return std::any_of(registry_.begin(), registry_.end(),
                     [](const auto& entry) { return entry.first != orvfAantekening && entry.second->GetChangeFlag(); });
}

UnicodeString Stamboom::GetDirtyFiles() const {
  UnicodeString text;
  auto add = [&](bool dirty, const char16_t* label) {
    if (dirty) text += label;
  };
  auto dataDirty = [&](orvf kind) {
    const abcFile* file = File(kind);
    return static_cast<const DataFileBase*>(file)->IsDirty();
  };
  add(BookmarksModified, u"Bladwijzer ");
  for (const DirtyLabel& l : kDataLabels) add(dataDirty(l.Kind), l.Label);
  add(fileGroepKoppeling.IsDirty(), kJoinLabels[0].Label);
  add(fileMateriaalKoppeling.IsDirty(), kJoinLabels[1].Label);
  add(fileFeitKoppeling.IsDirty(), kJoinLabels[2].Label);
  add(fileBronKoppeling.IsDirty(), kJoinLabels[3].Label);
  for (int slot = 0; slot < kTextPoolCount; ++slot) {
    if (kPoolLabels[slot] && textPools_[slot]) add(textPools_[slot]->IsDirty(), kPoolLabels[slot]);
  }
  for (const DirtyLabel& l : kLateDataLabels) add(dataDirty(l.Kind), l.Label);
  add(RelatieIdx.IsDirty(), kIndexLabels[0].Label);
  add(fileGeboorteIdx.IsDirty(), kIndexLabels[1].Label);
  add(fileHuwelijkIdx.IsDirty(), kIndexLabels[2].Label);
  add(fileOverlijdenIdx.IsDirty(), kIndexLabels[3].Label);
  add(fileGroepIdx.IsDirty(), kIndexLabels[4].Label);
  add(fileConditieIdx.IsDirty(), kIndexLabels[5].Label);
  add(fileMatchIdx.IsDirty(), kIndexLabels[6].Label);
  add(fileMatchValueIdx.IsDirty(), kIndexLabels[7].Label);
  add(record_.Modified != 0, u"Stamboom ");
  add(notesModified_, u"FrmAantekening ");
  return text;
}

// --- Saving ---------------------------------------------------------------------------------------

bool Stamboom::Save(const UnicodeString& name) {
  bool result = false;
  // Read-only, the files refuse every write and flush: a save would pack what the folder held
  // before and report it saved.
  if (checksRunning_ || !RecordFilesMayChange()) {
    Log(u"Opslaan: [FOUT] alleen-lezen");
    ShowError(readOnly_ || checksRunning_
                  ? Tr(u"Deze stamboom is alleen-lezen geopend: er kan niets in worden opgeslagen.")
                  : Tr(u"Orvelin staat in de modus alleen-lezen; zet die eerst uit."));
    saved_ = true;
    return false;
  }
  if (notesCommit_) notesCommit_();
  if (FileSystem::FolderExists(datamap_)) {
    result = WriteWorkFolder() &&
             PackStamboomFile(*this, datamap_, name.IsEmpty() ? bestandsnaam_ : name, GetContainerPath());
  }
  if (result) {
    SetModified(false);
    TreeFolderAccess::RememberUsable(*this, GetContainerPath());
    // What memory kept is in the folder now: changes go to the files at once again.
    if (keptInMemory_) {
      keptInMemory_ = false;
      SetDirecteModus(true, false);
    }
  } else {
    ShowError(Tr(u"Er is een fout opgetreden tijdens het bewaren."));
  }
  saved_ = true;
  return result;
}

// Everything the container is packed from goes into the working folder first: the settings, and in
// memory mode the images of the files, all in one set with the settings. A container packed from a
// folder that did not get them would silently lose the changes, so a failure stops the save.
bool Stamboom::WriteWorkFolder() {
  try {
    if (direct_) {
      // A change whose commit stopped past its mark is finished before the folder is packed.
      if (!WorkFolderState::FinishInterruptedSave(datamap_, GetSettingsPath())) {
        throw Exception(Tr(u"De tijdelijke map kan niet worden bijgewerkt:") + u" " + datamap_);
      }
      settings_.Save(GetSettingsPath());
      return true;
    }
    AtomicFileSet set(datamap_, WorkFolderState::kSaveMark);
    {
      const RecordFileSupport::StagedReplacements staged(set);
      FlushFiles();
    }
    SetFileAttributesLogged(set.Stage(GetSettingsPath(), settings_.Bytes()), FileSystem::faReadOnly);
    set.Commit();
    return true;
  } catch (const std::exception& e) {
    const UnicodeString message = RecordFileSupport::MessageOf(e);
    Log(message);
    ShowError(message);
    return false;
  }
}

bool Stamboom::SaveAs(const UnicodeString& containerPath) {
  if (!direct_) FlushAll();
  if (!PackStamboomFile(*this, datamap_, bestandsnaam_, containerPath)) return false;
  TreeFolderAccess::RememberUsable(*this, containerPath);
  return true;
}

bool Stamboom::WriteStamboomRecord() {
  UnicodeString container = GetContainerPath();
  if (FileSystem::IsSymbolicLink(container)) {
    const UnicodeString real = FileSystem::CanonicalPath(container);
    if (!real.IsEmpty()) container = real;
  }
  SetFileAttributesLogged(container, FileSystem::faNormal);
  if (nsOrvelin::TestBuild) {
    record_.BuildFlags |= StamboomBuild::TestBuild;
  } else if (nsOrvelin::ReleaseCandidate) {
    record_.BuildFlags |= StamboomBuild::ReleaseCandidate;
  } else {
    record_.BuildFlags &= ~(StamboomBuild::TestBuild | StamboomBuild::ReleaseCandidate);
  }
  bool written = false;
  try {
    // The record is rewritten in place, in the only durable copy of the tree: only when it
    // differs, synced, and read back.
    TSyncFileStream file(container, TSyncFileStream::OpenKind::Existing);
    StamboomRecord onDisk;
    const bool whole = file.Read(&onDisk, sizeof onDisk) == static_cast<int64_t>(sizeof onDisk);
    if (whole && std::memcmp(&onDisk, &record_, sizeof onDisk) != 0) {
      file.SetPosition(0);
      file.WriteBuffer(&record_, sizeof record_);
      file.Sync();
      file.SetPosition(0);
      file.ReadBuffer(&onDisk, sizeof onDisk);
    }
    written = whole && std::memcmp(&onDisk, &record_, sizeof onDisk) == 0;
    file.Close();
  } catch (const std::exception&) {
    written = false;
  }
  SetFileAttributesLogged(container, FileSystem::faReadOnly);
  return written;
}

// --- Closing --------------------------------------------------------------------------------------

void Stamboom::Close(bool) {
  TreeFormatChecks(*this).Stop();
  Log(u"Sluit stamboom " + bestandsnaam_);
  // The close window shows only when there is something to close.
  const std::unique_ptr<IProgress> window = treeOpen_ || ownsWorkFolder_ ? CreateProgressWindow() : nullptr;
  if (window) {
    window->SetCaption(Tr(u"Sluit") + u" " + bestandsnaam_);
    window->SetText(Tr(u"Bestand"));
    window->Show();
  }
  RunCloseProcedure(window.get());
  if (window) window->Hide();
  Log(u"=== STAMBOOM " + bestandsnaam_ + u" IS GESLOTEN ===");
  Log(u"");
  if (openedLog_) FrmLog->CloseLog();
  openedLog_ = false;
  Stamboom* self = this;
  currentTree.compare_exchange_strong(self, nullptr);
}

void Stamboom::RunCloseProcedure(IProgress* progress) {
  auto step = [progress] {
    if (progress) progress->StepIt();
  };
  if (progress) progress->SetRange(7, 0);
  SetModified(false);
  step();
  Log(u"Sluit bestanden");
  CloseFiles();
  step();
  Log(u"Verwijder bestanden uit geheugen");
  DestroyTextPools();
  step();
  Log(u"Verwijder indexen uit geheugen");
  PersonenLijst.Clear();
  BronnenLijst.clear(true);
  FeitenLijst.clear(true);
  MateriaalLijst.clear(true);
  treeOpen_ = false;
  notesCommit_ = nullptr;
  Matches().ClearOnClose();
  historie_.reset();
  MemReturnFreePages();
  step();
  editMark_.Detach();
  lock_.Release();
  step();
  ReleaseWorkFolder();
  step();
  if (readOnly_) {
    // The read-only opening of a tree that could not be read whole ends with the tree.
    ExclusiveAccess = false;
    readOnly_ = false;
  }
  step();
}

void Stamboom::DiscardChanges() {
  SetModified(false);
  if (!ownsWorkFolder_ || datamap_.IsEmpty() || !IsStamboomWorkFolder(datamap_, GetContainerPath())) return;
  if (!WorkFolderState::MarkDisposable(datamap_)) Log(u"Kan tijdelijke datamap niet als overbodig markeren: " + datamap_);
}

void Stamboom::CloseFiles() {
  for (const auto& [kind, file] : registry_) file->Close();
}

void Stamboom::DestroyTextPools() {
  // The registry never holds a destroyed pool.
  for (int slot = 0; slot < kTextPoolCount; ++slot) {
    registry_.erase(static_cast<orvf>(kFirstTextPool + slot));
    textPools_[slot].reset();
  }
}

void Stamboom::ReleaseWorkFolder() {
  const bool owned = ownsWorkFolder_ && !datamap_.IsEmpty();
  const bool keepWork = keepWorkFolder_;
  const bool keepInPlace = keepWorkFolderInPlace_;
  ownsWorkFolder_ = false;
  keepWorkFolder_ = false;
  keepWorkFolderInPlace_ = false;
  reusedWorkFolder_ = false;
  // Only a folder that this object's opening made or took over, and only the real working folder
  // beside the container: never a folder of another run or a link planted in its place.
  if (!owned || !IsStamboomWorkFolder(datamap_, GetContainerPath())) return;
  if (keepInPlace) {
    Log(u"Tijdelijke datamap met niet bewaarde wijzigingen blijft staan: " + datamap_);
    return;
  }
  if (IsFileInUseInFolder(datamap_)) {
    Log(u"Kan tijdelijke map niet verwijderen: er zijn nog bestanden in gebruik");
    return;
  }
  if (keepWork) {
    TreeOpening(*this).MoveWorkFolderAside();
    return;
  }
  Log(u"Verwijder tijdelijke datamap");
  WorkFolderState::RemoveWorkFolder(datamap_);
}
