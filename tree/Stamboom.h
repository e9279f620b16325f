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
#include <set>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/PackedDate.h"
#include "platform/runtime/FileLock.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "platform/runtime/StringList.h"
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

// A text pool of an open tree. Final, so that deleting one never goes through a base class.
class DataHistorieLijst;

class TreePool final : public TxtFile<char16_t> {
 public:
  using TxtFile<char16_t>::TxtFile;
};

// Why a person is queued for an online match request.
namespace MatchReden {
inline constexpr int Geen = 0;
inline constexpr int Handmatig = 1;  // asked by hand; the queue decides as for any other
inline constexpr int Eerste = 2;       // the first request for the person
inline constexpr int Gewijzigd = 3;    // the person's data changed
inline constexpr int Verlopen = 4;     // the stored answer is due for renewal
inline constexpr int Instellingen = 5;  // the search settings changed since the last request
inline constexpr int Geforceerd = 6;
}  // namespace MatchReden

// One person waiting to be sent to the online matching service (in memory only).
struct MatchVerzoek {
  uint32_t Persoon = 0;
  bool InBehandeling = false;  // set by the sender while the request is under way
  int16_t Koppeling = 0;       // 0 the person itself, 1 partner, 2 parent, 3 child, 6 family
  uint32_t Teller = 0;         // the queue's change counter when the entry was added
  objDatetime DatumTijd;       // when the request is due
  int Reden = MatchReden::Geen;
  UnicodeString Tekst;         // the person's display text
  std::string Verzoek;         // the request text, UTF-8
  UnicodeString Sleutel;       // lowercase hexadecimal MD5 of the request text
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
  // been shown. A tree whose data files fail the size check is reported and opened read-only. What
  // the opening makes of a working folder that a crash left is in WorkFolderState.h.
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
  // The notes window writes the notes into the working folder itself, and the pool of their texts
  // is no part of the file changes: the window marks the tree when its notes change, so that a
  // close asks to save them. SetModified sets and clears the mark with the rest.
  void SetNotesModified(bool modified) { notesModified_ = treeOpen_ && modified; }
  // The notes window while it shows this tree: a save stores the note being edited first. Empty
  // detaches it.
  void SetNotesCommit(std::function<void()> commit) { notesCommit_ = std::move(commit); }
  // The labels of the changed parts, for the log.
  UnicodeString GetDirtyFiles() const;

  // ---- Helpers ----
  // One entry of the program log.
  static void Log(const UnicodeString& text);
  static void LogCStr(const char* text);
  // Whether the GEDCOM export may write the link: its other person is in the person list's view and
  // may be published, and a witness of a marriage or partnership also needs that relation's partner
  // in the view. Membership is decided by number, never on a masked copy.
  bool IsKoppelingInFilter(const RELATIE_IDX& entry);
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

  // ---- Facts, sources and material: the lists and the fact operations (StamboomFeiten.cpp) ----
  // Fill the source, fact and material lists from their data files and sort them; false on a read
  // error or when memory runs out (what was read stays).
  bool LoadBronnen();
  bool LoadFeiten();
  bool LoadMateriaal();
  // Adds a fact of an owner (kind 1: a person): it gets the next fact number, written back into
  // `feit`, its slot, its place in the fact list and its link. The new number, 0 on failure.
  uint32_t AddFeit(uint32_t eigenaar, int32_t eigenaarSoort, FEIT& feit, bool refresh);
  // A run of many fact adds (an import): until the matching end, AddFeit appends to the fact list
  // instead of inserting at the sorted place, and the end sorts the list once. Runs may nest; the
  // outermost end sorts.
  void BeginFeitenToevoegen();
  void EindeFeitenToevoegen();
  // Copies of the owner's facts of one kind (-1: all); none when the owner may not be published.
  // In the fact order, or else by start date, end date and record number.
  void GetFeiten(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<FEIT>& feiten, int32_t soort, bool volgorde);
  // The same without the privacy decision, for the decision's own reads and for changes.
  void GetFeitenOngefilterd(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<FEIT>& feiten, int32_t soort,
                            bool volgorde) const;
  uint32_t CountFeiten(uint32_t persoon);
  // Stores a changed fact in its own slot; true also when nothing changed; false when the fact is
  // unknown or cannot be written (the list then keeps the old fact).
  bool UpdateFeit(const FEIT& feit);
  bool WriteFeit(const FEIT& feit) { return UpdateFeit(feit); }
  // Removes the owner's link to the fact, and the fact itself once no owner is left.
  void DeleteFeit(uint32_t eigenaar, int32_t eigenaarSoort, uint32_t feitNummer);

