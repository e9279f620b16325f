// The main window's commands of new tree, save as, backup and restore, tree properties, settings
// profiles, value lists, GEDCOM, particles and read-only mode, and the windows they show.
#include "app/mainwindow/PersoonTreeFiles.h"

#include <memory>

#include "core/ExclusiveAccess.h"
#include "gedcom/dialogs/GedcomImportOwner.h"
#include "gedcom/dialogs/sDlgGedcomExport.h"
#include "gedcom/dialogs/sDlgGedcomImport.h"
#include "model/PersonComplete.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/dialogs/sDlgEigenschappen.h"
#include "settings/dialogs/sDlgPrivacyFilter.h"
#include "settings/dialogs/sDlgVoorkeur.h"
#include "tree/Stamboom.h"
#include "treefiles/TreeFileCommands.h"
#include "treefiles/dialogs/sDlgBackup.h"
#include "treefiles/dialogs/sDlgRestore.h"
#include "ui/ControlsBijwerken.h"
#include "ui/sFrmVenster.h"

namespace {

// A profile chosen through the privacy question's image changes the rules it describes.
void RefreshPrivacyQuestion() {
  // The dialog pointer is null while no privacy question exists, and the description is rebuilt
  // only while its IniFilesShown is set.
  if (DlgPrivacyfilter && DlgPrivacyfilter->IniFilesShown) DlgPrivacyfilter->FillDescription();
}

// Lets the GEDCOM import dialog act on the main window without knowing it. It borrows the host and
// lives on the stack for the length of one import.
class ImportOwner final : public GedcomImportOwner {
 public:
  explicit ImportOwner(PersoonTreeFilesHost& host) : host_(host) {}
  void CloseStamboom() override { host_.TreeCommands().CloseStamboom(true); }
  void AddRecentFile(const UnicodeString& path) override { TreeFileCommands::AddRecentFile(path); }
  // The plain pointer is ignored; the tree is replaced only when ownership comes along, and that
  // ownership moves on to the host. An empty owned leaves the current tree in place.
  void SetStamboom(Stamboom*, std::unique_ptr<Stamboom> owned) override {
    if (owned) host_.ReplaceStamboom(std::move(owned));
  }

 private:
  PersoonTreeFilesHost& host_;
};

// Answers the tree commands by showing dialogs or passing the request to the window and its
// services. It holds references to all of them, so they must outlive it.
class MainWindowTreeDialogs final : public TreeFileDialogs {
 public:
  MainWindowTreeDialogs(PersoonTreeFilesHost& host, PersoonRepairService& repair, PersoonReportsService& reports,
                        PersoonWindowsService& windows, PointerView<PersonComplete> person)
      : host_(host), repair_(repair), reports_(reports), windows_(windows), persoon_(person) {}

  // The answer is written only after OK; a cancelled dialog returns false and leaves it as the
  // caller passed it. The values are copied out while the dialog still exists, as it is released
  // on return.
  bool ExecuteLocationDialog(const LocationRequest& request, LocationAnswer& answer) override {
    TOwnedPtr<TDlgRestore> dialog(CreateForm<TDlgRestore>(host_.PartOwner(), request.OpenTree));
    dialog->SetStamboom(request.Stamboom);
    dialog->SetMateriaal(request.Materiaal);
    dialog->SetRestoreMode(request.RestoreMode);
    dialog->SetEnkelBestand(request.EnkelBestand);
    if (dialog->ShowModal() != mrOk) return false;
    answer.Stamboom = dialog->GetStamboom();
    answer.Materiaal = dialog->GetMateriaal();
    answer.StamboomChecked = dialog->GetStamboomChecked();
    answer.MateriaalChecked = dialog->GetMateriaalChecked();
    return true;
  }
  bool ExecuteBackupFileDialog(const BackupFileRequest& request, UnicodeString& fileName) override {
    TSaveDialog dialog(nullptr);
    dialog.Filter = u"Veiligheidskopie stamboom (*.qvx)|*.qvx";
    dialog.DefaultExt = u"qvx";
    // The dialog itself asks before an existing file is chosen, so a true result already includes
    // the user's consent to overwrite.
    dialog.Options = ofOverwritePrompt | ofHideReadOnly;
    dialog.InitialDir = request.InitialDir;
    dialog.FileName = request.FileName;
    if (!dialog.Execute()) return false;
    fileName = dialog.FileName;
    return true;
  }
  std::unique_ptr<BackupDialog> CreateBackupDialog() override { return std::make_unique<BackupDialogWindow>(host_.PartOwner()); }
  bool IsShiftDown() override { return KeyState::IsKeyDown(VK_SHIFT); }

