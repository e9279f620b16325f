/*
 * Plants faults on the counted stream of disk changes and checks which ones land. A fault is armed
 * with a position counted from the arming call, then ordinary FileSystem calls run up against it.
 * The counter and the armed fault are shared by the whole process, so counts are compared as
 * differences and a lasting fault has to be switched off again.
 */
#include "platform/runtime/FileChanges.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Streams.h"
#include "tests/support/TestSupport.h"

namespace {

UnicodeString U(const std::string& path) { return UnicodeString::FromUtf8(path); }

}  // namespace

TEST(FileChanges, EveryChangeIsCountedAndAKillLandsBeforeTheChosenOne) {
  const std::string folder = testsupport::ScratchFolder("changes");
  const uint64_t before = FileChanges::Count();
  FileSystem::WriteFileDurable(U(folder + "/a"), "a");  // remove, create, write
  EXPECT_EQ(FileChanges::Count() - before, 3u);

  // SIGKILL cannot be caught, so the armed code runs in a child. The first folder is change 1 and
  // lands; the kill comes ahead of change 2.
  const int code = testsupport::RunInChildProcess([&] {
    FileChanges::KillBefore(2);
    FileSystem::CreateFolder(U(folder + "/first"));
    FileSystem::CreateFolder(U(folder + "/second"));
    return 0;
  });
  EXPECT_EQ(code, 128 + SIGKILL);
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/first"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/second"));
}

// A full disk fails the one change chosen; a folder that turns unwritable fails every later change
// of a folder's entries, while the files already there can still be written.
TEST(FileChanges, AChosenChangeFailsWithItsErrorAndALastingFaultKeepsTheFolderUnchanged) {
  const std::string folder = testsupport::ScratchFolder("failing");
  FileSystem::WriteFileDurable(U(folder + "/kept"), "old");
  // Change 1 passes, change 2 fails with ENOSPC, and the fault is then spent, so the third folder
  // succeeds.
  FileChanges::FailBefore(2, ENOSPC);
  EXPECT_TRUE(FileSystem::CreateFolder(U(folder + "/first")));
  EXPECT_FALSE(FileSystem::CreateFolder(U(folder + "/second")));
  EXPECT_EQ(FileSystem::LastErrorCode(), ENOSPC);
  EXPECT_TRUE(FileSystem::CreateFolder(U(folder + "/third")));

  FileChanges::FailBefore(1, EACCES, true);
  EXPECT_FALSE(FileSystem::CreateFolder(U(folder + "/fourth")));
  EXPECT_FALSE(FileSystem::CreateFolder(U(folder + "/fifth")));
  EXPECT_EQ(FileSystem::LastErrorCode(), EACCES);
  {
    // Opening and writing an existing file alters no folder entry, so the lasting fault does not
    // touch it.
    TFileStream kept(U(folder + "/kept"), fmOpenWrite | fmShareDenyNone);
    EXPECT_EQ(kept.Write("new", 3), 3);
  }
  // Disarms the lasting fault; without this the sixth folder would fail too.
  FileChanges::FailBefore(0, 0);
  EXPECT_TRUE(FileSystem::CreateFolder(U(folder + "/sixth")));
  EXPECT_EQ(testsupport::ReadBytes(folder + "/kept"), "new");
  EXPECT_FALSE(std::filesystem::exists(folder + "/fourth"));
}