  // ---- Material records and links (StamboomMateriaal.cpp) ----
  // Adds the material when the list does not hold its number yet, and links it to the owner; `link`
  // receives the key of the link (its other fields are the caller's). False, with a message, for a
  // material without a number or a failed write; false when the link cannot be added.
  bool AddMateriaal(uint32_t eigenaar, int32_t eigenaarSoort, const ARCHIVE& materiaal, ARCHIVE_KOPPELING& link);
  // 0: unknown number; 1: nothing written (unchanged, or the write failed); 2: written.
  int UpdateMateriaal(const ARCHIVE& materiaal);
  void DeleteMateriaalKoppeling(uint32_t eigenaar, int32_t eigenaarSoort, uint32_t materiaalNummer);
  void VerwijderMateriaalKoppeling(uint32_t eigenaar, int32_t eigenaarSoort, uint32_t materiaalNummer) {
    DeleteMateriaalKoppeling(eigenaar, eigenaarSoort, materiaalNummer);
  }
  // The owner's material, each item with the title, publish flag and order of its link, by that
  // order; none when the owner (taken as a person) may not be published.
  void GetMateriaal(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<ARCHIVE>& items);
  // The same without the privacy decision, for a caller that has made it.
  void GetMateriaalOngefilterd(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<ARCHIVE>& items) const;
  uint32_t CountMateriaal(uint32_t persoon);
  // Linked photos whose material is to be published; and all linked photos of a person.
  uint32_t CountFotoMateriaal(uint32_t eigenaar, int32_t eigenaarSoort);
  uint32_t CountFotoMateriaalAlle(uint32_t persoon);
  // The first published photo of the person whose file is a JPEG.
  bool GetEersteJpgFoto(uint32_t persoon, ARCHIVE& foto);
  bool GetJpegFoto(uint32_t persoon, ARCHIVE& foto) { return GetEersteJpgFoto(persoon, foto); }

  // ---- Groups, stored conditions and automatic membership (StamboomGroepen.cpp) ----
  // The test of one person against a rule group's selection, and the services of the groups
  // subsystem that build it. Without them rule groups cannot be settled person by person: they are
  // then only marked out of date, for the groups window to recompute.
  using SelectieTest = std::function<bool(const PERSOON_REC&)>;
  struct SelectieDienst {
    // The selection of a group from its stored conditions.
    std::function<SelectieTest(Stamboom& tree, uint32_t groep)> Selectie;
    // Whether a text matches the value of a rule under the rule's operator.
    std::function<bool(const UnicodeString& tekst, const ConditieRegel& regel)> TekstPastBijRegel;
  };
  static void SetSelectieDienst(SelectieDienst dienst);
  // Called to refresh the groups window, when one is open (it installs and removes itself).
  static void SetGroepVensterRefresh(std::function<void()> refresh);

  // The new group gets the highest number plus 1 (1 for the first), written back into `groep`.
  bool AddGroep(GROEP& groep);
  // A copy of the group; all zero when it is unknown or cannot be read.
  GROEP GetGroep(uint32_t groep);
  bool GroepBestaat(uint32_t groep) const;
  // The first group, in slot order, with that name.
  GROEP GetGroepMetNaam(uint32_t naamId);
  GROEP FindGroepByNaamId(uint32_t naamId) { return GetGroepMetNaam(naamId); }
  // Rewrites a known group when it changed; false when it is unknown or the write failed.
  bool WriteGroep(const GROEP& groep);
  // The group with its conditions and memberships.
  bool DeleteGroep(uint32_t groep);
  // The person's groups in the group order; none when the person may not be published.
  void GetGroepenVanPersoon(uint32_t persoon, std::vector<GROEP>& groepen);
  bool IsGroepLid(uint32_t persoon, uint32_t groep) const;
  // Adds (member, kind, group, 6) and its mirror; false when it exists or has a 0 in it.
  bool AddGroepLid(uint32_t lid, int32_t lidSoort, uint32_t groep);
  bool AddGroepKoppeling(uint32_t lid, int32_t lidSoort, uint32_t groep) { return AddGroepLid(lid, lidSoort, groep); }
  // Adds, in one write, the links of the set that are not stored yet (given member first).
  bool AddGroepLeden(const std::vector<GROEP_KOPPELING>& leden);
  bool AddGroepKoppelingen(const std::vector<GROEP_KOPPELING>& leden) { return AddGroepLeden(leden); }
  // The choices of a group menu: the composed groups in slot order, sorted by name ignoring case;
  // for a person (not 0) only the groups the person belongs to (`alleenLeden`) or does not.
  struct GroepMenuKeuze {
    UnicodeString Caption;
    uint32_t Groep = 0;
  };
  std::vector<GroepMenuKeuze> GetGroepMenuKeuzes(uint32_t persoon, bool alleenLeden);

  // The condition gets its slot as record number; false when it cannot be stored.
  bool AddConditie(Conditie<char16_t>& conditie);
  // A composition of the relatives of a person.
  bool NewConditie(uint32_t groep, uint32_t persoon, const GroepSamenstelling& samenstelling);
  // Copies of the group's conditions in index order; group 0: those of every group.
  void GetCondities(uint32_t groep, std::vector<Conditie<char16_t>>& condities);
  bool DeleteGroepCondities(uint32_t groep);

  // After a change of a person's data: adds or removes the person's links to the rule groups whose
  // selection it newly fits or no longer fits. The links go by the first record's number, the
  // selection tests the second. True when a membership changed.
  bool UpdateAutoGroepen(const PERSOON_REC& stored, const PERSOON_REC& changed);
  bool UpdateAutoGroepen(const PERSOON_REC& persoon) { return UpdateAutoGroepen(persoon, persoon); }
  // After a relation link of the person changed: marks the person's composed groups out of date.
  bool MarkRelatieGroepen(uint32_t persoon);
  // After the privacy filter changed (and after opening): marks the groups with a privacy rule.
  bool MarkPrivacyGroepen();
  // After a pool text was renamed: marks the rule groups whose rules the rename can change.
  bool MarkGroepenNaTekstwijziging(const UnicodeString& oud, const UnicodeString& nieuw);
  bool ControleerGroepenOpTekst(const UnicodeString& oud, const UnicodeString& nieuw) {
    return MarkGroepenNaTekstwijziging(oud, nieuw);
  }

