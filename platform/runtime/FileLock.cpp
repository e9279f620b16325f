#include "platform/runtime/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#include "platform/runtime/ChangeCalls.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/HeldLockFiles.h"

namespace {

struct flock WholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end, however far the file grows
  return lock;
}

int Fail(int fd, int error = errno) {
  FileSystem::SetLastErrorCode(error);
  if (fd >= 0) ::close(fd);
  return -1;
}

// The descriptor of the held lock file, or -1.
int OpenAndLock(const UnicodeString& path) {
  // Never through a link, and without O_TRUNC: the file is emptied only once it is ours.
  const int fd = changing::open(FileSystem::NativePath(path).c_str(),
                                O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return Fail(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Fail(fd);
  if (!S_ISREG(st.st_mode)) return Fail(fd, EINVAL);
  if (!FileLock::LockDescriptor(fd, true)) return Fail(fd);
  if (st.st_size > 0 && changing::ftruncate(fd, 0) != 0) return Fail(fd);
  return fd;
}

// The descriptors of the lock files this process holds through CreateAndLock.
struct HeldLocks {
  std::mutex mutex;
  std::vector<int> fds;
};

HeldLocks& Held() {
  static auto* held = new HeldLocks;
  return *held;
}

void NoteHeld(int fd) {
  if (fd < 0) return;
  const std::lock_guard lock(Held().mutex);
  Held().fds.push_back(fd);
}

void ForgetHeld(int fd) {
  const std::lock_guard lock(Held().mutex);
  std::erase(Held().fds, fd);
}

}  // namespace

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileLock FileLock::CreateAndLock(const UnicodeString& path) {
  const int fd = OpenAndLock(path);
  NoteHeld(fd);
  return FileLock(fd);
}

bool IsLockFileHeldHere(const UnicodeString& path) {
  struct stat file {};
  if (::stat(FileSystem::NativePath(path).c_str(), &file) != 0) return false;
  const std::lock_guard lock(Held().mutex);
  return std::any_of(Held().fds.begin(), Held().fds.end(), [&file](int fd) {
    struct stat held {};
    return ::fstat(fd, &held) == 0 && held.st_dev == file.st_dev && held.st_ino == file.st_ino;
  });
}

FileLock FileLock::HoldFolder(const UnicodeString& folder) {
  // A folder cannot be opened for writing, so it takes a whole-file lock of the other kind.
  const int fd = ::open(FileSystem::NativePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return FileLock(Fail(fd));
  for (;;) {
    if (::flock(fd, LOCK_EX) == 0) return FileLock(fd);
    if (errno != EINTR) return FileLock(Fail(fd));
  }
}

namespace {

// Whether another open holds a lock that conflicts with one of the given type: asking for a shared
// lock finds only the exclusive locks of writers, asking for an exclusive one finds every lock.
bool OthersHoldConflicting(const UnicodeString& path, short type) {
  // O_NONBLOCK: a FIFO planted under the name must not hang the test.
  const int fd = ::open(FileSystem::NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    FileSystem::SetLastErrorCode(errno);
    return errno != ENOENT && errno != ENOTDIR;
  }
  struct flock lock = WholeFile(type);
  const bool asked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0;
  // A file system that cannot tell is taken as in use, as a refused lock was on the original.
  if (!asked) FileSystem::SetLastErrorCode(errno);
  ::close(fd);
  return !asked || lock.l_type != F_UNLCK;
}

}  // namespace

bool FileLock::IsLocked(const UnicodeString& path) { return OthersHoldConflicting(path, F_WRLCK); }

bool FileLock::IsWriteLocked(const UnicodeString& path) { return OthersHoldConflicting(path, F_RDLCK); }

bool FileLock::LockDescriptor(int fd, bool exclusive) {
  struct flock lock = WholeFile(exclusive ? F_WRLCK : F_RDLCK);
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EINTR) return false;
  }
}

bool FileLock::OthersHoldLock(int fd) {
  // Asking for an exclusive lock finds every lock of another open, shared or not; the question
  // needs no write access and takes nothing.
  struct flock lock = WholeFile(F_WRLCK);
  if (::fcntl(fd, F_OFD_GETLK, &lock) != 0) {
    // A file system that cannot tell is taken as in use, as a refused lock was on the original.
    FileSystem::SetLastErrorCode(errno);
    return true;
  }
  return lock.l_type != F_UNLCK;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ForgetHeld(fd_);
  ::close(fd_);
  fd_ = -1;
}
