#pragma once
// Files and folders. Paths are UnicodeString with "/" separators, UTF-8 on disk.
//
// Operations that can fail answer false (or -1, or an empty value) and leave the reason as this
// thread's last error (LastErrorCode / LastErrorText), so that callers that log or show it can.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/UnicodeString.h"

namespace FileSystem {

// The path as the operating system takes it. A path with an embedded NUL answers an empty string,
// which names no file, so such a path can never reach a file other than the one it spells.
std::string NativePath(const UnicodeString& path);

// The errno of this thread's last failed operation of the layer, and its text.
int LastErrorCode();
UnicodeString LastErrorText();
// Records `error` (the layer's own code calls it where a system call failed).
void SetLastErrorCode(int error);

bool FileExists(const UnicodeString& path);    // a regular file (links followed)
bool FolderExists(const UnicodeString& path);  // a directory (links followed)

// The size of a regular file in bytes; -1 when it is missing or not a regular file.
int64_t FileSize(const UnicodeString& path);

// Removes one file (or link). A folder is refused. Read-only files are removed too: callers make
// files writable first where the original platform demanded it.
bool DeleteFile(const UnicodeString& path);

// Copies a file with its permission bits and modification time. With failIfExists an existing
// target is refused and left alone (created exclusively); without it the target is overwritten.
// A copy onto the source itself is refused. A half-written target is removed.
bool CopyFile(const UnicodeString& source, const UnicodeString& target, bool failIfExists);

// Renames a file or folder, never replacing an existing target. A file moves to another file
// system by copy and delete; a folder does not.
bool MoveFile(const UnicodeString& from, const UnicodeString& to);
// Renames a file over an existing target in one atomic step (same file system only).
bool MoveFileReplacing(const UnicodeString& from, const UnicodeString& to);

bool CreateFolder(const UnicodeString& path);  // one level; the parent must exist
bool ForceFolders(const UnicodeString& path);  // with every missing parent; true when it exists
bool RemoveFolder(const UnicodeString& path);  // an empty folder only

// Removes a file, a link or a whole folder tree. Links are removed themselves, never followed,
// so nothing outside the tree is touched. Goes on past entries it cannot remove and answers
// whether nothing is left (a missing path answers true).
bool DeleteTree(const UnicodeString& path);

enum class EntryKind { File, Folder, Link, Other };

struct FolderEntry {
  UnicodeString Name;  // without the folder
  EntryKind Kind;      // a symbolic link is a Link, whatever it points at
};

// Every entry of a folder, dot-files included, "." and ".." left out, in the order in which the
// file system answers them. False (and an empty list) when the folder cannot be read.
bool ListFolder(const UnicodeString& folder, std::vector<FolderEntry>& entries);

// Visits every entry below `folder`, depth first, a folder before its contents. Symbolic links
// are visited but never entered. The visitor gets the entry's full path and answers whether to
// go on; WalkTree answers false when the visitor stopped it or a folder could not be read.
using WalkVisitor = std::function<bool(const UnicodeString& path, const FolderEntry& entry)>;
bool WalkTree(const UnicodeString& folder, const WalkVisitor& visitor);

// Bytes free for this user on the file system that holds `path`; -1 when unknown.
int64_t DiskFreeBytes(const UnicodeString& path);

using FileTime = std::chrono::system_clock::time_point;
std::optional<FileTime> ModificationTime(const UnicodeString& path);  // links followed
bool SetModificationTime(const UnicodeString& path, FileTime time);

// True when both paths exist and lie on one file system (device), so a rename between them works.
bool SameDevice(const UnicodeString& a, const UnicodeString& b);
// True when both paths exist and name the same file or folder (links followed): on a file system
// that ignores letter case, two spellings of one folder.
bool SameFile(const UnicodeString& a, const UnicodeString& b);

// True when the path itself is a symbolic link, whatever it points at (a dangling one too).
bool IsSymbolicLink(const UnicodeString& path);
// True when the path itself (no link followed) is a regular file of this user that has no other
// name: what may be opened, written and marked as a file of a folder of ours.
bool IsOwnRegularFile(const UnicodeString& path);
// The absolute path of an existing file or folder with every link, "." and ".." resolved; empty
// when the path does not exist or cannot be resolved.
UnicodeString CanonicalPath(const UnicodeString& path);
// The absolute path with links, "." and ".." resolved as far as the path exists and the rest made
// plain (a relative path counts from the process's current folder); no trailing "/" but for the
// root itself; empty when it cannot be resolved.
UnicodeString ResolvedPath(const UnicodeString& path);
// The process's current folder; empty when it cannot be learnt.
UnicodeString CurrentFolder();

// Whole-file reads and writes. ReadFileBytes throws EFOpenError/EReadError with the path in the
// message; WriteFileAtomic writes a new copy beside the target, fsyncs it, renames it over the
// target and fsyncs the folder, so a crash leaves either the old or the new file, never a mix. It
// throws EFCreateError/EWriteError and leaves the old file as it was.
// With `followLinks` false a symbolic link in the path's place is refused (EFOpenError), and so is
// anything that is not a regular file. A file longer than `maxBytes` is refused (EReadError) without
// holding more than that.
std::string ReadFileBytes(const UnicodeString& path, bool followLinks = true, size_t maxBytes = SIZE_MAX);
void WriteFileAtomic(const UnicodeString& path, std::string_view bytes);

// WriteFileAtomic for a file made in pieces, so that a large file need not be held whole: the
// constructor creates the new copy beside the target (EFCreateError, as WriteFileAtomic), Write
// appends to it and Commit puts it in place; each throws EWriteError. Until Commit succeeds the old
// file stays as it was, and a writer ended without it removes its copy.
// Output that can always be made again (reports) is written `Unsynced`: still whole files through
// the rename, but without waiting for the disk, which after a crash may leave the old file or none.
enum class WriteDurability { Synced, Unsynced };
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const UnicodeString& path, WriteDurability durability = WriteDurability::Synced);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  void Write(std::string_view bytes);
  void Commit();

 private:
  struct Copy;
  std::unique_ptr<Copy> copy_;
};

