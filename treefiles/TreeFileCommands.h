#pragma once
// The main window's tree commands of the File menu: opening a file (the one road from a path to an
// open tree, which every opener takes), the recent-files list, saving, and closing the tree with
// its questions. The main window keeps one TreeFileCommands for itself (TFrmPersoon::TreeCommands),
// which its parts and hosts call.
//
// A tree command never runs inside another: while one is under way (its questions and progress
// let the message loop run) a second open or close from another window is refused.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "treefiles/TreeFileDialogs.h"
#include "treefiles/TreeFileHost.h"

class BackupRun;
struct BackupContents;

// Program-wide: set while the open tree is being closed; cleared when a tree is opened and when
// the window enters its no-tree state. A backup made meanwhile leaves the material out.
extern std::atomic<bool> TreeClosing;

// One item of the recent-files drop-down menu.
struct RecentFileEntry {
  UnicodeString Caption;
  UnicodeString Path;
  bool Enabled = false;
};

class TreeFileCommands {
 public:
  // Writes a backup of the open tree into the file; true when the backup was made.
  using BackupMaker = std::function<bool(const UnicodeString& path)>;

  explicit TreeFileCommands(TreeFileHost& host);
  // Waits for a backup that is still being written.
  ~TreeFileCommands();
  TreeFileCommands(const TreeFileCommands&) = delete;
  TreeFileCommands& operator=(const TreeFileCommands&) = delete;

  // ---- Opening ----
  // "Open..." (ActBestandOpen, Ctrl+O).
  void MenuBestandOpenClick();
  // Bestand > "Veiligheidskopie terugzetten...": a backup chosen in the backups folder, restored.
  void MenuVeiligheidskopieTerugzettenClick();
  // Opens any supported file; `interactive` allows the tree's warning questions.
  void OpenBestand(const UnicodeString& path, bool interactive);
  // Closes the open tree and opens the tree file: its full path, or "0" when nothing was opened
  // (the close was cancelled, memory ran out, an old-format tree could not get its new name).
  UnicodeString OpenStamboom(const UnicodeString& path, bool interactive);
  // Puts the path at the front of the recent-files list.
  static void AddRecentFile(const UnicodeString& path);
  // The folders where trees are kept or were used last: the trees folder, the folders last used to
  // create and open trees, and those of the tree the start opens and of the recent files; each once.
  static std::vector<UnicodeString> KnownTreeFolders();
  // At the program's start: the build folders of new trees that no running process holds, which a
  // kill or a crash left, go from every known tree folder.
  static void RemoveAbandonedBuildFolders();
  // The items of the recent-files menu, built afresh each time it drops down.
  std::vector<RecentFileEntry> PupBestandenlijstPopup();
  void BestandenlijstItemClick(const RecentFileEntry& item) { OpenBestand(item.Path, true); }
  // "Afsluiten" (ActBestandAfsluiten, Ctrl+Q).
  void MenuBestandAfsluitenClick() { host_.Close(); }

  // ---- Saving and closing ----
  // Saves the open tree (also the save after the file check and repair); true when it was saved
  // (a failure has been shown).
  bool SaveStamboom();
  // "Opslaan" (ActBestandSave, Ctrl+S).
  void MitOpslaanClick();
  // Closes the open tree with its questions: true when it is closed or none was open; false when
  // it stays open (the user cancelled, or the save failed and the user did not want to close).
  // `withCancel` offers "Annuleer"; `preset` answers the questions without asking (MessageBoxes.h).
  bool CloseStamboom(bool withCancel, int preset = 0);
  // "Sluiten": closes the tree, and then no tree opens at the next start.
  void menuBestandSluitenClick();

  // The backup that the close offers; by default MaakVeiligheidskopie, awaited.
  void SetBackupMaker(BackupMaker maker) { backupMaker_ = std::move(maker); }

  // ---- New tree, save as, backup, restore and the commands around the tree ----
  // The windows these commands show; without them the commands say they cannot run.
  void SetDialogs(TreeFileDialogs* dialogs) { dialogs_ = dialogs; }

