// Opening a tree from its working folder on: a working folder left by an interrupted run, or a
// fresh one unpacked from the container; the lock, the work files in their fixed order and the
// reading of the indexes; the recovery of a failed opening.
#include <algorithm>
#include <cerrno>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <utility>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/FolderFiles.h"
#include "platform/runtime/Format.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomContainer.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeFileMaker.h"
#include "tree/TreeFolderAccess.h"
#include "tree/TreeFormatChecks.h"
#include "tree/TreeOpening.h"
#include "tree/WorkFolderState.h"

namespace {

constexpr const char16_t* kCrLf = u"\r\n";
// The copies that an interrupted rewrite of a work file leaves beside it, which the file's own
// initialisation puts back or discards.
constexpr const char16_t* kLeftoverSuffixes[] = {u"$$$", u"bak", u"new", u"old"};

int retryGuard = 0;

Stamboom::HistoryMaker& HistoryMakerSlot() {
  static Stamboom::HistoryMaker maker;
  return maker;
}

// From the in-use test to the lock, an opening looks at the working folder and then takes it: two
// openings of one tree must not do that at once. Within the process one opening runs at a time (the
// recovery of a failed opening opens again inside it); between processes the container's folder
// is held for those steps.
std::recursive_mutex& OpeningMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}
thread_local int openingDepth = 0;

class OpeningGuard {
 public:
  explicit OpeningGuard(const UnicodeString& folder) : inProcess_(OpeningMutex()) {
    if (openingDepth++ == 0) folder_ = FileLock::HoldFolder(folder);
  }
  ~OpeningGuard() { --openingDepth; }
  OpeningGuard(const OpeningGuard&) = delete;
  OpeningGuard& operator=(const OpeningGuard&) = delete;

 private:
  std::lock_guard<std::recursive_mutex> inProcess_;
  FileLock folder_;
};

UnicodeString UnpackErrorText() {
  return Tr(u"De stamboom kan niet worden geopend. Dit kan één van de volgende oorzaken hebben:") + kCrLf + kCrLf +
         Tr(u"1. Het stamboombestand is beschadigd, of") + kCrLf +
         Tr(u"2. Er is te weinig vrije ruimte op de schijf beschikbaar, of") + kCrLf +
         Tr(u"3. Er mag niet naar de schijf geschreven worden.") + kCrLf +
         Tr(u"4. De padnaam van één of meer uitgepakte bestanden is te lang.");
}

// Whether a work file, or a copy that an interrupted rewrite left of it, is in the folder.
bool WorkFilePresent(const UnicodeString& path) {
  if (FileSystem::FileExists(path)) return true;
  for (const char16_t* suffix : kLeftoverSuffixes) {
    if (FileSystem::FileExists(path + suffix)) return true;
  }
  return false;
}

// How many of the tree's files are in the folder (a file counts when a copy of it is), and of how many.
struct TreeFileCount {
  size_t Present = 0;
  size_t All = 0;
};

TreeFileCount TreeFilesPresent(const UnicodeString& folder, const UnicodeString& name) {
  std::vector<UnicodeString> files;
  GetStamboomFileList(folder, name, files);
  return {static_cast<size_t>(std::count_if(files.begin(), files.end(), WorkFilePresent)), files.size()};
}

UnicodeString TimeStamp() {
  const Clock::DateTime now = Clock::Now();
  return Format(u"%04d%02d%02d-%02d%02d%02d", now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
}

void RemoveFolder(const UnicodeString& folder) { WorkFolderState::RemoveWorkFolder(folder); }

}  // namespace

UnicodeString TreeOpening::InUseElsewhereText(const UnicodeString& path) {
  return Tr(u"Het bestand") + u" " + path + u" " + Tr(u"is al in een andere Orvelin-sessie geopend");
}

// The maker is kept beside the opening of the work files, which makes the history with it.
void Stamboom::SetHistoryMaker(HistoryMaker maker) { HistoryMakerSlot() = std::move(maker); }

