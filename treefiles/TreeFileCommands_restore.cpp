// Restoring a backup archive and opening its tree. The archive is examined whole before the open
// tree is closed or anything is written, so that a refused or damaged archive changes nothing.
#include <algorithm>
#include <cmath>
#include <new>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/StandardFolders.h"
#include "settings/nsOrvelinFolder.h"
#include "tree/Stamboom.h"
#include "tree/TreeFolderAccess.h"
#include "treefiles/BackupRestore.h"
#include "treefiles/TreeFileCommands.h"
#include "treefiles/TreeFileSpace.h"

namespace {

using treefilespace::kMinimumFreeBytes;
using treefilespace::Megabytes;

constexpr const char16_t* kCrLf = u"\r\n";
// Returned on each path that ends without a tree opened by the restore: a cancel, a refusal, an
// error, and also a completed restore of material alone. Otherwise the result is the path of the
// opened tree.
constexpr const char16_t* kNotOpened = u"0";

void Log(const UnicodeString& text) { Stamboom::Log(text); }

UnicodeString YesNo(bool on) { return on ? u"true" : u"false"; }

void LogParameters(const UnicodeString& archive, const LocationAnswer& answer, bool tree, bool material) {
  if (!DebugLogging) return;
  Log(u"");
  Log(u"*** VEILIGHEIDSKOPIE ***");
  Log(u"    Parameters:");
  Log(u"    Filename : " + archive);
  // Logs the folder of the tree, not its file name, whereas the material line shows the answer as
  // given.
  Log(u"    Tree : " + ExtractFilePath(answer.Stamboom));
  Log(u"    Archive : " + answer.Materiaal);
  Log(u"    RestoreTree : " + YesNo(tree));
  Log(u"    RestoreArchive : " + YesNo(material));
}

// The end of a restore: the archive, its size, what came back of it and where it went.
UnicodeString RestoreReport(const UnicodeString& archive, const UnpackResult& unpacked, const LocationAnswer& answer,
                            bool tree, bool material) {
  UnicodeString text = Tr(u"De veiligheidskopie is teruggezet") + u": " + archive + u" (" +
                       treefilespace::SizeText(FileSystem::FileSize(archive)) + u"), " +
                       IntToStr(static_cast<int64_t>(unpacked.Unpacked.size())) + u" " + Tr(u"bestanden teruggezet") + u".";
  // The count of skipped files appears only when there are any. It sends the reader to the log,
  // where RestoreInto has by then written each skipped name.
  if (!unpacked.Skipped.empty()) {
    text += u" " + IntToStr(static_cast<int64_t>(unpacked.Skipped.size())) + u" " +
            Tr(u"bestanden niet teruggezet (zie het logboek)") + u".";
  }
  if (tree) text += kCrLf + Tr(u"De stamboom staat in") + u" " + answer.Stamboom;
  if (material) text += kCrLf + Tr(u"Het materiaal staat in") + u" " + answer.Materiaal;
  return text;
}

// Whether material of the backup may replace files that stand in the material folder: asked when
// there are any, naming the first few.
bool ReplaceExistingMaterial(const BackupContents& contents, const UnicodeString& materialFolder) {
  const std::vector<UnicodeString> existing = ExistingMaterial(contents, materialFolder);
  // With nothing to replace no question is put, and false simply means that no existing file is
  // overwritten.
  if (existing.empty()) return false;
  constexpr size_t kNamed = 5;
  UnicodeString names;
  // Names at most five files, while the count in the question covers them all: with 7 existing
  // files the user sees "7", five names and a line of dots.
  for (size_t i = 0; i < existing.size() && i < kNamed; ++i) names += kCrLf + existing[i];
  // The explicit UnicodeString is needed because two plain string literals cannot be joined with
  // +.
  if (existing.size() > kNamed) names += UnicodeString(kCrLf) + u"...";
  return AskQuestionDefaultNo(IntToStr(static_cast<int64_t>(existing.size())) + u" " +
                              Tr(u"bestanden uit de veiligheidskopie bestaan al in") + u" " + materialFolder + u":" +
                              names + kCrLf + kCrLf +
                              Tr(u"Wilt u ze vervangen? Bij Nee blijven de bestaande bestanden staan."));
}

// A tree path in the trees folder (where trees are kept, not the backups) that names no file yet:
// the archive's name as a tree, with a number when that is taken, so that a restore never
// proposes to overwrite a tree.
UnicodeString ProposedTreePath(const UnicodeString& archive) {
  // Only the last extension is taken off and ".orvf" is appended afterwards, so dots inside the
  // name survive: "a.b.zip" gives "a.b.orvf".
  const UnicodeString base = IncludeTrailingPathDelimiter(nsOrvelinFolder::GetStambomenFolder()) +
                             ChangeFileExt(ExtractFileName(archive), u"");
  UnicodeString path = base + u".orvf";
  // A name counts as taken when either the .orvf or a .qvd of the same name exists. For
  // "familie.zip" the candidates are "familie.orvf", then "familie (2).orvf", "familie (3).orvf"
  // and so on until one is free.
  for (int n = 2; FileSystem::FileExists(path) || FileSystem::FileExists(ChangeFileExt(path, u".qvd")); ++n) {
    path = base + u" (" + IntToStr(n) + u").orvf";
  }
  return path;
}

}  // namespace

