/*
 * Stands in for the user interface, so that the tree commands run without a window. A test sets
 * the answer fields before it starts a command and reads the call list and the stored requests
 * afterwards. The backup window writes into the same call list as the other dialogs, so one list
 * shows the order in which windows and refreshes came. A hook lets a test act while the properties
 * dialog is open, and the privacy question goes through to the real function.
 */
#pragma once
// The windows of the tree commands, answered by the test: each dialog answers what the test put
// in, and every request is kept for the test to read.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/dialogs/sDlgPrivacyFilter.h"
#include "treefiles/TreeFileDialogs.h"
#include "treefiles/thrVeiligheidskopie.h"

namespace treefilestest {

// Holds a reference to the call list of the FakeDialogs that created it, so that object must
// outlive this window.
class FakeBackupDialog final : public BackupDialog {
 public:
  explicit FakeBackupDialog(std::vector<std::string>& calls, bool stopAtShow) : calls_(calls), stopAtShow_(stopAtShow) {}
  void Show() override {
    calls_.push_back("Backup Show");
    // The stop comes from within Show, so the command meets it before Show has returned and the
    // test needs no timing. With no handler in OnStop nothing happens.
    if (stopAtShow_ && OnStop) OnStop();
  }
  void Hide() override { calls_.push_back("Backup Hide"); }
  void SetProgress(uint32_t maximum, uint32_t position) override {
    // Only a full bar is logged, which keeps the list independent of the number of steps: position
    // 1 of 2 adds nothing, 2 of 2 adds "Backup Full 2".
    if (position == maximum) calls_.push_back("Backup Full " + std::to_string(maximum));
  }
  void SetStopping() override { calls_.push_back("Backup Stopping"); }

 private:
  std::vector<std::string>& calls_;
  bool stopAtShow_;
};

class FakeDialogs final : public TreeFileDialogs {
 public:
  bool ExecuteLocationDialog(const LocationRequest& request, LocationAnswer& answer) override {
    Calls.push_back("Location");
    // Stored before the cancel check, so the request of a cancelled dialog can be read too; the
    // caller's answer is then left as it was.
    Locations.push_back(request);
    if (!LocationOk) return false;
    answer = Location;
    return true;
  }
  bool ExecuteBackupFileDialog(const BackupFileRequest& request, UnicodeString& fileName) override {
    Calls.push_back("BackupFile");
    // Each request replaces the one before, unlike Locations, which gathers them.
    BackupRequest = request;
    if (BackupFile.IsEmpty()) return false;
    fileName = BackupFile;
    return true;
  }
  std::unique_ptr<BackupDialog> CreateBackupDialog() override {
    // StopBackupAtShow is read at this moment; a later change does not reach a window that already
    // exists.
    return std::make_unique<FakeBackupDialog>(Calls, StopBackupAtShow);
  }
  bool IsShiftDown() override { return Shift; }
  bool ExecuteBackupPreferences(bool& available) override {
    Calls.push_back("BackupPreferences");
    available = PreferencesAvailable;
    return PreferencesOk;
  }
  bool StartBestandsherstel(bool, bool) override {
    Calls.push_back("Bestandsherstel");
    return false;
  }
  bool ExecuteEigenschappen(Stamboom& tree, EigenschappenValues& values, bool& available) override {
    Calls.push_back("Eigenschappen");
    available = true;
    // Runs before the result is given, also when EigenschappenOk is false, so a hook can change
    // the tree or the values in a dialog that then counts as cancelled.
    if (DuringEigenschappen) DuringEigenschappen(tree, values);
    return EigenschappenOk;
  }
  bool ShowValueList(const ValueListRequest& request) override {
    ValueLists.push_back(request);
    return true;
  }
  bool ShowOverview(const UnicodeString& path) override {
    Overzichten.push_back(path);
    return true;
  }
  bool ExecuteGedcomImport(Stamboom*, const UnicodeString& file) override {
    Calls.push_back("GedcomImport");
    GedcomFile = file;
    return ImportOk;
  }
  void ExecuteGedcomExport(Stamboom*) override { Calls.push_back("GedcomExport"); }
  // The real question, so that the commands' tests see what a person is asked.
  PrivacyDecision AskPrivacyFilter(const UnicodeString& question) override { return ::AskPrivacyFilter(question); }
  UnicodeString ActiveControlName() override { return ControlName; }
  UnicodeString ActiveControlText() override { return ControlText; }
  void VeldExit() override { Calls.push_back("VeldExit"); }
  void CommitAndRefresh() override { Calls.push_back("CommitAndRefresh"); }
  void RefreshPersonenlijsten(Stamboom*) override { Calls.push_back("RefreshPersonenlijsten"); }
  uint32_t CurrentPersoon() override { return Current; }
  void ApplySettings(int, bool) override { Calls.push_back("ApplySettings"); }
  void ApplyReadOnly(bool readOnly) override { Calls.push_back(std::string("ApplyReadOnly ") + (readOnly ? "1" : "0")); }
  void SetBusy(bool) override {}
  void SetHourglass(bool) override {}
  void EnterNewPersons() override { Calls.push_back("EnterNewPersons"); }

  std::vector<std::string> Calls;
  std::vector<LocationRequest> Locations;
  LocationAnswer Location;
  bool LocationOk = true;
  BackupFileRequest BackupRequest;
  UnicodeString BackupFile;  // empty: cancelled
  bool StopBackupAtShow = false;
  bool Shift = false;
  bool PreferencesAvailable = false;
  bool PreferencesOk = false;
  bool EigenschappenOk = true;
  std::function<void(Stamboom&, EigenschappenValues&)> DuringEigenschappen;
  std::vector<ValueListRequest> ValueLists;
  std::vector<UnicodeString> Overzichten;
  bool ImportOk = false;
  uint32_t Current = 0;  // the person the window shows
  UnicodeString GedcomFile;  // the file the last import was started on
  UnicodeString ControlName;
  UnicodeString ControlText;
};

}  // namespace treefilestest
