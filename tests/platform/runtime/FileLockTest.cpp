/*
 * Exercises a lock that lives on a file: who sees it, what it does to the file's content, and
 * which paths it refuses. A FileLock object owns the lock until it is released, moved from or its
 * process dies, while IsLocked asks about a path without taking the lock. The last test forks a
 * holder and uses a pipe to know when the lock is in place.
 */
#include "platform/runtime/FileLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/runtime/FileSystem.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

UnicodeString U(const std::string& path) { return UnicodeString::FromUtf8(path); }

}  // namespace

TEST(FileLock, HeldUntilReleasedAlsoWithinOneProcess) {
  const std::string dir = testsupport::ScratchFolder("lock");
  const UnicodeString hk = U(dir + "/HK");
  EXPECT_FALSE(FileLock::IsLocked(hk));  // missing

  FileLock lock = FileLock::CreateAndLock(hk);
  ASSERT_TRUE(lock.IsHeld());
  EXPECT_TRUE(fs::is_regular_file(dir + "/HK"));
  EXPECT_TRUE(FileLock::IsLocked(hk));
  EXPECT_TRUE(FileLock::IsLocked(hk));  // the test's own open and close dropped nothing
  EXPECT_FALSE(FileLock::CreateAndLock(hk).IsHeld());

  // Ownership goes with the move: the source no longer holds, yet the file stays locked without a
  // gap.
  FileLock moved = std::move(lock);
  EXPECT_FALSE(lock.IsHeld());
  EXPECT_TRUE(FileLock::IsLocked(hk));
  moved.Release();
  EXPECT_FALSE(FileLock::IsLocked(hk));  // the file stays, unheld
  EXPECT_TRUE(FileLock::CreateAndLock(hk).IsHeld());
}

TEST(FileLock, EmptiesOnlyAFileItHolds) {
  const std::string dir = testsupport::ScratchFolder("lock-content");
  const std::string hk = dir + "/HK";
  testsupport::WriteBytes(hk, "left over");
  FileLock lock = FileLock::CreateAndLock(U(hk));
  ASSERT_TRUE(lock.IsHeld());
  // Content left by an earlier holder is gone once the lock is taken.
  EXPECT_EQ(fs::file_size(hk), 0u);

  testsupport::WriteBytes(hk, "written by the holder");
  // A refused attempt must leave the holder's text alone, so the file may not be truncated merely
  // by opening it.
  EXPECT_FALSE(FileLock::CreateAndLock(U(hk)).IsHeld());
  EXPECT_EQ(testsupport::ReadBytes(hk), "written by the holder");
}

TEST(FileLock, RefusesLinksAndNonFiles) {
  const std::string dir = testsupport::ScratchFolder("lock-refuse");
  testsupport::WriteBytes(dir + "/target", "precious");
  fs::create_symlink(dir + "/target", dir + "/link");
  fs::create_symlink(dir + "/nowhere", dir + "/dangling");
  fs::create_directory(dir + "/folder");
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  struct Case {
    const char* name;
    int error;
  };
  // Both links give ELOOP, whether or not their target exists, and nothing gets created at the
  // dangling one's target.
  for (const Case c : {Case{"link", ELOOP}, Case{"dangling", ELOOP}, Case{"folder", EISDIR}, Case{"fifo", EINVAL}}) {
    EXPECT_FALSE(FileLock::CreateAndLock(U(dir + "/" + c.name)).IsHeld()) << c.name;
    EXPECT_EQ(FileSystem::LastErrorCode(), c.error) << c.name;
  }
  EXPECT_EQ(testsupport::ReadBytes(dir + "/target"), "precious");
  EXPECT_FALSE(fs::exists(dir + "/nowhere"));
  FileLock::IsLocked(U(dir + "/fifo"));  // answers without waiting for a writer
}

TEST(FileLock, SeenAcrossProcessesAndFreedWhenTheHolderIsKilled) {
  const std::string dir = testsupport::ScratchFolder("lock-processes");
  const UnicodeString hk = U(dir + "/HK");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    FileLock lock = FileLock::CreateAndLock(hk);
    const char held = lock.IsHeld() ? 'y' : 'n';
    // Reports the outcome to the parent. _exit skips the test runner's own cleanup, which belongs
    // to the parent.
    if (::write(ready[1], &held, 1) != 1) ::_exit(1);
    // Stays alive with the lock held until the parent kills it.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char held = 0;
  // Blocks until the child has tried the lock. As the parent's write end is closed, a child that
  // dies early gives 0 here rather than an endless wait.
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(held, 'y');

  EXPECT_TRUE(FileLock::IsLocked(hk));
  EXPECT_FALSE(FileLock::CreateAndLock(hk).IsHeld());

  ASSERT_EQ(::kill(holder, SIGKILL), 0);
  int status = 0;
  // kill can return before the holder is gone; waiting for its end makes the next IsLocked answer
  // certain.
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(FileLock::IsLocked(hk));

  // And the other way round: held here, seen there.
  FileLock lock = FileLock::CreateAndLock(hk);
  ASSERT_TRUE(lock.IsHeld());
  EXPECT_EQ(testsupport::RunInChildProcess([&] {
              return FileLock::IsLocked(hk) && !FileLock::CreateAndLock(hk).IsHeld() ? 0 : 1;
            }),
            0);
}