// Takes the user's choices, makes all the checks that can refuse the restore, and only then closes
// the open tree and hands over to RestoreInto. The order matters: up to CloseOpenTree each early
// return leaves the open tree open.
UnicodeString TreeFileCommands::OpenVeiligheidskopie(const UnicodeString& path) {
  if (!DialogsAvailable(u"Veiligheidskopie terugzetten")) return kNotOpened;
  if (RefusedInReadOnlyMode(u"Veiligheidskopie terugzetten")) return kNotOpened;
  Stamboom* open = host_.GetStamboom();
  LocationRequest request;
  // In the trees folder, under a name that is free: never the tree that is open, whose material
  // folder is not proposed either.
  request.Stamboom = ProposedTreePath(path);
  request.RestoreMode = true;
  request.OpenTree = open;
  LocationAnswer answer;
  if (!dialogs_->ExecuteLocationDialog(request, answer)) return kNotOpened;
  // A part is restored only when its box is ticked and its path is filled in. RestoreInto derives
  // the same two flags from the answer again, so a change to this rule must be made in both
  // places.
  const bool restoreTree = answer.StamboomChecked && !answer.Stamboom.IsEmpty();
  const bool restoreMaterial = answer.MateriaalChecked && !answer.Materiaal.IsEmpty();
  if (!restoreTree && !restoreMaterial) return kNotOpened;
  // Never over a tree that is open, here or in another running instance.
  if (restoreTree && open && ExpandFileName(answer.Stamboom) == open->GetContainerPath()) {
    ShowError(answer.Stamboom + Tr(u" is momenteel geopend en kan niet overschreven worden."));
    return kNotOpened;
  }
  if (restoreTree && IsStamboomInUse(answer.Stamboom)) {
    ShowInformation(Tr(u"Het bestand") + u" " + answer.Stamboom + u" " + Tr(u"is al in een andere Orvelin-sessie geopend"));
    return kNotOpened;
  }

  BackupContents contents;
  // The archive can fail in two ways: by an exception while it is examined, or by a Refusal text
  // in the result. Both are shown, logged and end the restore here.
  try {
    contents = ExamineVeiligheidskopie(path);
  } catch (const Exception& e) {
    ShowError(e.Message);
    Log(u"Veiligheidskopie terugzetten: [FOUT] " + e.Message);
    return kNotOpened;
  }
  if (!contents.Refusal.IsEmpty()) {
    ShowError(contents.Refusal);
    Log(u"Veiligheidskopie terugzetten: [FOUT] " + contents.Refusal);
    return kNotOpened;
  }
  if (contents.Versie6) {
    ShowError(u"Open deze veiligheidskopie in Orvelin 6 of een eerdere versie.");
    return kNotOpened;
  }
  // A negative TreeMember means that the archive holds no tree file. That stops the restore only
  // when a tree was asked for; material alone can still be taken from such an archive.
  if (restoreTree && contents.TreeMember < 0) {
    ShowError(Tr(u"Deze veiligheidskopie bevat geen stamboombestand."));
    return kNotOpened;
  }
  const UnicodeString treeFolder = ExtractFilePath(answer.Stamboom);
  // This also creates the target folders that do not exist yet, so a later cancel can leave an
  // empty folder behind.
  if (!ControleerTerugzetRuimte(contents, treeFolder, answer.Materiaal, restoreTree, restoreMaterial)) {
    return kNotOpened;
  }
  LogParameters(path, answer, restoreTree, restoreMaterial);
  // The open tree is closed only when a tree comes back, because the window must have no tree when
  // RestoreInto passes it the new one. Restoring material alone leaves the open tree in place.
  if (restoreTree && !CloseOpenTree(false, 0)) return kNotOpened;
  return RestoreInto(path, contents, answer);
}

