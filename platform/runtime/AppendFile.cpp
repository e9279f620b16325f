/*
 * Adds bytes to the end of a locked file through one descriptor, held from Open to Close. Failures
 * return false and leave their code in FileSystem's last error.
 */
#include "platform/runtime/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime/ChangeCalls.h"
#include "platform/runtime/Descriptor.h"
#include "platform/runtime/FileLock.h"
#include "platform/runtime/FileSystem.h"

using runtime_internal::Descriptor;

namespace {

bool Fail(int error) {
  FileSystem::SetLastErrorCode(error);
  return false;
}

// Repeats until every byte is written: a short write continues with the rest, and an interrupted
// one is tried again.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = changing::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so it is reported as a full disk.
    if (n <= 0) return Fail(n < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool AppendFile::Open(const UnicodeString& path) {
  Close();
  // O_NONBLOCK: a FIFO planted under the name must not hang the opener.
  Descriptor fd(::open(FileSystem::NativePath(path).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK));
  if (!fd.ok()) return Fail(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Fail(errno);
  if (!S_ISREG(st.st_mode)) return Fail(EINVAL);
  if (!FileLock::LockDescriptor(fd.get(), true)) return Fail(errno);
  // Until this release each failing return lets the local Descriptor close the file.
  fd_ = fd.release();
  return true;
}

void AppendFile::Close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

bool AppendFile::Append(std::string_view bytes) {
  if (fd_ < 0) return Fail(EBADF);
  return WriteAll(fd_, bytes);
}

bool AppendFile::CreatePrivate(const UnicodeString& path, std::string_view bytes) {
  const std::string native = FileSystem::NativePath(path);
  Descriptor fd(changing::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!fd.ok()) return Fail(errno);
  const bool written = WriteAll(fd.get(), bytes);
  // Closing can report a write error too, so its result counts as well.
  const int error = written ? fd.Close() : FileSystem::LastErrorCode();
  if (error == 0) return true;
  fd.Reset(-1);
  changing::unlink(native.c_str());
  // Passes on the code saved earlier, as the unlink may have changed errno.
  return Fail(error);
}
