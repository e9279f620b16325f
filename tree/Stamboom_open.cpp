// Opening a tree: the container checks, the working folder (fresh, or left by an interrupted run),
// the lock, the work files in their fixed order and the reading of the indexes; the recovery of a
// failed opening; creating a new tree.
#include <algorithm>
#include <cerrno>
#include <cmath>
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
#include "platform/runtime/DialogService.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/FolderFiles.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/ProgramInfo.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomContainer.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeFolderAccess.h"
#include "tree/WorkFolderState.h"

namespace {

constexpr int64_t kMinimumFreeBytes = 5242880;
constexpr double kMebibyte = 1048576.0;
constexpr const char16_t* kCrLf = u"\r\n";

constexpr const char16_t* kNotExclusive =
    u"Het bestand kan niet exclusief geopend worden. Start daarom geen tweede Orvelin-sessie";
constexpr const char16_t* kCannotCreateFolder =
    u"De stamboom kan niet worden geopend. Controleer of de schijf vol is, of dat er niet op de schijf "
    u"geschreven mag worden.";
constexpr const char16_t* kNotRecognised =
    u"Dit bestand wordt niet herkend als een Orvelin-bestand. Zet een recente veiligheidskopie terug.";
// The copies that an interrupted rewrite of a work file leaves beside it, which the file's own
// initialisation puts back or discards.
constexpr const char16_t* kLeftoverSuffixes[] = {u"$$$", u"bak", u"new", u"old"};

int retryGuard = 0;
Stamboom::Converter converter;

Stamboom::HistorieMaker& HistorieMakerSlot() {
  static Stamboom::HistorieMaker maker;
  return maker;
}

UnicodeString InUseElsewhereText(const UnicodeString& path) {
  return Tr(u"Het bestand") + u" " + path + u" " + Tr(u"is al in een andere Orvelin-sessie geopend");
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

bool AskBuildKind(const UnicodeString& path, uint32_t flags) {
  UnicodeString text = Tr(u"LET OP!") + kCrLf + kCrLf + Tr(u"Het bestand") + u" " + path + u" ";
  if (flags & (VersieFlag::GeenTestBestand | VersieFlag::GeenRcBestand)) {
    text += Tr(u"is niet gemarkeerd als testbestand.") + u" ";
    text += (flags & VersieFlag::GeenTestBestand)
                ? Tr(u"Als u dit bestand in de testversie opent kan dit tot gegevensverlies leiden.")
                : Tr(u"Als u dit bestand in de RC-versie opent kan dit tot gegevensverlies leiden.");
  } else {
    text += Tr(u"is gemarkeerd als testbestand.") + u" " + Tr(u"Mogelijk is er sprake van gegevensverlies.");
  }
  text += UnicodeString(kCrLf) + kCrLf + Tr(u"Wilt u het bestand toch openen?");
  return AskQuestion(text) == mrYes;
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

void Stamboom::SetConverter(Converter convert) { converter = std::move(convert); }

bool Stamboom::HasConverter() { return static_cast<bool>(converter); }

void Stamboom::SetHistorieMaker(HistorieMaker maker) { HistorieMakerSlot() = std::move(maker); }

// --- Paths and checks -----------------------------------------------------------------------------

void Stamboom::SetPaden(const UnicodeString& containerPath) {
  const UnicodeString path = ExpandFileName(containerPath);
  const UnicodeString fileName = ExtractFileName(path);
  map_ = ExtractFilePath(path);
  bestandsnaam_ = GetNameWithoutExtension(fileName);
  extensie_ = fileName.SubString(bestandsnaam_.Length() + 1, fileName.Length());
  datamap_ = GetStamboomWorkFolder(path);
  basePath_ = datamap_ + u"/" + bestandsnaam_;
}

uint32_t Stamboom::CheckBestandsVersie(const UnicodeString& containerPath) {
  StamboomRecord record;
  const int64_t read = StamboomContainer::ReadRecord(containerPath, record);
  if (read < 0) return VersieFlag::NietHerkend;
  uint32_t flags = 0;
  const uint32_t magic = record.Magic;
  if (read < static_cast<int64_t>(sizeof record) || magic < StamboomMagic::Laagste) flags |= VersieFlag::NietHerkend;
  if (magic > StamboomMagic::Huidig) flags |= VersieFlag::Nieuwer;
  if (magic >= StamboomMagic::Laagste && magic <= StamboomMagic::LaatsteOud) flags |= VersieFlag::TeOud;
  if (magic < StamboomMagic::Huidig) flags |= VersieFlag::Ouder;
  const uint32_t build = record.BuildFlags & (StamboomBuild::TestBuild | StamboomBuild::ReleaseCandidate);
  const bool testBuild = nsOrvelin::TestBuild;
  const bool candidate = nsOrvelin::ReleaseCandidate;
  if (testBuild && (build & StamboomBuild::TestBuild) == 0) flags |= VersieFlag::GeenTestBestand;
  if (candidate && build == 0) flags |= VersieFlag::GeenRcBestand;
  if (!testBuild && !candidate && build != 0) flags |= VersieFlag::TestBestand;
  return flags;
}

bool Stamboom::CheckBestandsGrootte() {
  DataFileBase* files[] = {&filePersoon, &fileGeboorte,  &fileHuwelijk, &fileOverlijden, &fileBron,
                           &fileFeit,    &fileMateriaal, &fileGroep,    &fileConditie,   &fileMatch};
  bool all = true;
  for (DataFileBase* file : files) all = file->CheckBestandsGrootte() && all;
  return all;
}

// --- Opening --------------------------------------------------------------------------------------

bool Stamboom::Open(const UnicodeString& containerPath, bool ask) {
  SetPaden(containerPath);
  const UnicodeString path = GetContainerPath();
  // A tree that a running instance holds is never opened a second time: two writers on one
  // working folder would destroy each other's work.
  if (IsStamboomInUse(path)) {
    ShowInformation(InUseElsewhereText(path));
    return false;
  }
  versionFlags_ = CheckBestandsVersie(path);
  const uint32_t flags = versionFlags_;
  if (flags & VersieFlag::Nieuwer) {
    ShowError(Tr(u"Dit bestand is gemaakt door een nieuwere versie van Orvelin. Download de nieuwste versie van "
                 u"Orvelin van") +
              u" " + ProgramInfo::WebSiteAddress());
    return false;
  }
  if (flags & VersieFlag::NietHerkend) {
    ShowInformation(Tr(kNotRecognised));
    return false;
  }
  if ((flags & VersieFlag::TeOud) || ((flags & VersieFlag::Ouder) && !converter)) {
    ShowInformation(Tr(u"Deze bestanden zijn gemaakt in een eerdere versie en kunnen niet automatisch worden "
                       u"geconverteerd. Gebruik GEDCOM-import of converteer de stamboom via versie 6.2 (te vinden op") +
                    u" " + ProgramInfo::WebSiteAddress() + u")");
    return false;
  }
  if (ask && (flags & (VersieFlag::GeenTestBestand | VersieFlag::GeenRcBestand)) && !AskBuildKind(path, flags)) {
    return false;
  }
  if (ask && (flags & VersieFlag::TestBestand) && !AskBuildKind(path, VersieFlag::TestBestand)) return false;
  if (flags & VersieFlag::Ouder) {
    const UnicodeString converted = converter(path);
    if (converted.IsEmpty()) return false;
    // The conversion may have written the tree under a name of its own: the opening goes on there.
    if (converted != path) {
      SetPaden(converted);
      if (IsStamboomInUse(GetContainerPath())) {
        ShowInformation(Tr(kNotExclusive));
        return false;
      }
      versionFlags_ = CheckBestandsVersie(GetContainerPath());
    }
    return OpenWorkFolder(GetContainerPath());
  }
  return OpenWorkFolder(path);
}

// Steps from the working folder on: reuse a leftover one, or make it afresh and unpack into it.
bool Stamboom::OpenWorkFolder(const UnicodeString& path) {
  const OpeningGuard guard(map_);
  WorkFolderState::RemoveAbandonedBuildFolders(map_);
  // Another opening may have taken the tree while this one asked its questions.
  if (IsStamboomInUse(GetContainerPath())) {
    ShowInformation(InUseElsewhereText(GetContainerPath()));
    return false;
  }
  bool present = FileSystem::FolderExists(datamap_) || FileSystem::IsSymbolicLink(datamap_);
  if (present && !LeftoverFolderUsable()) return false;
  if (present && WorkFolderState::IsDisposable(datamap_)) {
    // Unpacked or removed half-way: it holds nothing that the container lacks.
    Log(u"Verwijder onvolledige tijdelijke datamap " + datamap_);
    RemoveFolder(datamap_);
    present = FileSystem::FolderExists(datamap_);
  }
  if (present && !OneFileContinue(datamap_)) {
    ownsWorkFolder_ = true;
    reusedWorkFolder_ = true;
    const bool result = BoomNieuwOpen();
    if (result && !ExclusiveAccess) SetModified(true);
    return result;
  }
  return UnpackIntoNewFolder(path);
}

// Only a folder of this user's own that really lies beside the container is ever used, and only
// when the files of the tree in it are files of its own; anything else in their place (a link,
// another user's folder or file, a FIFO) is left alone and the tree not opened. A save that a kill
// interrupted is completed or dropped here, before anything reads the folder.
bool Stamboom::LeftoverFolderUsable() {
  FolderHandle probe;
  if (!IsStamboomWorkFolder(datamap_, GetContainerPath()) || !probe.Open(datamap_)) {
    ShowError(Tr(kCannotCreateFolder));
    return false;
  }
  if (!WorkFolderState::FilesUsable(datamap_, bestandsnaam_)) {
    ShowError(Tr(u"De stamboom kan niet worden geopend. In de tijdelijke map") + u" \"" + datamap_ + u"\" " +
              Tr(u"staan bestanden die niet van deze stamboom zijn (een koppeling, een bestand van een andere "
                 u"gebruiker of iets anders dan een gewoon bestand). Verwijder of verplaats die bestanden en open "
                 u"de stamboom dan opnieuw."));
    return false;
  }
  if (!WorkFolderState::FinishInterruptedSave(datamap_, GetSettingsPath())) {
    ShowError(Tr(kCannotCreateFolder));
    return false;
  }
  return true;
}

// A container whose members are not those of a tree is refused before anything is made; while
// the new folder is being filled it is marked disposable, so that a kill leaves nothing that
// looks like work.
bool Stamboom::UnpackIntoNewFolder(const UnicodeString& path) {
  switch (StamboomContainer::CheckMembers(path, bestandsnaam_)) {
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
  if (!CreatePrivateFolder(datamap_) || !WorkFolderState::MarkDisposable(datamap_)) {
    if (FileSystem::FolderExists(datamap_)) RemoveFolder(datamap_);
    ShowError(Tr(kCannotCreateFolder));
    return false;
  }
  ownsWorkFolder_ = true;
  if (!UnpackStamboomFile(*this, path, bestandsnaam_, datamap_ + u"/") ||
      !WorkFolderState::ClearDisposable(datamap_)) {
    ShowError(UnpackErrorText());
    ownsWorkFolder_ = false;
    RemoveFolder(datamap_);
    return false;
  }
  return BoomNieuwOpen();
}

bool Stamboom::CheckFreeSpace() {
  const UnicodeString path = GetContainerPath();
  return EnoughFreeSpace(path, std::max<int64_t>(FileSystem::FileSize(path), 0), GetDiskFreeBytes(map_));
}

bool Stamboom::EnoughFreeSpace(const UnicodeString& containerPath, int64_t containerSize, int64_t freeBytes) {
  const int64_t needed = std::max<int64_t>(2 * containerSize, kMinimumFreeBytes);
  if (freeBytes == -1 || freeBytes >= needed) return true;
  // Rounded up: the message must not name less than what is needed.
  const auto mebibytes = static_cast<int64_t>(std::ceil(static_cast<double>(needed) / kMebibyte));
  ShowError(Tr(u"Er is onvoldoende ruimte om stamboom ") + containerPath + Tr(u" te openen.") + kCrLf +
            Tr(u"Maak ruimte op de schijf of verplaats de stamboom naar een schijf met minimaal ") +
            UnicodeString::FromUtf8(std::to_string(mebibytes)) + Tr(u" Mb beschikbare ruimte."));
  return false;
}

bool Stamboom::OneFileContinue(const UnicodeString& workFolder) {
  const UnicodeString container = GetContainerPath();
  const TreeFileCount files = TreeFilesPresent(workFolder, bestandsnaam_);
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
  if (StamboomContainer::HoldsFolder(container, workFolder, bestandsnaam_) && !IsFileInUseInFolder(workFolder)) {
    RemoveFolder(workFolder);
    return true;
  }
  if (WorkFolderState::EditWasInterrupted(workFolder)) {
    // Left in the middle of a change in direct mode: its files need not belong together.
    Log(u"De tijdelijke datamap is midden in een wijziging achtergelaten: " + workFolder);
    ReportNotClosedProperly();
    return true;
  }
  try {
    if (StamboomContainer::ReadRecord(container, record_) != static_cast<int64_t>(sizeof record_)) {
      throw EReadError(u"Leesfout in " + container);
    }
    record_.Modified = 0;
  } catch (const std::exception& e) {
    Diag::SendException(u"Stamboom::OneFileContinue", e);
  }
  return false;
}

// The folder is kept aside, since it may still hold work that the container lacks.
void Stamboom::ReportNotClosedProperly() {
  const UnicodeString keptAs = MoveWorkFolderAside();
  ShowInformation(
      Tr(u"Orvelin is de vorige keer niet goed afgesloten. De gegevens die u de laatste keer in "
         u"stamboom ") +
      ExcludeTrailingPathDelimiter(map_) +
      Tr(u" hebt aangebracht zijn mogelijk niet allemaal goed opgeslagen. Orvelin gaat nu verder met "
         u"de laatst bewaarde stamboom. Het kan zijn dat u uw laatste wijzigingen opnieuw in deze "
         u"stamboom moet aanbrengen.") +
      (keptAs.IsEmpty() ? UnicodeString() : kCrLf + Tr(u"De map van de vorige keer is bewaard als") + u" " + keptAs));
}

UnicodeString Stamboom::MoveWorkFolderAside() {
  const UnicodeString keptAs = datamap_ + u"." + TimeStamp();
  if (!FileSystem::MoveFile(datamap_, keptAs)) {
    Log(u"Kan map " + datamap_ + u" niet hernoemen: " + FileSystem::LastErrorText());
    return UnicodeString();
  }
  Log(u"Map " + datamap_ + u" bewaard als " + keptAs);
  return keptAs;
}

// --- The work files -------------------------------------------------------------------------------

bool Stamboom::BoomNieuwOpen() {
  try {
    if (!OpenWorkFiles()) {
      Close();
      return false;
    }
  } catch (const std::exception& e) {
    return RecoverFailedOpening(e);
  }
  return ReadWorkFiles();
}

bool Stamboom::OpenWorkFiles() {
  if (progress_) {
    progress_->Show();
    // The pools, the indexes, and the material, fact, source and person lists.
    progress_->SetRange(kTextPoolCount + static_cast<int>(kIndexFiles.size()) + 4, 0);
  }
  // The person list's sort order travels with the tree, stored plus one (0: never stored).
  if (record_.SortOrder == 0) {
    record_.SortOrder = 2;
    nsProgrammaSettings::PersonsList.Sort = 1;
  } else {
    nsProgrammaSettings::PersonsList.Sort = static_cast<int>(record_.SortOrder) - 1;
  }
  settings_.Load(GetSettingsPath());
  settings_.ClampLimits();
  if (!FrmLog->IsLogOpen()) {
    FrmLog->OpenLog(map_ + bestandsnaam_ + u".log");
    openedLog_ = FrmLog->IsLogOpen();
  }
  Log(u"");
  Log(u"=== OPEN STAMBOOM " + bestandsnaam_ + u" ===");
  Log(u"Lock");
  if (!TakeLock()) return false;
  SetFileAttributesLogged(WorkFile(u"_cd"), FileSystem::faReadOnly);
  SetFileAttributesLogged(WorkFile(kNotesSuffix), FileSystem::faReadOnly);

  for (size_t i = 0; i < 6; ++i) InitDataFile(kDataFiles[i]);
  if (record_.Magic < StamboomMagic::Groepen || GroepBestandenOntbreken()) CreateGroepBestanden();
  InitDataFile(kDataFiles[6]);
  InitDataFile(kDataFiles[7]);
  if (record_.Magic < StamboomMagic::Matches) CreateMatchBestanden();
  InitDataFile(kDataFiles[8]);
  InitDataFile(kDataFiles[9]);
  if (record_.Magic < StamboomMagic::Huidig) CreateBronBestand();
  InitDataFile(kDataFiles[10]);

  for (const RecordFileKind& kind : kJoinFiles) {
    const UnicodeString path = WorkFile(kind.Suffix);
    if (kind.Kind == orvfMateriaalKoppeling) fileMateriaalKoppeling.Open(path, kind.DisplayName);
    if (kind.Kind == orvfFeitKoppeling) fileFeitKoppeling.Open(path, kind.DisplayName);
    if (kind.Kind == orvfBronKoppeling) fileBronKoppeling.Open(path, kind.DisplayName);
    if (kind.Kind == orvfGroepKoppeling) fileGroepKoppeling.Open(path, kind.DisplayName);
  }

  InitIndexFile(RelatieIdx, kIndexFiles[0]);
  InitIndexFile(fileGeboorteIdx, kIndexFiles[1]);
  InitIndexFile(fileHuwelijkIdx, kIndexFiles[2]);
  InitIndexFile(fileOverlijdenIdx, kIndexFiles[3]);
  InitIndexFile(fileGroepIdx, kIndexFiles[4]);
  InitIndexFile(fileConditieIdx, kIndexFiles[5]);
  InitIndexFile(fileMatchIdx, kIndexFiles[6]);
  InitIndexFile(fileMatchValueIdx, kIndexFiles[7]);

  for (const TextPoolKind& kind : kTextPools) {
    auto& pool = textPools_[kind.Kind - kFirstTextPool];
    pool = std::make_unique<TreePool>(WorkFile(kind.Suffix), Tr(kind.DisplayName), direct_);
    pool->Init(kind.PoolNumber, kind.CaseSensitive);
    if (progress_) progress_->StepIt();
  }
  for (const TextPoolKind& kind : kTextPools) registry_[kind.Kind] = textPools_[kind.Kind - kFirstTextPool].get();
  historie_ = HistorieMakerSlot() ? HistorieMakerSlot()() : nullptr;
  return true;
}

bool Stamboom::TakeLock() {
  const UnicodeString path = datamap_ + u"/" + kLockFileName;
  // A run that ended without its close may have left the lock file read-only (earlier saves marked
  // it so with the tree's files); it is this tree's own, so it is made writable to be taken.
  if (FileSystem::FileExists(path) && FileSystem::IsReadOnly(path)) FileSystem::SetReadOnly(path, false);
  lock_ = CreateAndLockFile(path);
  if (lock_) return true;
  // Another instance holds the tree (or the lock cannot be made): going on would let two writers
  // share the working folder, so the opening stops here, saying which of the two it is.
  const int error = FileSystem::LastErrorCode();
  if (FileLock::IsLocked(path)) {
    ShowInformation(InUseElsewhereText(GetContainerPath()));
  } else if (error == EROFS || error == EACCES || error == EPERM) {
    ShowError(Tr(u"De stamboom kan niet worden geopend. De tijdelijke map") + u" \"" + datamap_ + u"\" " +
              Tr(u"van de vorige keer staat op een schijf waarop niet geschreven mag worden. Open de stamboom "
                 u"van een schijf waarop geschreven mag worden."));
  } else {
    ShowInformation(Tr(kNotExclusive));
  }
  return false;
}

void Stamboom::InitDataFile(const RecordFileKind& kind) {
  auto* file = static_cast<DataFileBase*>(File(kind.Kind));
  file->Init(WorkFile(kind.Suffix), Tr(kind.DisplayName));
}

template <class T>
void Stamboom::InitIndexFile(IndexFile<T>& file, const RecordFileKind& kind) {
  file.Init(WorkFile(kind.Suffix), Tr(kind.DisplayName) + u" index");
}

template <class T>
void Stamboom::ReadIndexFile(IndexFile<T>& index, bool& ok, UnicodeString& error) {
  if (ok && !index.Read()) {
    ok = false;
    error = Tr(u"Leesfout in bestand ") + index.DisplayName();
  }
  if (progress_) progress_->StepIt();
}

bool Stamboom::ReadWorkFiles() {
  bool ok = true;
  UnicodeString error;
  // Only a folder that a run left can hold what a kill tears; in a container it is damage.
  if (reusedWorkFolder_) CutTornRecords();
  ForEachIndexFile([&](auto& index) { ReadIndexFile(index, ok, error); });
  ReadLists(ok, error);
  if (!ok) {
    ShowError(Tr(u"Bij het openen van de stamboom is de volgende fout opgetreden:") + kCrLf + error);
    // A tree read only in part must not write its incomplete memory over its files: it stays
    // open for looking and repair, but refuses every change.
    OpenReadOnly();
  } else if (checksBehind_ && PersonenLijst.Count() >= FormatChecksBehindFrom()) {
    StartFormatChecks();
  } else if (const auto damage = CheckFormats(); !damage.empty()) {
    // A file that breaks its format's promises (a data file cut short, a pool or index damaged
    // although well framed) would be read as something it never held, and a save would make that
    // permanent: the tree is never used as if it were whole.
    ShowInformation(DamagedTreeMessage(damage));
    OpenReadOnly();
  }
  FinishOpening();
  return true;
}

// The person list fills on a thread of its own while this one fills the material, fact and source
// lists: each reads its own file into its own list, and the one write that this thread holds covers
// both. The outcome is that of the steps one after the other: the first failure in the order
// material, facts, sources, persons is the one reported, and a list after it stays empty.
void Stamboom::ReadLists(bool& ok, UnicodeString& error) {
  WriteLock reading(GetLock());
  std::future<bool> persons;
  if (ok) {
    // Without a second thread to be had, the person list fills on this one, at the get below.
    persons = std::async(std::launch::async | std::launch::deferred, [this, acting = RecordFilesThreadId()] {
      const ActingForThread actingFor(acting);
      return Personen().FillPersonenLijst(nullptr);
    });
  }
  const auto readList = [&](const std::function<bool()>& load, const char16_t* failure) {
    if (ok && !load()) {
      ok = false;
      error = Tr(failure);
    }
    if (progress_) progress_->StepIt();
  };
  readList([this] { return Materiaal().LoadMateriaal(); }, u"Fout in vullen materiaallijst");
  readList([this] { return Feiten().LoadFeiten(); }, u"Fout in vullen feitenlijst");
  readList([this] { return Feiten().LoadBronnen(); }, u"Fout in vullen bronnenlijst");
  if (persons.valid()) {
    const bool personsRead = persons.get();
    if (!ok) {
      PersonenLijst.Clear();
    } else if (!personsRead) {
      ok = false;
      error = Tr(u"Fout in vullen personenlijst");
    }
  }
  if (progress_) progress_->StepIt();
}

void Stamboom::OpenReadOnly() {
  ExclusiveOwnerThread = 0;
  ExclusiveAccess = true;
  readOnly_ = true;
}

void Stamboom::FinishOpening() {
  if (direct_ && !readOnly_ && !checksRunning_) editMark_.Attach(datamap_);
  if (record_.Guid.IsMissing()) record_.Guid = TreeGuid::Generate();
  Groepen().MarkPrivacyGroepen();
  Teksten().SetAutoAanvullen(!nsProgrammaSettings::Main.NotAutoComplete);
  treeOpen_ = true;
  if (progress_) progress_->Hide();
  Matches().OpenMatchWachtrij();
  Log(bestandsnaam_ + u" geopend.");
  if (!GetCurrent()) SetCurrent(this);
  // Only the tree the user works on asks about its folders; a tree opened beside it (a conversion,
  // a copy) keeps them as read. A replaced folder is a change of the tree, saved with it.
  if (GetCurrent() == this && !readOnly_ && !checksRunning_) {
    if (settings_.CheckFolders(map_)) record_.Modified = 1;
    TreeFolderAccess::AskAboutFolders(*this);
  }
}

bool Stamboom::RecoverFailedOpening(const std::exception& error) {
  Diag::SendException(u"Stamboom::BoomNieuwOpen", error);
  const UnicodeString message = UnicodeString::FromUtf8(error.what());
  if (retryGuard == 0) {
    retryGuard = 1;
    ShowInformation(Tr(u"Bij het openen van de stamboom is de volgende fout opgetreden:") + kCrLf + kCrLf + message +
                    kCrLf + kCrLf + Tr(u"Orvelin probeert deze fout te herstellen."));
    if (progress_) progress_->Hide();
    // A reused working folder holds work that the container lacks: it is kept aside, not removed.
    keepWorkFolder_ = reusedWorkFolder_;
    const UnicodeString path = GetContainerPath();
    Close();
    const bool result = Open(path, true);
    if (result) retryGuard = 0;
    return result;
  }
  retryGuard = 0;
  if (progress_) progress_->Hide();
  ShowError(Tr(u"Orvelin heeft de fout helaas niet kunnen herstellen.") + kCrLf + Tr(u"Verwijder de verborgen map") +
            u" \"" + datamap_ + u"\" " +
            Tr(u"en open de stamboom dan opnieuw, of zet een recente veiligheidskopie terug."));
  keepWorkFolder_ = reusedWorkFolder_;
  Close();
  return false;
}

// --- Files that older trees lack ------------------------------------------------------------------

bool Stamboom::GroepBestandenOntbreken() const {
  for (const char16_t* suffix : {u"_gr", u"_gri", u"_ci", u"_cii", u"_gt", u"_mt"}) {
    if (WorkFileExists(suffix)) return false;
  }
  return true;
}

void Stamboom::CreateDataFile(DataFileBase& file, const char16_t* suffix) {
  file.CreateHeader(WorkFile(suffix));
  file.Close();
}

template <class T>
void Stamboom::CreateIndexFile(IndexFile<T>& file, const char16_t* suffix) {
  file.Create(WorkFile(suffix));
  file.Close();
}

void Stamboom::CreateTextPool(const char16_t* suffix) {
  TxtFile<char16_t> pool(WorkFile(suffix), UnicodeString(), true);
  pool.Create();
}

bool Stamboom::CreateGroepBestanden() {
  CreateDataFile(fileGroep, u"_gr");
  CreateIndexFile(fileGroepIdx, u"_gri");
  CreateDataFile(fileConditie, u"_ci");
  CreateIndexFile(fileConditieIdx, u"_cii");
  CreateTextPool(u"_gt");
  CreateTextPool(u"_mt");
  return true;
}

void Stamboom::CreateMatchBestanden() {
  CreateDataFile(fileMatch, u"_mm");
  CreateIndexFile(fileMatchIdx, u"_mmi");
  CreateDataFile(fileMatchValue, u"_mv");
  CreateIndexFile(fileMatchValueIdx, u"_mvi");
  CreateTextPool(u"_mu");
}

void Stamboom::CreateBronBestand() { CreateDataFile(fileBron, u"_bn"); }

// --- A new tree -----------------------------------------------------------------------------------

bool Stamboom::CreateNew(const UnicodeString& containerPath, UnicodeString materialFolder) {
  if (!IsStamboomPathLengthOk(containerPath)) {
    ShowError(Tr(u"Padnaam is te lang") + u": " + containerPath);
    return false;
  }
  if (!materialFolder.IsEmpty() && !IsStamboomPathLengthOk(materialFolder)) {
    ShowError(Tr(u"Padnaam voor materiaal is te lang") + u": " + materialFolder);
    return false;
  }
  const UnicodeString path = ExpandFileName(containerPath);
  const UnicodeString name = GetNameWithoutExtension(ExtractFileName(path));
  const UnicodeString target = ExtractFilePath(path) + name + kContainerExtension;
  // Never replace the container of a tree that a running instance has open.
  if (IsStamboomInUse(target)) {
    ShowInformation(Tr(kNotExclusive));
    return false;
  }
  map_ = ExtractFilePath(path);
  bestandsnaam_ = name;
  record_ = StamboomRecord::NewTree();
  record_.Version = ProgramInfo::PackedVersionNumber();
  record_.SortOrder = static_cast<uint32_t>(nsProgrammaSettings::PersonsList.Sort + 1);

  // The files are made in a private folder of their own, so that a leftover working folder of an
  // earlier run (or another tree's) is neither packed into the new tree nor removed.
  WorkFolderState::RemoveAbandonedBuildFolders(map_);
  const BuildFolder build(map_);
  const UnicodeString folder = build.Path();
  if (folder.IsEmpty()) {
    ShowError(Tr(kCannotCreateFolder));
    return false;
  }
  datamap_ = folder;
  basePath_ = folder + u"/" + name;
  // The build folder goes with `build`, however this ends.
  bool result = false;
  {
    WriteNewSettingsFile(materialFolder);
    for (const RecordFileKind& kind : kDataFiles)
      CreateDataFile(*static_cast<DataFileBase*>(File(kind.Kind)), kind.Suffix);
    CreateIndexFile(RelatieIdx, u"_kp");
    CreateIndexFile(fileGeboorteIdx, u"_xpi");
    CreateIndexFile(fileHuwelijkIdx, u"_xhi");
    CreateIndexFile(fileOverlijdenIdx, u"_xoi");
    CreateIndexFile(fileGroepIdx, u"_gri");
    CreateIndexFile(fileConditieIdx, u"_cii");
    CreateIndexFile(fileMatchIdx, u"_mmi");
    CreateIndexFile(fileMatchValueIdx, u"_mvi");
    fileBronKoppeling.Create(WorkFile(u"_bnkp"));
    fileFeitKoppeling.Create(WorkFile(u"_sfkp"));
    fileGroepKoppeling.Create(WorkFile(u"_grkp"));
    fileMateriaalKoppeling.Create(WorkFile(u"_makp"));
    CloseFiles();
    for (const TextPoolKind& kind : kTextPools) CreateTextPool(kind.Suffix);
    CreateTextPool(kNotesSuffix);
    result = PackStamboomFile(*this, folder, name, target);
  }
  if (result) TreeFolderAccess::RememberUsable(*this, target);
  datamap_ = GetStamboomWorkFolder(target);
  basePath_ = datamap_ + u"/" + name;
  return result;
}

void Stamboom::WriteNewSettingsFile(const UnicodeString& materialFolder) {
  settings_.Reset();
  settings_.SetFilesPath(materialFolder);
  settings_.Save(GetSettingsPath());
}

void Stamboom::RecreateMatchFiles() {
  fileMatch.Close();
  fileMatchValue.Close();
  fileMatchIdx.Close();
  fileMatchValueIdx.Close();
  TxtFile<char16_t>* prefixes = GetTextPool(orvfMatchUrlPrefix);
  // The pool lets go of its file without saving: its texts go with the file.
  if (prefixes) prefixes->close();
  for (const char16_t* suffix : {u"_mm", u"_mmi", u"_mv", u"_mvi", u"_mu"}) {
    const UnicodeString path = WorkFile(suffix);
    SetFileAttributesLogged(path, FileSystem::faNormal);
    DeleteFileLogged(path);
  }
  CreateMatchBestanden();
  InitDataFile(kDataFiles[8]);
  InitDataFile(kDataFiles[9]);
  InitIndexFile(fileMatchIdx, kIndexFiles[6]);
  InitIndexFile(fileMatchValueIdx, kIndexFiles[7]);
  fileMatchIdx.Read();
  fileMatchValueIdx.Read();
  // The emptied files are changes of the tree that the next save must pack.
  fileMatchIdx.SetDirty(true);
  fileMatchValueIdx.SetDirty(true);
  if (prefixes) {
    const auto kind = std::find_if(kTextPools.begin(), kTextPools.end(),
                                   [](const TextPoolKind& k) { return k.Kind == orvfMatchUrlPrefix; });
    prefixes->Init(kind->PoolNumber, kind->CaseSensitive);
  }
}
