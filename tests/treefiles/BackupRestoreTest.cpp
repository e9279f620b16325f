// Unpacking a backup archive: what a process killed half-way leaves.
#include "treefiles/BackupRestore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/runtime/ZipFile.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

// The unpacking runs in a forked child, because the kernel ends the whole process that passes its
// file size limit. The parent then looks at what is left on disk, and finally does the same
// restore itself without the limit.
TEST(BackupRestore, AProcessKilledWhileUnpackingLeavesTheExistingTree) {
  const std::string folder = testsupport::ScratchFolder("terugzetten");
  std::string big(6 << 20, '\0');
  // The bytes vary along the whole 6 MiB, so a lost or shifted block would show in the comparison
  // at the end.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 2654435761u) >> 11);
  testsupport::WriteBytes(folder + "/Jansen.orvf", big);
  testsupport::WriteBytes(folder + "/Jansen.log", "log");
  const std::string archive = folder + "/kopie.qvx";
  TZipFile zip;
  zip.Create(U(archive));
  zip.AddFile(U(folder + "/Jansen.orvf"), u"Jansen.orvf");
  zip.AddFile(U(folder + "/Jansen.log"), u"Jansen.log");
  zip.Commit();
  zip.Publish();

  const std::string target = folder + "/doel/Bestaand.orvf";
  fs::create_directories(folder + "/doel");
  testsupport::WriteBytes(target, "de stamboom die er al stond");
  const BackupContents contents = ExamineVeiligheidskopie(U(archive));
  ASSERT_TRUE(contents.Refusal.IsEmpty());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The kernel ends the process at the first write past 1 MiB, in the middle of the member.
    rlimit limit{1 << 20, 1 << 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // With SIGXFSZ at its default action the child dies inside this call. If the call returned
    // instead, the child would exit with 0 and the WIFSIGNALED check in the parent would fail.
    PakVeiligheidskopieUit(U(archive), contents, U(target), UnicodeString(), true, false);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(testsupport::ReadBytes(target), "de stamboom die er al stond");
  // The log takes the name of the chosen tree: member Jansen.log would arrive here as
  // Bestaand.log.
  EXPECT_FALSE(fs::exists(folder + "/doel/Bestaand.log"));

  // Done in full, the tree and its log are in place.
  const UnpackResult result = PakVeiligheidskopieUit(U(archive), contents, U(target), UnicodeString(), true, false);
  EXPECT_EQ(result.TreeFile.ToUtf8(), target);
  EXPECT_EQ(testsupport::ReadBytes(target), big);
  EXPECT_EQ(testsupport::ReadBytes(folder + "/doel/Bestaand.log"), "log");
}

}  // namespace