UnicodeString TreeFileCommands::RestoreInto(const UnicodeString& archive, const BackupContents& contents,
                                            const LocationAnswer& answer) {
  const bool restoreTree = answer.StamboomChecked && !answer.Stamboom.IsEmpty();
  const bool restoreMaterial = answer.MateriaalChecked && !answer.Materiaal.IsEmpty();
  // Asked before the window is disabled and the progress window appears. Without material to
  // restore the question is skipped.
  const bool replaceExisting = restoreMaterial && ReplaceExistingMaterial(contents, answer.Materiaal);
  IProgress* progress = host_.GetProgressbar();
  host_.SetEnabled(false);
  if (progress) {
    progress->SetCaption(ExtractFileNameAnySlash(archive) + u" " + Tr(u"terugzetten"));
    progress->SetRange(100, 0);
    progress->Show();
  }
  UnpackResult unpacked;
  // When a tree is being restored the previous one is already closed here, so a failure leaves the
  // window without a tree.
  try {
    unpacked = PakVeiligheidskopieUit(archive, contents, answer.Stamboom, answer.Materiaal, restoreTree, restoreMaterial,
                                      replaceExisting);
  } catch (const Exception& e) {
    if (progress) progress->Hide();
    Log(u"Veiligheidskopie terugzetten: [FOUT] " + e.Message);
    Log(u"");
    Log(u"*** EINDE VEILIGHEIDSKOPIE ***");
    ShowError(e.Message);
    return kNotOpened;
  }
  if (progress) progress->Hide();
  if (DebugLogging) {
    for (const UnicodeString& name : unpacked.Unpacked) Log(u"    unzipped : " + name);
  }
  // Skipped files are logged even without debug logging, because the report refers the user to the
  // log for them.
  for (const UnicodeString& name : unpacked.Skipped) Log(u"Veiligheidskopie terugzetten: niet teruggezet: " + name);
  Log(u"");
  Log(u"*** EINDE VEILIGHEIDSKOPIE ***");
  ShowInformation(RestoreReport(archive, unpacked, answer, restoreTree, restoreMaterial));
  // The person chose the folder the material went to: the restored tree may use it.
  if (restoreTree && restoreMaterial) TreeFolderAccess::Allow(answer.Stamboom, answer.Materiaal);
  if (!restoreTree) return kNotOpened;

  const UnicodeString treePath = answer.Stamboom;
  SetFileAttributesLogged(treePath, FileSystem::faReadOnly);
  // The tree enters the recent files before it is opened, so it can be picked there again if the
  // opening below fails.
  AddRecentFile(treePath);
  // Declared outside the try block so that the handlers can destroy a half-opened tree before they
  // report the error, and so that it outlives the block on success.
  std::unique_ptr<Stamboom> tree;
  try {
    if (progress) {
      progress->SetCaption(u"Open " + ExtractFileName(archive));
      progress->SetText(Tr(u"Bestand"));
      progress->SetRange(100, 0);
    }
    tree = std::make_unique<Stamboom>(progress, true);
    if (!tree->Open(treePath, true)) {
      ShowError(u"Het openen van de veiligheidskopie is niet gelukt.");
      return kNotOpened;
    }
  } catch (const std::bad_alloc& e) {
    tree.reset();
    Diag::SendException(u"TFrmPersoon::OpenVeiligheidskopie", e);
    ShowError(u"Te weinig geheugen om stamboom te openen.");
    host_.TerminateApplication();
    return kNotOpened;
  } catch (const std::exception& e) {
    tree.reset();
    Diag::SendException(u"TFrmPersoon::OpenVeiligheidskopie", e);
    ShowError(u"Het openen van de veiligheidskopie is niet gelukt.");
    return kNotOpened;
  }
  // The settings inside the backup may name another material folder. They are changed only when
  // the path differs, so that a matching tree is not marked as modified for nothing.
  if (restoreMaterial && tree->GetSettings().GetFilesPath() != answer.Materiaal) {
    tree->GetSettings().SetFilesPath(answer.Materiaal);
    tree->SetModified(true);
  }
  // Saves at once when the material path was changed or the tree has the flag Ouder. In the latter
  // case the tree may still be unmodified, hence the second SetModified before Save.
  if (tree->IsModified() || tree->GetVersionFlags() == VersieFlag::Ouder) {
    tree->SetModified(true);
    tree->Save();
  }
  // Ownership passes to the window, and `tree` is empty afterwards; that is why the path was kept
  // separately for the return value.
  host_.SetStamboom(std::move(tree));
  return treePath;
}

