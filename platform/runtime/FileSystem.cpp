// Files and folders over the POSIX calls.
#include "platform/runtime/FileSystem.h"

#include "platform/runtime/ChangeCalls.h"
#include "platform/runtime/Descriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace FileSystem {

namespace {

using runtime_internal::Descriptor;

// Successful calls do not reset this, so it tells something only straight after a failure. Plain
// questions such as FileExists on a missing path write it too.
thread_local int g_lastError = 0;

// Answers false after recording errno, for the one-line failure exits below.
bool Fail() {
  g_lastError = errno;
  return false;
}

// Sets errno as well, because callers such as CopyFile read errno again after a helper has failed.
bool Fail(int error) {
  g_lastError = error;
  errno = error;
  return false;
}


bool StatPath(const UnicodeString& path, struct stat& st) {
  return ::stat(NativePath(path).c_str(), &st) == 0 || Fail();
}

// --- Copy ---------------------------------------------------------------------------------------

bool WriteAll(int fd, const char* data, size_t size) {
  // A write may take fewer bytes than asked, so the rest is offered again until nothing is left;
  // an interrupted call is simply repeated.
  while (size > 0) {
    const ssize_t n = changing::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail();
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool CopyByReadWrite(int from, int to) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail();
    if (!WriteAll(to, buffer, static_cast<size_t>(n))) return false;
  }
}

// The kernel copies without the data passing through here; file systems that cannot do that
// (or kernels that cannot across file systems) are served by plain reads and writes.
bool CopyContents(int from, int to) {
  bool copiedAny = false;
  for (;;) {
    // Each call asks for at most 1 GiB, so a file of 2.5 GiB needs at least three calls, and a
    // further one that answers 0 ends the loop.
    const ssize_t n = changing::copy_file_range(from, to, size_t{1} << 30);
    if (n > 0) {
      copiedAny = true;
      continue;
    }
    if (n == 0) return true;
    if (errno == EINTR) continue;
    const bool unsupported = errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP;
    // The fallback is taken only while nothing has been copied. The same error after some progress
    // counts as a real failure.
    if (!unsupported || copiedAny) return Fail();
    return CopyByReadWrite(from, to);
  }
}

bool CopyOpenFile(int from, const struct stat& source, int to) {
  if (!CopyContents(from, to)) return false;
  // Only the nine permission bits are carried over: a source of mode 04755 gives a copy of 0755,
  // without the set-user-ID bit.
  if (changing::fchmod(to, source.st_mode & 0777) != 0) return Fail();
  // The times are set after the contents, since each write would move the modification time to
  // now. The access time becomes the present.
  const struct timespec times[2] = {{0, UTIME_NOW}, source.st_mtim};
  if (changing::futimens(to, times) != 0) return Fail();
  return true;
}

// Second step of a move made of two: the source goes, or the new name is taken back.
bool UnlinkSourceOrUndo(const std::string& oldPath, const std::string& newPath) {
  if (changing::unlink(oldPath.c_str()) == 0) return true;
  // Kept before the second unlink, which may overwrite errno, so that the caller learns why the
  // source could not be removed.
  const int error = errno;
  changing::unlink(newPath.c_str());
  return Fail(error);
}

bool IsFolder(const std::string& native) {
  struct stat st {};
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Tries the deepest folder first and climbs only on ENOENT. For "/a/b/c" with only "/a" present,
// the first mkdir fails, the recursion makes "/a/b", and the last line makes "/a/b/c".
bool ForceNativeFolders(const std::string& native) {
  if (changing::mkdir(native.c_str(), 0777) == 0) return true;
  // Something already has the name: a folder, or a link to one, is as good as made, while anything
  // else is reported as ENOTDIR.
  if (errno == EEXIST) return IsFolder(native) || Fail(ENOTDIR);
  if (errno != ENOENT) return Fail();
  const size_t slash = native.rfind('/');
  // No parent is left to make: the name is a single relative step or lies directly below the root.
  // This ends the recursion.
  if (slash == std::string::npos || slash == 0) return Fail(ENOENT);
  if (!ForceNativeFolders(native.substr(0, slash))) return false;
  // EEXIST is accepted here too, as another process may have made the folder since the first
  // attempt.
  return changing::mkdir(native.c_str(), 0777) == 0 || (errno == EEXIST && IsFolder(native)) || Fail();
}

// --- Folders ------------------------------------------------------------------------------------

EntryKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Folder;
  if (S_ISLNK(mode)) return EntryKind::Link;
  return EntryKind::Other;
}

EntryKind KindOf(DIR* dir, const dirent& entry) {
  switch (entry.d_type) {
    case DT_REG: return EntryKind::File;
    case DT_DIR: return EntryKind::Folder;
    case DT_LNK: return EntryKind::Link;
    // Some file systems do not give the type with the entry; it is then asked for by fstatat,
    // without following a link, so that a link to a folder is still a Link.
    case DT_UNKNOWN: break;
    default: return EntryKind::Other;
  }
  struct stat st {};
  if (::fstatat(::dirfd(dir), entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::Other;
  return KindOf(st.st_mode);
}

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Owns the descriptor it is given from the constructor on: closedir closes it together with the
// stream. A negative descriptor is accepted and makes ok() false, which lets callers pass the
// result of open directly and leaves its errno for them to record.
class Folder {
 public:
  explicit Folder(int fd) : dir_(fd >= 0 ? ::fdopendir(fd) : nullptr) {
    // A failed fdopendir does not take over the descriptor, so it has to be closed here.
    if (fd >= 0 && !dir_) ::close(fd);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() {
    if (dir_) ::closedir(dir_);
  }
  bool ok() const { return dir_ != nullptr; }
  int fd() const { return ::dirfd(dir_); }

  // The next entry other than "." and ".."; null at the end.
  const dirent* Next() {
    for (;;) {
      // readdir answers null both at the end and on an error, and only errno tells them apart.
      // Callers therefore test errno right after their loop, before any other call can change it.
      errno = 0;
      const dirent* entry = ::readdir(dir_);
      if (!entry || !IsDotOrDotDot(entry->d_name)) return entry;
    }
  }
  DIR* dir() const { return dir_; }

 private:
  DIR* dir_;
};

// Opens a folder below `parent` without following a link, so that a folder swapped for a link
// after it was listed is not entered.
int OpenSubfolder(int parent, const char* name) {
  return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Recurses with each subfolder opened relative to its parent's descriptor; the path text serves
// only the visitor. One descriptor stays open for each level being walked.
bool WalkFolder(Folder& folder, const UnicodeString& path, const WalkVisitor& visitor) {
  while (const dirent* entry = folder.Next()) {
    const FolderEntry item{UnicodeString::FromUtf8(entry->d_name), KindOf(folder.dir(), *entry)};
    const UnicodeString child = path + u"/" + item.Name;
    // The visitor sees a folder before it is opened, and its refusal ends the walk at every level.
    if (!visitor(child, item)) return false;
    if (item.Kind != EntryKind::Folder) continue;
    Folder sub(OpenSubfolder(folder.fd(), entry->d_name));
    // A subfolder that cannot be opened ends the whole walk, unlike in EmptyFolder, which goes on
    // with the next entry.
    if (!sub.ok()) return Fail();
    if (!WalkFolder(sub, child, visitor)) return false;
  }
  return errno == 0 || Fail();
}

// Empties the folder open as `folder`; answers whether every entry went.
bool EmptyFolder(Folder& folder) {
  bool all = true;
  while (const dirent* entry = folder.Next()) {
    if (KindOf(folder.dir(), *entry) == EntryKind::Folder) {
      Folder sub(OpenSubfolder(folder.fd(), entry->d_name));
      const bool emptied = sub.ok() ? EmptyFolder(sub) : Fail();
      // A folder can be removed only when empty, so the removal is tried only after everything
      // inside went.
      if (emptied && changing::unlinkat(folder.fd(), entry->d_name, AT_REMOVEDIR) == 0) continue;
    } else if (changing::unlinkat(folder.fd(), entry->d_name, 0) == 0) {
      continue;
    }
    // Fail answers false, so one entry that stays settles the final answer while the loop carries
    // on with the others.
    all = Fail();
  }
  return (errno == 0 || Fail()) && all;
}

}  // namespace

std::string NativePath(const UnicodeString& path) {
  std::string native = path.ToUtf8();
  // c_str() would end at the NUL, and the system would see only the part before it.
  if (native.find('\0') != std::string::npos) return {};
  return native;
}

int LastErrorCode() { return g_lastError; }

UnicodeString LastErrorText() { return UnicodeString::FromUtf8(std::generic_category().message(g_lastError)); }

void SetLastErrorCode(int error) { g_lastError = error; }

bool FileExists(const UnicodeString& path) {
  struct stat st {};
  // A missing path records an error, whereas a path that exists but is no regular file answers
  // false and leaves the last error alone.
  return StatPath(path, st) && S_ISREG(st.st_mode);
}

bool FolderExists(const UnicodeString& path) {
  struct stat st {};
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

int64_t FileSize(const UnicodeString& path) {
  struct stat st {};
  if (!StatPath(path, st)) return -1;
  if (S_ISREG(st.st_mode)) return st.st_size;
  Fail(EISDIR);
  return -1;
}

bool DeleteFile(const UnicodeString& path) { return changing::unlink(NativePath(path).c_str()) == 0 || Fail(); }

bool CopyFile(const UnicodeString& source, const UnicodeString& target, bool failIfExists) {
  Descriptor from(::open(NativePath(source).c_str(), O_RDONLY | O_CLOEXEC));
  if (!from.ok()) return Fail();
  struct stat src {};
  if (::fstat(from.get(), &src) != 0) return Fail();
  if (!S_ISREG(src.st_mode)) return Fail(EISDIR);

  const std::string to = NativePath(target);
  // Never truncated at open: the target may turn out to be the source itself.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
  // With O_EXCL the test for an existing target and its creation are one step, so no other process
  // can slip a file in between. The mode here is provisional; CopyOpenFile sets the source's bits
  // at the end.
  Descriptor out(changing::open(to.c_str(), flags, 0666));
  if (!out.ok()) return Fail();
  struct stat dst {};
  if (::fstat(out.get(), &dst) != 0) return Fail();
  // Device and inode identify the file whatever its spelling, so a hard link or symbolic link to
  // the source is caught as well. This must come before the truncation, which would empty the
  // source.
  if (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) return Fail(EINVAL);
  // Without this a copy shorter than the old target would keep the old file's tail.
  if (dst.st_size > 0 && changing::ftruncate(out.get(), 0) != 0) return Fail();
  if (CopyOpenFile(from.get(), src, out.get())) return true;
  const int error = errno;
  changing::unlink(to.c_str());
  return Fail(error);
}

// Tries a rename that refuses an existing target, then falls back by error: copy and delete across
// file systems (EXDEV), or hard link and unlink where the rename flag is not supported (EINVAL,
// ENOSYS). Both fallbacks also refuse an existing target, and for a moment both names exist.
bool MoveFile(const UnicodeString& from, const UnicodeString& to) {
  const std::string oldPath = NativePath(from);
  const std::string newPath = NativePath(to);
  if (changing::renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0) return true;
  const int error = errno;
  if (error != EINVAL && error != ENOSYS && error != EXDEV) return Fail(error);
  struct stat st {};
  if (::lstat(oldPath.c_str(), &st) != 0) return Fail();
  // A folder can be neither hard-linked nor copied by CopyFile, so the rename's own error is
  // reported.
  if (S_ISDIR(st.st_mode)) return Fail(error);
  if (error == EXDEV) {
    // Only regular files cross file systems; a symbolic link or a device is refused with EXDEV.
    if (!S_ISREG(st.st_mode)) return Fail(error);
    if (!CopyFile(from, to, true)) return false;
  } else if (changing::link(oldPath.c_str(), newPath.c_str()) != 0) {
    // A file system without the no-replace rename: a new link is refused when the target exists.
    return Fail();
  }
  return UnlinkSourceOrUndo(oldPath, newPath);
}

bool MoveFileReplacing(const UnicodeString& from, const UnicodeString& to) {
  return changing::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0 || Fail();
}

bool CreateFolder(const UnicodeString& path) { return changing::mkdir(NativePath(path).c_str(), 0777) == 0 || Fail(); }

bool ForceFolders(const UnicodeString& path) {
  // Trailing slashes go first, because ForceNativeFolders finds the parent by the last slash:
  // "/a/b/" would give "/a/b" again instead of "/a".
  std::string native = NativePath(path);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return !native.empty() ? ForceNativeFolders(native) : Fail(ENOENT);
}

bool RemoveFolder(const UnicodeString& path) { return changing::rmdir(NativePath(path).c_str()) == 0 || Fail(); }

bool DeleteTree(const UnicodeString& path) {
  const std::string native = NativePath(path);
  struct stat st {};
  // lstat looks at the path itself, so a link to a folder takes the unlink branch below and its
  // target is left alone.
  if (::lstat(native.c_str(), &st) != 0) return errno == ENOENT || Fail();
  if (!S_ISDIR(st.st_mode)) return changing::unlink(native.c_str()) == 0 || Fail();
  // O_NOFOLLOW makes the open fail if the folder was replaced by a link after the lstat.
  Folder folder(::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.ok()) return Fail();
  const bool emptied = EmptyFolder(folder);
  return emptied && (changing::rmdir(native.c_str()) == 0 || Fail());
}

bool ListFolder(const UnicodeString& folder, std::vector<FolderEntry>& entries) {
  entries.clear();
  Folder dir(::open(NativePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.ok()) return Fail();
  while (const dirent* entry = dir.Next()) {
    entries.push_back({UnicodeString::FromUtf8(entry->d_name), KindOf(dir.dir(), *entry)});
  }
  // Tells the end of the folder from a read error; after an error the entries gathered so far are
  // dropped, so that a partial list is not taken for a whole one.
  if (errno == 0) return true;
  entries.clear();
  return Fail();
}

bool WalkTree(const UnicodeString& folder, const WalkVisitor& visitor) {
  Folder dir(::open(NativePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.ok()) return Fail();
  // Trailing slashes are cut because WalkFolder adds its own: "/a/" then yields "/a/b", not
  // "/a//b".
  UnicodeString base = folder;
  while (base.Length() > 1 && base.LastChar() == u'/') base.SetLength(base.Length() - 1);
  return WalkFolder(dir, base, visitor);
}

int64_t DiskFreeBytes(const UnicodeString& path) {
  struct statvfs fs {};
  if (path.IsEmpty() || ::statvfs(NativePath(path).c_str(), &fs) != 0) {
    Fail(path.IsEmpty() ? ENOENT : errno);
    return -1;
  }
  // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 1000 blocks of
  // 4096 bytes give 4096000.
  return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
}

std::optional<FileTime> ModificationTime(const UnicodeString& path) {
  struct stat st {};
  if (!StatPath(path, st)) return std::nullopt;
  const auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
  return FileTime(std::chrono::duration_cast<FileTime::duration>(since));
}

bool SetModificationTime(const UnicodeString& path, FileTime time) {
  const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
  // Rounds down rather than towards zero, so the nanoseconds stay between 0 and 999999999 for
  // times before 1970 too. Half a second before the epoch becomes -1 second and 500000000
  // nanoseconds; a plain cast would give a negative remainder, which the system refuses.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
  const struct timespec times[2] = {
      {0, UTIME_OMIT},
      {static_cast<time_t>(seconds.count()), static_cast<long>((since - seconds).count())}};
  // The access time is left as it was, and with no flags a symbolic link is followed to its
  // target.
  return changing::utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0) == 0 || Fail();
}

bool SameDevice(const UnicodeString& a, const UnicodeString& b) {
  struct stat sa {}, sb {};
  return StatPath(a, sa) && StatPath(b, sb) && sa.st_dev == sb.st_dev;
}

bool SameFile(const UnicodeString& a, const UnicodeString& b) {
  struct stat sa {}, sb {};
  // An inode number is unique only within its device, so both must match. Two hard links to one
  // file count as the same.
  return StatPath(a, sa) && StatPath(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool IsSymbolicLink(const UnicodeString& path) {
  struct stat st {};
  return ::lstat(NativePath(path).c_str(), &st) == 0 ? S_ISLNK(st.st_mode) : Fail();
}

bool IsOwnRegularFile(const UnicodeString& path) {
  struct stat st {};
  if (::lstat(NativePath(path).c_str(), &st) != 0) return Fail();
  // A link count above 1 means that writing here would also change the file under another name.
  // All three refusals report EPERM.
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink > 1) return Fail(EPERM);
  return true;
}

UnicodeString CanonicalPath(const UnicodeString& path) {
  const std::string native = NativePath(path);
  if (native.empty()) return {};
  // Given no buffer, realpath allocates one that must be freed here once the text is converted.
  char* resolved = ::realpath(native.c_str(), nullptr);
  if (!resolved) {
    Fail();
    return {};
  }
  const UnicodeString answer = UnicodeString::FromUtf8(resolved);
  ::free(resolved);
  return answer;
}

UnicodeString ResolvedPath(const UnicodeString& path) {
  const std::string native = NativePath(path);
  if (native.empty()) return {};
  std::error_code ec;
  // Made absolute first, since weakly_canonical may leave a relative path relative when no part of
  // it exists.
  const std::filesystem::path absolute = std::filesystem::absolute(native, ec);
  if (ec) return {};
  // If "/a/link" points to "/b" and "new" is missing, "/a/link/new/../x" becomes "/b/x": the
  // existing part is resolved on disk, the rest as text.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, ec);
  if (ec) return {};
  std::string plain = resolved.lexically_normal().string();
  while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
  return UnicodeString::FromUtf8(plain);
}

UnicodeString CurrentFolder() {
  // With a null buffer and size 0 the C library allocates as much as the path needs, so no length
  // limit is set here.
  char* folder = ::getcwd(nullptr, 0);
  if (!folder) {
    Fail();
    return {};
  }
  const UnicodeString answer = UnicodeString::FromUtf8(folder);
  ::free(folder);
  return answer;
}

}  // namespace FileSystem
