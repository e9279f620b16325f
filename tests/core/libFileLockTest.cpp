/*
 * Checks the lock file within one process and between processes. LockHolder keeps the lock in a
 * forked child, so a test can see it refused and then released by killing that child. Other tests
 * take the lock themselves and let the end of a block release it. An open stream counts as in use,
 * while a missing file or a folder does not count as locked.
 */
#include "core/libFileLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "platform/runtime/Streams.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

UnicodeString U(const std::string& path) { return UnicodeString::FromUtf8(path); }

// A child process that takes the lock, reports whether it got it through a pipe and then holds it
// until it is killed.
class LockHolder {
 public:
  // Returns after the child has answered, so held() is final and the lock is in place before the
  // test goes on.
  explicit LockHolder(const std::string& path) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      // The child never leaves this block, so the lock is not released by its destructor but by
      // the end of the process.
      FileLock lock = CreateAndLockFile(U(path));
      const char held = lock.IsHeld() ? 'y' : 'n';
      // _exit skips the exit handlers and buffers that the child inherited from the test program.
      if (::write(fds[1], &held, 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(fds[1]);
    char answer = 0;
    // If the child dies without answering, read returns 0 and held_ stays false. That needs the
    // parent's own write end closed first, or read would wait forever.
    held_ = ::read(fds[0], &answer, 1) == 1 && answer == 'y';
    ::close(fds[0]);
  }
  ~LockHolder() { Kill(); }
  bool held() const { return held_; }
  void Kill() {
    // Covers a second call, as from the destructor after a test has killed the child, and a failed
    // fork: kill with -1 would signal every process it may reach.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    // Waiting until the child is gone ensures that its lock is released when Kill returns.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

}  // namespace

TEST(libFileLock, HeldInAnotherProcessUntilItIsKilled) {
  const std::string hk = testsupport::ScratchFolder("hk") + "/HK";
  LockHolder holder(hk);
  ASSERT_TRUE(holder.held());
  EXPECT_TRUE(IsFileLocked(U(hk)));
  EXPECT_FALSE(CreateAndLockFile(U(hk)).IsHeld());
  EXPECT_TRUE(fs::is_regular_file(hk));  // the refused attempt left the file in place

  holder.Kill();
  EXPECT_FALSE(IsFileLocked(U(hk)));
  FileLock mine = CreateAndLockFile(U(hk));
  EXPECT_TRUE(mine.IsHeld());
}

TEST(libFileLock, OwnLockSeenByThisAndOtherProcesses) {
  const std::string hk = testsupport::ScratchFolder("own") + "/HK";
  EXPECT_FALSE(IsFileLocked(U(hk)));  // missing
  {
    FileLock lock = CreateAndLockFile(U(hk));
    ASSERT_TRUE(lock.IsHeld());
    EXPECT_TRUE(IsFileLocked(U(hk)));
    // The child reports its answer as a number, since its variables are not shared with this
    // process.
    EXPECT_EQ(testsupport::RunInChildProcess([&] { return IsFileLocked(U(hk)) ? 1 : 0; }), 1);
    // A second attempt is refused within the same process too, and must not drop the first lock.
    EXPECT_FALSE(CreateAndLockFile(U(hk)).IsHeld());
  }
  EXPECT_FALSE(IsFileLocked(U(hk)));
  EXPECT_EQ(testsupport::RunInChildProcess([&] { return IsFileLocked(U(hk)) ? 1 : 0; }), 0);
}

TEST(libFileLock, OpenStreamCountsAsInUseAndFoldersAsMissing) {
  const std::string dir = testsupport::ScratchFolder("stream");
  testsupport::WriteBytes(dir + "/f", "data");
  EXPECT_FALSE(IsFileLocked(U(dir + "/f")));
  {
    // The stream takes no FileLock, yet being open is enough to be seen as in use.
    TFileStream stream(U(dir + "/f"), fmOpenRead | fmShareDenyWrite);
    EXPECT_TRUE(IsFileLocked(U(dir + "/f")));
  }
  EXPECT_FALSE(IsFileLocked(U(dir + "/f")));
  EXPECT_FALSE(IsFileLocked(U(dir)));
}

TEST(libFileLock, RefusesToLockThroughALink) {
  const std::string dir = testsupport::ScratchFolder("link");
  testsupport::WriteBytes(dir + "/precious", "keep me");
  fs::create_symlink(dir + "/precious", dir + "/HK");
  EXPECT_FALSE(CreateAndLockFile(U(dir + "/HK")).IsHeld());
  // The file behind the link must be neither locked nor emptied by the refused attempt.
  EXPECT_EQ(testsupport::ReadBytes(dir + "/precious"), "keep me");
}
