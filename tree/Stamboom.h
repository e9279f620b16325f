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
// This file holds the life cycle and the files (Stamboom.cpp, Stamboom_open.cpp); the record-level
// operations on the open tree live in a second set of source files (Stamboom_records*.cpp).
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>

#include "platform/runtime/FileLock.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/DataFile.h"
#include "recordfiles/GenericList.h"
#include "recordfiles/IndexFile.h"
#include "recordfiles/JoinFile.h"
#include "recordfiles/Records.h"
#include "recordfiles/TxtFile.h"
#include "recordfiles/abcFile.h"
#include "tree/StamboomFiles.h"
#include "tree/StamboomPrivacy.h"
#include "tree/StamboomRecord.h"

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

  const FileLock& GetLockHandle() const { return lock_; }
  void SetLockHandle(FileLock lock) { lock_ = std::move(lock); }

  StamboomRecord& GetStamboomRecord() { return record_; }
  const StamboomRecord& GetStamboomRecord() const { return record_; }
  uint32_t GetVersieFlags() const { return versieFlags_; }
  bool IsDirect() const { return direct_; }
  // True from the end of the reading of an opened tree until its close.
  bool IsOpen() const { return treeOpen_; }
  bool IsOnlineMatchingActive() const { return onlineMatchingActive_; }

  // Every record file by its kind: 0-22 from construction, the text pools 23-48 while open.
  const Registry& GetRegistry() const { return registry_; }
  // The text pool of a kind (23-48); null while the tree is not open.
  TxtFile<char16_t>* GetTextPool(orvf kind) const;

  // ---- Opening (Stamboom_open.cpp) ----
  // The version-check flags (VersieFlag) of a container; changes nothing.
  static uint32_t CheckBestandsVersie(const UnicodeString& containerPath);
  // Whether a container of `containerSize` bytes may be opened with `freeBytes` free beside it
  // (-1: unknown, which passes): twice its size and at least 5 MiB. Shows the error when not.
  static bool EnoughFreeSpace(const UnicodeString& containerPath, int64_t containerSize, int64_t freeBytes);
  // True when every data file but the value-add file has the size its record count explains.
  bool CheckBestandsGrootte();
  // Opens the container at `containerPath` into this freshly built object; `ask` allows the
  // questions about files of another build kind. False when the tree is not open; the reason has
  // been shown.
  bool Open(const UnicodeString& containerPath, bool ask);
  // Decides about a working folder left by an earlier run: true when the caller must unpack afresh
  // (the folder is gone, or moved aside when it may hold work), false when it is reused (the tree
  // record is then read from the container).
  bool OneFileContinue(const UnicodeString& workFolder);
  // Opens the work files in their fixed order and reads the indexes. True when the tree is open,
  // also after a reading failure that it has reported (the tree is then read-only).
  bool BoomNieuwOpen();

  // The files that trees of older formats lack, created empty where missing.
  bool GroepBestandenOntbreken() const;
  bool CreateGroepBestanden();
  void CreateMatchBestanden();
  void CreateBronBestand();

  // The conversion of an older tree in place, installed by the tree-files subsystem: true when the
  // container then holds a tree of the current format. Without one, older trees are refused.
  using Converter = std::function<bool(const UnicodeString& containerPath)>;
  static void SetConverter(Converter converter);

  // Makes the container of a new, empty tree at `containerPath` (its extension becomes ".orvf").
  bool CreateNew(const UnicodeString& containerPath, UnicodeString materialFolder);

  // ---- Saving, closing and modes (Stamboom.cpp) ----
  // Packs the working folder into the tree's own container; `name` (empty in every call of the
  // program) replaces the tree name inside the container.
  bool Save(const UnicodeString& name = UnicodeString());
  // Packs the working folder into another container; the tree stays bound to its own.
  bool SaveAs(const UnicodeString& containerPath);
  // Rewrites the tree record at the start of the container, with the build kind of this program.
  bool WriteStamboomRecord();
  // Closes the tree; safe to call again. The flag is not used.
  void Close(bool flag = false);
  // The close procedure of the close window: every step advances `progress` (may be null).
  void RunCloseProcedure(IProgress* progress);
  // Switches every file to direct (true) or memory mode; leaving memory mode flushes first when
  // asked, and `flush` false abandons the changes of memory mode consistently.
  void SetDirecteModus(bool direct, bool flush);
  bool FlushAll();
  void SetModified(bool modified);
  bool IsModified() const;
  bool IsAnyFileModified() const;
  bool IsSaved() const { return saved_; }
  // The labels of the changed parts, for the log.
  UnicodeString GetDirtyFiles() const;

  // ---- Helpers ----
  // One entry of the program log.
  static void Log(const UnicodeString& text);
  static void LogCStr(const char* text);
  // The number under which the GEDCOM export writes a record: the number itself.
  static uint32_t GetExportNummer(uint32_t recordNumber) { return recordNumber; }
  // Adds to `counter` the longest chain of parent (Voorouders) or child (Nakomelingen) links from
  // the person, counted at most `limit` deep. A loop in the links ends the chain where it closes.
  void GetGeneratiesVoorouders(uint32_t persoon, uint32_t limit, uint32_t& counter) const;
  void GetGeneratiesNakomelingen(uint32_t persoon, uint32_t limit, uint32_t& counter) const;
  // The live person records of the tree.
  uint32_t GetAantalPersonen();

  // Removes the condition with that record number of a group; false when the group has none such.
  bool DeleteConditie(uint32_t groep, uint32_t recordNr);
  // Removes every link of the group in one write of the group link file.
  void DeleteGroepKoppelingen(uint32_t groep);
  // The stored match record of the person and kind, or an empty one (person number 0) when there
  // is none or its slot is deleted. GetMatch takes them from the first two words of a key record.
  MyHeritageMatch GetMatches(uint32_t persoon, uint32_t soort);
  MyHeritageMatch GetMatch(const MyHeritageMatch& key) { return GetMatches(key.Persoon, key.Soort); }

  // ---- Privacy decisions (StamboomPrivacy.cpp) ----
  static bool MaskeerPersoon(PERSOON_REC& person) { return nsPrivacy::MaskeerPersoon(person); }

  // ---- The record files ----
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

  // The caches of every live source, fact and material record (filled by the record operations).
  GenericList<BRON> BronnenLijst;
  GenericList<FEIT> FeitenLijst;
  GenericList<ARCHIVE> MateriaalLijst;

 private:
  // Opening.
  bool OpenWorkFolder(const UnicodeString& containerPath);
  bool CheckFreeSpace();
  bool OpenWorkFiles();
  bool TakeLock();
  void InitDataFile(const RecordFileKind& kind);
  template <class T>
  void InitIndexFile(IndexFile<T>& file, const RecordFileKind& kind);
  bool ReadWorkFiles();
  template <class T>
  void ReadIndexFile(IndexFile<T>& index, bool& ok, UnicodeString& error);
  void FinishOpening();
  bool RecoverFailedOpening(const std::exception& error);
  // Renames the working folder aside with a time stamp; its new path, or empty when it stays.
  UnicodeString MoveWorkFolderAside();
  void CreateDataFile(DataFileBase& file, const char16_t* suffix);
  template <class T>
  void CreateIndexFile(IndexFile<T>& file, const char16_t* suffix);
  void CreateTextPool(const char16_t* suffix);
  void WriteNewSettingsFile(const UnicodeString& materialFolder);
  abcFile* File(orvf kind) const;
  UnicodeString WorkFile(const char16_t* suffix) const;
  bool WorkFileExists(const char16_t* suffix) const;

  // Closing and modes.
  void CloseFiles();
  void DestroyTextPools();
  void ReleaseWorkFolder();
  void ReloadFromDisk();

  uint32_t LongestChain(uint32_t persoon, int16_t type, uint32_t limit) const;

  IProgress* progress_;
  UnicodeString map_;
  UnicodeString datamap_;
  UnicodeString bestandsnaam_;
  UnicodeString extensie_;
  UnicodeString basePath_;
  bool direct_;
  uint32_t versieFlags_ = 0;
  FileLock lock_;
  bool treeOpen_ = false;
  bool onlineMatchingActive_ = false;
  // The working folder was made or taken over by this object's opening, so its close may remove it.
  bool ownsWorkFolder_ = false;
  // The opening went on with a leftover working folder whose work the container does not hold.
  bool reusedWorkFolder_ = false;
  // The close keeps the working folder aside instead of removing it.
  bool keepWorkFolder_ = false;
  // This object opened the tree log, so its close closes it.
  bool openedLog_ = false;
  // The tree could not be read whole and was opened refusing every change.
  bool readOnly_ = false;
  std::unique_ptr<TreePool> textPools_[kTextPoolCount];
  Registry registry_;
  StamboomRecord record_;
  bool saved_ = false;
};