// Steps from the working folder on: reuse a leftover one, or make it afresh and unpack into it.
bool TreeOpening::OpenWorkFolder(const UnicodeString& path) {
  const OpeningGuard guard(tree_.map_);
  WorkFolderState::RemoveAbandonedBuildFolders(tree_.map_);
  // Another opening may have taken the tree while this one asked its questions.
  if (IsStamboomInUse(tree_.GetContainerPath())) {
    ShowInformation(InUseElsewhereText(tree_.GetContainerPath()));
    return false;
  }
  bool present = FileSystem::FolderExists(tree_.datamap_) || FileSystem::IsSymbolicLink(tree_.datamap_);
  if (present && !LeftoverFolderUsable()) return false;
  if (present && WorkFolderState::IsDisposable(tree_.datamap_)) {
    // Unpacked or removed half-way: it holds nothing that the container lacks.
    Stamboom::Log(u"Verwijder onvolledige tijdelijke datamap " + tree_.datamap_);
    RemoveFolder(tree_.datamap_);
    present = FileSystem::FolderExists(tree_.datamap_);
  }
  if (present && !OneFileContinue(tree_.datamap_)) {
    tree_.ownsWorkFolder_ = true;
    tree_.reusedWorkFolder_ = true;
    const bool result = BoomNieuwOpen();
    if (result && !ExclusiveAccess) tree_.SetModified(true);
    return result;
  }
  return UnpackIntoNewFolder(path);
}

// Only a folder of this user's own that really lies beside the container is ever used, and only
// when the files of the tree in it are files of its own; anything else in their place (a link,
// another user's folder or file, a FIFO) is left alone and the tree not opened. A save that a kill
// interrupted is completed or dropped here, before anything reads the folder.
bool TreeOpening::LeftoverFolderUsable() {
  FolderHandle probe;
  if (!IsStamboomWorkFolder(tree_.datamap_, tree_.GetContainerPath()) || !probe.Open(tree_.datamap_)) {
    ShowError(Tr(kCannotCreateFolder));
    return false;
  }
  if (!WorkFolderState::FilesUsable(tree_.datamap_, tree_.bestandsnaam_)) {
    ShowError(Tr(u"De stamboom kan niet worden geopend. In de tijdelijke map") + u" \"" + tree_.datamap_ + u"\" " +
              Tr(u"staan bestanden die niet van deze stamboom zijn (een koppeling, een bestand van een andere "
                 u"gebruiker of iets anders dan een gewoon bestand). Verwijder of verplaats die bestanden en open "
                 u"de stamboom dan opnieuw."));
    return false;
  }
  if (!WorkFolderState::FinishInterruptedSave(tree_.datamap_, tree_.GetSettingsPath())) {
    ShowError(Tr(kCannotCreateFolder));
    return false;
  }
  return true;
}

// A container whose members are not those of a tree is refused before anything is made; while
// the new folder is being filled it is marked disposable, so that a kill leaves nothing that
// looks like work.
bool TreeOpening::UnpackIntoNewFolder(const UnicodeString& path) {
  switch (StamboomContainer::CheckMembers(path, tree_.bestandsnaam_)) {
    case StamboomContainer::MemberCheck::Sound:
      break;
    case StamboomContainer::MemberCheck::Unrecognised:
      ShowInformation(Tr(kNotRecognised));
      return false;
    case StamboomContainer::MemberCheck::Damaged:
      ShowError(UnpackErrorText());
      return false;
  }
  if (!CheckFreeSpace()) return false;
  if (!CreatePrivateFolder(tree_.datamap_) || !WorkFolderState::MarkDisposable(tree_.datamap_)) {
    if (FileSystem::FolderExists(tree_.datamap_)) RemoveFolder(tree_.datamap_);
    ShowError(Tr(kCannotCreateFolder));
    return false;
  }
  tree_.ownsWorkFolder_ = true;
  if (!UnpackStamboomFile(tree_, path, tree_.bestandsnaam_, tree_.datamap_ + u"/") ||
      !WorkFolderState::ClearDisposable(tree_.datamap_)) {
    ShowError(UnpackErrorText());
    tree_.ownsWorkFolder_ = false;
    RemoveFolder(tree_.datamap_);
    return false;
  }
  return BoomNieuwOpen();
}