  bool ExecuteBackupPreferences(bool& available) override {
    // Reports that this window offers the dialog, separately from the return value, which carries
    // the dialog's own outcome.
    available = true;
    return ExecuteVoorkeuren(host_.PartOwner(), TVoorkeuren::kPageBackup);
  }
  bool StartBestandsherstel(bool opschonen, bool veiligheidskopie) override {
    return repair_.StartBestandsherstel(opschonen, veiligheidskopie);
  }
  bool ExecuteEigenschappen(Stamboom& tree, EigenschappenValues& values, bool& available) override {
    available = true;
    TOwnedPtr<TDlgEigenschappen> dialog(CreateForm<TDlgEigenschappen>(host_.PartOwner(), tree));
    if (dialog->ShowModal() != mrOk) return false;
    values.Materiaal = dialog->EdtMapMateriaal->Text();
    // The loop runs to the dialog's count of edits, so values.Orvelin must have at least as many
    // elements.
    for (size_t i = 0; i < dialog->EdtOrvelin.size(); ++i) values.Orvelin[i] = dialog->EdtOrvelin[i]->Text();
    values.Generaties = dialog->edtVerwantschapGeneraties->Text();
    return true;
  }
  bool ShowValueList(const ValueListRequest& request) override { return windows_.ShowValueList(request); }
  bool ShowOverview(const UnicodeString& path) override {
    reports_.OpenOverzicht(path);
    return true;
  }

  bool ExecuteGedcomImport(Stamboom* tree, const UnicodeString& file) override {
    // Declared before the dialog so that it is destroyed after it; the dialog is given a pointer
    // to this object.
    ImportOwner owner(host_);
    TOwnedPtr<TDlgGedcom> dialog(CreateForm<TDlgGedcom>(host_.PartOwner(), &owner));
    dialog->Tree = tree;
    // Both texts are emptied before a file is chosen, as clearing them afterwards would wipe what
    // the choice filled in. With an empty file name they stay blank for the user.
    dialog->Import->SetText(UnicodeString());
    dialog->Output->SetText(UnicodeString());
    if (!file.IsEmpty()) dialog->ChooseImportFile(file);
    return dialog->ShowModal() == mrOk;
  }
  // The leading :: reaches the free function; without it the name would find this member and call
  // itself without end.
  PrivacyDecision AskPrivacyFilter(const UnicodeString& question) override { return ::AskPrivacyFilter(question); }
  void ExecuteGedcomExport(Stamboom* tree) override {
    TOwnedPtr<TDlgExport> dialog(CreateForm<TDlgExport>(host_.PartOwner()));
    dialog->Tree = tree;
    dialog->ShowModal();
  }

  UnicodeString ActiveControlName() override {
    TWinControl* control = host_.FocusedControl();
    return control ? control->Name() : UnicodeString();
  }
  // Text comes from a focused TEdit only. No focus, another kind of control and an empty edit all
  // give the same empty string, so callers can't tell them apart here.
  UnicodeString ActiveControlText() override {
    auto* edit = dynamic_cast<TEdit*>(host_.FocusedControl());
    return edit ? edit->Text() : UnicodeString();
  }
  void VeldExit() override {
    if (TWinControl* control = host_.FocusedControl()) host_.VeldExit(control);
  }
  void CommitAndRefresh() override { host_.CommitAndRefresh(false, false, 0); }
  void RefreshPersonenlijsten(Stamboom* tree) override {
    host_.RefreshPersonList(tree);
  }
  // 0 stands for no current person.
  uint32_t CurrentPersoon() override { return persoon_ ? persoon_->Persoon.Number : 0; }
  // Both arguments are ignored: the interface is refreshed as a whole, whatever setting changed.
  void ApplySettings(int, bool) override { host_.UpdateInterface(); }
  // The flag passed in is not used; the other windows, if their manager exists, are updated first
  // and the main window after them.
  void ApplyReadOnly(bool) override {
    if (FrmVensters) FrmVensters->ApplyReadOnlyAll();
    host_.ApplyReadOnlyMode();
  }
  // Sets a program-wide flag without counting, so nested calls don't add up: the first false ends
  // the busy state.
  void SetBusy(bool busy) override { ControlsBijwerken = busy; }
  void SetHourglass(bool on) override { Screen->SetCursor(on ? crHourGlass : crDefault); }
  void EnterNewPersons() override {}

 private:
  PersoonTreeFilesHost& host_;
  PersoonRepairService& repair_;
  PersoonReportsService& reports_;
  PersoonWindowsService& windows_;
  PointerView<PersonComplete> persoon_;
};

}  // namespace

