#include "gedcom/GedcomImportRun.h"

#include <exception>

#include "core/Memory.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "core/libFileLock.h"
#include "core/libWorkFiles.h"
#include "core/sFrmLog.h"
#include "gedcom/MatchingPause.h"
#include "gedcom/TreeSnapshot.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/ProgramInfo.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/WorkFolderState.h"

namespace {

UnicodeString MessageOf(const std::exception& e) {
  const auto* own = dynamic_cast<const Exception*>(&e);
  return own ? own->Message : UnicodeString::FromUtf8(e.what());
}

struct PoolBuffer {
  void operator()(char16_t* buffer) const { MemFree(buffer); }
};

void LogStart() {
  Stamboom::Log(u"");
  Stamboom::Log(u"START GEDCOM-IMPORT");
}

void LogEnd() {
  Stamboom::Log(u"EINDE GEDCOM-IMPORT");
  Stamboom::Log(u"");
}

// Holds the log of the tree at `target` open while the tree is built under another name: a tree
// that opens while a tree log is open writes into that one.
class TargetLog {
 public:
  explicit TargetLog(const UnicodeString& target) : opened_(!FrmLog->IsLogOpen()) {
    if (opened_) FrmLog->OpenLog(ChangeFileExt(target, u".log"));
  }
  ~TargetLog() {
    if (opened_) FrmLog->CloseLog();
  }
  TargetLog(const TargetLog&) = delete;
  TargetLog& operator=(const TargetLog&) = delete;

 private:
  bool opened_;
};

// The working folder that a tree at `target` would use, left by an earlier run.
void RemoveLeftoverWorkFolder(const UnicodeString& target) {
  const UnicodeString work = GetStamboomWorkFolder(target);
  if (!IsStamboomWorkFolder(work, target)) return;
  SetAttributesRecursive(work, FileSystem::faNormal);
  FileSystem::DeleteTree(work);
}

// A container made for the build and never finished, with the working folder its opening made.
void RemoveBuild(const UnicodeString& path) {
  RemoveLeftoverWorkFolder(path);
  FileSystem::SetFileAttributes(path, FileSystem::faNormal);
  FileSystem::DeleteFile(path);
}

}  // namespace

void GedcomImportRun::Stamp(Stamboom& tree) { tree.GetStamboomRecord().Version = ProgramInfo::PackedVersionNumber(); }

void GedcomImportRun::SaveProgramSettings() {
  try {
    nsProgrammaSettings::SaveSettings();
  } catch (const std::exception& e) {
    // The import stands; only the settings wait for their next save.
    Stamboom::Log(MessageOf(e));
  }
}

bool GedcomImportRun::ReadAndImport(Stamboom& tree, const UnicodeString& gedcomPath, uint32_t firstPersonNo) {
  uint32_t count = 0;
  int encoding = -1;
  std::unique_ptr<char16_t, PoolBuffer> text;
  try {
    text.reset(ReadTextFileInBuffer(gedcomPath, count, encoding));
  } catch (const std::exception& e) {
    Log(MessageOf(e), 1);
    return false;
  }
  // A file that another process holds gives no buffer either; the reader would only find no
  // character set in it.
  if (!text && IsFileLocked(gedcomPath)) {
    Log(GetOpenErrorText(gedcomPath, UnicodeString(), UnicodeString()), 1);
    return false;
  }
  // A missing or empty file leaves no buffer: the reader then reports the empty file itself.
  reader_.SetText(text.get(), text ? count : 0, encoding);
  reader_.SetState(1);
  reader_.SeparateParticles = SeparateParticles;
  reader_.ConvertNameCase = ConvertNameCase;
  reader_.UnknownToNote = UnknownToNote;
  reader_.ProcessMessages = ProcessMessages;
  const bool imported = reader_.Import(&tree, OnProgress, OnLog, OnStatus, firstPersonNo);
  if (ReadingEnds) ReadingEnds();
  reader_.SetState(0);
  reader_.SetText(nullptr, 0, -1);
  reader_.ProcessMessages = nullptr;
  return imported;
}

GedcomImportRun::Result GedcomImportRun::IntoTree(Stamboom& tree, const UnicodeString& gedcomPath) {
  const MatchingPause pause;
  const uint32_t firstPersonNo = tree.Personen().List().GetNieuwNummer();
  TreeSnapshot snapshot;
  if (!snapshot.Take(tree)) {
    const UnicodeString message = Tr(u"Er kan geen kopie van de stamboom gemaakt worden; de GEDCOM-import gaat niet door.");
    Log(message, 1);
    ShowError(message);
    return Result::NotRun;
  }
  try {
    if (!DirectMode) tree.SetDirecteModus(false, false);
    LogStart();
    if (ReadingStarts) ReadingStarts();
    if (ReadAndImport(tree, gedcomPath, firstPersonNo)) {
      if (!DirectMode) tree.SetDirecteModus(true, true);
      Stamp(tree);
      SaveProgramSettings();
      snapshot.Discard();
      LogEnd();
      return Result::Imported;
    }
  } catch (const std::exception& e) {
    Diag::SendException(u"GedcomImportRun::IntoTree", e);
    Log(MessageOf(e), 1);
  }
  if (!snapshot.Restore()) Log(Tr(u"Niet elk bestand van de stamboom kon teruggezet worden."), 1);
  return Result::Stopped;
}