// Checks both target folders before any space is measured. A part that is not wanted is neither
// checked nor created, and its total counts as 0.
bool TreeFileCommands::ControleerTerugzetRuimte(const BackupContents& contents, const UnicodeString& treeFolder,
                                                const UnicodeString& materialFolder, bool restoreTree,
                                                bool restoreMaterial) {
  for (const auto& [folder, wanted] : {std::pair{treeFolder, restoreTree}, std::pair{materialFolder, restoreMaterial}}) {
    if (wanted && StandardFolders::IsProtectedPath(folder)) {
      ShowError(Tr(u"In deze map wordt niets teruggezet:") + u" " + folder);
      return false;
    }
    // The short-circuit order matters: ForceFolders runs only for a wanted folder that is missing,
    // and the error below is reached only when creating it fails.
    if (!wanted || FileSystem::FolderExists(folder) || FileSystem::ForceFolders(folder)) continue;
    ShowError(Tr(u"Kan map ") + folder + Tr(u" niet maken"));
    return false;
  }
  const uint64_t treeTotal = restoreTree ? contents.MainTotal : 0;
  const uint64_t materialTotal = restoreMaterial ? contents.MaterialTotal : 0;
  // On one device the two parts draw on the same free space and must be checked as a sum. With 300
  // MB of tree and 500 MB of material, separate checks would look for 600 and 1000 MB, and 1000 MB
  // free would satisfy both, while together they call for 1600 MB.
  if (restoreTree && restoreMaterial && FileSystem::SameDevice(treeFolder, materialFolder)) {
    return ControleerSchijfRuimte(treeFolder, treeTotal + materialTotal);
  }
  if (restoreTree && !ControleerSchijfRuimte(treeFolder, treeTotal)) return false;
  return !restoreMaterial || ControleerSchijfRuimte(materialFolder, materialTotal);
}

bool TreeFileCommands::ControleerSchijfRuimte(const UnicodeString& folder, uint64_t needed) {
  const int64_t free = GetDiskFreeBytes(folder);
  // Doubled as a floating-point number, because a very large 64-bit total would wrap around: 2^63
  // doubled becomes 0.
  const double twice = 2.0 * static_cast<double>(needed);
  // Twice the unpacked size, but at least the fixed minimum. This figure only fills in the
  // messages; the decision itself comes from RestoreSpace.
  const double required = std::max(twice, static_cast<double>(kMinimumFreeBytes));
  const UnicodeString megabytes = Megabytes(required);
  const treefilespace::Verdict verdict = treefilespace::RestoreSpace(free, needed);
  if (verdict == treefilespace::Verdict::Refuse) {
    ShowError(UnicodeString(u"Er is onvoldoende ruimte om de veiligheidskopie terug te zetten.") +
              u" Maak ruimte op deze schijf of open de veiligheidskopie op een schijf met minimaal " + megabytes +
              u" Mb beschikbare ruimte.");
    return false;
  }
  // The files fit, but opening the tree afterwards may not, so the user decides. An answer of 0
  // stops the restore, and any other verdict than Refuse or Ask passes without a message.
  if (verdict == treefilespace::Verdict::Ask) {
    const UnicodeString question =
        UnicodeString(u"Er is voldoende ruimte om de veiligheidskopie terug te zetten, maar er is onvoldoende ruimte om "
                      u"de stamboom vanaf deze schijf te kunnen openen.") +
        kCrLf + u"Om de stamboom te kunnen openen moet er namelijk minimaal " + megabytes +
        u" Mb beschikbare ruimte zijn." + kCrLf + u"De veiligheidskopie toch in " + ExcludeTrailingPathDelimiter(folder) +
        u" terug zetten?";
    if (AskQuestion(question) == 0) return false;
  }
  return true;
}