// The steps of a rewrite whose caller names the new copy and renames it into place itself (so that
// a crash leaves a copy it recognises). WriteFileDurable writes `bytes` as the whole file at exactly
// `path` and fsyncs it before it answers; whatever was at `path` is removed first, a symbolic link
// included, which is never followed. It throws EFCreateError/EWriteError and then leaves no file
// at `path`. SyncFolder makes the creations and renames inside `folder` durable.
void WriteFileDurable(const UnicodeString& path, std::string_view bytes);
// The same for a file of two parts, `head` then `tail`, that the caller need not join first.
void WriteFileDurable(const UnicodeString& path, std::string_view head, std::string_view tail);
// A written file whose disk writes were started and not yet waited for. It stays open until it is
// synced, so that an error of those writes reaches Sync whatever became of the file's name meanwhile.
class StartedFile {
 public:
  StartedFile() = default;
  explicit StartedFile(int fd) : fd_(fd) {}
  StartedFile(StartedFile&& other) noexcept;
  StartedFile& operator=(StartedFile&& other) noexcept;
  StartedFile(const StartedFile&) = delete;
  StartedFile& operator=(const StartedFile&) = delete;
  ~StartedFile();
  // Waits until the data is on the disk, then closes; false, with the error, when not.
  bool Sync();

 private:
  int fd_ = -1;
};
// As WriteFileDurable, but the disk writes are only started, not waited for: a caller that
// writes several files lets the disk take one while it writes the next, and makes each durable
// with Sync before anything relies on it.
StartedFile WriteFileStarted(const UnicodeString& path, std::string_view head, std::string_view tail);
// Waits until the data of the file at `path` is on the disk. False, with the error, when not.
bool SyncFile(const UnicodeString& path);
bool SyncFolder(const UnicodeString& folder);

// --- Marks -------------------------------------------------------------------------------------
// Read-only: a regular file without any write bit. Setting it clears every write bit; clearing it
// sets the owner's write bit. On folders both are no-ops (a folder without write bits would keep
// files from being created, renamed or deleted in it). Root ignores these bits: they are a mark.
// Neither this nor the archive mark below is ever set through a symbolic link: a link in the
// path's place is refused (ELOOP) and the file it points at left as it is.
bool SetReadOnly(const UnicodeString& path, bool readOnly);
bool IsReadOnly(const UnicodeString& path);

// The archive mark, "changed since the last pack", kept in the extended attribute
// user.orvelin.archive. Where the file system refuses extended attributes, setting and clearing
// succeed without storing anything, and the query answers whether the file is newer than
// `reference` (the tree container); without a reference it answers false.
bool SetArchiveMark(const UnicodeString& path, bool marked);
bool HasArchiveMark(const UnicodeString& path, const UnicodeString& reference = UnicodeString());

// The original platform's attribute words over the marks above. Hidden, system, temporary and
// offline have no meaning here: they are accepted and ignored.
enum FileAttribute : uint32_t {
  faReadOnly = 0x1,
  faHidden = 0x2,
  faSystem = 0x4,
  faDirectory = 0x10,
  faArchive = 0x20,
  faNormal = 0x80,
  faTemporary = 0x100,
  faOffline = 0x1000,
};
constexpr uint32_t kInvalidFileAttributes = 0xFFFFFFFFu;

// The attributes of a file or folder (faNormal when none is set); kInvalidFileAttributes when the
// path does not exist. `reference` as for HasArchiveMark.
uint32_t GetFileAttributes(const UnicodeString& path, const UnicodeString& reference = UnicodeString());
// Gives the path exactly these marks: read-only and archive each set or cleared by their bit.
bool SetFileAttributes(const UnicodeString& path, uint32_t attributes);

namespace TestHooks {
// Makes the archive mark behave as on a file system that refuses extended attributes.
void RefuseExtendedAttributes(bool refuse);
}  // namespace TestHooks

}  // namespace FileSystem
