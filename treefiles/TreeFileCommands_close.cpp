// Saving the open tree and closing it: the save question, the workers, the side windows, the
// automatic backup, and the window's way back to its no-tree state.
#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/PackedDate.h"
#include "core/TimeOfDay.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "core/sFrmLog.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/FilePaths.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "treefiles/LastViewedPerson.h"
#include "treefiles/TreeFileCommands.h"

namespace {

constexpr const char16_t* kCrLf = u"\r\n";
// The number under which the answer to the backup question can be remembered.
constexpr int kBackupQuestion = 2;

// Window kinds of the window registry whose visibility the close keeps for the next start.
constexpr int kPersonenlijst = 2;
constexpr int kKalender = 4;
constexpr int kWaardelijsten = 5;
constexpr int kNotities = 10;
constexpr int kVerwantschap = 13;
constexpr int kGroepen = 14;
constexpr int kRapporten = 15;
constexpr int kMateriaal = 19;

void Log(const UnicodeString& text) { Stamboom::Log(text); }

// The record goes into the container as it stands in memory: the person count stays the one of
// the last save, also in read-only mode, where record counts answer 0.
void WriteTreeRecord(Stamboom& tree) {
  if (!tree.WriteStamboomRecord()) Log(u"Stamboomrecord kan niet in " + tree.GetContainerPath() + u" worden geschreven");
}

}  // namespace

// --- Saving ---------------------------------------------------------------------------------------

bool TreeFileCommands::SaveStamboom() {
  Stamboom* tree = host_.GetStamboom();
  if (!tree || !tree->IsOpen()) return false;
  // A failed save has shown its message; the log says nothing was saved.
  if (!tree->Save()) return false;
  Log(u"***** Wijzigingen zijn bewaard *****");
  return true;
}

void TreeFileCommands::MitOpslaanClick() {
  if (Refused(u"Opslaan")) return;
  const BusyScope busy(busy_);
  SaveStamboom();
  host_.UpdateInterface();
}

// --- Closing --------------------------------------------------------------------------------------

bool TreeFileCommands::CloseStamboom(bool withCancel, int preset) {
  if (Refused(u"Stamboom sluiten")) return false;
  const BusyScope busy(busy_);
  return CloseOpenTree(withCancel, preset);
}

void TreeFileCommands::menuBestandSluitenClick() {
  if (CloseStamboom(true)) nsProgrammaSettings::Recent = UnicodeString();
}

bool TreeFileCommands::CloseOpenTree(bool withCancel, int preset) {
  Stamboom* tree = host_.GetStamboom();
  if (tree) WriteTreeRecord(*tree);
  if (tree && tree->IsOpen() && tree->IsModified() && !SaveOrDiscard(*tree, withCancel, preset)) return false;
  host_.StopVerwanten();
  host_.StopPersonenInGroep();
  host_.StopMovar();
  if (tree) {
    tree->Matches().StopOnlineMatching();
    WriteTreeRecord(*tree);
  }
  if (!tree || !tree->IsOpen()) return true;
  TreeClosing = true;
  host_.SetControlsBijwerken(true);
  RememberSideWindows();
  host_.CloseAllVensters();
  host_.HideTreePanels();
  if (DebugLogging) Log(u"Files dirty: " + tree->GetDirtyFiles());
  // A manual backup still being written reads the tree's files: it ends before they go.
  WaitForBackup();
  if (tree->IsSaved() && nsOrvelinSettings::PreferencesBackup.BackupOnExit) OfferBackup(*tree, preset);
  if (dialogs_) LastViewedPerson::Remember(tree->GetContainerPath(), dialogs_->CurrentPersoon());
  EnterNoTree();
  return true;
}

