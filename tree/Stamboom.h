#pragma once
// The open family tree. It owns every record file of the tree: eleven data files, four link files
// and eight index files as members, and the twenty-six text pools, created when the tree is opened.
// A registry reaches all of them by their kind (orvf); every walk over the files of the tree goes
// through it in ascending kind order.
//
// The life of a tree: Open checks its container, unpacks it into the working folder beside it (or
// goes on with a working folder left by an interrupted run), takes the lock that keeps a second
// instance out, opens the files in their fixed order and reads the indexes; Save packs the working
// folder into the container; Close releases everything and removes the working folder. CreateNew
// makes the container of a new, empty tree.
//
// This file holds the life cycle and the files (Stamboom.cpp, Stamboom_open.cpp); the steps of the
// opening from the working folder on are TreeOpening's (TreeOpening.h), the making of empty record
// files TreeFileMaker's (TreeFileMaker.h) and the working of the format checks TreeFormatChecks'
// (TreeFormatChecks.h), each a friend that works on the tree's own state. The data, link and index
// files, the registry and the cached lists are private to the tree: the record-level operations on
// the open tree belong to its stores, each with a header of its own and reached through an accessor:
// Personen() (StamboomPersonen.h), Relaties() (StamboomRelaties.h), Feiten() (StamboomFeiten.h),
// Materiaal() (StamboomMateriaal.h), Groepen() (StamboomGroepen.h), Matches() (StamboomMatches.h),
// Teksten() (StamboomTeksten.h) and Publicatie() (StamboomPublicatie.h). The stores keep no records
// of their own: they work on the tree's files and cached lists and hold only the state of their own
// operations. Outside the tree the data, link and index files are reached through the stores, or as
// they are through TreeRepairFiles.h, which only the file repair and the conversion may construct
// (and tests, through their own door). The text pools are reached through Teksten(), and as they are
// through GetTextPool only on the floors that work on them in bulk (tree, treefiles, checks/repair,
// gedcom).
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/PackedDate.h"
#include "platform/runtime/FileLock.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "platform/runtime/StringList.h"
#include "platform/runtime/Thread.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/DataFile.h"
#include "recordfiles/FormatChecks.h"
#include "recordfiles/GenericList.h"
#include "recordfiles/IndexFile.h"
#include "recordfiles/JoinFile.h"
#include "recordfiles/Records.h"
#include "recordfiles/TxtFile.h"
#include "recordfiles/abcFile.h"
#include "tree/StamboomFiles.h"
#include "tree/StamboomRecord.h"
#include "tree/WorkFolderState.h"
#include "tree/nsStamboomSettings.h"
#include "tree/objPersonenLijst.h"

// Program-wide: on while a person's records are being removed; the groups window does not refresh
// meanwhile (one refresh follows the removal).
extern std::atomic<bool> BezigMetVerwijderen;

// Program-wide: the bookmarks of the open tree changed since it was saved (the main window's
// bookmark commands set it). Part of the tree's modified state.
extern std::atomic<bool> BookmarksModified;

// Results of Stamboom::CheckBestandsVersie.
namespace VersieFlag {
inline constexpr uint32_t NietHerkend = 1;       // cannot be read, too short, or not a tree container
inline constexpr uint32_t Nieuwer = 2;           // written by a newer version
inline constexpr uint32_t TeOud = 4;             // older than version 6: cannot be converted
inline constexpr uint32_t Ouder = 8;             // an older format that the conversion brings up to date
inline constexpr uint32_t GeenTestBestand = 16;  // a test build opening a file no test build saved
inline constexpr uint32_t GeenRcBestand = 32;    // a release candidate opening a file of a release
inline constexpr uint32_t TestBestand = 64;      // a release opening a file of a test or RC build
}  // namespace VersieFlag

class DataHistorieLijst;
class StamboomFeiten;
class StamboomGroepen;
class StamboomMatches;
class StamboomMateriaal;
class StamboomPersonen;
class StamboomPublicatie;
class StamboomRelaties;
class StamboomTeksten;

// A text pool of an open tree. Final, so that deleting one never goes through a base class.
class TreePool final : public TxtFile<char16_t> {
 public:
  using TxtFile<char16_t>::TxtFile;
};

class Stamboom {
 public:
  using Registry = std::map<orvf, abcFile*>;

