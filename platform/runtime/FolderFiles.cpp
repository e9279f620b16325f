/*
 * Works on folders and files through held descriptors, so checks and later calls act on the object
 * that was opened, not on whatever its path names by then. Both stream constructors meet in
 * OpenAt, which refuses links and non-regular files. The stream keeps its own position and passes
 * it to pread, pwrite and copy_file_range, leaving the kernel's file offset unused. Functions that
 * return bool record their error code through Refuse. Read and Write stop short and leave the
 * reason in lastError_, from which ShortTransfer builds its exception. Sync needs an open stream,
 * so it comes before Close.
 */
#include "platform/runtime/FolderFiles.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/runtime/ChangeCalls.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Format.h"

namespace {

constexpr size_t kMaxNameBytes = 255;

UnicodeString ErrorText(int error) { return UnicodeString::FromUtf8(std::generic_category().message(error)); }

template <typename E>
[[noreturn]] void Fail(const char16_t* what, const UnicodeString& path, int error) {
  throw E(Format(u"Cannot %s file \"%s\". %s", what, path, ErrorText(error)));
}

// Returns false whatever the code, so a caller can write "call == 0 || Refuse(errno)"; errno is
// then read only after the call has failed.
bool Refuse(int error) {
  FileSystem::SetLastErrorCode(error);
  return false;
}

// Existing leaves out O_CREAT and O_TRUNC: a missing file is an error and present contents stay.
// Both kinds open for reading too, since the stream also offers Read.
int OpenFlags(TSyncFileStream::OpenKind kind) {
  const int common = O_CLOEXEC | O_NOFOLLOW;
  if (kind == TSyncFileStream::OpenKind::Existing) return O_RDWR | common;
  return O_RDWR | O_CREAT | O_TRUNC | common;
}

}  // namespace

// --- FolderHandle --------------------------------------------------------------------------------

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  // Without this test, assigning a handle to itself would close its folder and lose it.
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

// The old folder is closed first, so after a failure the handle is closed, even if it held another
// folder before.
bool FolderHandle::Open(const UnicodeString& path) {
  Close();
  // A trailing slash would make the kernel follow a link in the last place despite O_NOFOLLOW, so
  // it is taken off first.
  const std::string native = FileSystem::NativePath(ExcludeTrailingPathDelimiter(path));
  if (native.empty()) return Refuse(EINVAL);
  const int fd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Refuse(errno);
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (st.st_uid != ::geteuid()) {
    error = EPERM;  // a folder planted by another user of a shared folder
  }
  // The code was saved in a local because close may change errno.
  if (error != 0) {
    ::close(fd);
    return Refuse(error);
  }
  fd_ = fd;
  return true;
}

void FolderHandle::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool FolderHandle::Sync() const {
  if (fd_ < 0) return Refuse(EBADF);
  return changing::fsync(fd_) == 0 || Refuse(errno);
}

bool IsPlainFileName(const UnicodeString& name) {
  if (name.IsEmpty() || name == u"." || name == u"..") return false;
  // Testing single UTF-16 units is enough: the halves of a surrogate pair lie far above these
  // values.
  for (const char16_t c : name.view()) {
    if (c < 0x20 || c == 0x7F || c == u'/') return false;
  }
  // The limit counts bytes, not characters: 200 times "é" is 400 bytes in UTF-8 and is refused.
  return name.ToUtf8().size() <= kMaxNameBytes;
}

bool CreatePrivateFolder(const UnicodeString& path) {
  const std::string native = FileSystem::NativePath(ExcludeTrailingPathDelimiter(path));
  if (native.empty()) return Refuse(EINVAL);
  // mkdir itself fails with EEXIST when the name is taken, even by a link, so no separate check is
  // made that could be outdated by the time the folder is created.
  return changing::mkdir(native.c_str(), 0700) == 0 || Refuse(errno);
}

