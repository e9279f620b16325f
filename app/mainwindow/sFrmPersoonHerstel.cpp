// The main window's file clean-up and file check and repair: the questions before a run, the run's
// dialog, and what follows its end.
#include "checks/repair/dialogs/sDlgBestandherstel.h"
#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "kinship/thrReference.h"
#include "lists/sCmpPersonenlijst.h"
#include "model/PersonComplete.h"
#include "platform/runtime/Diagnostics.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "treefiles/TreeFileCommands.h"
#include "app/mainwindow/sFrmPersoon.h"

namespace {

// Runs the file clean-up or the check and repair as one exclusive job on the open tree.
// StartBestandsherstel settles unsaved changes, stops the relatives worker, raises ExclusiveAccess
// and opens the dialog, whose worker does the job. The dialog reports its end through a callback
// to BestandsherstelGereed, which saves after success and shows the tree again.
// StopBestandsherstel ends a run early. BestandsherstelVenster is the shared state: it is non-null
// while a run has its dialog, and a second start is refused then.
UnicodeString Tr(const UnicodeString& text) { return TranslateString(TheTranslate(), text); }

// Gives the Dutch source text; callers pass it through Tr before showing or logging it.
const char16_t* TitleOf(bool opschonen) { return opschonen ? u"Bestand opschonen" : u"Bestandscontrole en -reparatie"; }

}  // namespace

// The first argument picks the job: true for the clean-up, false for the check and repair. Neither
// menu command asks for a backup afterwards.
void TFrmPersoon::MenuStamboomIntegriteitClick(TObject*) { StartBestandsherstel(true, false); }

void TFrmPersoon::MenuStamboomReparatieClick(TObject*) { StartBestandsherstel(false, false); }

// The unsaved changes are saved or dropped first: a run starts from the tree as its files hold it.
bool TFrmPersoon::StartBestandsherstel(bool opschonen, bool backupAfterwards) {
  // Returning false means that no run began. Exclusive access held for another reason blocks a
  // start just as a running dialog does.
  if (!stamboom || !stamboom->IsOpen() || BestandsherstelVenster || ExclusiveAccess) return false;
  if (!nsOrvelin::AllowRepairOfCorruptFile && !stamboom->CheckBestandsGrootte()) {
    ShowInformation(Tr(u"Dit bestand is de vorige keer niet goed opgeslagen") + u". " + Tr(TitleOf(opschonen)) + u" " +
                    Tr(u"kan niet uitgevoerd worden") + u".");
    return false;
  }
  if (stamboom->IsModified()) {
    const int answer = AskQuestion(Tr(u"Voor het uitvoeren van deze actie dient u eerst de wijzigingen op te slaan. "
                                      u"Als u dit niet doet verliest u de wijzigingen.") +
                                       u"\r\n\r\n" + Tr(u"Wijzigingen opslaan?"),
                                   true);
    // Cancel leaves the tree open with its changes still unsaved.
    if (answer == mrCancel) return false;
    if (answer == mrYes) {
      // A save that fails or is refused ends the start here, so the run does not begin on files
      // that lack the changes.
      if (!TreeCommands().SaveStamboom()) return false;
    } else {
      // The path is put together before SetGeenStamboom, because its parts come from the tree that
      // call destroys.
      const UnicodeString path = stamboom->GetMap() + stamboom->GetBestandsnaam() + stamboom->GetExtensie();
      SetGeenStamboom(false);
      TreeCommands().OpenBestand(path, false);
      // Reopening can fail; there is then no tree to work on, and exclusive access has not been
      // taken yet.
      if (!stamboom || !stamboom->IsOpen()) return false;
    }
  }
  // Nothing else may read the tree while the worker owns its files.
  if (verwantenThread) verwantenThread->Stop(false);
  // Raised before the dialog is made, and followed by UpdateInterface, so the menus and the title
  // already follow the read-only mode when the dialog appears.
  ExclusiveAccess = true;
  UpdateInterface();
  try {
    BestandsherstelVenster = CreateForm<TBestandsherstel>(this, opschonen, backupAfterwards, stamboom,
                                                  [this](TBestandsherstel* dialog, bool geslaagd) {
                                                    BestandsherstelGereed(dialog, geslaagd);
                                                  });
  } catch (const std::exception& e) {
    Diag::SendException(u"TFrmPersoon::StartBestandsherstel", e);
    // Gives the access back when the dialog could not be made. With the flag left up, the test at
    // the top would refuse later runs and the window would stay read-only.
    ExclusiveOwnerThread = 0;
    ExclusiveAccess = false;
    UpdateInterface();
    ShowError(UnicodeString::FromUtf8(e.what()));
    return false;
  }
  TBestandsherstel* const dialog = BestandsherstelVenster;
  dialog->OnDestroy = [this, dialog](TObject*) {
    // The comparison keeps a dialog that is destroyed late from clearing the pointer to a newer
    // one.
    if (BestandsherstelVenster == dialog) BestandsherstelVenster = nullptr;
  };
  BestandsherstelVenster->Show();
  BestandsherstelVenster->StartThread();
  return true;
}

// Runs inside the worker's last synchronous call. A run that failed kept nothing: the tree is not
// saved, so the container stays as it was last saved.
void TFrmPersoon::BestandsherstelGereed(TBestandsherstel* dialog, bool geslaagd) {
  const bool backup = dialog->IsBackupAfterwards();
  dialog->Close();
  BestandsherstelVenster = nullptr;
  if (!stamboom) return;
  if (geslaagd) {
    TreeCommands().SaveStamboom();
  } else {
    Stamboom::Log(Tr(TitleOf(dialog->IsOpschonen())) + u": niet opgeslagen na een fout");
  }
  if (PersonList) PersonList->SetStamboom(stamboom);
  // The run may have removed the current person, so the number is looked up again. If it is gone,
  // the first person in view is shown; with an empty view there is no navigation.
  const uint32_t current = persoon ? persoon->PersoonNr : 0;
  if (current != 0 && stamboom->Personen().FindPersoonInLijst(current)) {
    GotoPersoon(current, false);
  } else if (stamboom->PersonenLijst.CountView() > 0) {
    GotoPersoon(stamboom->PersonenLijst.GetViewItem(0)->Number, false);
  }
  UpdateReferentiePersoon();
  ApplyReadOnly(this);
  UpdateInterface();
  // Comes last, after the save, and is skipped for a failed run even if a backup was asked for.
  if (backup && geslaagd) TreeCommands().MaakVeiligheidskopie(nsOrvelin::PendingBackupPath, false);
}

void TFrmPersoon::StopBestandsherstel() {
  TBestandsherstel* dialog = BestandsherstelVenster;
  if (!dialog) return;
  // Cleared before the stop is requested, so code that runs during the stop already finds no
  // repair window. The local copy keeps the dialog reachable for the click.
  BestandsherstelVenster = nullptr;
  if (dialog->Werker()) dialog->butStopClick(nullptr);
}