  // Builds the object in direct mode (true) or memory mode; touches no file. `progress`, when
  // given, shows the opening of the work files and is not owned.
  Stamboom(IProgress* progress, bool direct);
  // Closes the tree first, whatever state it is in.
  ~Stamboom();
  Stamboom(const Stamboom&) = delete;
  Stamboom& operator=(const Stamboom&) = delete;

  // ---- Paths: the folder ends in "/"; folder, name and extension give the container path; the
  // base path is the working folder, "/" and the name, and every work file is the base path plus
  // its suffix.
  UnicodeString GetMap() const { return map_; }
  UnicodeString GetBestandsnaam() const { return bestandsnaam_; }
  UnicodeString GetExtensie() const { return extensie_; }
  UnicodeString GetBasePath() const { return basePath_; }
  UnicodeString GetDatamap() const { return datamap_; }
  // The container as it was opened: saving writes exactly this path.
  UnicodeString GetContainerPath() const { return map_ + bestandsnaam_ + extensie_; }
  void SetPaden(const UnicodeString& containerPath);

  // The tree's own settings file: the base path + ".ini".
  UnicodeString GetSettingsPath() const { return basePath_ + kSettingsExtension; }
  // The tree's own settings: read when it opens, written into its working folder when it is saved.
  StamboomSettings& GetSettings() { return settings_; }
  const StamboomSettings& GetSettings() const { return settings_; }

  // The current tree, whose settings the nsStamboomSettings functions reach: the owner of the open
  // tree names it; otherwise the first tree that opens while none is current becomes it. A tree
  // stops being current when it closes. Null when there is none.
  static Stamboom* GetCurrent();
  static void SetCurrent(Stamboom* tree);

  const FileLock& GetLockHandle() const { return lock_; }
  void SetLockHandle(FileLock lock) { lock_ = std::move(lock); }

  StamboomRecord& GetStamboomRecord() { return record_; }
  const StamboomRecord& GetStamboomRecord() const { return record_; }
  uint32_t GetVersionFlags() const { return versionFlags_; }
  bool IsDirect() const { return direct_; }
  // True from the end of the reading of an opened tree until its close.
  bool IsOpen() const { return treeOpen_; }

  // Gives every record file the display name that `rename` makes of its current one (the names
  // follow the program's language).
  void RenameFiles(const std::function<UnicodeString(const UnicodeString&)>& rename);
  // The text pool of a kind (23-48); null while the tree is not open. Only the floors that work on
  // pools in bulk open it (tree, treefiles, checks/repair, gedcom); the others ask Teksten().
  TxtFile<char16_t>* GetTextPool(orvf kind) const;

  // ---- Opening (Stamboom_open.cpp) ----
  // The version-check flags (VersieFlag) of a container; changes nothing.
  static uint32_t CheckBestandsVersie(const UnicodeString& containerPath);
  // Whether a container of `containerSize` bytes may be opened with `freeBytes` free beside it
  // (-1: unknown, which passes): twice its size and at least 5 MiB. Shows the error when not.
  static bool EnoughFreeSpace(const UnicodeString& containerPath, int64_t containerSize, int64_t freeBytes);
  // True when every data file but the value-add file has the size its record count explains.
  bool CheckBestandsGrootte();
  // Every promise of the record files' formats (FormatChecks.h) tested on the open tree, on several
  // threads: what is broken, by file and rule; empty for a whole tree (StamboomFormatCheck.cpp).
  std::vector<formatcheck::Finding> CheckFormats();
  // Asked before Open by the window that shows the tree: an opening that reads the tree whole runs
  // its format checks on a thread of their own instead of waiting for them. Until they end the tree
  // refuses every change (the program's read-only mode, which stays on meanwhile). Their outcome is
  // applied on the user-interface thread: a damaged tree gets the message of CheckFormats' opening
  // and stays read-only, a whole one becomes writable (unless the read-only mode was on before), and
  // then `done` is called.
  void SetFormatChecksBehind(std::function<void()> done);
  // Only trees of at least this many persons leave their checks behind (by default
  // kFormatChecksBehindFrom: the checks of a smaller tree take less time than the window needs to
  // show it).
  static constexpr uint32_t kFormatChecksBehindFrom = 50000;
  static void SetFormatChecksBehindFrom(uint32_t persons);
  // Holds checks that are to start behind the window until released, for a look at the window
  // while they run.
  static void HoldFormatChecks(bool hold);
  // Whether the opening's checks are still running (their outcome not yet applied).
  bool FormatChecksRunning() const { return checksRunning_; }
  // The information shown for a tree that fails CheckFormats: what is damaged, and the way back.
  static UnicodeString DamagedTreeMessage(const std::vector<formatcheck::Finding>& findings);
  // Whether the tree was opened read-only because it could not be read whole or breaks its format.
  bool IsOpenedDamaged() const { return readOnly_; }
  // After a repair of such a tree: when its files now keep their format it is used as whole again
  // (it may be changed and saved) and the answer is true; otherwise it stays read-only and says
  // what is still damaged.
  bool LeaveDamagedReadOnly();
  // Opens the container at `containerPath` into this freshly built object; `ask` allows the
  // questions about files of another build kind. False when the tree is not open; the reason has
  // been shown. A tree whose data files fail the size check is reported and opened read-only. What
  // the opening makes of a working folder that a crash left is in WorkFolderState.h.
  bool Open(const UnicodeString& containerPath, bool ask);

