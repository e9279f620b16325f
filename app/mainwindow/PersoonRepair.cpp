// The main window's file clean-up and file check and repair: the questions before a run, the run's
// dialog, and what follows its end.
#include "app/mainwindow/PersoonRepair.h"

#include "checks/repair/dialogs/sDlgBestandherstel.h"
#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "kinship/thrReference.h"
#include "model/PersonComplete.h"
#include "platform/runtime/Diagnostics.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"

namespace {

const char16_t* TitleOf(bool opschonen) { return opschonen ? u"Bestand opschonen" : u"Bestandscontrole en -reparatie"; }

// The message at the end of a run: what it found and mended, the first lines of it when it is long
// (the log keeps them all).
UnicodeString Verslag(bool opschonen, const std::vector<UnicodeString>& bevindingen) {
  constexpr size_t kShown = 15;
  UnicodeString text = Tr(TitleOf(opschonen)) + u" " + Tr(u"gereed") + u". ";
  if (bevindingen.empty()) return text + Tr(u"Er is niets gevonden dat hersteld moest worden.");
  text += Tr(u"Gevonden en hersteld") + u":";
  for (size_t i = 0; i < bevindingen.size() && i < kShown; ++i) text += u"\r\n" + bevindingen[i];
  if (bevindingen.size() > kShown) {
    text += u"\r\n" + Tr(u"en nog") + u" " + IntToStr(static_cast<int64_t>(bevindingen.size() - kShown)) + u" " +
            Tr(u"(zie het logboek)");
  }
  return text;
}

}  // namespace

void PersoonRepair::MenuStamboomIntegriteitClick(TObject*) { StartBestandsherstel(true, false); }

void PersoonRepair::MenuStamboomReparatieClick(TObject*) { StartBestandsherstel(false, false); }

// The unsaved changes are saved or dropped first: a run starts from the tree as its files hold it.
bool PersoonRepair::StartBestandsherstel(bool opschonen, bool backupAfterwards) {
  if (!tree_ || !tree_->IsOpen() || BestandsherstelVenster) return false;
  // Read-only refuses every run, except the repair of a tree opened read-only for its damage:
  // that is the way back its message points to.
  const bool damaged = !opschonen && tree_->IsOpenedDamaged() && ExclusiveOwnerThread == 0;
  if (ExclusiveAccess && !damaged) return false;
  if (!nsOrvelin::AllowRepairOfCorruptFile && !tree_->CheckBestandsGrootte()) {
    ShowInformation(Tr(u"Dit bestand is de vorige keer niet goed opgeslagen") + u". " + Tr(TitleOf(opschonen)) + u" " +
                    Tr(u"kan niet uitgevoerd worden") + u".");
    return false;
  }
  // A tree read-only for its damage has nothing to save: it is never written back unrepaired.
  if (!damaged && tree_->IsModified()) {
    const int answer = AskQuestion(Tr(u"Voor het uitvoeren van deze actie dient u eerst de wijzigingen op te slaan. "
                                      u"Als u dit niet doet verliest u de wijzigingen.") +
                                       u"\r\n\r\n" + Tr(u"Wijzigingen opslaan?"),
                                   true);
    if (answer == mrCancel) return false;
    if (answer == mrYes) {
      if (!host_.SaveStamboom()) return false;
    } else {
      const UnicodeString path = tree_->GetMap() + tree_->GetBestandsnaam() + tree_->GetExtensie();
      host_.ReopenTree(path);
      if (!tree_ || !tree_->IsOpen()) return false;
    }
  }
  // Nothing else may read the tree while the worker owns its files.
  kinship_.Worker().Stop(false);
  ExclusiveAccess = true;
  host_.UpdateInterface();
  try {
    BestandsherstelVenster = CreateForm<TBestandsherstel>(host_.PartOwner(), opschonen, backupAfterwards, tree_,
                                                  [this](TBestandsherstel* dialog, bool geslaagd) {
                                                    BestandsherstelGereed(dialog, geslaagd);
                                                  });
  } catch (const std::exception& e) {
    Diag::SendException(u"TFrmPersoon::StartBestandsherstel", e);
    ExclusiveOwnerThread = 0;
    ExclusiveAccess = false;
    host_.ApplyReadOnlyMode();
    ShowError(UnicodeString::FromUtf8(e.what()));
    return false;
  }
  TBestandsherstel* const dialog = BestandsherstelVenster;
  dialog->OnDestroy = [this, dialog](TObject*) {
    if (BestandsherstelVenster == dialog) BestandsherstelVenster = nullptr;
  };
  BestandsherstelVenster->Show();
  BestandsherstelVenster->StartThread();
  return true;
}

// Runs inside the worker's last synchronous call. A run that failed kept nothing: the tree is not
// saved, so the container stays as it was last saved.
void PersoonRepair::BestandsherstelGereed(TBestandsherstel* dialog, bool geslaagd) {
  const bool backup = dialog->IsBackupAfterwards();
  const bool opschonen = dialog->IsCleanUp();
  const std::vector<UnicodeString> bevindingen =
      dialog->Worker() ? dialog->Worker()->GetFindings() : std::vector<UnicodeString>();
  dialog->Close();
  BestandsherstelVenster = nullptr;
  if (!tree_) return;
  // A damaged tree is saved only once the repair has made it whole; until then it stays read-only.
  if (tree_->IsOpenedDamaged() && !(geslaagd && tree_->LeaveDamagedReadOnly())) {
    geslaagd = false;
    ExclusiveOwnerThread = 0;
    ExclusiveAccess = true;
  }
  if (geslaagd) {
    host_.SaveStamboom();
  } else {
    Stamboom::Log(Tr(TitleOf(dialog->IsCleanUp())) + u": niet opgeslagen na een fout");
  }
  host_.RefreshPersonList(tree_);
  const uint32_t current = persoon ? persoon->PersoonNr : 0;
  if (current != 0 && tree_->Personen().FindPersoonInLijst(current)) {
    host_.GotoPersoon(current, false);
  } else if (tree_->Personen().List().CountView() > 0) {
    host_.GotoPersoon(tree_->Personen().List().GetViewItem(0)->Number, false);
  }
  navigation_.UpdateReferentiePersoon();
  host_.ApplyReadOnlyMode();
  host_.UpdateInterface();
  if (geslaagd) ShowInformation(Verslag(opschonen, bevindingen));
  if (backup && geslaagd) host_.MaakVeiligheidskopie(nsOrvelin::PendingBackupPath);
}

void PersoonRepair::StopBestandsherstel() {
  TBestandsherstel* dialog = BestandsherstelVenster;
  if (!dialog) return;
  BestandsherstelVenster = nullptr;
  if (dialog->Worker()) dialog->butStopClick(nullptr);
}
