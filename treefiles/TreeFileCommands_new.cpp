// A new tree and saving the open tree under another name: both through the location dialog, with
// their free-space tests, and both ending in the open of the tree written.
#include <algorithm>
#include <cmath>

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "treefiles/TreeFileCommands.h"
#include "treefiles/TreeFileSpace.h"

namespace {

using treefilespace::kMinimumFreeBytes;
using treefilespace::Megabytes;

// Both commands get a target path from the dialog, then do their checks and writing in an inner
// block that holds the busy flag. The open comes after that block, because OpenBestand refuses
// while the flag is set. A refusal or failed write returns before that point, so the current tree
// stays in the window until OpenBestand closes it. SaveStamboomAs has a second mode, which writes
// the current view as a tree and opens nothing.
constexpr const char16_t* kCrLf = u"\r\n";
constexpr int kMaxPathLength = 260;

void Log(const UnicodeString& text) { Stamboom::Log(text); }

// A container that another running instance has open is never a target: replacing it would take
// that instance's tree from under it.
bool RefusedInUse(const UnicodeString& path) {
  // True means the user has already been told, so callers simply return.
  if (!IsStamboomInUse(path)) return false;
  ShowInformation(Tr(u"Het bestand") + u" " + path + u" " + Tr(u"is al in een andere Orvelin-sessie geopend"));
  return true;
}

}  // namespace

// Must pass before dialogs_ is dereferenced. The name in what goes only to the log; the user sees
// a general message.
bool TreeFileCommands::DialogsAvailable(const UnicodeString& what) {
  if (dialogs_) return true;
  Log(what + u": [FOUT] het venster is niet beschikbaar");
  ShowError(Tr(u"Dit venster is in deze versie van Orvelin nog niet beschikbaar."));
  return false;
}

// Read-only mode is ExclusiveAccess set while no thread owns it. Exclusive access held by a thread
// (nonzero owner) is not refused here.
bool TreeFileCommands::RefusedInReadOnlyMode(const UnicodeString& what) {
  if (!ExclusiveAccess || ExclusiveOwnerThread != 0) return false;
  Log(what + u": [FOUT] niet mogelijk in de alleen-lezen-modus");
  ShowError(Tr(u"Dit is niet mogelijk in de alleen-lezen-modus."));
  return true;
}

// Clears the flag only when no thread owns it, so exclusive access taken by a thread survives this
// call.
void TreeFileCommands::EndReadOnlyMode() {
  if (ExclusiveAccess && ExclusiveOwnerThread == 0) ExclusiveAccess = false;
}

// --- New tree -------------------------------------------------------------------------------------

void TreeFileCommands::MenuBestandNieuwClick() {
  UnicodeString path;
  {
    // Tested before BusyScope takes the flag; the other way round the command would refuse itself.
    if (Refused(u"Nieuwe stamboom")) return;
    const BusyScope busy(busy_);
    if (!DialogsAvailable(u"Nieuwe stamboom") || RefusedInReadOnlyMode(u"Nieuwe stamboom")) return;
    Stamboom* open = host_.GetStamboom();
    LocationRequest request;
    request.Stamboom = nsOrvelinFolder::GetStambomenFolder() + u"stamboom.orvf";
    request.Materiaal = open ? open->GetSettings().GetFilesPath() : UnicodeString();
    request.OpenTree = open;
    LocationAnswer answer;
    if (!dialogs_->ExecuteLocationDialog(request, answer)) return;
    path = answer.Stamboom;
    // Remembered before the remaining checks, so the folder is kept even when creation is then
    // refused. KnownTreeFolders reads it too.
    nsProgrammaSettings::Path.FileNew = ExtractFilePath(path);
    const int64_t free = GetDiskFreeBytes(path);
    // A result of -1 means the free space is unknown and skips the test; exactly the minimum is
    // enough.
    if (free != -1 && free < kMinimumFreeBytes) {
      ShowError(UnicodeString(u"Er is onvoldoende ruimte om een nieuwe stamboom te maken.") +
                u" Maak ruimte op de schijf of maak de nieuwe stamboom op een schijf met minimaal " +
                Megabytes(kMinimumFreeBytes) + u" Mb beschikbare ruimte.");
      return;
    }
    if (RefusedInUse(path)) return;
    FileSystem::ForceFolders(ExtractFilePath(ExpandFileName(path)));
    // A temporary tree that only writes the container. It is destroyed at the end of this block,
    // before OpenBestand opens the same file.
    Stamboom maker(nullptr, true);
    const UnicodeString material = answer.MateriaalChecked ? answer.Materiaal : MaterialFolderBeside(path);
    if (!maker.CreateNew(path, material)) return;
    // Made only after the container exists, so a failed creation leaves no empty material folder.
    FileSystem::ForceFolders(material);
  }
  OpenBestand(path, false);
  Stamboom* tree = host_.GetStamboom();
  // OpenBestand returns no result and may leave the previous tree open. Comparing the expanded
  // path ensures that persons are entered in the new tree and no other.
  if (tree && tree->IsOpen() && tree->GetContainerPath() == ExpandFileName(path)) dialogs_->EnterNewPersons();
}

// --- Save as --------------------------------------------------------------------------------------

void TreeFileCommands::MitOpslaanAlsClick() {
  Stamboom* tree = host_.GetStamboom();
  if (!tree || !tree->IsOpen() || !DialogsAvailable(u"Opslaan als")) return;
  LocationRequest request;
  request.Stamboom = tree->GetMap() + tree->GetBestandsnaam() + tree->GetExtensie();
  request.Materiaal = tree->GetSettings().GetFilesPath();
  request.EnkelBestand = true;
  request.OpenTree = tree;
  LocationAnswer answer;
  if (!dialogs_->ExecuteLocationDialog(request, answer)) return;
  // The material argument is used only when a view is written, so it stays empty for a copy.
  SaveStamboomAs(answer.Stamboom, UnicodeString(), true);
}