GedcomImportRun::Result GedcomImportRun::IntoNewTree(const UnicodeString& target, const UnicodeString& gedcomPath) {
  const MatchingPause pause;
  NewTree.reset();
  if (CloseOpenTree) CloseOpenTree();
  // The target comes into being, or is replaced, only once the tree is complete: the tree is built
  // under a name of its own and packed, and the finished container renamed to the target. A kill
  // leaves the target as it was (or absent), never a tree that the import had only begun.
  const bool replacing = FileSystem::FileExists(target);
  if (!replacing) RemoveLeftoverWorkFolder(target);
  // In a build folder of its own (removed with everything in it, and found by the next start when
  // a kill leaves it): nothing of the build is ever taken for a tree of the user's.
  WorkFolderState::RemoveAbandonedBuildFolders(ExtractFilePath(target));
  const BuildFolder folder(ExtractFilePath(target));
  if (folder.Path().IsEmpty()) {
    Log(Tr(u"Fout bij maken stamboom"), 1);
    return Result::NotRun;
  }
  const UnicodeString build = folder.Path() + u"/" + ExtractFileName(target);
  // The new tree's material folder is there when the tree opens; a run that fails takes it away
  // again when it made it.
  const UnicodeString material = MaterialFolderBeside(target);
  const bool madeMaterial = !FileSystem::FolderExists(material) && FileSystem::ForceFolders(material);
  std::unique_ptr<Stamboom> tree;
  Result result = Result::Stopped;
  {
    // The lines of the run go to the target's own log, not to one named after the build.
    const TargetLog targetLog(target);
    result = Build(build, gedcomPath, material, tree);
    if (result == Result::Imported) LogEnd();
    tree.reset();
    if (result != Result::Imported) RemoveBuild(build);
  }
  if (result == Result::Imported && !MoveIntoPlace(build, target)) result = Result::Stopped;
  if (result != Result::Imported) {
    if (madeMaterial) FileSystem::RemoveFolder(material);
    return result;
  }
  nsProgrammaSettings::Recent = target;
  SaveProgramSettings();
  NewTree = std::make_unique<Stamboom>(TreeProgress, true);
  if (NewTree->Open(target, false)) return Result::Imported;
  NewTree.reset();
  Log(Tr(u"Fout bij maken stamboom"), 1);
  return Result::Stopped;
}

GedcomImportRun::Result GedcomImportRun::Build(const UnicodeString& build, const UnicodeString& gedcomPath,
                                               const UnicodeString& material, std::unique_ptr<Stamboom>& tree) {
  try {
    tree = std::make_unique<Stamboom>(TreeProgress, DirectMode);
  } catch (const std::exception& e) {
    Diag::SendException(u"TDlgGedcom::ButImportClick", e);
    ShowError(u"Te weinig geheugen om stamboom te openen.");
    return Result::NoTree;
  }
  // The imported tree can take photos at once, in the material folder beside its target.
  if (!tree->CreateNew(build, material) || !tree->Open(build, false)) {
    Log(Tr(u"Fout bij maken stamboom"), 1);
    return Result::NotRun;
  }
  try {
    LogStart();
    if (ReadingStarts) ReadingStarts();
    if (!ReadAndImport(*tree, gedcomPath, 1)) return Result::Stopped;
    if (!DirectMode) tree->SetDirecteModus(true, true);
    Stamp(*tree);
    return tree->Save() ? Result::Imported : Result::Stopped;
  } catch (const std::exception& e) {
    Diag::SendException(u"GedcomImportRun::IntoNewTree", e);
    Log(MessageOf(e), 1);
    return Result::Stopped;
  }
}

bool GedcomImportRun::MoveIntoPlace(const UnicodeString& build, const UnicodeString& target) {
  // A working folder left at the target by an earlier run belongs to the file being replaced.
  RemoveLeftoverWorkFolder(target);
  if (FileSystem::MoveFileReplacing(build, target)) return true;
  Log(target + Tr(u" kan niet vervangen worden: ") + FileSystem::LastErrorText(), 1);
  RemoveBuild(build);
  return false;
}
