// The main window's report commands: the report menus built from the template folders when they
// open, the fixed report commands with the configured templates, the report catalogue and the
// report wizard, opening an existing report, and the start of a report for the current person.
#include "app/mainwindow/PersoonReports.h"

#include <memory>

#include "model/PersonComplete.h"
#include "model/fields/TagTable.h"
#include "platform/runtime/FilePaths.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Menus.h"
#include "reports/ui/ReportMenus.h"
#include "reports/ui/sFrmPreview.h"
#include "reports/ui/sFrmRapporten.h"
#include "reports/ui/sWizRapport.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"

namespace {

struct Modifiers {
  bool ctrl, shift, alt;
};

Modifiers HeldKeys() {
  const TShiftState held = KeyState::Modifiers();
  return {held.Contains(ssCtrl), held.Contains(ssShift), held.Contains(ssAlt)};
}

// The configured template of a fixed command: the text one for tag 0, the graphic one for tag 1.
UnicodeString Configured(TObject* sender, const UnicodeString& text, const UnicodeString& graphic) {
  const auto* component = dynamic_cast<const TComponent*>(sender);
  return component && component->Tag == 1 ? graphic : text;
}

}  // namespace

void PersoonReports::ConnectReportMenus(const Controls& controls) {
  controls_ = controls;
  reportMenus_ = std::make_unique<ReportMenuBuilder>([this](TObject* sender) { MenuRapportClick(sender); });
  if (TPopupMenu* menu = controls_.reportPopup) menu->OnPopup = [this](TObject* sender) { PupRapportPopup(sender); };
  TFrmPreview::JumpToPerson = [this](uint32_t person) { host_.GotoPersoon(person, true); };
  TFrmPreview::CurrentTreeName = [this] { return tree_ ? tree_->GetBestandsnaam() : UnicodeString(); };
  TFrmPreview::InstallAsViewer(host_.PartOwner(), controls_.images);
}

void PersoonReports::PupRapportPopup(TObject*) { FillRapportMenus(); }

void PersoonReports::FillRapportMenus() {
  TMenuItem* user = controls_.userReports;
  TMenuItem* text = controls_.textReports;
  TMenuItem* graphic = controls_.graphicReports;
  TMenuItem* recent = controls_.recentReports;
  if (!reportMenus_ || !user || !text || !graphic || !recent) return;
  reportMenus_->FillRapportMenus(*user, *text, *graphic, *recent);
}

void PersoonReports::MenuRapportClick(TObject* sender) {
  const auto* item = dynamic_cast<const TMenuItem*>(sender);
  if (!item || !reportMenus_) return;
  const Modifiers keys = HeldKeys();
  StartRapport(reportMenus_->FileOf(item), keys.ctrl, keys.shift, keys.alt);
}

void PersoonReports::Kwartierstaat1Click(TObject* sender) {
  const auto& paths = nsOrvelinSettings::PreferencesReportPath;
  const Modifiers keys = HeldKeys();
  StartRapport(Configured(sender, paths.TextAncestor, paths.GraphicAncestor), keys.ctrl, keys.shift, keys.alt);
}

void PersoonReports::MenuOverzichtenTekstGenealogieClick(TObject* sender) {
  const auto& paths = nsOrvelinSettings::PreferencesReportPath;
  const Modifiers keys = HeldKeys();
  StartRapport(Configured(sender, paths.TextDecendant, paths.GraphicDecendant), keys.ctrl, keys.shift, keys.alt);
}

void PersoonReports::MenuOverzichtenTekstPersoonskaartClick(TObject*) {
  const Modifiers keys = HeldKeys();
  StartRapport(nsOrvelinSettings::PreferencesReportPath.TextTreeRoot, keys.ctrl, keys.shift, keys.alt);
}

void PersoonReports::StartRapport(const UnicodeString& templatePath, bool ctrl, bool shift, bool alt) {
  if (!tree_ || !persoon) return;
  host_.CommitEditedField();
  if (!::StartRapport(tree_, persoon->Opgeslagen.Number, templatePath, ctrl, shift, alt, host_.PartOwner())) return;
  // A run may have changed what the facts grid shows (the report's own facts of the person).
  TAdvStringGrid* facts = controls_.facts;
  if (!facts || !persoon || persoon->PersoonNr == 0) return;
  facts->BeginUpdate();
  persoon->VulGrid(static_cast<uint32_t>(TagCode(u"_FACT")), *facts);
  facts->EndUpdate();
}

void PersoonReports::Rapporten1Click(TObject*) {
  TFrmRapporten* catalogue = TFrmRapporten::Instance();
  if (!catalogue) {
    catalogue = CreateForm<TFrmRapporten>(host_.PartOwner());
    catalogue->StartReport = [this](const UnicodeString& file, bool ctrl, bool shift) {
      StartRapport(file, ctrl, shift, false);
    };
  }
  catalogue->Show();
  catalogue->BringToFront();
}

void PersoonReports::SjabloonWizard1Click(TObject*) {
  // The wizard frees itself when it closes.
  CreateForm<TFrmWizzard>(host_.PartOwner())->ShowModal();
  // A report the wizard wrote is listed at once in a catalogue that is open.
  if (TFrmRapporten* catalogue = TFrmRapporten::Instance(); catalogue && catalogue->Visible()) catalogue->ReadFolders();
}

void PersoonReports::Openbestaandoverzicht1Click(TObject*) {
  TOpenDialog dialog(nullptr);
  dialog.Filter = u"HTML bestand (*.htm;*.html;*.shtm;*.shtml)|*.htm;*.html;*.shtm;*.shtml";
  dialog.InitialDir = nsOrvelinFolder::GetRapportuitvoerFolder();
  if (!dialog.Execute()) return;
  OpenOverzicht(dialog.FileName);
}

void PersoonReports::OpenOverzicht(const UnicodeString& path) {
  auto* preview = CreateForm<TFrmPreview>(host_.PartOwner());
  preview->windowKind = -1;
  preview->ShowFile(path, ExtractFileExt(path).SubString(2, 20).LowerCase(), false, false, false);
  preview->Show();
}