bool TreeOpening::CheckFreeSpace() {
  const UnicodeString path = tree_.GetContainerPath();
  return Stamboom::EnoughFreeSpace(path, std::max<int64_t>(FileSystem::FileSize(path), 0),
                                   GetDiskFreeBytes(tree_.map_));
}

bool TreeOpening::OneFileContinue(const UnicodeString& workFolder) {
  const UnicodeString container = tree_.GetContainerPath();
  const TreeFileCount files = TreeFilesPresent(workFolder, tree_.bestandsnaam_);
  if (files.Present == 0) {
    // Nothing of the tree is left in it (a removal that a kill cut short): nothing to lose.
    RemoveFolder(workFolder);
    return true;
  }
  if (files.Present < files.All) {
    // Files are missing: the last run stopped before its tree was complete.
    ReportNotClosedProperly();
    return true;
  }
  // Whether the folder holds unsaved work is decided by its bytes: a folder equal to the container
  // holds nothing that would be lost.
  if (StamboomContainer::HoldsFolder(container, workFolder, tree_.bestandsnaam_) && !IsFileInUseInFolder(workFolder)) {
    RemoveFolder(workFolder);
    return true;
  }
  if (WorkFolderState::EditWasInterrupted(workFolder)) {
    // Left in the middle of a change in direct mode: its files need not belong together.
    Stamboom::Log(u"De tijdelijke datamap is midden in een wijziging achtergelaten: " + workFolder);
    ReportNotClosedProperly();
    return true;
  }
  try {
    if (StamboomContainer::ReadRecord(container, tree_.record_) != static_cast<int64_t>(sizeof tree_.record_)) {
      throw EReadError(u"Leesfout in " + container);
    }
    tree_.record_.Modified = 0;
  } catch (const std::exception& e) {
    Diag::SendException(u"Stamboom::OneFileContinue", e);
  }
  return false;
}

// The folder is kept aside, since it may still hold work that the container lacks.
void TreeOpening::ReportNotClosedProperly() {
  const UnicodeString keptAs = MoveWorkFolderAside();
  ShowInformation(
      Tr(u"Orvelin is de vorige keer niet goed afgesloten. De gegevens die u de laatste keer in "
         u"stamboom ") +
      ExcludeTrailingPathDelimiter(tree_.map_) +
      Tr(u" hebt aangebracht zijn mogelijk niet allemaal goed opgeslagen. Orvelin gaat nu verder met "
         u"de laatst bewaarde stamboom. Het kan zijn dat u uw laatste wijzigingen opnieuw in deze "
         u"stamboom moet aanbrengen.") +
      (keptAs.IsEmpty() ? UnicodeString() : kCrLf + Tr(u"De map van de vorige keer is bewaard als") + u" " + keptAs));
}

UnicodeString TreeOpening::MoveWorkFolderAside() {
  const UnicodeString keptAs = tree_.datamap_ + u"." + TimeStamp();
  if (!FileSystem::MoveFile(tree_.datamap_, keptAs)) {
    Stamboom::Log(u"Kan map " + tree_.datamap_ + u" niet hernoemen: " + FileSystem::LastErrorText());
    return UnicodeString();
  }
  Stamboom::Log(u"Map " + tree_.datamap_ + u" bewaard als " + keptAs);
  return keptAs;
}

bool TreeOpening::BoomNieuwOpen() {
  try {
    if (!OpenWorkFiles()) {
      tree_.Close();
      return false;
    }
  } catch (const std::exception& e) {
    return RecoverFailedOpening(e);
  }
  return ReadWorkFiles();
}