  // The conversion of an older tree, installed by the tree-files subsystem: the path of the
  // container that then holds the tree in the current format (the opening goes on with it), or
  // empty when it was not converted. Without one, older trees are refused.
  using Converter = std::function<UnicodeString(const UnicodeString& containerPath)>;
  static void SetConverter(Converter converter);
  static bool HasConverter();

  // Makes the container of a new, empty tree at `containerPath` (its extension becomes ".orvf").
  bool CreateNew(const UnicodeString& containerPath, UnicodeString materialFolder);

  // ---- Saving, closing and modes (Stamboom.cpp) ----
  // Writes the settings (and in memory mode every changed file, in one set with them) into the
  // working folder and packs it into the tree's own container; `name` (empty in every call of the
  // program) replaces the tree name inside the container.
  bool Save(const UnicodeString& name = UnicodeString());
  // Packs the working folder into another container; the tree stays bound to its own.
  bool SaveAs(const UnicodeString& containerPath);
  // Rewrites the tree record at the start of the container, with the build kind of this program.
  bool WriteStamboomRecord();
  // Closes the tree; safe to call again. The flag is not used.
  void Close(bool flag = false);
  // The next close leaves the working folder where it is, with the work in it that a failed save
  // could not pack, so that the next opening of the tree goes on with that work.
  void KeepWorkFolder() { keepWorkFolderInPlace_ = true; }
  // The user chose not to save: the tree is no longer modified, and its working folder is marked as
  // holding nothing the container lacks before the close starts, so that a close cut short by a
  // kill never brings the discarded changes back at the next opening.
  void DiscardChanges();
  // The close procedure of the close window: every step advances `progress` (may be null).
  void RunCloseProcedure(IProgress* progress);
  // Switches every file to direct (true) or memory mode; leaving memory mode flushes first when
  // asked, and `flush` false abandons the changes of memory mode consistently.
  void SetDirecteModus(bool direct, bool flush);
  // Writes every file's memory image; in memory mode all of them together or none (throws then).
  bool FlushAll();
  void SetModified(bool modified);
  bool IsModified() const;
  bool IsAnyFileModified() const;
  bool IsSaved() const { return saved_; }
  // Whether changes that failed to reach the working folder are held in memory only, until a save
  // succeeds (the tree then runs in memory mode).
  bool KeepsChangesInMemory() const { return keptInMemory_; }
  // The notes window writes the notes into the working folder itself, and the pool of their texts
  // is no part of the file changes: the window marks the tree when its notes change, so that a
  // close asks to save them. SetModified sets and clears the mark with the rest.
  void SetNotesModified(bool modified) { notesModified_ = treeOpen_ && modified; }
  // The notes window while it shows this tree: a save stores the note being edited first. Empty
  // detaches it.
  void SetNotesCommit(std::function<void()> commit) { notesCommit_ = std::move(commit); }
  // The labels of the changed parts, for the log.
  UnicodeString GetDirtyFiles() const;

