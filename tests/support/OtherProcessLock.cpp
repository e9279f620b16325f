/*
 * Forks a child that takes the lock, reports over one pipe whether it got it, then blocks reading
 * a second pipe until that closes. The constructor waits for the report, so IsHeld() is settled
 * once the object exists.
 */
#include "tests/support/OtherProcessLock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/runtime/FileLock.h"

namespace testsupport {

namespace {

void ReadOne(int fd, char& byte) {
  while (::read(fd, &byte, 1) < 0 && errno == EINTR) {
  }
}

}  // namespace

LockedByOtherProcess::LockedByOtherProcess(const std::string& path) {
  int ready[2];
  int release[2];
  if (::pipe(ready) != 0) throw std::runtime_error("cannot make a pipe");
  if (::pipe(release) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    const FileLock lock = FileLock::CreateAndLock(UnicodeString::FromUtf8(path));
    const char held = lock.IsHeld() ? 1 : 0;
    if (::write(ready[1], &held, 1) != 1) ::_exit(1);
    char none = 0;
    ReadOne(release[0], none);  // the parent closed its end
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  child_ = child;
  release_ = release[1];
  char held = 0;
  // A child that dies before reporting gives end of file here, and `held` stays 0.
  ReadOne(ready[0], held);
  ::close(ready[0]);
  held_ = held == 1;
}

// The close must come before the wait: the child ends only once its read returns.
LockedByOtherProcess::~LockedByOtherProcess() {
  ::close(release_);
  int status = 0;
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace testsupport
