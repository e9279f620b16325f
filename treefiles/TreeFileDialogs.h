#pragma once
// The dialogs and windows that the tree commands of new tree, save as, backup, restore and the
// small commands around the tree show. The main window implements it (the dialogs live in
// treefiles/dialogs and in other subsystems above this library); the commands never see a window.
// Every call is made on the user-interface thread.
#include <cstdint>
#include <memory>

#include "platform/runtime/UnicodeString.h"
#include "settings/PrivacyDecision.h"

class BackupDialog;
class Stamboom;

// What the location dialog TDlgRestore is given and what it answers after OK.
struct LocationRequest {
  UnicodeString Stamboom;   // the proposed tree path
  UnicodeString Materiaal;  // the proposed material folder; empty: the tree's folder + "Materiaal"
  bool RestoreMode = false;
  bool EnkelBestand = false;  // no material row
  const ::Stamboom* OpenTree = nullptr;  // refused as target
};

struct LocationAnswer {
  UnicodeString Stamboom;   // no trailing delimiter
  UnicodeString Materiaal;  // with trailing delimiter
  bool StamboomChecked = false;
  bool MateriaalChecked = false;
};

// The save dialog of the manual backup (DialogBackup).
struct BackupFileRequest {
  UnicodeString InitialDir;
  UnicodeString FileName;
};

// The editable values of the tree-properties dialog TDlgEigenschappen.
struct EigenschappenValues {
  UnicodeString Materiaal;
  UnicodeString Orvelin[4];
  UnicodeString Generaties;  // the kinship degree as typed
};

// One value list of the maintenance window TFrmString.
struct ValueListRequest {
  int List = 0;             // 0 to 23
  int Pool = 0;             // the tree's text pool of that list (orvf)
  UnicodeString Title;      // the translated title word
  UnicodeString Zoek;       // text for the search field; empty for none
  bool Registered = true;   // reuse (and register) the window of kind 5
  UnicodeString Caption;
};

class TreeFileDialogs {
 public:
  virtual ~TreeFileDialogs() = default;

  // TDlgRestore, modal; true after OK with the answer.
  virtual bool ExecuteLocationDialog(const LocationRequest& request, LocationAnswer& answer) = 0;
  // DialogBackup; true with the chosen file.
  virtual bool ExecuteBackupFileDialog(const BackupFileRequest& request, UnicodeString& fileName) = 0;
  // A new TDlgBackup, owned by the caller.
  virtual std::unique_ptr<BackupDialog> CreateBackupDialog() = 0;
  // Whether Shift is held as a command starts.
  virtual bool IsShiftDown() = 0;

  // ---- Windows of other subsystems, reached here; false when the window is not available ----
  // The preferences dialog on its backup page; true after OK (the settings are then stored,
  // saved and applied).
  virtual bool ExecuteBackupPreferences(bool& available) = 0;
  // The check-and-repair run before a backup; false when it is not available.
  virtual bool StartBestandsherstel(bool opschonen, bool veiligheidskopie) = 0;
  // TDlgEigenschappen with the values and the tree (whose case-sensitivity boxes act at once);
  // `available` false when the dialog is not built; true after OK.
  virtual bool ExecuteEigenschappen(Stamboom& tree, EigenschappenValues& values, bool& available) = 0;
  // The value-list maintenance window; false when it is not available.
  virtual bool ShowValueList(const ValueListRequest& request) = 0;
  // An HTML file (an existing report) in a new preview window; false when it is not available.
  virtual bool ShowOverview(const UnicodeString& path) = 0;
  // The GEDCOM dialogs, modal; the import answers true after OK. A non-empty `file` is the GEDCOM
  // file chosen before the dialog opens (one opened from the desktop).
  virtual bool ExecuteGedcomImport(Stamboom* tree, const UnicodeString& file) = 0;
  virtual void ExecuteGedcomExport(Stamboom* tree) = 0;
  // The privacy question before a publication (a GEDCOM export); the decision holds the thread's
  // privacy flag while the caller keeps it.
  virtual PrivacyDecision AskPrivacyFilter(const UnicodeString& question) = 0;

  // ---- The main window ----
  // The name of the active control and its text (empty when none).
  virtual UnicodeString ActiveControlName() = 0;
  virtual UnicodeString ActiveControlText() = 0;
  // Commits the field being edited (VeldExit).
  virtual void VeldExit() = 0;
  // CommitAndRefresh of the person window.
  virtual void CommitAndRefresh() = 0;
  // After an import: the person-list window refreshed, the frame given the tree and refreshed.
  virtual void RefreshPersonenlijsten(Stamboom* tree) = 0;
  virtual uint32_t CurrentPersoon() = 0;
  // TFrmPersoon::ApplySettings after a change of preferences profile.
  virtual void ApplySettings(int fontSize, bool browserChanged) = 0;
  // The read-only state to every window (TFrmVensters::ApplyReadOnly, OrvelinForm::ApplyReadOnly)
  // and the menus (UpdateInterface).
  virtual void ApplyReadOnly(bool readOnly) = 0;
  virtual void SetBusy(bool busy) = 0;
  // The hourglass cursor while the person list is sorted again.
  virtual void SetHourglass(bool on) = 0;
  // TFrmPersoon::EnterNewPersons after a new tree has been opened.
  virtual void EnterNewPersons() = 0;
};
