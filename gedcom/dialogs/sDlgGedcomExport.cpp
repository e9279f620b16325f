/*
 * Runs one export from a modal window: showing the form resets it, the Export button hands the
 * path and tree to the writer, and the writer calls back for progress and for turns of the message
 * loop. Because clicks and close requests arrive in the middle of the run, a running flag and
 * disabled buttons guard against a second start or an early close. When the run ends, the cancel
 * button becomes the OK button, and exporting again needs the form to be shown again.
 */
#include "gedcom/dialogs/sDlgGedcomExport.h"

#include "core/MessageBoxes.h"
#include "gedcom/dialogs/GedcomDialogParts.h"
#include "core/Translate.h"
#include "platform/runtime/FilePaths.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "ui/WindowTranslation.h"

TDlgExport::PreferencesDialog TDlgExport::ShowPreferences;

using gedcomdialogs::IdleWorkPause;
using gedcomdialogs::Make;

TDlgExport::TDlgExport(TComponent* owner) : TForm(owner) {
  SetName("DlgExport");
  SetCaption("GEDCOM-export");
  SetBorderStyle(bsDialog);
  SetPosition(poOwnerFormCenter);
  SetClientWidth(510);
  SetClientHeight(176);
  KeyPreview = true;
  BuildControls();
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
  // The writer has no window of its own. It reaches this one through the two callbacks set here:
  // the first moves the bar, the second lets repaints and clicks through while ButExportClick is
  // still on the stack.
  Writer.OnProgress = [this](uint32_t maximum, uint32_t position) {
    Bar->SetMax(static_cast<int>(maximum));
    Bar->SetPosition(static_cast<int>(position));
  };
  Writer.ProcessMessages = [] { Application->ProcessMessages(); };
}

TDlgExport::~TDlgExport() = default;

void TDlgExport::BuildControls() {
  Bevel1 = Make<TPanel>(this, this, "Bevel1", 8, 8, 494, 126);
  Bevel1->SetBevelOuter(bvLowered);
  Edit = Make<TEdit>(this, Bevel1, "Edit", 12, 50, 442, 21);
  Edit->OnChange = [this](TObject* sender) { EditChange(sender); };
  DlgSave = new TSaveDialog(this);
  DlgSave->SetName("DlgSave");
  DlgSave->DefaultExt = u"ged";
  DlgSave->Filter = u"GEDCOM 5.5 (*.ged)|*.ged";
  LblSchrijf = Make<TLabel>(this, Bevel1, "LblSchrijf", 12, 8, 300, 13);
  LblSchrijf->SetCaption("GEDCOM Exporteren");
  ButExport = Make<TButton>(this, this, "ButExport", 262, 142, 75, 25);
  ButExport->SetCaption("Export");
  ButExport->SetDefault(true);
  ButExport->OnClick = [this](TObject* sender) { ButExportClick(sender); };
  butAnnuleer = Make<TButton>(this, this, "butAnnuleer", 426, 142, 75, 25);
  butAnnuleer->SetCaption("Annuleer");
  butAnnuleer->Cancel = true;
  // Holds until an export has ended; ButExportClick then turns it into mrOk.
  butAnnuleer->ModalResult = mrCancel;
  ButPath = Make<TSpeedButton>(this, Bevel1, "ButPath", 458, 49, 23, 23);
  ButPath->SetCaption("...");
  ButPath->OnClick = [this](TObject* sender) { ButPathClick(sender); };
  ButInstellingen = Make<TButton>(this, this, "ButInstellingen", 344, 142, 75, 25);
  ButInstellingen->SetCaption("Instellingen");
  ButInstellingen->OnClick = [this](TObject* sender) { ButInstellingenClick(sender); };
  Label1 = Make<TLabel>(this, Bevel1, "Label1", 12, 34, 200, 13);
  Label1->SetCaption("GEDCOM-bestand");
  Bar = Make<TProgressBar>(this, Bevel1, "Bar", 12, 78, 470, 16);
  // Other programs show the program's own lines as events of their own: they are written only
  // when the person asks for them here.
  ChkEigenTags = Make<TCheckBox>(this, Bevel1, "ChkEigenTags", 12, 100, 475, 17);
  ChkEigenTags->SetCaption("Eigen gegevens van Orvelin opnemen (andere programma's kennen ze niet)");
  imgIniFiles = Make<TImage>(this, this, "imgIniFiles", 8, 144, 20, 20);
  imgIniFiles->OnClick = [this](TObject* sender) { imgIniFilesClick(sender); };
}