UnicodeString CreateUniqueFolder(const UnicodeString& parent, const UnicodeString& prefix) {
  std::string pattern = FileSystem::NativePath(IncludeTrailingPathDelimiter(parent) + prefix);
  if (pattern.empty()) return UnicodeString();
  pattern += "XXXXXX";
  // mkdtemp overwrites the six X's in place, so the pattern must be writable and afterwards holds
  // the path of the new folder.
  if (changing::mkdtemp(pattern.data()) == nullptr) {
    FileSystem::SetLastErrorCode(errno);
    return UnicodeString();
  }
  return UnicodeString::FromUtf8(pattern);
}

// --- TSyncFileStream -----------------------------------------------------------------------------

TSyncFileStream::TSyncFileStream(const UnicodeString& path, OpenKind kind) : fileName_(path) {
  const std::string native = FileSystem::NativePath(path);
  if (native.empty()) Fail<EFCreateError>(u"create", path, EINVAL);
  OpenAt(AT_FDCWD, path, native, kind);
}

TSyncFileStream::TSyncFileStream(const FolderHandle& folder, const UnicodeString& name) : fileName_(name) {
  if (!folder.IsOpen()) Fail<EFCreateError>(u"create", name, EBADF);
  // With no "/" and no ".." the name is a single step inside the folder. O_NOFOLLOW guards just
  // the last step of a path, so a longer name could still pass through a link.
  if (!IsPlainFileName(name)) Fail<EFCreateError>(u"create", name, EINVAL);
  OpenAt(folder.Descriptor(), name, name.ToUtf8(), OpenKind::Create);
}

// Shared by both constructors. With AT_FDCWD a relative name starts at the current directory. The
// destructor does not run when a constructor throws, so a descriptor refused here has to be closed
// here.
void TSyncFileStream::OpenAt(int folder, const UnicodeString& shownName, const std::string& nativeName, OpenKind kind) {
  const bool create = kind == OpenKind::Create;
  fd_ = changing::openat(folder, nativeName.c_str(), OpenFlags(kind), 0666);
  if (fd_ < 0) {
    // O_NOFOLLOW reports a link as ELOOP; the message then speaks of a forbidden operation instead
    // of too many links.
    const int error = errno == ELOOP ? EPERM : errno;
    if (create) Fail<EFCreateError>(u"create", shownName, error);
    Fail<EFOpenError>(u"open", shownName, error);
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    if (create) Fail<EFCreateError>(u"create", shownName, EINVAL);
    Fail<EFOpenError>(u"open", shownName, EINVAL);
  }
}

TSyncFileStream::~TSyncFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

// Repeats pread until count bytes are in, the file ends or an error comes, and returns what it
// got: 4 when 10 are asked and 4 remain. At the end of the file lastError_ stays 0, which is how
// ShortTransfer tells an early end from a failed read.
int64_t TSyncFileStream::Read(void* buffer, int64_t count) {
  char* out = static_cast<char*>(buffer);
  int64_t done = 0;
  lastError_ = 0;
  while (fd_ >= 0 && done < count) {
    const ssize_t n = ::pread(fd_, out + done, static_cast<size_t>(count - done), position_ + done);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      lastError_ = errno;
      FileSystem::SetLastErrorCode(errno);
      break;
    }
    done += n;
  }
  position_ += done;
  return done;
}

// Like Read, moves the position on by the bytes that were written even when an error stops it
// halfway.
int64_t TSyncFileStream::Write(const void* buffer, int64_t count) {
  const char* in = static_cast<const char*>(buffer);
  int64_t done = 0;
  lastError_ = 0;
  while (fd_ >= 0 && done < count) {
    const ssize_t n = changing::pwrite(fd_, in + done, static_cast<size_t>(count - done), position_ + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A regular file that takes no byte more has no room left on its disk.
      lastError_ = n < 0 ? errno : ENOSPC;
      FileSystem::SetLastErrorCode(lastError_);
      break;
    }
    done += n;
  }
  position_ += done;
  return done;
}

