// The backup of the open tree: the manual command, the start of a backup (also the one the close
// offers) and its completion.
#include "core/MessageBoxes.h"
#include "platform/runtime/DialogService.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "core/sFrmLog.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "treefiles/TreeFileCommands.h"
#include "treefiles/TreeFileSpace.h"
#include "treefiles/thrVeiligheidskopie.h"

// One backup under way, or the last one that ended: the dialog and the worker live until the next
// backup starts or the commands go, never beyond the worker's own last call.
class BackupRun {
 public:
  std::unique_ptr<BackupDialog> Dialog;
  std::unique_ptr<Veiligheidskopie> Worker;
  UnicodeString TreeName;
  UnicodeString LogPath;
  UnicodeString Archive;
  bool Tell = false;  // the end is told in a message (not for the backups that the close makes)
  bool Finished = false;
};

namespace {

void Log(const UnicodeString& text) { Stamboom::Log(text); }

bool SamePath(const UnicodeString& a, const UnicodeString& b) {
  const UnicodeString realA = FileSystem::CanonicalPath(a);
  const UnicodeString realB = FileSystem::CanonicalPath(b);
  if (!realA.IsEmpty() && !realB.IsEmpty()) return realA == realB;
  return ExpandFileName(a) == ExpandFileName(b);
}

}  // namespace

TreeFileCommands::TreeFileCommands(TreeFileHost& host) : host_(host) {
  backupMaker_ = [this](const UnicodeString& path) { return MaakVeiligheidskopie(path, true); };
}

TreeFileCommands::~TreeFileCommands() {
  // The worker's completion reaches this object: it must have ended before this goes.
  if (backup_ && backup_->Worker) {
    backup_->Worker->Stop();
    if (!backup_->Worker->Suspended()) backup_->Worker->WaitFor();
  }
}

bool TreeFileCommands::IsBackupRunning() const { return backup_ && !backup_->Finished; }

void TreeFileCommands::WaitForBackup() {
  if (IsBackupRunning() && backup_->Worker && !backup_->Worker->Suspended()) backup_->Worker->WaitFor();
}

// --- The manual command ---------------------------------------------------------------------------

void TreeFileCommands::Veiligheidskopiemaken1Click() {
  Stamboom* tree = host_.GetStamboom();
  if (!tree || !tree->IsOpen() || Refused(u"Veiligheidskopie maken")) return;
  if (!DialogsAvailable(u"Veiligheidskopie maken")) return;
  if (IsBackupRunning()) {
    ShowInformation(Tr(u"Er wordt al een veiligheidskopie gemaakt."));
    return;
  }
  if (dialogs_->IsShiftDown()) {
    bool available = true;
    const bool ok = dialogs_->ExecuteBackupPreferences(available);
    if (available && !ok) return;
    if (!available) Log(u"Veiligheidskopie maken: het venster Instellingen is niet beschikbaar");
  }
  if (tree->IsModified()) {
    const int answer = AskQuestion(u"Wijzigingen eerst opslaan?", true);
    if (answer == mrCancel) return;
    if (answer == mrYes) SaveStamboom();
  }
  BackupFileRequest request;
  request.InitialDir = nsOrvelinFolder::GetVeiligheidskopieFolder();
  request.FileName = tree->GetBestandsnaam();
  UnicodeString file;
  if (!dialogs_->ExecuteBackupFileDialog(request, file)) return;
  if (ExtractFileExt(file).IsEmpty()) file += u".qvx";
  if (!IsBackupTargetAllowed(file)) return;
  nsOrvelin::PendingBackupPath = file;
  if (nsOrvelinSettings::PreferencesBackup.Reindex) {
    Log(u"Bestandscontrole en -reparatie uitvoeren");
    const bool started = dialogs_->StartBestandsherstel(false, true);
    Log(u"Bestandscontrole en -reparatie uitvoeren gereed");
    if (started) return;  // the run makes the backup when it ends
    Log(u"Veiligheidskopie maken: de bestandscontrole is niet beschikbaar; de kopie wordt zonder gemaakt");
  }
  MaakVeiligheidskopie(file, false);
}

// The archive must never take the place of the tree it saves: not its container, its log or a
// file of its work folder.
bool TreeFileCommands::IsBackupTargetAllowed(const UnicodeString& path) {
  Stamboom* tree = host_.GetStamboom();
  if (!tree) return true;
  const UnicodeString workFolder = IncludeTrailingPathDelimiter(tree->GetDatamap());
  const UnicodeString full = ExpandFileName(path);
  const bool inWorkFolder = full.Length() > workFolder.Length() && full.SubString(1, workFolder.Length()) == workFolder;
  if (!inWorkFolder && !SamePath(path, tree->GetContainerPath()) &&
      !SamePath(path, tree->GetMap() + tree->GetBestandsnaam() + u".log")) {
    return true;
  }
  ShowError(Tr(u"Kies een andere naam voor de veiligheidskopie") + u": " + path + u" " +
            Tr(u"is een bestand van de stamboom zelf."));
  return false;
}

