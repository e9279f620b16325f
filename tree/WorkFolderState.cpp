#include "tree/WorkFolderState.h"

#include <exception>
#include <string>
#include <vector>

#include "core/libFile.h"
#include "core/libWorkFiles.h"
#include "core/sFrmLog.h"
#include "platform/runtime/AtomicFileSet.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"

namespace WorkFolderState {

namespace {

UnicodeString PathIn(const UnicodeString& folder, const UnicodeString& name) {
  return ExcludeTrailingPathDelimiter(folder) + u"/" + name;
}

// The entries that the opening may read, write, rename or mark: the tree's files ("<name>.ini",
// "<name>_sp.qvf", ...) with whatever copies of them, the lock file and the marks.
bool BelongsToTree(const UnicodeString& name, const UnicodeString& baseName) {
  return name.StartsWith(baseName + u"_") || name.StartsWith(baseName + u".") || name == kLockFileName ||
         name == kSaveMark || name == kEditMark || name == kDisposableMark ||
         name.EndsWith(AtomicFileSet::kCopySuffix);
}

bool RemoveIfPresent(const UnicodeString& path) {
  if (!FileSystem::FileExists(path) && !FileSystem::IsSymbolicLink(path)) return true;
  return FileSystem::DeleteFile(path);
}

}  // namespace

bool FilesUsable(const UnicodeString& folder, const UnicodeString& baseName) {
  std::vector<FileSystem::FolderEntry> entries;
  if (!FileSystem::ListFolder(folder, entries)) return false;
  for (const FileSystem::FolderEntry& entry : entries) {
    if (!BelongsToTree(entry.Name, baseName)) continue;
    if (entry.Kind != FileSystem::EntryKind::File || !FileSystem::IsOwnRegularFile(PathIn(folder, entry.Name))) {
      FrmLog->Write(u"Bestand in tijdelijke datamap is geen gewoon bestand: " + PathIn(folder, entry.Name));
      return false;
    }
  }
  return true;
}

bool FinishInterruptedSave(const UnicodeString& folder, const UnicodeString& settingsPath) {
  switch (AtomicFileSet::Recover(folder, kSaveMark)) {
    case AtomicFileSet::Recovery::Finished:
      FrmLog->Write(u"Onderbroken opslag afgemaakt in " + folder);
      break;
    case AtomicFileSet::Recovery::Dropped:
      FrmLog->Write(u"Onvolledige opslag verworpen in " + folder);
      break;
    case AtomicFileSet::Recovery::Failed:
      return false;
    case AtomicFileSet::Recovery::Nothing:
      break;
  }
  return RemoveIfPresent(settingsPath + kSettingsCopySuffix);
}

bool EditWasInterrupted(const UnicodeString& folder) {
  const UnicodeString mark = PathIn(folder, kEditMark);
  if (!FileSystem::IsOwnRegularFile(mark)) return false;
  try {
    const std::string state = FileSystem::ReadFileBytes(mark, false);
    return !state.empty() && state[0] == '1';
  } catch (const Exception&) {
    return true;  // a mark that cannot be read proves nothing about the files
  }
}

bool IsDisposable(const UnicodeString& folder) { return FileSystem::IsOwnRegularFile(PathIn(folder, kDisposableMark)); }

bool MarkDisposable(const UnicodeString& folder) {
  FolderHandle handle;
  if (!handle.Open(folder)) return false;
  try {
    TSyncFileStream mark(handle, kDisposableMark);
    mark.Close();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

bool ClearDisposable(const UnicodeString& folder) { return RemoveIfPresent(PathIn(folder, kDisposableMark)); }

bool RemoveWorkFolder(const UnicodeString& folder) {
  const UnicodeString root = ExcludeTrailingPathDelimiter(folder);
  if (FileSystem::IsSymbolicLink(root) || !FileSystem::FolderExists(root)) return FileSystem::DeleteTree(root);
  MarkDisposable(root);
  std::vector<FileSystem::FolderEntry> entries;
  FileSystem::ListFolder(root, entries);
  for (const FileSystem::FolderEntry& entry : entries) {
    if (entry.Name != kDisposableMark) FileSystem::DeleteTree(PathIn(root, entry.Name));
  }
  ClearDisposable(root);
  return FileSystem::DeleteTree(root);
}

}  // namespace WorkFolderState

// --- The edit mark --------------------------------------------------------------------------------

void EditMark::Attach(const UnicodeString& folder) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (folder_ == folder) return;
  file_.reset();
  folder_ = folder;
  failed_ = false;
}

void EditMark::Detach() { Attach(UnicodeString()); }

void EditMark::WriteBegins() {
  Set('1');
  std::lock_guard<std::mutex> lock(mutex_);
  if (!folder_.IsEmpty()) journal_.emplace(folder_, WorkFolderState::kSaveMark);
}

void EditMark::WriteEnds() {
  EditJournal::Scope::Outcome outcome;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (journal_) outcome = journal_->Finish(onKeepEdit_);
    journal_.reset();
  }
  // A change kept in memory leaves the folder as before it, unless putting back failed: the mark
  // then stays, as the folder holds part of the change. The tree detaches the mark as it goes on
  // in memory mode, so it is set first.
  if (outcome.Kept && outcome.FilesPutBack) Set('0');
  if (!outcome.Failures.empty() && onFailedEdit_) {
    try {
      onFailedEdit_(outcome);
    } catch (const std::exception& e) {
      Diag::SendException(u"EditMark::WriteEnds", e);
    }
  }
  if (!outcome.Kept) Set('0');
}