  // ---- Privacy decisions (StamboomPrivacy.cpp) ----
  static bool MaskeerPersoon(PERSOON_REC& person) { return nsPrivacy::MaskeerPersoon(person); }

  // ---- Persons and relations (StamboomPersonen.cpp, StamboomRelaties.cpp, StamboomHuwelijken.cpp,
  // StamboomGeboorten.cpp) ----
  // Worker threads that read the persons, links or records while the user-interface thread may
  // change them hold a read of this lock for their work; every change below holds the write.
  TReaderWriterLock& GetLock() { return lock_rw_; }

  // Persons. The list holds every live person; fetches by number are answered from it.
  bool LoadPersonenLijst(IProgress* progress = nullptr);
  // Adds a person: a new number when it has none, a creation stamp, the next slot of the person
  // file. The new number, or 0 after a shown (unless quiet) and logged failure.
  uint32_t AddPersoon(const PERSOON_REC& person, bool quiet);
  // A run of many adds (an import): until the matching end, AddPersoon appends to the person list
  // instead of inserting at the sorted place, and the end sorts the list and the view once. Runs
  // may nest; the outermost end sorts. `verwacht`, the persons the run will add as far as known,
  // only makes room for them beforehand.
  void BeginPersonenToevoegen(uint32_t verwacht = 0);
  void EindePersonenToevoegen();
  // Writes the changed contents of a person; `stored` must be the person as the list holds it.
  // `stamp` gives it a new change stamp. False, with the list and file as they were, on failure.
  bool WritePersoon(const PERSOON_REC& stored, const PERSOON_REC& changed, bool stamp);
  // Writes (stamped) only when the tree is open and the contents changed.
  bool SavePersoonIfChanged(const PERSOON_REC& stored, const PERSOON_REC& changed);
  // Removes a person with every record and link that hangs on it; false when it is not in the list.
  bool DeletePersoon(const PERSOON_REC& person);
  // The person in its publishable form on the calling thread; an empty record when absent.
  PERSOON_REC GetPersoonRec(uint32_t number) const { return PersonenLijst.GetPersoon(number); }
  PERSOON_REC* FindPersoonInLijst(uint32_t number) const { return PersonenLijst.FindPersoon(number); }
  int GetPersoonIndex(const PERSOON_REC* record) const { return PersonenLijst.GetPositie(record); }
  bool SortPersonenLijst();
  // Sorts again only when the order depends on the links (the generation key).
  void ResortPersonenLijst();
  // The view becomes every person but those of both sets (who may not be chosen).
  void FilterPersonenLijst(const std::set<uint32_t>& first, const std::set<uint32_t>& second);
  // The person order; see PersonOrder.h.
  int16_t ComparePersoon(const PERSOON_REC* a, const PERSOON_REC* b) const;
  // The call name, else the first names.
  UnicodeString GetRoepnaam(const PERSOON& person) const;

  // Relation links. Every link is kept with its mirror; the changes take the entry by pointer and
  // copy it first, so it may point into the index itself. `resort` sorts the person list again
  // when its order depends on links.
  bool AddRelatieKoppeling(const RELATIE_IDX* entry, bool resort);
  bool DeleteRelatie(const RELATIE_IDX* entry, bool resort);
  // A new qualifier for the link and its mirror (the caller's entry takes it); 99 takes over the
  // reliability of the entry instead (SetRelatieKoppelingVlaggen).
  bool SetRelatieKoppelingSoort(RELATIE_IDX* entry, int32_t code);
  bool SetRelatieKoppelingVlaggen(RELATIE_IDX* entry);
  // A new link type (a witness kind) for the link and its mirror. False, with the link as it was,
  // when the changed link exists already or cannot be stored.
  bool SetRelatieKoppelingType(RELATIE_IDX* entry, uint16_t type);
  // Moves a child link to another relation: every child link of the person to that child with the
  // same qualifier goes, the entry comes with the new relation id.
  bool RelinkRelatieKoppeling(const RELATIE_IDX* entry, uint32_t relatieId);
  static void SpiegelKoppeling(RELATIE_IDX& entry) { SpiegelRelatieKoppeling(entry); }