// Needs an open tree, which SaveStamboomAs has checked. True means go on, either because space
// suffices or because the user accepted the warning.
bool TreeFileCommands::EnoughSpaceForSaveAs(const UnicodeString& path) {
  Stamboom* tree = host_.GetStamboom();
  const int64_t size = std::max<int64_t>(FileSystem::FileSize(tree->GetContainerPath()), 0);
  const int64_t free = GetDiskFreeBytes(path);
  // Only the figure shown in the messages; the decision is SaveAsSpace's. A 300 MB container gives
  // 600 MB, unless the fixed minimum is higher.
  const double need = std::max(2.0 * static_cast<double>(size), static_cast<double>(kMinimumFreeBytes));
  const treefilespace::Verdict verdict = treefilespace::SaveAsSpace(free, size);
  if (verdict == treefilespace::Verdict::Refuse) {
    ShowError(UnicodeString(u"Er is onvoldoende ruimte om de stamboom te bewaren.") +
              u" Maak ruimte op de schijf of bewaar de stamboom op een schijf met minimaal " + Megabytes(need) +
              u" Mb beschikbare ruimte.");
    return false;
  }
  if (verdict == treefilespace::Verdict::Enough) return true;
  // The remaining verdict: the copy fits, but this disk lacks the room to open it afterwards, so
  // the user decides.
  const UnicodeString question =
      UnicodeString(u"Er is voldoende ruimte om de stamboom te bewaren, maar er is onvoldoende ruimte om de stamboom "
                    u"vanaf deze schijf te openen.") +
      kCrLf + u"Om het bestand te kunnen openen moet er namelijk minimaal " + Megabytes(need) +
      u" Mb beschikbare ruimte zijn." + kCrLf + u"Het bestand toch bewaren?";
  return AskQuestion(question) != 0;
}

void TreeFileCommands::SaveStamboomAs(const UnicodeString& target, const UnicodeString& material, bool asCopyOfTree) {
  UnicodeString path = target;
  {
    if (Refused(u"Opslaan als")) return;
    const BusyScope busy(busy_);
    Stamboom* tree = host_.GetStamboom();
    if (!tree || !tree->IsOpen()) return;
    // The extension is appended, not replaced: "tree" becomes "tree.orvf" and "tree.qvd" becomes
    // "tree.qvd.orvf".
    if (ExtractFileExt(path) != u".orvf") path += u".orvf";
    // Measured with the extension added: 260 characters pass, 261 are refused.
    if (path.Length() > kMaxPathLength) {
      ShowError(Tr(u"Padnaam is te lang") + u": " + path);
      return;
    }
    if (!EnoughSpaceForSaveAs(path) || RefusedInUse(path)) return;
    FileSystem::ForceFolders(ExtractFilePath(ExpandFileName(path)));
    // OpenStamboom refuses a .qvd that has an .orvf of the same name beside it, so an old file
    // left here would block its own opening.
    const UnicodeString oldFormat = ChangeFileExt(path, u".qvd");
    if (!asCopyOfTree) {
      if (RefusedInReadOnlyMode(u"Opslaan als")) return;
      if (!SchrijfWeergaveAlsStamboom(path, material)) {
        ShowError(u"Bestand is niet als nieuw stamboombestand bewaard. Controleer of de schijf vol is, of dat er niet "
                  u"op de schijf geschreven mag worden.");
      }
      if (FileSystem::FileExists(oldFormat)) {
        SetFileAttributesLogged(oldFormat, FileSystem::faNormal);
        DeleteFileLogged(oldFormat);
      }
      // The view mode ends here: the current tree stays open and keeps its modified state.
      return;
    }
    // The settings changed since the last save (bookmarks, aliases, the material folder) go
    // with the copy.
    try {
      tree->GetSettings().Save(tree->GetSettingsPath());
    } catch (const std::exception& e) {
      // Failing to save the settings is only logged; the copy is still made.
      Log(u"Opslaan als: [FOUT] " + UnicodeString::FromUtf8(e.what()));
    }
    if (!tree->SaveAs(path)) {
      ShowError(u"Bestand is niet onder een andere naam bewaard. Controleer of de schijf vol is, of dat er niet op de "
                u"schijf geschreven mag worden.");
      return;
    }
    // A work folder left beside the new container belongs to the tree it replaced: opening the
    // copy must not go on with it.
    const UnicodeString workFolder = GetStamboomWorkFolder(path);
    // The deletion is recursive, so it runs only on a folder recognised as the work folder of this
    // container, and only once SaveAs has succeeded.
    if (IsStamboomWorkFolder(workFolder, path)) {
      SetAttributesRecursive(workFolder, FileSystem::faNormal);
      FileSystem::DeleteTree(workFolder);
    }
    if (FileSystem::FileExists(oldFormat)) {
      // Windows does not delete a file that has the read-only attribute, so it is cleared first.
      SetFileAttributesLogged(oldFormat, FileSystem::faNormal);
      DeleteFileLogged(oldFormat);
    }
    // Set once writing is finished; RenameOldFormat leaves a renamed container in the same state.
    SetFileAttributesLogged(path, FileSystem::faReadOnly);
    // The changes are in the copy now, so this tree no longer counts as modified when OpenBestand
    // comes to close it.
    tree->SetModified(false);
  }
  OpenBestand(path, true);
}