// Undoes what an earlier export left behind: captions, disabled buttons and the hidden bar. The
// two captions get their source text back before TranslateComponent goes over the window, as a run
// replaces them with texts of its own.
void TDlgExport::FormShow(TObject*) {
  LblSchrijf->SetCaption("GEDCOM-export");
  butAnnuleer->SetCaption("Annuleer");
  TranslateComponent(this);
  FileName = UnicodeString();
  // Without a tree the proposal is empty, and the Export button stays disabled until a path is
  // typed.
  const UnicodeString proposal =
      Tree ? nsOrvelinFolder::GetGedcomExportFolder() + Tree->GetBestandsnaam() + u".ged" : UnicodeString();
  DlgSave->FileName = proposal;
  Edit->SetText(proposal);
  butAnnuleer->SetEnabled(true);
  ButInstellingen->SetEnabled(true);
  ButInstellingen->SetVisible(static_cast<bool>(ShowPreferences));
  ButExport->SetEnabled(!Edit->Text().IsEmpty());
  ChkEigenTags->SetChecked(nsOrvelinSettings::PreferencesGedcom.ExportNonStandardTags);
  ChkEigenTags->SetEnabled(true);
  Bar->Show();
  Bar->SetMin(0);
  Bar->SetMax(0);
  Bar->SetPosition(0);
  // With a single profile there is nothing to choose, so the picture is hidden.
  imgIniFiles->SetVisible(CountSettingsProfiles() > 1);
}

// The writer lives as long as the dialog object, so its tables are emptied here rather than kept
// while the window is closed.
void TDlgExport::FormClose(TObject*, TCloseAction&) {
  Writer.Sources.clear();
  Writer.Notes.clear();
  Writer.Families.clear();
}

// The export cannot be interrupted: the window stays until it has written its file.
void TDlgExport::FormCloseQuery(TObject*, bool& CanClose) {
  if (running_) CanClose = false;
}

void TDlgExport::EditChange(TObject*) { ButExport->SetEnabled(!Edit->Text().IsEmpty()); }

// Cancelling the save dialog leaves the remembered folder, FileName and the edit as they were.
void TDlgExport::ButPathClick(TObject*) {
  DlgSave->InitialDir = nsOrvelinFolder::GetGedcomExportFolder();
  if (!DlgSave->Execute()) return;
  nsProgrammaSettings::Path.GedcomExport = ExtractFilePath(DlgSave->FileName);
  FileName = DlgSave->FileName;
  Edit->SetText(FileName);
}

void TDlgExport::ButInstellingenClick(TObject*) {
  if (!ShowPreferences) return;
  // Read before the dialog opens, because the dialog may change this very setting.
  const bool filterBefore = nsOrvelinSettings::PreferencesPrivacy.Active;
  if (!ShowPreferences(this)) return;
  nsProgrammaSettings::SaveSettings();
  // The export decides on privacy with this thread's flag, which follows the switch it changed.
  const bool filterAfter = nsOrvelinSettings::PreferencesPrivacy.Active;
  // Set only when the switch really changed, so that pressing OK on other settings leaves the
  // thread's flag alone.
  if (filterAfter != filterBefore) nsOrvelin::ThreadPrivacy.Set(filterAfter);
}

void TDlgExport::imgIniFilesClick(TObject*) {
  if (!ProfileMenu) return;
  const TPoint at = Screen->CursorPos();
  ProfileMenu->Popup(at.x - 20, at.y);
}

// The tree is handed over for each run, since the caller sets it separately from the writer. A
// false result with an empty Error shows no message.
bool TDlgExport::Export(const UnicodeString& path) {
  Writer.Tree = Tree;
  const bool written = Writer.Export(path);
  if (!written && !Writer.Error.IsEmpty()) ShowError(Writer.Error);
  return written;
}

void TDlgExport::ButExportClick(TObject*) {
  if (running_) return;  // the message loop of the export never starts a second one
  Stamboom::Log(u"");
  Stamboom::Log(u"START GEDCOM-EXPORT");
  // Nothing in the dialog can start a second export or change the settings while this one runs.
  butAnnuleer->SetEnabled(false);
  ButExport->SetEnabled(false);
  ButInstellingen->SetEnabled(false);
  ChkEigenTags->SetEnabled(false);
  // Stored before the run starts; FormShow fills the check box from the same setting next time.
  nsOrvelinSettings::PreferencesGedcom.ExportNonStandardTags = ChkEigenTags->Checked();
  bool failed = false;
  {
    // The inner block gives the idle handler back before the outcome is reported below.
    const IdleWorkPause idle;
    // From here FormCloseQuery refuses to close the window, until the flag is cleared after the
    // run.
    running_ = true;
    CancelResult = mrNone;  // the close box waits for the end of the export too
    // Counts as failed only with an error text. A false result without one ends under the "gereed"
    // caption.
    failed = !Export(Edit->Text()) && !Writer.Error.IsEmpty();
    CancelResult = mrCancel;
    running_ = false;
  }
  Stamboom::Log(u"EINDE GEDCOM-EXPORT");
  Stamboom::Log(u"");
  LblSchrijf->SetCaption(Tr(failed ? u"GEDCOM-export mislukt" : u"GEDCOM-export gereed"));
  Bar->Hide();
  // The export button is not enabled again here: the only thing left to do is to leave with OK,
  // and mrOk tells the caller that a run took place.
  butAnnuleer->SetEnabled(true);
  butAnnuleer->SetCaption(u"OK");
  butAnnuleer->ModalResult = mrOk;
}