  // ---- The stores of the record-level operations ----
  StamboomPersonen& Personen() { return *personen_; }
  const StamboomPersonen& Personen() const { return *personen_; }
  StamboomRelaties& Relaties() { return *relaties_; }
  const StamboomRelaties& Relaties() const { return *relaties_; }
  StamboomFeiten& Feiten() { return *feiten_; }
  const StamboomFeiten& Feiten() const { return *feiten_; }
  StamboomMateriaal& Materiaal() { return *materiaal_; }
  const StamboomMateriaal& Materiaal() const { return *materiaal_; }
  StamboomGroepen& Groepen() { return *groepen_; }
  const StamboomGroepen& Groepen() const { return *groepen_; }
  StamboomMatches& Matches() { return *matches_; }
  const StamboomMatches& Matches() const { return *matches_; }
  StamboomTeksten& Teksten() { return *teksten_; }
  const StamboomTeksten& Teksten() const { return *teksten_; }
  StamboomPublicatie& Publicatie() { return *publicatie_; }
  const StamboomPublicatie& Publicatie() const { return *publicatie_; }

  // ---- Helpers ----
  // One entry of the program log.
  static void Log(const UnicodeString& text);
  static void LogCStr(const char* text);
  // The record counts of the tree, to the diagnostic sink.
  void LogAantallen();
  // The number under which the GEDCOM export writes a record: the number itself.
  static uint32_t GetExportNummer(uint32_t recordNumber) { return recordNumber; }

  // Worker threads that read the persons, links or records while the user-interface thread may
  // change them hold a read of this lock for their work; every change of the stores holds the write.
  TReaderWriterLock& GetLock() { return lock_rw_; }
  // The progress display given at construction (null without one); the text store shows the
  // conversion of name particles in it.
  IProgress* GetProgress() const { return progress_; }

  // Moves whenever anything a list shows of the tree may have changed: a record file, the person
  // list or its view, or the match queue. Caches of list texts are dropped when it moves.
  uint64_t GetChangeCounter() const;

  // The open tree's change-history list (the person model's class, one layer up): made empty when
  // the work files open and freed at close by the maker that layer installs; null while no tree is
  // open or no maker is installed.
  using HistoryMaker = std::function<std::shared_ptr<DataHistorieLijst>()>;
  static void SetHistoryMaker(HistoryMaker maker);
  DataHistorieLijst* GetDataHistorie() const { return historie_.get(); }

  // True while the free person-list window is the active window; that window sets and clears it.
  bool PersonListActive = false;

 private:
  friend class StamboomPersonen;
  friend class StamboomRelaties;
  friend class StamboomFeiten;
  friend class StamboomMateriaal;
  friend class StamboomGroepen;
  friend class StamboomMatches;
  friend class StamboomTeksten;
  friend class StamboomPublicatie;
  friend class TreeRepairFiles;
  friend class TreeMemoryReset;
  friend class TreeFormatChecks;
  friend class TreeFileMaker;
  friend class TreeOpening;

  // Every record file by its kind: 0-22 from construction, the text pools 23-48 while open.
  const Registry& GetRegistry() const { return registry_; }

  // The cached persons, in the person order, with the view of the person list.
  objPersonenLijst PersonenLijst{this};

  // The record files. The stores read and change them (outside the tree, through the stores' methods);
  // TreeRepairFiles hands them out as they are to the file repair and its like.
  DataFile<PERSOON> filePersoon;
  DataFile<GEBOORTE> fileGeboorte;
  DataFile<HUWELIJK> fileHuwelijk;
  DataFile<OVERLIJDEN> fileOverlijden;
  DataFile<BRON> fileBron;
  DataFile<FEIT> fileFeit;
  DataFile<ARCHIVE> fileMateriaal;
  DataFile<GROEP> fileGroep;
  DataFile<Conditie<char16_t>> fileConditie;
  DataFile<MyHeritageMatch> fileMatch;
  DataFile<MyHeritageValueAdd> fileMatchValue;
  JoinFile<ARCHIVE_KOPPELING> fileMateriaalKoppeling;
  JoinFile<FEIT_KOPPELING> fileFeitKoppeling;
  JoinFile<BRON_KOPPELING> fileBronKoppeling;
  JoinFile<GROEP_KOPPELING> fileGroepKoppeling;
  IndexFile<RELATIE_IDX> RelatieIdx;
  IndexFile<GEBOORTE_IDX> fileGeboorteIdx;
  IndexFile<HUWELIJK_IDX> fileHuwelijkIdx;
  IndexFile<OVERLIJDEN_IDX> fileOverlijdenIdx;
  IndexFile<GROEP_IDX> fileGroepIdx;
  IndexFile<CONDITIE_IDX> fileConditieIdx;
  IndexFile<MyHeritageMatchIndex> fileMatchIdx;
  IndexFile<MyHeritageValueAddIndex> fileMatchValueIdx;