  // Relative queries: the links of a person whose other person exists, each with that person's
  // record. `keepOrder` orders by the user's own order instead of the standard order.
  bool GetPerelLijst(uint32_t persoon, int16_t soort, uint16_t keepOrder, PERSOON_RELATIE& lijst);
  bool GetPerelLijstSjabloon(uint32_t persoon, int16_t soort, uint16_t keepOrder, PERSOON_RELATIE& lijst) {
    return GetPerelLijst(persoon, soort, keepOrder, lijst);
  }
  bool GetPerelLijstVanRelatie(uint32_t persoon, int16_t soort, uint32_t relatieId, PERSOON_RELATIE& lijst);
  // The same list without the privacy decision, for a caller that has made it: only the relatives
  // that `keeps` accepts, each with the stored record, in the order GetPerelLijst gives them. For
  // outputs that ask for the relatives of every person and leave out those they do not show.
  bool GetPerelLijstOngefilterd(uint32_t persoon, int16_t soort, uint16_t keepOrder,
                                const std::function<bool(uint32_t relative)>& keeps, PERSOON_RELATIE& lijst);
  // The links of that list, in its order, without copying the relatives' records: for outputs
  // that need no more than the links of every person's relatives.
  bool GetKoppelingenOngefilterd(uint32_t persoon, int16_t soort, uint16_t keepOrder,
                                 const std::function<bool(uint32_t relative)>& keeps, std::vector<RELATIE_IDX>& links);
  // Every link of the person, in index order, whether the other person exists or not, into a list
  // the caller keeps; and the list above taken from those links: an output that asks for several
  // kinds of relatives of every person then searches the index once per person.
  void CollectAllLinks(uint32_t persoon, std::vector<RELATIE_IDX>& links) const;
  // The same, for a caller that knows where the person's links begin in RelatieIdx (the position
  // of its first entry for the person, as its search answers; an output that walked the index
  // once for every person it writes): no search, unless the links no longer begin there.
  void CollectAllLinksFrom(uint32_t first, uint32_t persoon, std::vector<RELATIE_IDX>& links) const;
  void GetKoppelingenOngefilterd(const std::vector<RELATIE_IDX>& personLinks, int16_t soort, uint16_t keepOrder,
                                 const std::function<bool(uint32_t relative)>& keeps, std::vector<RELATIE_IDX>& links);
  // The same for a `keeps` that accepts only persons the person list holds (never number 0): the
  // relatives it keeps exist, and are not looked up once more to see whether they are gone.
  void GetListedKoppelingen(const std::vector<RELATIE_IDX>& personLinks, int16_t soort, uint16_t keepOrder,
                            const std::function<bool(uint32_t relative)>& keeps, std::vector<RELATIE_IDX>& links);
  // Adds the links of that kind and qualifier to what the list holds, and sorts it all.
  bool AddPerelLijstKoppelingSoort(uint32_t persoon, int16_t soort, int32_t kwalificatie, PERSOON_RELATIE& lijst);
  bool GetAlleKoppelingen(uint32_t persoon, PERSOON_RELATIE& lijst);
  bool GetOuders(uint32_t persoon, PERSOON_RELATIE& lijst, int32_t kwalificatie);
  uint32_t CountOuders(uint32_t persoon, int32_t kwalificatie) const;
  // The first parent with that qualifier and sex (and that number, unless `filter` is 0); 0 when none.
  uint32_t FindRelatie(uint32_t persoon, int16_t kwalificatie, uint8_t geslacht, uint32_t filter) const;
  uint32_t GetVader(uint32_t persoon) const { return FindRelatie(persoon, RelatieSoort::Biologisch, Geslacht::Man, 0); }
  uint32_t GetMoeder(uint32_t persoon) const {
    return FindRelatie(persoon, RelatieSoort::Biologisch, Geslacht::Vrouw, 0);
  }
  bool HeeftKindKoppeling(uint32_t persoon, uint32_t kind, int32_t kwalificatie) const;
  bool FindKoppelingVanRelatie(uint32_t persoon, uint32_t relatieId, RELATIE_IDX& out) const;
  // The children of every parent of the list (the person itself among them), each once.
  bool GetBroersEnZusters(const PERSOON_RELATIE& ouders, PERSOON_RELATIE& out, bool keepOrder);
  bool GetKinderenVanPersonen(const PERSOON_RELATIE& personen, PERSOON_RELATIE& out, bool keepOrder) {
    return GetBroersEnZusters(personen, out, keepOrder);
  }
  // The children that A and B have in common, added to what the list holds (each child once), as
  // A's links: their relation id is the relation through which the child belongs to A. The PerOuder
  // form also collects B's links into a second list, which stays in the order of the person numbers.
  bool GetGemeenschappelijkeKinderen(uint32_t a, uint32_t b, PERSOON_RELATIE& lijst, int16_t keepOrder);
  bool GetGemeenschappelijkeKinderenPerOuder(uint32_t a, uint32_t b, PERSOON_RELATIE& lijstA, PERSOON_RELATIE& lijstB,
                                             int16_t keepOrder);
  // Whether A and B have a common child through that relation.
  bool HeeftRelatieKinderen(uint32_t a, uint32_t b, uint32_t relatieId);
  // The parent of that qualifier and sex (and that number, unless `filter` is 0); 0 when none.
  uint32_t GetVaderMetSoort(uint32_t persoon, int16_t kwalificatie, uint32_t filter) const {
    return FindRelatie(persoon, kwalificatie, Geslacht::Man, filter);
  }
  uint32_t GetMoederMetSoort(uint32_t persoon, int16_t kwalificatie, uint32_t filter) const {
    return FindRelatie(persoon, kwalificatie, Geslacht::Vrouw, filter);
  }
  // The generations of ancestors and of descendants, at most `limit` (the person order's key).
  void GetVoorgeslachtDiepte(uint32_t persoon, uint32_t limit, uint32_t& counter) const {
    GetGeneratiesVoorouders(persoon, limit, counter);
  }
  void GetNageslachtDiepte(uint32_t persoon, uint32_t limit, uint32_t& counter) const {
    GetGeneratiesNakomelingen(persoon, limit, counter);
  }
  // Copies of the person's links that `picks` chooses (all without), in index order, whether the
  // other person exists or not: what changes to the links work on.
  std::vector<RELATIE_IDX> LinksOfPerson(uint32_t persoon,
                                         const std::function<bool(const RELATIE_IDX&)>& picks = nullptr) const;
  // The other children of the person's parents, by number, whether they exist or not.
  std::set<uint32_t> SiblingNumbers(uint32_t persoon) const;
  // Whether the person has any link at all.
  bool HeeftRelaties(uint32_t persoon) const;
  uint32_t CountKinderen(uint32_t persoon) const;
  // The links in which the person was a witness at another person's event.
  bool GetGetuigeKoppelingen(uint32_t persoon, PERSOON_RELATIE& lijst);
  // The date of the event a witness link (kinds 13 to 18) stands for; 0 when unknown.
  uint32_t GetGetuigenisDatum(const PERSOON& verwant, int16_t soort, int32_t kwalificatie, uint32_t relatieId);

