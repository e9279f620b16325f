#include "platform/runtime/FileChanges.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "platform/runtime/FileSystem.h"
#include "tests/support/TestSupport.h"

namespace {

UnicodeString U(const std::string& path) { return UnicodeString::FromUtf8(path); }

}  // namespace

TEST(FileChanges, EveryChangeIsCountedAndAKillLandsBeforeTheChosenOne) {
  const std::string folder = testsupport::ScratchFolder("changes");
  const uint64_t before = FileChanges::Count();
  FileSystem::WriteFileDurable(U(folder + "/a"), "a");  // remove, create, write
  EXPECT_EQ(FileChanges::Count() - before, 3u);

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
