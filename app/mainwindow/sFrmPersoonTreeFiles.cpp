// The main window's commands of new tree, save as, backup and restore, tree properties, settings
// profiles, value lists, GEDCOM, particles and read-only mode, and the windows they show.
#include <memory>

#include "core/ExclusiveAccess.h"
#include "gedcom/dialogs/GedcomImportOwner.h"
#include "gedcom/dialogs/sDlgGedcomExport.h"
#include "gedcom/dialogs/sDlgGedcomImport.h"
#include "lists/sCmpPersonenlijst.h"
#include "model/PersonComplete.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/dialogs/sDlgEigenschappen.h"
#include "settings/dialogs/sDlgPrivacyfilter.h"
#include "settings/dialogs/sDlgVoorkeur.h"
#include "tree/Stamboom.h"
#include "treefiles/TreeFileCommands.h"
#include "treefiles/dialogs/sDlgBackup.h"
#include "treefiles/dialogs/sDlgRestore.h"
#include "ui/ControlsBijwerken.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "ui/sFrmVenster.h"

namespace {

// A profile chosen through the privacy question's image changes the rules it describes.
void RefreshPrivacyQuestion() {
  // The question need not exist when a profile is picked from the popup menu, so the pointer is
  // tested before its flag. Both callers run this after their command, so that the description is
  // filled from the rules as the command left them.
  if (DlgPrivacyfilter && DlgPrivacyfilter->IniFilesShown) DlgPrivacyfilter->FillDescription();
}

// Lets the GEDCOM import act on the main window: close the tree, note a recent file and hand over
// the new tree. It only borrows the window, so it must not outlive it.
class ImportOwner final : public GedcomImportOwner {
 public:
  explicit ImportOwner(TFrmPersoon& window) : w_(window) {}
  void CloseStamboom() override { w_.TreeCommands().CloseStamboom(true); }
  void AddRecentFile(const UnicodeString& path) override { TreeFileCommands::AddRecentFile(path); }
  // Ownership comes in through the second argument; the plain pointer is ignored. A null tree
  // changes nothing, so the window keeps the one it has.
  void SetStamboom(Stamboom*, std::unique_ptr<Stamboom> owned) override {
    if (!owned) return;
    // The list moves to the new tree before the old one is deleted; in the other order it would
    // for a moment point at freed memory.
    if (w_.PersonList) w_.PersonList->SetStamboom(owned.get());
    delete w_.stamboom;
    // The window holds a plain pointer and frees it itself, so release() is needed: with get() the
    // tree would be destroyed on return.
    w_.stamboom = owned.release();
  }

 private:
  TFrmPersoon& w_;
};

// Answers the tree commands' questions with real windows, all opened on behalf of the main window.
// Where a location, a backup file name or tree properties are asked for, false means the user
// cancelled, and the answer or values passed in are then left untouched.
class MainWindowTreeDialogs final : public TreeFileDialogs {
 public:
  explicit MainWindowTreeDialogs(TFrmPersoon& window) : w_(window) {}

  bool ExecuteLocationDialog(const LocationRequest& request, LocationAnswer& answer) override {
    TOwnedPtr<TDlgRestore> dialog(CreateForm<TDlgRestore>(&w_, request.OpenTree));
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
    dialog.Options = ofOverwritePrompt | ofHideReadOnly;
    dialog.InitialDir = request.InitialDir;
    dialog.FileName = request.FileName;
    if (!dialog.Execute()) return false;
    fileName = dialog.FileName;
    return true;
  }
  std::unique_ptr<BackupDialog> CreateBackupDialog() override { return std::make_unique<BackupDialogWindow>(&w_); }
  bool IsShiftDown() override { return KeyState::IsKeyDown(VK_SHIFT); }

  bool ExecuteBackupPreferences(bool& available) override {
    available = true;
    return ExecuteVoorkeuren(&w_, TVoorkeuren::kPageBackup);
  }
  bool StartBestandsherstel(bool opschonen, bool veiligheidskopie) override {
    return w_.StartBestandsherstel(opschonen, veiligheidskopie);
  }
  bool ExecuteEigenschappen(Stamboom& tree, EigenschappenValues& values, bool& available) override {
    // Set before the dialog runs, so it is true after a cancel too: false as the result with this
    // flag true means the user declined.
    available = true;
    TOwnedPtr<TDlgEigenschappen> dialog(CreateForm<TDlgEigenschappen>(&w_, tree));
    if (dialog->ShowModal() != mrOk) return false;
    values.Materiaal = dialog->EdtMapMateriaal->Text();
    // Entry i belongs to edit field i, so values.Orvelin must have room for as many entries as the
    // dialog has fields.
    for (size_t i = 0; i < dialog->EdtOrvelin.size(); ++i) values.Orvelin[i] = dialog->EdtOrvelin[i]->Text();
    // Passed on as typed; nothing here checks that it is a number.
    values.Generaties = dialog->edtVerwantschapGeneraties->Text();
    return true;
  }
  bool ShowValueList(const ValueListRequest& request) override { return w_.ShowValueList(request); }

  bool ExecuteGedcomImport(Stamboom* tree) override {
    // Declared before the dialog, which keeps its address: locals are destroyed in reverse order,
    // so the owner is still there while the dialog goes.
    ImportOwner owner(w_);
    TOwnedPtr<TDlgGedcom> dialog(CreateForm<TDlgGedcom>(&w_, &owner));
    dialog->Tree = tree;
    dialog->Import->SetText(UnicodeString());
    dialog->Output->SetText(UnicodeString());
    return dialog->ShowModal() == mrOk;
  }
  // Without the leading :: the name would find this method itself and recurse without end.
  PrivacyDecision AskPrivacyFilter(const UnicodeString& question) override { return ::AskPrivacyFilter(question); }
  void ExecuteGedcomExport(Stamboom* tree) override {
    TOwnedPtr<TDlgExport> dialog(CreateForm<TDlgExport>(&w_));
    dialog->Tree = tree;
    dialog->ShowModal();
  }