  // Every index file, then every link file, in one fixed order, for the code that treats them all
  // alike (reading them back, copying their entries).
  template <class Visit>
  void ForEachIndexFile(Visit&& visit) {
    visit(RelatieIdx);
    visit(fileGeboorteIdx);
    visit(fileHuwelijkIdx);
    visit(fileOverlijdenIdx);
    visit(fileGroepIdx);
    visit(fileConditieIdx);
    visit(fileMatchIdx);
    visit(fileMatchValueIdx);
  }
  template <class Visit>
  void ForEachJoinFile(Visit&& visit) {
    visit(fileMateriaalKoppeling);
    visit(fileFeitKoppeling);
    visit(fileBronKoppeling);
    visit(fileGroepKoppeling);
  }

  // The caches of every live source, fact and material record (filled by the record operations).
  GenericList<BRON> BronnenLijst;
  GenericList<FEIT> FeitenLijst;
  GenericList<ARCHIVE> MateriaalLijst;

  // Opening. The tree files are read only: every change is refused until the tree closes.
  void OpenReadOnly();
  abcFile* File(orvf kind) const;
  UnicodeString WorkFile(const char16_t* suffix) const;
  bool WorkFileExists(const char16_t* suffix) const;

  // Saving, closing and modes.
  bool WriteWorkFolder();
  void FlushFiles();
  void CloseFiles();
  void DestroyTextPools();
  void ReleaseWorkFolder();
  void ReloadFromDisk();
  void AfterFailedEdit(const EditJournal::Scope::Outcome& outcome);
  void KeepEditInMemory();
  void GoOnInMemory(const EditJournal::Scope::Outcome& outcome);

  IProgress* progress_;
  UnicodeString map_;
  UnicodeString datamap_;
  UnicodeString bestandsnaam_;
  UnicodeString extensie_;
  UnicodeString basePath_;
  bool direct_;
  // A direct-mode tree that went on in memory mode after a write failed: the next save that
  // succeeds brings it back to direct mode.
  bool keptInMemory_ = false;
  uint32_t versionFlags_ = 0;
  FileLock lock_;
  bool treeOpen_ = false;
  // The working folder was made or taken over by this object's opening, so its close may remove it.
  bool ownsWorkFolder_ = false;
  // The opening went on with a leftover working folder whose work the container does not hold.
  bool reusedWorkFolder_ = false;
  // The close keeps the working folder aside instead of removing it.
  bool keepWorkFolder_ = false;
  // The close leaves the working folder in place (KeepWorkFolder).
  bool keepWorkFolderInPlace_ = false;
  // This object opened the tree log, so its close closes it.
  bool openedLog_ = false;
  // The tree could not be read whole and was opened refusing every change.
  bool readOnly_ = false;
  // The format checks behind the window (SetFormatChecksBehind); TreeFormatChecks runs them.
  std::function<void()> checksDone_;
  bool checksBehind_ = false;
  bool checksRunning_ = false;
  bool readOnlyBeforeChecks_ = false;
  std::unique_ptr<TThread> checkThread_;
  std::unique_ptr<TreePool> textPools_[kTextPoolCount];
  Registry registry_;
  StamboomRecord record_;
  StamboomSettings settings_;
  bool saved_ = false;
  bool notesModified_ = false;
  std::function<void()> notesCommit_;

  // Declared before the lock that tells it of every change.
  EditMark editMark_;
  TReaderWriterLock lock_rw_;
  std::shared_ptr<DataHistorieLijst> historie_;

  std::unique_ptr<StamboomPersonen> personen_;
  std::unique_ptr<StamboomRelaties> relaties_;
  std::unique_ptr<StamboomFeiten> feiten_;
  std::unique_ptr<StamboomMateriaal> materiaal_;
  std::unique_ptr<StamboomGroepen> groepen_;
  std::unique_ptr<StamboomMatches> matches_;
  std::unique_ptr<StamboomTeksten> teksten_;
  std::unique_ptr<StamboomPublicatie> publicatie_;
};