// The file is made at the first change and kept open, so that a change costs two one-byte writes.
void EditMark::Set(char state) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (folder_.IsEmpty() || failed_ || (state == '0' && !file_)) return;
  try {
    if (!file_) {
      FolderHandle handle;
      if (!handle.Open(folder_)) throw EFCreateError(folder_ + u": " + FileSystem::LastErrorText());
      // Made anew: a mark of an earlier session is read-only after its save marked the folder so.
      FileSystem::DeleteFile(WorkFolderState::PathIn(folder_, WorkFolderState::kEditMark));
      file_ = std::make_unique<TSyncFileStream>(handle, WorkFolderState::kEditMark);
    }
    file_->SetPosition(0);
    file_->WriteBuffer(&state, 1);
  } catch (const std::exception& e) {
    failed_ = true;
    file_.reset();
    Diag::SendException(u"EditMark", e);
    FrmLog->Write(u"Wijzigingsmarkering niet geschreven in " + folder_);
  }
}

namespace WorkFolderState {

void RemoveAbandonedBuildFolders(const UnicodeString& parent) {
  std::vector<FileSystem::FolderEntry> entries;
  if (!FileSystem::ListFolder(parent, entries)) return;
  for (const FileSystem::FolderEntry& entry : entries) {
    if (entry.Kind != FileSystem::EntryKind::Folder || !entry.Name.StartsWith(kBuildFolderPrefix)) continue;
    const UnicodeString folder = PathIn(parent, entry.Name);
    // Taking the lock is the test: a builder that still runs holds it, and one that made its folder
    // but has not locked it yet finds the folder gone and makes another.
    const FileLock held = FileLock::CreateAndLock(PathIn(folder, kLockFileName));
    if (!held) continue;
    FrmLog->Write(u"Verwijder achtergelaten map van een nieuwe stamboom: " + folder);
    SetAttributesRecursive(folder, FileSystem::faNormal);
    FileSystem::DeleteTree(folder);
  }
}

}  // namespace WorkFolderState

BuildFolder::BuildFolder(const UnicodeString& parent) {
  for (int attempt = 0; attempt < 3 && path_.IsEmpty(); ++attempt) {
    const UnicodeString folder = CreateUniqueFolder(parent, WorkFolderState::kBuildFolderPrefix);
    if (folder.IsEmpty()) return;
    lock_ = FileLock::CreateAndLock(WorkFolderState::PathIn(folder, kLockFileName));
    if (lock_) path_ = folder;
  }
}

BuildFolder::~BuildFolder() {
  if (path_.IsEmpty()) return;
  lock_.Release();
  WorkFolderState::RemoveWorkFolder(path_);
}