// False when the tree must stay open. Only the answer "Nee" discards; "Annuleer", and any other
// answer than "Ja" or "Nee", keeps the tree open as it is.
bool TreeFileCommands::SaveOrDiscard(Stamboom& tree, bool withCancel, int preset) {
  const int answer = AskQuestion(u"Wijzigingen opslaan?", withCancel, preset);
  if (answer == mrYes) return SaveStamboom() || CloseAfterFailedSave(tree, preset);
  if (answer != 0) return false;
  Log(u"***** Wijzigingen zijn NIET bewaard *****");
  tree.DiscardChanges();
  return true;
}

// The work folder holds the only copy of the changes that could not be saved: the tree stays open,
// or, when the user closes anyway, the folder stays for the next opening to go on with.
// Changes that memory alone holds go with the program: the question says so.
bool TreeFileCommands::CloseAfterFailedSave(Stamboom& tree, int preset) {
  const UnicodeString question =
      Tr(u"Toch sluiten zonder opslaan?") + kCrLf + kCrLf +
      (tree.KeepsChangesInMemory()
           ? Tr(u"De wijzigingen sinds het schrijven in de tijdelijke map mislukte staan alleen in het geheugen en "
                u"gaan dan verloren; de eerdere komen terug wanneer u de stamboom opnieuw opent.")
           : Tr(u"De wijzigingen blijven bewaard en komen terug wanneer u de stamboom opnieuw opent."));
  if (!AskQuestionDefaultNo(question, preset)) return false;
  Log(u"***** Wijzigingen zijn NIET bewaard; de tijdelijke datamap blijft staan *****");
  tree.KeepWorkFolder();
  return true;
}

void TreeFileCommands::RememberSideWindows() {
  nsProgrammaSettings::PersonsList.Visible = host_.IsWindowVisible(kPersonenlijst);
  nsProgrammaSettings::Calendar.Visible = host_.IsWindowVisible(kKalender);
  nsProgrammaSettings::ReportScreen.Visible = host_.IsWindowVisible(kRapporten);
  nsProgrammaSettings::Group.Visible = host_.IsWindowVisible(kGroepen);
  nsProgrammaSettings::MaterialList.Visible = host_.IsWindowVisible(kMateriaal);
  nsProgrammaSettings::Note.Visible = host_.IsWindowVisible(kNotities);
  nsProgrammaSettings::Maintenance.Visible = host_.IsWindowVisible(kWaardelijsten);
  nsProgrammaSettings::Relationship.Visible = host_.IsWindowVisible(kVerwantschap);
}

// The automatic backup: <backup folder><name>_<YYYYMMDDHHMM>.qvx. Older automatic backups are
// removed only once the new one has been made, down to "BackupMaximum" with the new one.
void TreeFileCommands::OfferBackup(Stamboom& tree, int preset) {
  if (!AskQuestionRemembered(kBackupQuestion, u"Veiligheidskopie maken?", preset)) return;
  const UnicodeString folder = nsOrvelinFolder::GetVeiligheidskopieFolder();
  const UnicodeString name = tree.GetBestandsnaam();
  const UnicodeString path = folder + name + u"_" + PackedDate::Format(PackedDate(), 3) + objTime().Format(4) + u".qvx";
  if (!IsStamboomPathLengthOk(path)) {
    ShowError(Tr(u"Kan geen veiligheidskopie maken. De padnaam is te lang: ") + path);
    Log(u"Bestand openen: [FOUT] Kan geen veiligheidskopie maken. De padnaam is te lang: " + path);
    return;
  }
  if (!backupMaker_ || !backupMaker_(path)) return;
  const int maximum = std::max(1, nsOrvelinSettings::PreferencesBackup.BackupMaximum);
  DeleteOldBackups(ExcludeTrailingPathDelimiter(folder), name, static_cast<unsigned>(maximum));
}

void TreeFileCommands::EnterNoTree() {
  host_.SetGeenStamboom();
  TreeClosing = false;
  // Read-only mode was the closed tree's: the next tree opens editable.
  EndReadOnlyMode();
  // The flag would otherwise keep every window's change handlers quiet until the next rebuild.
  host_.SetControlsBijwerken(false);
}