  UnicodeString ActiveControlName() override {
    TWinControl* control = w_.ActiveControl();
    return control ? control->Name() : UnicodeString();
  }
  UnicodeString ActiveControlText() override {
    // A focused control that is not a TEdit gives the same empty text as an empty edit field.
    auto* edit = dynamic_cast<TEdit*>(w_.ActiveControl());
    return edit ? edit->Text() : UnicodeString();
  }
  void VeldExit() override {
    if (w_.ActiveControl()) w_.VeldExit(w_.ActiveControl());
  }
  void CommitAndRefresh() override { w_.CommitAndRefresh(false, false, 0); }
  void RefreshPersonenlijsten(Stamboom* tree) override {
    if (w_.PersonList) w_.PersonList->SetStamboom(tree);
  }
  // Zero stands for no current person.
  uint32_t CurrentPersoon() override { return w_.persoon ? w_.persoon->Persoon.Number : 0; }
  void ApplySettings(int, bool) override { w_.UpdateInterface(); }
  // The flag is not passed on, so the read-only state must already have been changed when this is
  // called.
  void ApplyReadOnly(bool) override {
    if (FrmVensters) FrmVensters->ApplyReadOnlyAll();
    w_.ApplyReadOnly(&w_);
  }
  // A plain assignment, not a count: after two calls with true, a single false ends the busy
  // state.
  void SetBusy(bool busy) override { ControlsBijwerken = busy; }
  void SetHourglass(bool on) override { Screen->SetCursor(on ? crHourGlass : crDefault); }
  void EnterNewPersons() override {}

 private:
  TFrmPersoon& w_;
};

}  // namespace

// The caller owns the result, which refers to this window and must be gone before it.
std::unique_ptr<TreeFileDialogs> TFrmPersoon::CreateTreeFileDialogs() {
  return std::make_unique<MainWindowTreeDialogs>(*this);
}

void TFrmPersoon::ConnectTreeFileMenus() {
  if (auto* menu = Comp<TPopupMenu>("PupIniFile")) menu->OnPopup = [this](TObject* sender) { PupIniFilePopup(sender); };
}

void TFrmPersoon::MenuBestandNieuwClick(TObject*) { TreeCommands().MenuBestandNieuwClick(); }
void TFrmPersoon::MitOpslaanAlsClick(TObject*) { TreeCommands().MitOpslaanAlsClick(); }
void TFrmPersoon::Veiligheidskopiemaken1Click(TObject*) { TreeCommands().Veiligheidskopiemaken1Click(); }
void TFrmPersoon::Eigenschappen1Click(TObject*) { TreeCommands().Eigenschappen1Click(); }
void TFrmPersoon::Onderhoud1Click(TObject*) { TreeCommands().Onderhoud1Click(); }
void TFrmPersoon::Import1Click(TObject*) { TreeCommands().ImporteerGedcom(); }
void TFrmPersoon::MitExportGedcomClick(TObject*) { TreeCommands().MitExportGedcomClick(); }
void TFrmPersoon::MenuSTamboomTussenvoegselsConverterenClick(TObject*) {
  TreeCommands().MenuSTamboomTussenvoegselsConverterenClick();
}
void TFrmPersoon::mitReadOnlyClick(TObject*) {
  TreeCommands().mitReadOnlyClick();
  // The mark is worked out again from the state after the command, not flipped by the click.
  // Exclusive access with owner thread 0 checks the item; with any other owner it stays unchecked.
  if (auto* item = Comp<TMenuItem>("mitReadOnly")) item->SetChecked(ExclusiveAccess && ExclusiveOwnerThread == 0);
}

void TFrmPersoon::Voorenroepnaam1Click(TObject* sender) {
  // The item's tag carries the choice; -1 is sent when the sender is not a menu item.
  const auto* item = dynamic_cast<const TMenuItem*>(sender);
  TreeCommands().Voorenroepnaam1Click(item ? item->Tag : -1);
}

void TFrmPersoon::PupIniFilePopup(TObject*) {
  auto* menu = Comp<TPopupMenu>("PupIniFile");
  if (!menu) return;
  // The menu is rebuilt at each opening; without this the rows would pile up.
  menu->Items()->Clear();
  for (const TreeFileCommands::ProfielItem& row : TreeCommands().VulProfielMenu()) {
    auto* item = new TMenuItem(menu);
    item->SetCaption(row.Caption);
    item->SetChecked(row.Checked);
    // A removal row is tested first, then a separator, which gets no handler; what remains is a
    // profile to choose.
    if (row.Verwijderen) {
      item->OnClick = [this](TObject*) {
        TreeCommands().pupIniFileVerwijderenClick();
        RefreshPrivacyQuestion();
      };
    } else if (!row.Separator) {
      item->OnClick = [this](TObject* sender) { pupIniFileClick(sender); };
    }
    menu->Items()->Add(item);
  }
}

void TFrmPersoon::pupIniFileClick(TObject* sender) {
  const auto* item = dynamic_cast<const TMenuItem*>(sender);
  // The profile is identified by its caption alone, so the text put on the item while filling the
  // menu must reach the command unchanged.
  if (item) TreeCommands().pupIniFileClick(item->Caption());
  RefreshPrivacyQuestion();
}