// Each call makes a new object that the caller owns. It refers to this part's host and services,
// not to this part itself.
std::unique_ptr<TreeFileDialogs> PersoonTreeFiles::CreateTreeFileDialogs() {
  return std::make_unique<MainWindowTreeDialogs>(host_, repair_, reports_, windows_, persoon);
}

// Either pointer may be null, which turns off the code that uses it. The popup handler captures
// this, so this object must still exist whenever the menu opens.
void PersoonTreeFiles::ConnectTreeFileMenus(TPopupMenu* profiles, TMenuItem* readOnly) {
  profiles_ = profiles;
  readOnly_ = readOnly;
  if (TPopupMenu* menu = profiles_) menu->OnPopup = [this](TObject* sender) { PupIniFilePopup(sender); };
}

void PersoonTreeFiles::MenuBestandOpenClick(TObject*) { host_.TreeCommands().MenuBestandOpenClick(); }
void PersoonTreeFiles::MitOpslaanClick(TObject*) { host_.TreeCommands().MitOpslaanClick(); }
void PersoonTreeFiles::menuBestandSluitenClick(TObject*) { host_.TreeCommands().menuBestandSluitenClick(); }
void PersoonTreeFiles::MenuBestandNieuwClick(TObject*) { host_.TreeCommands().MenuBestandNieuwClick(); }
void PersoonTreeFiles::MitOpslaanAlsClick(TObject*) { host_.TreeCommands().MitOpslaanAlsClick(); }

void PersoonTreeFiles::MitVeiligheidskopieTerugzettenClick(TObject*) {
  host_.TreeCommands().MenuVeiligheidskopieTerugzettenClick();
}
void PersoonTreeFiles::Veiligheidskopiemaken1Click(TObject*) { host_.TreeCommands().Veiligheidskopiemaken1Click(); }
void PersoonTreeFiles::Eigenschappen1Click(TObject*) { host_.TreeCommands().Eigenschappen1Click(); }
void PersoonTreeFiles::Onderhoud1Click(TObject*) { host_.TreeCommands().Onderhoud1Click(); }
void PersoonTreeFiles::Import1Click(TObject*) { host_.TreeCommands().ImporteerGedcom(); }
void PersoonTreeFiles::MitExportGedcomClick(TObject*) { host_.TreeCommands().MitExportGedcomClick(); }
void PersoonTreeFiles::MenuSTamboomTussenvoegselsConverterenClick(TObject*) {
  host_.TreeCommands().MenuSTamboomTussenvoegselsConverterenClick();
}
void PersoonTreeFiles::mitReadOnlyClick(TObject*) {
  host_.TreeCommands().mitReadOnlyClick();
  // Checked whenever the tree takes no changes, as the interface rules check it: a click refused
  // while a repair owns the files must not uncheck it.
  if (TMenuItem* item = readOnly_) item->SetChecked(ExclusiveAccess.load());
}

// The item's Tag carries the choice; a sender that is not a menu item is passed on as -1.
void PersoonTreeFiles::Voorenroepnaam1Click(TObject* sender) {
  const auto* item = dynamic_cast<const TMenuItem*>(sender);
  host_.TreeCommands().Voorenroepnaam1Click(item ? item->Tag : -1);
}

void PersoonTreeFiles::PupIniFilePopup(TObject*) {
  TPopupMenu* menu = profiles_;
  if (!menu) return;
  // The menu is built anew at every popup, so the old rows must go first or each opening would add
  // a second set.
  menu->Items()->Clear();
  for (const TreeFileCommands::ProfielItem& row : host_.TreeCommands().VulProfielMenu()) {
    auto* item = new TMenuItem(menu);
    item->SetCaption(row.Caption);
    item->SetChecked(row.Checked);
    // A row gets one of three treatments: the delete row removes a profile, a separator gets no
    // handler, and any other row selects the profile it names. Deleting also refreshes the privacy
    // question, since the rules it describes may have changed.
    if (row.Verwijderen) {
      item->OnClick = [this](TObject*) {
        host_.TreeCommands().pupIniFileVerwijderenClick();
        RefreshPrivacyQuestion();
      };
    } else if (!row.Separator) {
      item->OnClick = [this](TObject* sender) { pupIniFileClick(sender); };
    }
    menu->Items()->Add(item);
  }
}

// The profile is identified by the item's caption alone, so the caption must stay the text that
// VulProfielMenu supplied. The privacy question is refreshed after the command has run, so that it
// describes the new profile; this happens even if the sender is no menu item.
void PersoonTreeFiles::pupIniFileClick(TObject* sender) {
  const auto* item = dynamic_cast<const TMenuItem*>(sender);
  if (item) host_.TreeCommands().pupIniFileClick(item->Caption());
  RefreshPrivacyQuestion();
}
