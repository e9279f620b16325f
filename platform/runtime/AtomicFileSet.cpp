#include "platform/runtime/AtomicFileSet.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/FolderFiles.h"

namespace {

bool EndsWithCopySuffix(const UnicodeString& name) {
  const UnicodeString suffix(AtomicFileSet::kCopySuffix);
  return name.Length() > suffix.Length() && name.EndsWith(suffix);
}

// The names of the mark: one a line, as written by Commit. A line that is no plain file name, or
// is a copy's name, never came from Commit and is passed over.
std::vector<UnicodeString> ParseMark(const std::string& bytes) {
  std::vector<UnicodeString> names;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const UnicodeString name = UnicodeString::FromUtf8(bytes.substr(start, end - start));
    if (IsPlainFileName(name) && !EndsWithCopySuffix(name)) names.push_back(name);
    start = end + 1;
  }
  return names;
}

[[noreturn]] void Fail(const UnicodeString& what, const UnicodeString& path) {
  throw EWriteError(what + u" " + path + u": " + FileSystem::LastErrorText());
}

}  // namespace

AtomicFileSet::AtomicFileSet(const UnicodeString& folder, const UnicodeString& markName)
    : folder_(ExcludeTrailingPathDelimiter(folder)), markName_(markName) {
  if (!folder_.IsEmpty() && FileSystem::FileExists(PathOf(markName_))) Recover(folder_, markName_);
}

AtomicFileSet::~AtomicFileSet() {
  if (!committed_ && !markPlaced_) Abandon();
}

UnicodeString AtomicFileSet::PathOf(const UnicodeString& name) const { return folder_ + u"/" + name; }

bool AtomicFileSet::Holds(const UnicodeString& path) const {
  return !folder_.IsEmpty() && ExcludeTrailingPathDelimiter(ExtractFileDir(path)) == folder_ &&
         IsPlainFileName(ExtractFileName(path));
}

AtomicFileSet::Place AtomicFileSet::ReservePlace() {
  const std::lock_guard lock(mutex_);
  return nextPlace_++;
}

UnicodeString AtomicFileSet::StageAt(Place place, const UnicodeString& path, std::string_view head,
                                     std::string_view tail) {
  if (!Holds(path)) throw EFCreateError(u"Not in folder " + folder_ + u": " + path);
  const UnicodeString name = ExtractFileName(path);
  const UnicodeString copy = PathOf(name + kCopySuffix);
  // Synced at the commit: by then the disk has taken most of it while the other files were written.
  FileSystem::StartedFile started = FileSystem::WriteFileStarted(copy, head, tail);
  const std::lock_guard lock(mutex_);
  const auto at = std::find_if(staged_.begin(), staged_.end(), [&](const Staged& s) { return s.Name == name; });
  if (at != staged_.end()) {
    at->Copy = std::move(started);
  } else {
    const auto after = std::upper_bound(staged_.begin(), staged_.end(), place,
                                        [](Place p, const Staged& s) { return p < s.At; });
    staged_.insert(after, {place, name, std::move(started)});
  }
  return copy;
}

void AtomicFileSet::OnAbandonAt(Place place, std::function<void()> undo) {
  const std::lock_guard lock(mutex_);
  const auto after =
      std::upper_bound(undo_.begin(), undo_.end(), place, [](Place p, const Undo& u) { return p < u.At; });
  undo_.insert(after, {place, std::move(undo)});
}

void AtomicFileSet::Commit() {
  if (staged_.empty()) {
    committed_ = true;
    return;
  }
  for (Staged& staged : staged_) {
    // Synced through the descriptor that wrote it; a copy gone from its name by now would only
    // fail at its rename, after the mark.
    const UnicodeString copy = PathOf(staged.Name + kCopySuffix);
    if (!staged.Copy.Sync() || !FileSystem::FileExists(copy)) Fail(u"Cannot sync file", copy);
  }
  if (!FileSystem::SyncFolder(folder_)) Fail(u"Cannot sync folder", folder_);
  std::string list;
  for (const Staged& staged : staged_) list += staged.Name.ToUtf8() + "\n";
  const UnicodeString mark = PathOf(markName_);
  const UnicodeString markCopy = PathOf(markName_ + kCopySuffix);
  FileSystem::WriteFileDurable(markCopy, list);
  if (!FileSystem::MoveFileReplacing(markCopy, mark)) {
    const int error = FileSystem::LastErrorCode();
    FileSystem::DeleteFile(markCopy);  // not a mark yet: the set stays given up
    FileSystem::SetLastErrorCode(error);
    Fail(u"Cannot rename file", markCopy);
  }
  markPlaced_ = true;
  // From here on the set counts as written: a failure leaves the mark for Recover to complete.
  bool complete = FileSystem::SyncFolder(folder_);
  UnicodeString failed;
  for (const Staged& staged : staged_) {
    if (FileSystem::MoveFileReplacing(PathOf(staged.Name + kCopySuffix), PathOf(staged.Name))) continue;
    complete = false;
    if (failed.IsEmpty()) failed = PathOf(staged.Name + kCopySuffix);
  }
  if (!FileSystem::SyncFolder(folder_)) complete = false;
  if (complete && FileSystem::DeleteFile(mark)) FileSystem::SyncFolder(folder_);
  committed_ = true;
  staged_.clear();
  undo_.clear();
  if (!failed.IsEmpty()) Fail(u"Cannot rename file", failed);
}

void AtomicFileSet::Abandon() {
  for (Staged& staged : staged_) {
    staged.Copy = {};  // closed before its name goes
    FileSystem::DeleteFile(PathOf(staged.Name + kCopySuffix));
  }
  staged_.clear();
  for (const Undo& undo : undo_) undo.Step();
  undo_.clear();
}

AtomicFileSet::Recovery AtomicFileSet::Recover(const UnicodeString& folder, const UnicodeString& markName) {
  const UnicodeString root = ExcludeTrailingPathDelimiter(folder);
  const UnicodeString mark = root + u"/" + markName;
  Recovery result = Recovery::Nothing;
  bool complete = true;
  if (FileSystem::IsOwnRegularFile(mark)) {
    std::string bytes;
    try {
      bytes = FileSystem::ReadFileBytes(mark, false);
    } catch (const Exception&) {
      return Recovery::Failed;
    }
    for (const UnicodeString& name : ParseMark(bytes)) {
      const UnicodeString copy = root + u"/" + name + kCopySuffix;
      // A listed copy that is gone was renamed before the crash.
      if (!FileSystem::IsOwnRegularFile(copy)) continue;
      if (!FileSystem::MoveFileReplacing(copy, root + u"/" + name)) complete = false;
    }
    if (!FileSystem::SyncFolder(root)) complete = false;
    result = Recovery::Finished;
  }
  // What is left of copies (of a set that never got its mark, or not listed) is dropped.
  std::vector<FileSystem::FolderEntry> entries;
  if (!FileSystem::ListFolder(root, entries)) return Recovery::Failed;
  for (const FileSystem::FolderEntry& entry : entries) {
    if (entry.Kind == FileSystem::EntryKind::Folder || !EndsWithCopySuffix(entry.Name)) continue;
    if (!FileSystem::DeleteFile(root + u"/" + entry.Name)) complete = false;
    if (result == Recovery::Nothing) result = Recovery::Dropped;
  }
  if (!complete) return Recovery::Failed;
  if (result == Recovery::Finished && (!FileSystem::DeleteFile(mark) || !FileSystem::SyncFolder(root))) {
    return Recovery::Failed;
  }
  return result;
}