bool TreeOpening::OpenWorkFiles() {
  if (tree_.progress_) {
    tree_.progress_->Show();
    // The pools, the indexes, and the material, fact, source and person lists.
    tree_.progress_->SetRange(kTextPoolCount + static_cast<int>(kIndexFiles.size()) + 4, 0);
  }
  // The person list's sort order travels with the tree, stored plus one (0: never stored).
  if (tree_.record_.SortOrder == 0) {
    tree_.record_.SortOrder = 2;
    nsProgrammaSettings::PersonsList.Sort = 1;
  } else {
    nsProgrammaSettings::PersonsList.Sort = static_cast<int>(tree_.record_.SortOrder) - 1;
  }
  tree_.settings_.Load(tree_.GetSettingsPath());
  tree_.settings_.ClampLimits();
  if (!FrmLog->IsLogOpen()) {
    FrmLog->OpenLog(tree_.map_ + tree_.bestandsnaam_ + u".log");
    tree_.openedLog_ = FrmLog->IsLogOpen();
  }
  Stamboom::Log(u"");
  Stamboom::Log(u"=== OPEN STAMBOOM " + tree_.bestandsnaam_ + u" ===");
  Stamboom::Log(u"Lock");
  if (!TakeLock()) return false;
  SetFileAttributesLogged(tree_.WorkFile(u"_cd"), FileSystem::faReadOnly);
  SetFileAttributesLogged(tree_.WorkFile(kNotesSuffix), FileSystem::faReadOnly);

  TreeFileMaker files(tree_);
  for (size_t i = 0; i < 6; ++i) files.InitDataFile(kDataFiles[i]);
  if (tree_.record_.Magic < StamboomMagic::Groepen || files.GroepBestandenOntbreken()) files.CreateGroepBestanden();
  files.InitDataFile(kDataFiles[6]);
  files.InitDataFile(kDataFiles[7]);
  if (tree_.record_.Magic < StamboomMagic::Matches) files.CreateMatchBestanden();
  files.InitDataFile(kDataFiles[8]);
  files.InitDataFile(kDataFiles[9]);
  if (tree_.record_.Magic < StamboomMagic::Huidig) files.CreateBronBestand();
  files.InitDataFile(kDataFiles[10]);

  for (const RecordFileKind& kind : kJoinFiles) {
    const UnicodeString path = tree_.WorkFile(kind.Suffix);
    if (kind.Kind == orvfMateriaalKoppeling) tree_.fileMateriaalKoppeling.Open(path, kind.DisplayName);
    if (kind.Kind == orvfFeitKoppeling) tree_.fileFeitKoppeling.Open(path, kind.DisplayName);
    if (kind.Kind == orvfBronKoppeling) tree_.fileBronKoppeling.Open(path, kind.DisplayName);
    if (kind.Kind == orvfGroepKoppeling) tree_.fileGroepKoppeling.Open(path, kind.DisplayName);
  }

  files.InitIndexFile(tree_.RelatieIdx, kIndexFiles[0]);
  files.InitIndexFile(tree_.fileGeboorteIdx, kIndexFiles[1]);
  files.InitIndexFile(tree_.fileHuwelijkIdx, kIndexFiles[2]);
  files.InitIndexFile(tree_.fileOverlijdenIdx, kIndexFiles[3]);
  files.InitIndexFile(tree_.fileGroepIdx, kIndexFiles[4]);
  files.InitIndexFile(tree_.fileConditieIdx, kIndexFiles[5]);
  files.InitIndexFile(tree_.fileMatchIdx, kIndexFiles[6]);
  files.InitIndexFile(tree_.fileMatchValueIdx, kIndexFiles[7]);

  for (const TextPoolKind& kind : kTextPools) {
    auto& pool = tree_.textPools_[kind.Kind - kFirstTextPool];
    pool = std::make_unique<TreePool>(tree_.WorkFile(kind.Suffix), Tr(kind.DisplayName), tree_.direct_);
    pool->Init(kind.PoolNumber, kind.CaseSensitive);
    if (tree_.progress_) tree_.progress_->StepIt();
  }
  for (const TextPoolKind& kind : kTextPools)
    tree_.registry_[kind.Kind] = tree_.textPools_[kind.Kind - kFirstTextPool].get();
  tree_.historie_ = HistoryMakerSlot() ? HistoryMakerSlot()() : nullptr;
  return true;
}