  // Relation records.
  uint32_t NewHuwelijkId() const;
  bool AddHuwelijk(const HUWELIJK& huwelijk);
  bool SaveHuwelijk(const HUWELIJK& huwelijk);
  void DeleteHuwelijk(uint32_t persoon1, uint32_t persoon2, uint32_t relatieId);
  // The repair's choice between two relation records with one relation id: removes one.
  bool VergelijkDubbeleRelatie(uint32_t positieA, uint32_t positieB);
  void MeldVerwijderdeRelatie(const HUWELIJK& huwelijk);
  void VerwijderRelatieOpPositie(uint32_t positie);
  // The stored relation record, without any privacy decision; false when there is none.
  bool ReadRelationRecord(uint32_t relatieId, HUWELIJK& out);

  // Birth and death records, by person number.
  bool AddGeboorte(const GEBOORTE& geboorte);
  bool AddOverlijden(const OVERLIJDEN& overlijden);
  bool SaveGeboorte(const GEBOORTE& geboorte);
  bool SaveOverlijden(const OVERLIJDEN& overlijden);
  // The stored records, without any privacy decision; false when there is none.
  bool ReadBirthRecord(uint32_t persoon, GEBOORTE& out);
  bool ReadDeathRecord(uint32_t persoon, OVERLIJDEN& out);

  // One-line person queries.
  uint8_t GetGeslacht(uint32_t persoon) const;
  bool IsUitgeslotenVanPublicatie(uint32_t persoon) const;
  bool HeeftToestemmingPublicatie(uint32_t persoon) const;

  // Ages and names.
  static UnicodeString GetLeeftijdTekst(PackedDate van, PackedDate tot);
  static UnicodeString GetLeeftijdOpDatum(const PERSOON& persoon, PackedDate datum, bool onnauwkeurig);
  static UnicodeString GetLeeftijdPersoon(const PERSOON& persoon);
  static PackedDate GetGeboorteOfDoop(const PERSOON& persoon);
  // The latest date at which the person is known to have been alive; 0 when nothing says so.
  PackedDate GetLaatstBekendLevend(const PERSOON& persoon);
  UnicodeString GetPersoonNaam(const PERSOON& persoon, bool achternaamEerst = false) const;
  // First-name forms 1 to 4 (the others give nothing).
  UnicodeString GetVoornamen(const PERSOON& persoon, int stijl) const;

  // The privacy decision on the person (StamboomPrivacy.h), reading what the rules need unfiltered.
  // With `rewrite` a person that may not be published is masked in place. Decide on the record as
  // stored (FindPersoonInLijst), never on a copy already masked.
  bool IsPubliceerbaar(PERSOON_REC& persoon, bool rewrite);
  bool BeoordeelPrivacy(PERSOON_REC& persoon, bool rewrite);
  // The person's birth or death record when the person may be published; `out` untouched otherwise.
  void GetGeboorte(uint32_t persoon, GEBOORTE& out);
  void GetOverlijden(uint32_t persoon, OVERLIJDEN& out);
  // The relation record (type unknown when absent); with `filter` only what the partners' privacy
  // allows. The partners are those of the index entry.
  void GetHuwelijk(uint32_t relatieId, uint32_t persoon1, uint32_t persoon2, HUWELIJK& out, bool filter);
  void GetHuwelijkGefilterd(HUWELIJK& huwelijk);
  // As GetHuwelijk with `filter`, for a caller that decided the privacy of many persons already
  // (an export): a partner for whom `known` answers true may be published; the others are decided
  // here as GetHuwelijk decides them.
  void GetHuwelijkGefilterd(uint32_t relatieId, const std::function<bool(uint32_t persoon)>& known, HUWELIJK& out);


  // ---- Online-match records and request queue (StamboomMatches.cpp) ----
  // The stored match record of the person and kind, or an empty one (person number 0) when there
  // is none or its slot is deleted. GetMatch takes them from the first two words of a key record.
  MyHeritageMatch GetMatches(uint32_t persoon, uint32_t soort);
  MyHeritageMatch GetMatch(const MyHeritageMatch& key) { return GetMatches(key.Persoon, key.Soort); }
  // Adds the record unless its person and kind have one; true also then. False when it cannot be
  // stored (nothing is left behind).
  bool AddMatch(const MyHeritageMatch& match, bool markeer);
  // Rewrites the stored record of the person and kind when it differs; false when there is none.
  bool SaveMatch(const MyHeritageMatch& match, bool markeer);
  // The record with its value-adds; false when the person and kind have none.
  bool DeleteMatch(const MyHeritageMatch& match, bool markeer);
  // The live value-adds of the match's person and kind of one match type (0: every type).
  std::vector<MyHeritageValueAdd> GetValueAdds(const MyHeritageMatch& match, int32_t matchType);
  // False when it cannot be stored (nothing is left behind).
  bool AddValueAdd(const MyHeritageValueAdd& valueAdd, bool markeer);
  // False when the person and kind have none.
  bool DeleteValueAdds(const MyHeritageMatch& match, bool markeer);
  // The translated label of a value-add's data item; "Onbekend" for an unknown code.
  static UnicodeString GetValueAddFactorNaam(int32_t factor);

