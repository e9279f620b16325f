// The read-only and archive marks, and the original platform's attribute words over them.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/runtime/FileSystem.h"

#include "platform/runtime/ChangeCalls.h"

namespace FileSystem {

namespace {

constexpr const char* kArchiveAttribute = "user.orvelin.archive";
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

std::atomic<bool> g_refuseXattrs{false};

bool Fail() {
  SetLastErrorCode(errno);
  return false;
}

bool Fail(int error) {
  errno = error;
  return Fail();
}

bool Unsupported(int error) { return error == ENOTSUP; }

// What a file system without extended attributes answers.
int Refused(const std::string& native) { return ::access(native.c_str(), F_OK) == 0 ? ENOTSUP : errno; }

// 0 when the file carries the mark, else the errno (ENODATA: it does not).
int MarkState(const std::string& native) {
  if (g_refuseXattrs.load(std::memory_order_relaxed)) return Refused(native);
  return ::getxattr(native.c_str(), kArchiveAttribute, nullptr, 0) >= 0 ? 0 : errno;
}

// The marks are set on the path itself, never through a symbolic link: a link planted in place of
// a record file must not lead a mark (or the mode change that lends the write bit) to a file
// elsewhere. 0 when the path is a file or folder of its own, else the errno (ELOOP for a link).
int NotALink(const std::string& native, struct stat& st) {
  if (::lstat(native.c_str(), &st) != 0) return errno;
  return S_ISLNK(st.st_mode) ? ELOOP : 0;
}

// One change of the extended attribute; 0 or the errno.
int ChangeMark(const std::string& native, bool marked) {
  if (g_refuseXattrs.load(std::memory_order_relaxed)) return Refused(native);
  static const char kValue = '1';
  const int rc = marked ? changing::lsetxattr(native.c_str(), kArchiveAttribute, &kValue, 1, 0)
                        : changing::lremovexattr(native.c_str(), kArchiveAttribute);
  if (rc == 0 || (!marked && errno == ENODATA)) return 0;
  return errno;
}

// User attributes need write permission on the file, which a read-only record file lacks. Its
// owner may lend himself the write bit for the change; the mode is put back afterwards.
int ChangeMarkOfReadOnlyFile(const std::string& native, bool marked) {
  struct stat st {};
  if (const int error = NotALink(native, st)) return error;
  if ((st.st_mode & S_IWUSR) || st.st_uid != ::geteuid()) return EACCES;
  if (changing::chmod(native.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0) return errno;
  const int error = ChangeMark(native, marked);
  if (changing::chmod(native.c_str(), st.st_mode & 07777) != 0 && error == 0) return errno;
  return error;
}

bool IsNewer(const std::string& native, const UnicodeString& reference) {
  struct stat file {}, ref {};
  if (reference.IsEmpty()) return false;
  if (::stat(native.c_str(), &file) != 0 || ::stat(NativePath(reference).c_str(), &ref) != 0) return Fail();
  if (file.st_mtim.tv_sec != ref.st_mtim.tv_sec) return file.st_mtim.tv_sec > ref.st_mtim.tv_sec;
  return file.st_mtim.tv_nsec > ref.st_mtim.tv_nsec;
}

}  // namespace

bool SetReadOnly(const UnicodeString& path, bool readOnly) {
  const std::string native = NativePath(path);
  struct stat st {};
  if (const int error = NotALink(native, st)) return Fail(error);
  if (!S_ISREG(st.st_mode)) return true;
  const mode_t mode = st.st_mode & 07777;
  const mode_t wanted = readOnly ? (mode & ~kWriteBits) : (mode | S_IWUSR);
  if (wanted == mode) return true;
  return changing::chmod(native.c_str(), wanted) == 0 || Fail();
}

bool IsReadOnly(const UnicodeString& path) {
  struct stat st {};
  if (::stat(NativePath(path).c_str(), &st) != 0) return Fail();
  return S_ISREG(st.st_mode) && (st.st_mode & kWriteBits) == 0;
}

bool SetArchiveMark(const UnicodeString& path, bool marked) {
  const std::string native = NativePath(path);
  struct stat st {};
  if (const int error = NotALink(native, st)) return Fail(error);
  int error = ChangeMark(native, marked);
  if (error == EACCES || error == EPERM) error = ChangeMarkOfReadOnlyFile(native, marked);
  // Without extended attributes the file's modification time carries the mark.
  if (error == 0 || Unsupported(error)) return true;
  return Fail(error);
}

bool HasArchiveMark(const UnicodeString& path, const UnicodeString& reference) {
  const std::string native = NativePath(path);
  const int state = MarkState(native);
  if (state == 0) return true;
  if (state == ENODATA) return false;
  if (Unsupported(state)) return IsNewer(native, reference);
  return Fail(state);
}

uint32_t GetFileAttributes(const UnicodeString& path, const UnicodeString& reference) {
  struct stat st {};
  if (::stat(NativePath(path).c_str(), &st) != 0) {
    Fail();
    return kInvalidFileAttributes;
  }
  uint32_t attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= faDirectory;
  if (S_ISREG(st.st_mode) && (st.st_mode & kWriteBits) == 0) attributes |= faReadOnly;
  if (HasArchiveMark(path, reference)) attributes |= faArchive;
  return attributes != 0 ? attributes : uint32_t{faNormal};
}

bool SetFileAttributes(const UnicodeString& path, uint32_t attributes) {
  const bool readOnly = attributes & faReadOnly;
  const bool archive = attributes & faArchive;
  // The mark is changed while the file is still (or already) writable.
  if (readOnly) return SetArchiveMark(path, archive) && SetReadOnly(path, true);
  return SetReadOnly(path, false) && SetArchiveMark(path, archive);
}

void TestHooks::RefuseExtendedAttributes(bool refuse) { g_refuseXattrs.store(refuse); }

}  // namespace FileSystem