// --- Making a backup ------------------------------------------------------------------------------

bool TreeFileCommands::MaakVeiligheidskopie(const UnicodeString& fileName, bool wait) {
  Stamboom* tree = host_.GetStamboom();
  if (!tree || !tree->IsOpen()) return false;
  if (IsBackupRunning()) {
    ShowInformation(Tr(u"Er wordt al een veiligheidskopie gemaakt."));
    return false;
  }
  Log(u"");
  Log(u"Veiligheidskopie maken");
  const bool enabled = host_.GetEnabled();
  host_.SetEnabled(false);

  std::vector<BackupMember> members;
  const bool withMaterial = nsOrvelinSettings::PreferencesBackup.Files &&
                            !tree->GetSettings().GetFilesPath().IsEmpty() && !TreeClosing;
  if (withMaterial) {
    BackupMaterial material = CollectBackupMaterial(*tree, GetDiskFreeBytes(fileName));
    if (material.SpaceShort) ShowInformation(u"Er is te weinig ruimte om al het materiaal in de veiligheidskopie op te nemen");
    members = std::move(material.Members);
  }
  for (BackupMember& member : BackupTreeMembers(*tree)) {
    if (FileSystem::FileExists(member.Source)) members.push_back(std::move(member));
  }

  // The automatic backups' folder is made at the first backup.
  FileSystem::ForceFolders(ExtractFilePath(fileName));
  backup_.reset();
  backup_ = std::make_unique<BackupRun>();
  backup_->TreeName = tree->GetBestandsnaam();
  backup_->LogPath = tree->GetMap() + tree->GetBestandsnaam() + u".log";
  backup_->Archive = fileName;
  backup_->Tell = !wait;
  // The log is read into the archive: closed, so that nothing is written to it meanwhile.
  if (FrmLog) {
    FrmLog->ReopenLog();
    FrmLog->CloseLog();
  }
  if (dialogs_) backup_->Dialog = dialogs_->CreateBackupDialog();
  BackupRun* run = backup_.get();
  run->Worker = std::make_unique<Veiligheidskopie>(fileName, std::move(members), run->Dialog.get());
  run->Worker->SetOnTerminate([this](TThread*) { VeiligheidskopieGereed(); });
  if (run->Dialog) {
    run->Dialog->OnStop = [run] {
      run->Dialog->SetStopping();
      run->Worker->Stop();
    };
    run->Dialog->Show();
  }
  run->Worker->Start();
  bool made = true;
  if (wait) {
    run->Worker->WaitFor();
    made = run->Worker->GetOutcome() == Veiligheidskopie::Outcome::Done;
    backup_.reset();
  }
  host_.SetEnabled(enabled);
  return made;
}

// Runs on the user-interface thread once the writing has ended, while the worker waits for it:
// nothing here may delete the worker.
void TreeFileCommands::VeiligheidskopieGereed() {
  BackupRun* run = backup_.get();
  if (!run || !run->Worker) return;
  if (run->Dialog) run->Dialog->Hide();
  run->Finished = true;
  const Veiligheidskopie& worker = *run->Worker;
  switch (worker.GetOutcome()) {
    case Veiligheidskopie::Outcome::Done:
      // The old content is in the archive, which has been read back.
      if (FrmLog && worker.HoldsLog() && FrmLog->LogFileName() == run->LogPath) FrmLog->ClearLog();
      Log(u"Handmatige veiligheidskopie maken gereed");
      Log(u"=== START LOG STAMBOOM " + run->TreeName + u" ===");
      if (run->Tell) {
        ShowInformation(Tr(u"De veiligheidskopie is gemaakt") + u": " + run->Archive + u" (" +
                        treefilespace::SizeText(FileSystem::FileSize(run->Archive)) + u").");
      }
      break;
    case Veiligheidskopie::Outcome::Stopped:
      break;
    case Veiligheidskopie::Outcome::Failed:
    case Veiligheidskopie::Outcome::Running:
      if (FrmLog) FrmLog->OpenLog(run->LogPath);
      Log(u"Veiligheidskopie maken: [FOUT] " + worker.GetError());
      ShowError(Tr(u"De veiligheidskopie is niet gemaakt.") + u" " + worker.GetError());
      break;
  }
  if (FrmLog) FrmLog->OpenLog(run->LogPath);
}