  // What the queue needs of the online matching client and the main window. Without them no person
  // can be prepared for a request and nothing is sent.
  struct MatchDienst {
    // Prepares the person's request data; false when the person cannot be matched.
    std::function<bool(Stamboom& tree, uint32_t persoon)> Voorbereiden;
    // The request text of the person (built from the person's complete record).
    std::function<UnicodeString(Stamboom& tree, uint32_t persoon)> VerzoekTekst;
    // The main window's steps that send the next queued entry: directly, or through the relay.
    std::function<void()> VolgendVerzoekDirect;
    std::function<void()> VolgendVerzoekRelay;
  };
  static void SetMatchDienst(MatchDienst dienst);

  // Queues the person (with `koppeling`, why: 0 itself, else the link kind that brought it in);
  // true when the queue changed.
  bool AddMatchWachtrij(uint32_t persoon, int reden, int16_t koppeling, bool force);
  // Queues the person, its parents, partners, children and brothers and sisters.
  void MarkeerVoorMatch(uint32_t persoon, int reden, bool force);
  // Fills the entry and decides whether a request is needed (the entry then has its reason).
  bool BereidMatchVoor(MatchVerzoek& verzoek, int reden, bool force);
  // The 1-based place of the person's first entry; 0 when it is not queued.
  int GetMatchWachtrijPositie(uint32_t persoon) const;
  // Hands the next request to the main window, unless one is under way.
  void ProcessMatchWachtrij();
  // Empties the queue and switches online matching off for the rest of this opening (the close).
  void StopOnlineMatching();
  // Lets the queue take persons again (online matching switched back on in the preferences).
  void OpenMatchWachtrij() { onlineMatchingActive_ = true; }
  // The queue in order; the sender sets an entry's in-progress flag and takes it out when done.
  std::vector<MatchVerzoek>& GetMatchWachtrij() { return matchWachtrij_; }
  // Raised whenever the queue changes (once for a whole marking).
  uint32_t GetMatchWachtrijTeller() const { return matchTeller_; }
  // Moves whenever anything a list shows of the tree may have changed: a record file, the person
  // list or its view, or the match queue. Caches of list texts are dropped when it moves.
  uint64_t GetWijzigingTeller() const {
    return RecordFilesChangeCount() + PersonenLijst.GetWijzigingen() + matchTeller_;
  }
  // The settings word that a request made now records: match type, asked statuses, confidence.
  static uint32_t GetMatchInstellingen();

  // The hint text of the person's stored results, with the heading when asked.
  UnicodeString GetOnlineZoekresultaatTekst(uint32_t persoon, bool header);
  // The address of the result page of a stored match; empty when it has no request key.
  UnicodeString GetOnlineZoekresultaatUrl(const MyHeritageMatch& match);
  // Opens the result page of the person's match in the browser, when it lies on the configured
  // result server (the prefix comes from the tree file, which anyone may have made).
  bool OpenOnlineZoekresultaat(uint32_t persoon);
  // Switches online matching off and wipes the online-match data of every person and the files.
  bool ResetOnlineMatching();
  bool DropMatches() { return ResetOnlineMatching(); }

  // ---- Person texts and list markup (StamboomTeksten.cpp) ----
  // The one-line display text of a person: name, age, the years of birth and death, and a summary
  // of partners and children ("Jan Jansen, 70, 1880-1950 (x1905-1920, 3k) "). Plain text: callers
  // that put it into HTML escape it. Empty for person number 0.
  UnicodeString GetPersoonTekst(const PERSOON_REC& persoon, bool achternaamEerst);
  // The event a person witnessed, as HTML: the principal's coloured name (escaped), the partner for
  // a relation, the date. `soort` is the witness link kind (13 to 16), `subSoort` its qualifier.
  UnicodeString GetGetuigeGebeurtenisTekst(const PERSOON_REC& hoofdpersoon, int16_t soort, int32_t subSoort,
                                           uint32_t relatieId);
  // The packed date of that event; 0 when there is none.
  uint32_t GetGetuigeGebeurtenisDatum(const PERSOON_REC& hoofdpersoon, int16_t soort, int32_t subSoort,
                                      uint32_t relatieId);
  // The fixed-width generations indicator ("1.......2", "3+......0"); "GR" without any link.
  UnicodeString GetGeneratiesTekst(uint32_t persoon, bool breed);
  // Whether the person, one of its relations or one of its facts has a note.
  bool HasNotitie(uint32_t persoon);
  // Whether any of the person's seven research marks is set.
  bool HasUitzoeken(uint32_t persoon);
  // The state icons (and, when asked, the online-match marker) the grids show before a name.
  UnicodeString GetPersoonIconenHtml(uint32_t persoon, bool metMatch);
  // The opening colour tag of a person's name; the caller closes it with "</FONT>".
  UnicodeString GetPersoonKleurHtml(const PERSOON_REC& persoon) const;
  uint32_t GetKleurKlasse(const PERSOON_REC& persoon) const { return persoon.ReferenceClass; }
  // The background colour of the online-match marker.
  UnicodeString GetMatchMarkerKleur(const PERSOON_REC& persoon) const;
  bool HasRelatieKoppelingen(uint32_t persoon) const { return HeeftRelaties(persoon); }
  uint32_t GetAantalKinderen(uint32_t persoon) const { return CountKinderen(persoon); }
  bool HasPublicatieToestemming(uint32_t persoon) const { return HeeftToestemmingPublicatie(persoon); }