bool TreeOpening::TakeLock() {
  const UnicodeString path = tree_.datamap_ + u"/" + kLockFileName;
  // A run that ended without its close may have left the lock file read-only (earlier saves marked
  // it so with the tree's files); it is this tree's own, so it is made writable to be taken.
  if (FileSystem::FileExists(path) && FileSystem::IsReadOnly(path)) FileSystem::SetReadOnly(path, false);
  tree_.lock_ = CreateAndLockFile(path);
  if (tree_.lock_) return true;
  // Another instance holds the tree (or the lock cannot be made): going on would let two writers
  // share the working folder, so the opening stops here, saying which of the two it is.
  const int error = FileSystem::LastErrorCode();
  if (FileLock::IsLocked(path)) {
    ShowInformation(InUseElsewhereText(tree_.GetContainerPath()));
  } else if (error == EROFS || error == EACCES || error == EPERM) {
    ShowError(Tr(u"De stamboom kan niet worden geopend. De tijdelijke map") + u" \"" + tree_.datamap_ + u"\" " +
              Tr(u"van de vorige keer staat op een schijf waarop niet geschreven mag worden. Open de stamboom "
                 u"van een schijf waarop geschreven mag worden."));
  } else {
    ShowInformation(Tr(kNotExclusive));
  }
  return false;
}

template <class T>
void TreeOpening::ReadIndexFile(IndexFile<T>& index, bool& ok, UnicodeString& error) {
  if (ok && !index.Read()) {
    ok = false;
    error = Tr(u"Leesfout in bestand ") + index.DisplayName();
  }
  if (tree_.progress_) tree_.progress_->StepIt();
}

bool TreeOpening::ReadWorkFiles() {
  bool ok = true;
  UnicodeString error;
  // Only a folder that a run left can hold what a kill tears; in a container it is damage.
  if (tree_.reusedWorkFolder_) CutTornRecords();
  tree_.ForEachIndexFile([&](auto& index) { ReadIndexFile(index, ok, error); });
  ReadLists(ok, error);
  if (!ok) {
    ShowError(Tr(u"Bij het openen van de stamboom is de volgende fout opgetreden:") + kCrLf + error);
    // A tree read only in part must not write its incomplete memory over its files: it stays
    // open for looking and repair, but refuses every change.
    tree_.OpenReadOnly();
  } else if (tree_.checksBehind_ && tree_.PersonenLijst.Count() >= TreeFormatChecks::BehindFrom()) {
    TreeFormatChecks(tree_).Start();
  } else if (const auto damage = tree_.CheckFormats(); !damage.empty()) {
    // A file that breaks its format's promises (a data file cut short, a pool or index damaged
    // although well framed) would be read as something it never held, and a save would make that
    // permanent: the tree is never used as if it were whole.
    ShowInformation(Stamboom::DamagedTreeMessage(damage));
    tree_.OpenReadOnly();
  }
  FinishOpening();
  return true;
}

// The person list fills on a thread of its own while this one fills the material, fact and source
// lists: each reads its own file into its own list, and the one write that this thread holds covers
// both. The outcome is that of the steps one after the other: the first failure in the order
// material, facts, sources, persons is the one reported, and a list after it stays empty.
void TreeOpening::ReadLists(bool& ok, UnicodeString& error) {
  WriteLock reading(tree_.GetLock());
  std::future<bool> persons;
  if (ok) {
    // Without a second thread to be had, the person list fills on this one, at the get below.
    persons = std::async(std::launch::async | std::launch::deferred, [this, acting = RecordFilesThreadId()] {
      const ActingForThread actingFor(acting);
      return tree_.Personen().FillPersonenLijst(nullptr);
    });
  }
  const auto readList = [&](const std::function<bool()>& load, const char16_t* failure) {
    if (ok && !load()) {
      ok = false;
      error = Tr(failure);
    }
    if (tree_.progress_) tree_.progress_->StepIt();
  };
  readList([this] { return tree_.Materiaal().LoadMateriaal(); }, u"Fout in vullen materiaallijst");
  readList([this] { return tree_.Feiten().LoadFeiten(); }, u"Fout in vullen feitenlijst");
  readList([this] { return tree_.Feiten().LoadBronnen(); }, u"Fout in vullen bronnenlijst");
  if (persons.valid()) {
    const bool personsRead = persons.get();
    if (!ok) {
      tree_.PersonenLijst.Clear();
    } else if (!personsRead) {
      ok = false;
      error = Tr(u"Fout in vullen personenlijst");
    }
  }
  if (tree_.progress_) tree_.progress_->StepIt();
}