// A negative target returns -1 and leaves the position alone. A target past the end is accepted; a
// write there leaves a gap that reads as zeros.
int64_t TSyncFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t target = offset;
  if (origin == soCurrent) target = position_ + offset;
  if (origin == soEnd) target = Size() + offset;
  if (target < 0) return -1;
  position_ = target;
  return position_;
}

int64_t TSyncFileStream::Size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return static_cast<int64_t>(st.st_size);
}

// The position moves to the new end, wherever it was before; on failure it stays.
void TSyncFileStream::SetSize(int64_t size) {
  if (fd_ < 0 || changing::ftruncate(fd_, size) != 0) Fail<EWriteError>(u"write", fileName_, fd_ < 0 ? EBADF : errno);
  position_ = size;
}

void TSyncFileStream::CopyFromFile(TFileStream& source, int64_t count) {
  off_t from = source.Position();
  off_t to = position_;
  int64_t left = count;
  int error = 0;
  lastError_ = 0;
  while (fd_ >= 0 && left > 0) {
    // The offsets are locals passed by address, so the kernel advances these and not the offsets
    // of the two descriptors.
    const ssize_t n = changing::copy_file_range(source.Handle(), &from, fd_, &to, static_cast<size_t>(left));
    if (n > 0) {
      left -= n;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    error = n < 0 ? errno : 0;
    break;
  }
  // Both positions are stored before the fallback or an exception. If 60 of 100 bytes were copied
  // before an EXDEV, CopyFrom continues at byte 60 with the 40 left.
  source.SetPosition(from);
  position_ = to;
  if (left == 0) return;
  // File systems (or kernels) that cannot copy between these files get plain reads and writes.
  if (error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) {
    CopyFrom(source, left);
    return;
  }
  // A result of 0 means the source has no more bytes. lastError_ is still 0 here, so this throws
  // the "ends too soon" text and does not return.
  if (error == 0 && fd_ >= 0) ShortTransfer(false);
  lastError_ = fd_ < 0 ? EBADF : error;
  FileSystem::SetLastErrorCode(lastError_);
  ShortTransfer(true);
}

void TSyncFileStream::ShortTransfer(bool writing) const {
  if (writing) Fail<EWriteError>(u"write", fileName_, lastError_ ? lastError_ : EIO);
  if (lastError_ != 0) Fail<EReadError>(u"read", fileName_, lastError_);
  throw EReadError(Format(u"Cannot read file \"%s\". The file ends too soon.", fileName_));
}

void TSyncFileStream::StartWriteback() {
  // Only a head start for Sync, which reports any failure.
  if (fd_ >= 0) changing::start_writeback(fd_);
}

void TSyncFileStream::Sync() {
  if (fd_ < 0 || changing::fsync(fd_) != 0) Fail<EWriteError>(u"write", fileName_, fd_ < 0 ? EBADF : errno);
}

bool TSyncFileStream::MakeReadOnly() {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return Refuse(fd_ < 0 ? EBADF : errno);
  // The mask drops the three write bits and keeps the rest: 0644 becomes 0444. This descriptor can
  // still write, since rights are checked when a file is opened.
  return changing::fchmod(fd_, st.st_mode & 07555) == 0 || Refuse(errno);
}

void TSyncFileStream::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  // Cleared before the close, so that after a throw the destructor does not close the same number
  // again, which may belong to another file by then.
  fd_ = -1;
  if (::close(fd) != 0) Fail<EWriteError>(u"write", fileName_, errno);
}

// getrandom may deliver fewer bytes than asked, so the loop requests the rest until the buffer is
// full.
void RandomBytes(void* buffer, size_t count) {
  auto* out = static_cast<unsigned char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::getrandom(out + done, count - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw Exception(Format(u"No random bytes: %s", ErrorText(n < 0 ? errno : EIO)));
    done += static_cast<size_t>(n);
  }
}