  // ---- Name particles, auto-completion and text usage (StamboomTussenvoegsels.cpp,
  // StamboomTekstgebruik.cpp) ----
  // Splits a leading particle ("van der Berg") or, in index order, a trailing one ("Berg van den")
  // off a surname and stores both texts. The surname id is always set; the particle id stays 0
  // when no particle was recognised.
  void SplitsTussenvoegsel(const UnicodeString& achternaam, uint32_t& achternaamId, uint32_t& tussenvoegselId);
  // The same split of texts only, and only of a particle at the start: the particle (empty when
  // none) and the rest of the surname. Nothing is stored.
  static void SplitsVoorvoegsel(const UnicodeString& achternaam, UnicodeString& achternaamRest,
                                UnicodeString& tussenvoegsel);
  // Splits the surnames of the listed persons that have no particle yet, writes those persons and
  // reads the person list again.
  void ConverteerTussenvoegsels();
  // Auto-completion on or off for the value lists that offer it.
  void SetAutoAanvullen(bool aan);
  // The ids that records of the tree refer to in the pool with that pool number (0 to 25, the
  // numbers of kTextPools): every field of every live record that can hold an id of that pool, so
  // a text outside the set is free to go. Pool 22 asks the notes tree file (SetAantekeningTeksten).
  // Throws when the answer could be partial (no notes service or an unreadable notes file, record
  // files held by another thread): it would give used texts away. Refills and answers the tree's set.
  const std::set<uint32_t>& GetGebruikteTekstIds(int poolNumber);
  // The notes subsystem's collection of the note text ids of the notes tree file; it throws when
  // the file cannot be read.
  using AantekeningTeksten = std::function<void(const Stamboom& tree, std::set<uint32_t>& ids)>;
  static void SetAantekeningTeksten(AantekeningTeksten collect);
  // The open tree's change-history list (the person model's class, one layer up): made empty when
  // the work files open and freed at close by the maker that layer installs; null while no tree is
  // open or no maker is installed.
  using HistorieMaker = std::function<std::shared_ptr<DataHistorieLijst>()>;
  static void SetHistorieMaker(HistorieMaker maker);
  DataHistorieLijst* GetDataHistorie() const { return historie_.get(); }
  // Makes the list case-insensitive, unless two of its texts then become one: the list is then made
  // case-sensitive again, `tekst` names the two ("Berg en berg") and the answer is true.
  bool FindDubbeleTeksten(TxtFile<char16_t>& lijst, UnicodeString& tekst);
  // The display lines of a grid cell whose text lines are split by "<br />"; `tekstBreedte` measures
  // a text on the grid's canvas, `kolomBreedte` (> 0) is the column width in pixels.
  static int TelHtmlRegels(const std::function<int(const UnicodeString&)>& tekstBreedte, int kolomBreedte,
                           const UnicodeString& tekst);
  // The record counts of the tree, to the diagnostic sink.
  void LogAantallen();

  // ---- Close-relation descriptions and reference numbering (StamboomVerwanten.cpp) ----
  // How B stands to A in the close family: "vader", "[stief] moeder", "[half] broer", "[...]" for a
  // shared parent no word covers, or nothing. Mode 2 restricts every parent look-up to the pair, mode
  // 3 only the qualified ones. `rol` adds the role word; with `html` the qualifier is set in A's
  // colour before `binnen` and the text ends with A's colour tag left open.
  UnicodeString GetRelatieOmschrijving(const PERSOON_REC& a, const PERSOON_REC& b, int32_t modus,
                                       const UnicodeString& binnen, bool html, bool rol);
  // Whether A and B have a biological parent in common.
  bool HeeftGemeenschappelijkeOuder(const PERSOON_REC& a, const PERSOON_REC& b);
  // Number the reference person's ancestors (negated Ahnentafel numbers, -1 the person itself) and
  // descendants (their generation distance) in the cached persons. Both walk the biological links
  // depth first with a stack of their own; a person reached again keeps the number nearer to zero
  // (ancestors) or the first one given (descendants), which also ends every cycle.
  void NummerVoorouders(const PERSOON_REC& persoon, int32_t nummer);
  void NummerNakomelingen(const PERSOON_REC& persoon, int32_t nummer);

  // ---- Path variables and protected text (StamboomPadVariabelen.cpp) ----
  // A free text prepared for output: protected sections ("[*" ... "*]", nested) left out (mode 0),
  // kept without their markers (1) or kept as they are (2), any other mode giving the empty text;
  // then "$MATERIAAL" and "$ORVELIN1" to "$ORVELIN4" replaced by the tree's material and alias
  // folders (GetSettings), or by nothing with `leeg`.
  UnicodeString ExpandPadVariabelen(const UnicodeString& tekst, int modus, bool leeg);
  // The files a text names through path variables (a variable, then the file part up to the next
  // double quote), as full paths in the order found. A variable without a folder names nothing, and
  // a file part that would leave its variable's folder ("..") is left out.
  std::unique_ptr<TStringList> GetPadVariabeleBestanden(const UnicodeString& tekst);

  objPersonenLijst PersonenLijst{this};
  // True while the free person-list window is the active window; that window sets and clears it.
  bool PersonListActive = false;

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