  // "Nieuw..." (ActBestandNieuw).
  void MenuBestandNieuwClick();
  // "Opslaan als..." (MitOpslaanAls).
  void MitOpslaanAlsClick();
  // Packs the open tree into another container: as a copy that is then opened (asCopyOfTree), or
  // the persons of the current view as a new tree beside it (the group window's split).
  void SaveStamboomAs(const UnicodeString& path, const UnicodeString& material, bool asCopyOfTree);
  // The split: the persons of the current view, with what belongs to them, as a new tree.
  bool SchrijfWeergaveAlsStamboom(const UnicodeString& path, const UnicodeString& material);

  // "Veiligheidskopie maken..." (ActBestandVeiligheidskopie, Ctrl+B).
  void Veiligheidskopiemaken1Click();
  // Starts a backup of the open tree into the file; with `wait` (the close) it returns when the
  // backup has ended. True when a backup was started (or, with wait, made).
  bool MaakVeiligheidskopie(const UnicodeString& fileName, bool wait);
  // Whether a manual backup is still being written; waits until it has ended.
  bool IsBackupRunning() const;
  void WaitForBackup();
  // Restores a backup archive and opens its tree: the tree's path, or "0" when none was opened.
  UnicodeString OpenVeiligheidskopie(const UnicodeString& path);

  // "Eigenschappen..." (Ctrl+E).
  void Eigenschappen1Click();
  // The settings-profile menu of ButInstellingen: its items, rebuilt when it drops down.
  struct ProfielItem {
    UnicodeString Caption;
    bool Checked = false;
    bool Separator = false;
    bool Verwijderen = false;  // the item "Profiel verwijderen"
  };
  std::vector<ProfielItem> VulProfielMenu();
  void pupIniFileClick(const UnicodeString& caption);
  void pupIniFileVerwijderenClick();
  // The value-list maintenance window: a list of the menu "Onderhoud" (tag 0-23; -1 for the
  // remembered one), or the list of the field that has the focus ("Huidige veld...").
  void Voorenroepnaam1Click(int tag);
  void Onderhoud1Click();
  // "Importeer GEDCOM..." (on `file` when one is given) and "Exporteer GEDCOM...".
  UnicodeString ImporteerGedcom(const UnicodeString& file = UnicodeString());
  void MitExportGedcomClick();
  // "Tussenvoegsels converteren..." and "Alleen-lezen-modus".
  void MenuSTamboomTussenvoegselsConverterenClick();
  void mitReadOnlyClick();
  // Read-only mode belongs to the open tree: it ends when the tree is closed or another opened.
  static void EndReadOnlyMode();

 private:
  // Marks a command as under way for its lifetime.
  class BusyScope {
   public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    bool& busy_;
  };
  // True, with a log line, when another tree command is under way.
  bool Refused(const UnicodeString& what) const;

  // Opening.
  bool IsOpenableTree(const UnicodeString& path);
  UnicodeString RenameOldFormat(const UnicodeString& path);
  void OpenOverzicht(const UnicodeString& path);
  void ShowOpenedTree(Stamboom& tree, const UnicodeString& name);
  void ShowBladwijzers(Stamboom& tree);
  void GotoStartPersoon(Stamboom& tree);
  void ShowPersoonAfterImport(Stamboom& tree, bool sameTree);

  // Closing.
  bool CloseOpenTree(bool withCancel, int preset);
  bool SaveOrDiscard(Stamboom& tree, bool withCancel, int preset);
  bool CloseAfterFailedSave(Stamboom& tree, int preset);
  void RememberSideWindows();
  void OfferBackup(Stamboom& tree, int preset);
  void EnterNoTree();

  // New tree, save as, backup, restore.
  bool DialogsAvailable(const UnicodeString& what);
  bool RefusedInReadOnlyMode(const UnicodeString& what);
  bool EnoughSpaceForSaveAs(const UnicodeString& path);
  bool IsBackupTargetAllowed(const UnicodeString& path);
  void VeiligheidskopieGereed();
  bool ControleerTerugzetRuimte(const BackupContents& contents, const UnicodeString& treeFolder,
                                const UnicodeString& materialFolder, bool restoreTree, bool restoreMaterial);
  bool ControleerSchijfRuimte(const UnicodeString& folder, uint64_t needed);
  UnicodeString RestoreInto(const UnicodeString& archive, const BackupContents& contents, const LocationAnswer& answer);

  TreeFileHost& host_;
  TreeFileDialogs* dialogs_ = nullptr;
  BackupMaker backupMaker_;
  std::unique_ptr<BackupRun> backup_;
  bool busy_ = false;
};
