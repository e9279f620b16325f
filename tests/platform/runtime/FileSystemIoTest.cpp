/*
 * Checks reading whole files and three ways of writing them: atomic in one call, atomic in pieces,
 * and durable. The atomic writers keep the old file until the new one is complete, whereas the
 * durable writer removes what is there first. The tests therefore look at the folder's entries as
 * well as the content, to catch temporary files left behind. Half-way failures are provoked in
 * child processes through a file-size limit.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Gives the permission bits together with the set-id and sticky bits, without the file type. It
// follows links. If stat fails, the test is marked as failed and the zeroed struct yields 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Lists the direct entries, dot names included, in no particular order. Callers therefore compare
// a single name or just the count.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename());
  }
  return names;
}

}  // namespace

TEST(FileSystemIo, ReadsWholeFilesAndNamesThePathOnError) {
  const std::string folder = testsupport::ScratchFolder("read");
  // The length is given because the NUL inside would otherwise end the string after "a". The five
  // bytes show that reading neither stops at a NUL, nor decodes, nor converts line ends.
  const std::string bytes("a\0\xFF\r\n", 5);
  WriteBytes(folder + "/f", bytes);
  EXPECT_EQ(FileSystem::ReadFileBytes(UnicodeString::FromUtf8(folder + "/f")), bytes);
  WriteBytes(folder + "/empty", "");
  EXPECT_EQ(FileSystem::ReadFileBytes(UnicodeString::FromUtf8(folder + "/empty")), "");
  // The non-ASCII name shows that the path comes back intact in the message.
  const UnicodeString missing = UnicodeString::FromUtf8(folder + "/Zoë.txt");
  try {
    FileSystem::ReadFileBytes(missing);
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message, u"Cannot open file \"" + missing + u"\". No such file or directory");
  }
  EXPECT_THROW(FileSystem::ReadFileBytes(UnicodeString::FromUtf8(folder)), EFOpenError);
  // A NUL would cut the path short and name another file.
  EXPECT_THROW(FileSystem::ReadFileBytes(UnicodeString::FromUtf8(folder + "/f") + u'\0' + u"x"), EFOpenError);
}

TEST(FileSystemIo, WriteReplacesAtOnceAndKeepsTheMode) {
  const std::string folder = testsupport::ScratchFolder("write");
  const std::string path = folder + "/data.ini";
  FileSystem::WriteFileAtomic(UnicodeString::FromUtf8(path), "one");
  EXPECT_EQ(ReadBytes(path), "one");
  // umask can be read only by setting it, so it is set to 0 and put back at once. With a mask of
  // 022 the expected mode is 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(path), 0666 & ~mask);  // as any new file
  // The replacement is a new file, so the old one's mode has to be carried over to it.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  FileSystem::WriteFileAtomic(UnicodeString::FromUtf8(path), "two, longer");
  EXPECT_EQ(ReadBytes(path), "two, longer");
  EXPECT_EQ(ModeOf(path), 0640u);
  FileSystem::WriteFileAtomic(UnicodeString::FromUtf8(path), "");
  EXPECT_EQ(ReadBytes(path), "");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"data.ini"});  // no copy left behind
}

TEST(FileSystemIo, WriteRefusesAndKeepsTheOldFile) {
  const std::string folder = testsupport::ScratchFolder("refuse");
  const std::string readOnly = folder + "/ro.txt";
  WriteBytes(readOnly, "old");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  // Replacing by rename needs write permission on the folder, not on the file. The read-only mode
  // of the target therefore has to be honoured separately.
  EXPECT_THROW(FileSystem::WriteFileAtomic(UnicodeString::FromUtf8(readOnly), "new"), EFCreateError);
  EXPECT_EQ(ReadBytes(readOnly), "old");
  EXPECT_EQ(ModeOf(readOnly), 0444u);
  const UnicodeString missingFolder = UnicodeString::FromUtf8(folder + "/no/such/file");
  EXPECT_THROW(FileSystem::WriteFileAtomic(missingFolder, "x"), EFCreateError);
  EXPECT_THROW(FileSystem::WriteFileAtomic(UnicodeString::FromUtf8(folder), "x"), EFCreateError);
  // None of the three refusals may leave a temporary file.
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"ro.txt"});
}

TEST(FileSystemIo, WriteThatFailsHalfWayKeepsTheOldFile) {
  const std::string folder = testsupport::ScratchFolder("halfway");
  const std::string path = folder + "/tree.ini";
  WriteBytes(path, "old contents");
  // A file-size limit makes the write stop after 4 KiB, as a full disk would.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ kills the process. When ignored, the write past the limit fails with an
    // error instead, which can then surface as EWriteError.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit holds for the child alone, so the parent can go on writing larger files. Of the
    // 100000 bytes asked for, at most 4096 fit.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      FileSystem::WriteFileAtomic(UnicodeString::FromUtf8(path), std::string(100000, 'x'));
    } catch (const EWriteError&) {
      ::_exit(0);
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child ended by a signal has no exit status, so this is settled before the status is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: wrong error";
  EXPECT_EQ(ReadBytes(path), "old contents");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"tree.ini"});
}

TEST(FileSystemIo, DurableWriteReplacesWhatIsThereWithoutFollowingALink) {
  const std::string folder = testsupport::ScratchFolder("durable");
  const std::string path = folder + "/copy$$$";
  const std::string victim = folder + "/victim";
  WriteBytes(victim, "keep me");
  ::chmod(victim.c_str(), 0444);
  // The target name is now a link to a read-only file, which must keep its content while the link
  // itself makes way for a real file.
  ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);

  FileSystem::WriteFileDurable(UnicodeString::FromUtf8(path), "new copy");
  EXPECT_EQ(ReadBytes(path), "new copy");
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ(ReadBytes(victim), "keep me");

  FileSystem::WriteFileDurable(UnicodeString::FromUtf8(path), "");
  EXPECT_EQ(ReadBytes(path), "");
  // The two parts are written one after the other into a single file; both may be empty, as the
  // next write shows.
  FileSystem::WriteFileDurable(UnicodeString::FromUtf8(path), "head ", "and tail");
  EXPECT_EQ(ReadBytes(path), "head and tail");
  FileSystem::WriteFileDurable(UnicodeString::FromUtf8(path), "", "");
  EXPECT_EQ(ReadBytes(path), "");
  EXPECT_TRUE(FileSystem::SyncFolder(UnicodeString::FromUtf8(folder)));
  EXPECT_FALSE(FileSystem::SyncFolder(UnicodeString::FromUtf8(folder + "/missing")));
  EXPECT_THROW(FileSystem::WriteFileDurable(UnicodeString::FromUtf8(folder + "/missing/x"), "x"), EFCreateError);
}

TEST(FileSystemIo, DurableWriteThatFailsHalfWayLeavesNoFile) {
  const std::string folder = testsupport::ScratchFolder("durable-halfway");
  const std::string path = folder + "/copy$$$";
  WriteBytes(path, "stale copy");
  // The limit and the ignored signal stay in the child, so nothing needs to be restored
  // afterwards.
  const int rc = testsupport::RunInChildProcess([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      FileSystem::WriteFileDurable(UnicodeString::FromUtf8(path), std::string(100000, 'x'));
    } catch (const EWriteError&) {
      return 0;
    }
    return 1;
  });
  EXPECT_EQ(rc, 0);
  // Neither the stale copy nor the first 4096 bytes of the new one remain: the old file went
  // before the write began, and the partial one was removed on failure.
  EXPECT_TRUE(Entries(folder).empty());
}

TEST(FileSystemIo, AFileWrittenInPiecesReplacesTheOldOneOnlyWhenCommitted) {
  const std::string folder = testsupport::ScratchFolder("pieces");
  const std::string path = folder + "/export.ged";
  const UnicodeString target = UnicodeString::FromUtf8(path);
  WriteBytes(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  {
    FileSystem::AtomicFileWriter writer(target);
    writer.Write("first ");
    // An empty piece is allowed and adds nothing.
    writer.Write("");
    EXPECT_EQ(ReadBytes(path), "old") << "the old file stands while the new one is made";
    // The target and the unfinished file sit side by side in the same folder, so that the commit
    // can be a rename.
    EXPECT_EQ(Entries(folder).size(), 2u);
    writer.Write("second");
    writer.Commit();
  }
  EXPECT_EQ(ReadBytes(path), "first second");
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"export.ged"});

  // A writer ended without Commit (the user stopped, or a write failed) leaves no trace.
  {
    // Going out of scope uncommitted removes the unfinished file and leaves the target as the last
    // commit made it.
    FileSystem::AtomicFileWriter writer(target);
    writer.Write("abandoned");
  }
  EXPECT_EQ(ReadBytes(path), "first second");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"export.ged"});

  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // A target that cannot be replaced is refused by the constructor, before the caller has produced
  // a single piece.
  EXPECT_THROW(FileSystem::AtomicFileWriter{target}, EFCreateError);
  EXPECT_THROW(FileSystem::AtomicFileWriter{UnicodeString::FromUtf8(folder + "/no/such/file")}, EFCreateError);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"export.ged"});
}