 private:
  // Facts, sources, material and groups.
  // Whether the person may be published, decided on the person's own (unmasked) record.
  bool MagPubliceren(uint32_t persoon);
  void CollectFeiten(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<FEIT>& feiten, int32_t soort) const;
  // The person written again with its change stamp (`stamp`), after a change of its facts.
  void HerschrijfPersoon(uint32_t persoon, bool stamp);
  void UpdateAutoGroepenVan(uint32_t persoon);
  int GroepIndex(uint32_t groep) const;
  void GroepenVanPersoon(uint32_t persoon, std::vector<GROEP>& groepen);
  // Sets the group's out-of-date mark (written when it was not set).
  void MarkGroep(GROEP groep);
  bool HeeftRelatieRubriek(uint32_t groep);
  static void RefreshGroepVenster();
  // After a relation link was added or removed: both persons' groups.
  void MarkGroepenNaKoppeling(const RELATIE_IDX& link);
  // The same without refreshing the groups window; true when a group was marked.
  bool MarkKoppelingGroepen(const RELATIE_IDX& link);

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
  // The notice that the last run did not end properly, after the folder was kept aside.
  void ReportNotClosedProperly();
  // Decides whether a leftover working folder may be looked at; shows why not.
  bool LeftoverFolderUsable();
  bool UnpackIntoNewFolder(const UnicodeString& containerPath);
  // The tree files are read only: every change is refused until the tree closes.
  void OpenReadOnly();
  void CreateDataFile(DataFileBase& file, const char16_t* suffix);
  template <class T>
  void CreateIndexFile(IndexFile<T>& file, const char16_t* suffix);
  void CreateTextPool(const char16_t* suffix);
  // Resets the tree's settings, with the material folder when one is given, and writes them.
  void WriteNewSettingsFile(const UnicodeString& materialFolder);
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
  // The close leaves the working folder in place (KeepWorkFolder).
  bool keepWorkFolderInPlace_ = false;
  // This object opened the tree log, so its close closes it.
  bool openedLog_ = false;
  // The tree could not be read whole and was opened refusing every change.
  bool readOnly_ = false;
  std::unique_ptr<TreePool> textPools_[kTextPoolCount];
  Registry registry_;
  StamboomRecord record_;
  StamboomSettings settings_;
  bool saved_ = false;
  bool notesModified_ = false;
  std::function<void()> notesCommit_;

  // Persons and relations.
  bool RemoveLink(const RELATIE_IDX& link);
  // Replaces a link (and its mirror) by a changed one, or changes nothing.
  bool ReplaceRelatieKoppeling(const RELATIE_IDX& oud, const RELATIE_IDX& nieuw);
  void CommonChildren(uint32_t a, uint32_t b, PERSOON_RELATIE& lijstA, PERSOON_RELATIE* lijstB, bool keepOrder);
  bool DeleteRelatieQuietly(const RELATIE_IDX& entry);
  void FillPartnerData(PEREL& entry);
  // The relation date a partner entry is ordered by, as FillPartnerData gives it.
  uint32_t PartnerOrderDate(const RELATIE_IDX& link);
  // Appends the picked links of the person to `links`; false when the person has no link at all.
  bool CollectLinks(uint32_t persoon, const std::function<bool(const RELATIE_IDX&)>& picks,
                    std::vector<RELATIE_IDX>& links) const;
  // Appends the picked links of the person from index position `first` on.
  void CollectLinksFrom(uint32_t first, uint32_t persoon, const std::function<bool(const RELATIE_IDX&)>& picks,
                        std::vector<RELATIE_IDX>& links) const;
  // Appends the picked relatives that exist, each with the record the privacy decision leaves
  // (or, with `stored`, the stored one); false when the person has no link at all.
  bool AppendRelatives(uint32_t persoon, const std::function<bool(const RELATIE_IDX&)>& picks, PERSOON_RELATIE& lijst,
                       bool stored = false);
  void SortPerelLijst(PERSOON_RELATIE& lijst, bool keepOrder);
  // The picked links of one kind without those whose other person is gone, in the order of
  // GetKoppelingenOngefilterd.
  void OrderRelativeLinks(int16_t soort, uint16_t keepOrder, std::vector<RELATIE_IDX>& links);
  // That order for links whose other persons all exist.
  void SortRelativeLinks(int16_t soort, uint16_t keepOrder, std::vector<RELATIE_IDX>& links);
  // The order of SortPerelLijst for any entry with a link, a relation date and a relative.
  template <class Entry>
  void SortRelatives(std::vector<Entry>& items, bool keepOrder);
  template <class Idx, class Rec>
  bool AddEventRecord(IndexFile<Idx>& index, DataFile<Rec>& file, const Rec& record);
  template <class Idx, class Rec>
  bool SaveEventRecord(IndexFile<Idx>& index, DataFile<Rec>& file, const Rec& record);
  // The add once the person is known to have no entry yet; the caller holds the lock.
  template <class Idx, class Rec>
  bool AppendEventRecord(IndexFile<Idx>& index, DataFile<Rec>& file, const Rec& record, const Idx& entry);
  void DeletePersonRecords(uint32_t persoon);
  void DeleteMatchesOf(uint32_t persoon);
  // Declared before the lock that tells it of every change.
  EditMark editMark_;
  TReaderWriterLock lock_rw_;
  // Open runs of BeginPersonenToevoegen and of BeginFeitenToevoegen.
  int personenToevoegen_ = 0;
  int feitenToevoegen_ = 0;

  // Text usage.
  void CollectGebruikteTekstIds(int poolNumber, std::set<uint32_t>& ids);
  std::set<uint32_t> gebruikteTekstIds_;
  // Online-match queue.
  // Queues the other person of a link that goes with a removed person.
  void QueueRelativeOfRemoved(const RELATIE_IDX& link);
  void RecreateMatchFiles();
  std::vector<MatchVerzoek> matchWachtrij_;
  std::shared_ptr<DataHistorieLijst> historie_;
  uint32_t matchTeller_ = 0;
  bool matchMarkering_ = false;
};