void TreeOpening::FinishOpening() {
  if (tree_.direct_ && !tree_.readOnly_ && !tree_.checksRunning_) tree_.editMark_.Attach(tree_.datamap_);
  if (tree_.record_.Guid.IsMissing()) tree_.record_.Guid = TreeGuid::Generate();
  tree_.Groepen().MarkPrivacyGroepen();
  tree_.Teksten().SetAutoAanvullen(!nsProgrammaSettings::Main.NotAutoComplete);
  tree_.treeOpen_ = true;
  if (tree_.progress_) tree_.progress_->Hide();
  tree_.Matches().OpenMatchWachtrij();
  Stamboom::Log(tree_.bestandsnaam_ + u" geopend.");
  if (!Stamboom::GetCurrent()) Stamboom::SetCurrent(&tree_);
  // Only the tree the user works on asks about its folders; a tree opened beside it (a conversion,
  // a copy) keeps them as read. A replaced folder is a change of the tree, saved with it.
  if (Stamboom::GetCurrent() == &tree_ && !tree_.readOnly_ && !tree_.checksRunning_) {
    if (tree_.settings_.CheckFolders(tree_.map_)) tree_.record_.Modified = 1;
    TreeFolderAccess::AskAboutFolders(tree_);
  }
}

bool TreeOpening::RecoverFailedOpening(const std::exception& error) {
  Diag::SendException(u"Stamboom::BoomNieuwOpen", error);
  const UnicodeString message = UnicodeString::FromUtf8(error.what());
  if (retryGuard == 0) {
    retryGuard = 1;
    ShowInformation(Tr(u"Bij het openen van de stamboom is de volgende fout opgetreden:") + kCrLf + kCrLf + message +
                    kCrLf + kCrLf + Tr(u"Orvelin probeert deze fout te herstellen."));
    if (tree_.progress_) tree_.progress_->Hide();
    // A reused working folder holds work that the container lacks: it is kept aside, not removed.
    tree_.keepWorkFolder_ = tree_.reusedWorkFolder_;
    const UnicodeString path = tree_.GetContainerPath();
    tree_.Close();
    const bool result = tree_.Open(path, true);
    if (result) retryGuard = 0;
    return result;
  }
  retryGuard = 0;
  if (tree_.progress_) tree_.progress_->Hide();
  ShowError(Tr(u"Orvelin heeft de fout helaas niet kunnen herstellen.") + kCrLf + Tr(u"Verwijder de verborgen map") +
            u" \"" + tree_.datamap_ + u"\" " +
            Tr(u"en open de stamboom dan opnieuw, of zet een recente veiligheidskopie terug."));
  tree_.keepWorkFolder_ = tree_.reusedWorkFolder_;
  tree_.Close();
  return false;
}

void TreeOpening::CutTornRecords() {
  UnicodeString cut;
  const auto add = [&cut](const UnicodeString& name) { cut += (cut.IsEmpty() ? u"" : u", ") + name; };
  for (const RecordFileKind& kind : kDataFiles) {
    auto* file = static_cast<DataFileBase*>(tree_.File(kind.Kind));
    if (file->DropPartialSlot()) add(file->DisplayName());
  }
  for (auto& pool : tree_.textPools_) {
    if (pool && pool->DropTornTail()) add(pool->DisplayName());
  }
  if (cut.IsEmpty()) return;
  ShowInformation(Tr(u"Orvelin is de vorige keer niet goed afgesloten.") + u" " +
                  Tr(u"Een onvolledig record aan het einde van deze bestanden is verwijderd:") + u" " + cut + u".");
}
