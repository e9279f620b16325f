/*
 * Checks how attribute bits are kept on a POSIX file system. Read-only lives in the write bits of
 * the mode and the archive mark in an extended attribute; where such attributes are refused, a
 * file newer than its container counts as marked. The tests set attributes through FileSystem and
 * then look at the disk with stat and getxattr, so a mistake made alike in setting and reading
 * still shows. RefuseExtendedAttributes is a lasting switch, which each test that uses it turns
 * off again at its end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/runtime/FileSystem.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace FileSystem;

namespace {

UnicodeString U(const std::string& path) { return UnicodeString::FromUtf8(path); }

// A failed stat gives 07777, a mode that none of the tests expects, so a missing file fails the
// comparison.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 07777;
  return st.st_mode & 07777;
}

// The stored mark itself, not the layer's answer.
bool MarkStored(const std::string& path) { return ::getxattr(path.c_str(), "user.orvelin.archive", nullptr, 0) >= 0; }

std::string NewFile(const std::string& dir, const char* name, mode_t mode) {
  const std::string path = dir + "/" + name;
  // Writing comes before chmod: the mode of a new file depends on the umask, and a mode such as
  // 0444 would stop an ordinary user from writing the data.
  testsupport::WriteBytes(path, "data");
  ::chmod(path.c_str(), mode);
  return path;
}

}  // namespace

TEST(FileAttributes, SetGivesExactlyTheseMarks) {
  const std::string dir = testsupport::ScratchFolder("attributes");
  struct Case {
    mode_t start;
    uint32_t set;
    mode_t mode;
    bool archive;
    uint32_t get;
  };
  // Read-only clears all write bits (0664 gives 0444, 0755 gives 0555), and without it only the
  // owner's comes back (0444 gives 0644). Hidden, system, temporary and offline are accepted but
  // not stored, so reading does not return them.
  const Case cases[] = {
      {0644, faReadOnly, 0444, false, faReadOnly},
      {0664, faReadOnly | faArchive, 0444, true, faReadOnly | faArchive},
      {0444, faNormal, 0644, false, faNormal},
      {0444, faArchive, 0644, true, faArchive},
      {0600, faNormal, 0600, false, faNormal},
      {0400, faNormal | faHidden | faSystem, 0600, false, faNormal},
      {0755, faReadOnly | faTemporary | faOffline, 0555, false, faReadOnly},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = NewFile(dir, std::to_string(++n).c_str(), c.start);
    ASSERT_TRUE(SetArchiveMark(U(path), !c.archive));  // the opposite, so the set must change it
    EXPECT_TRUE(SetFileAttributes(U(path), c.set)) << n;
    EXPECT_EQ(ModeOf(path), c.mode) << n;
    EXPECT_EQ(MarkStored(path), c.archive) << n;
    EXPECT_EQ(GetFileAttributes(U(path)), c.get) << n;
    EXPECT_EQ(IsReadOnly(U(path)), (c.get & faReadOnly) != 0) << n;
  }
}

// The write bits of a folder decide whether files can be made or removed in it, so read-only is
// passed over and the mode stays 0755. The call still succeeds and stores the archive mark.
TEST(FileAttributes, FoldersNeverBecomeReadOnly) {
  const std::string dir = testsupport::ScratchFolder("attributes-folder");
  const std::string sub = dir + "/work";
  fs::create_directory(sub);
  ::chmod(sub.c_str(), 0755);

  EXPECT_TRUE(SetFileAttributes(U(sub), faReadOnly | faArchive));
  EXPECT_EQ(ModeOf(sub), 0755u);
  EXPECT_TRUE(MarkStored(sub));
  EXPECT_EQ(GetFileAttributes(U(sub)), faDirectory | faArchive);
  EXPECT_FALSE(IsReadOnly(U(sub)));
  EXPECT_TRUE(SetFileAttributes(U(sub), faNormal));
  EXPECT_EQ(GetFileAttributes(U(sub)), uint32_t{faDirectory});
}

TEST(FileAttributes, MissingPathsAreReported) {
  const std::string missing = testsupport::ScratchFolder("attributes-missing") + "/nothing";
  EXPECT_EQ(GetFileAttributes(U(missing)), kInvalidFileAttributes);
  EXPECT_FALSE(SetFileAttributes(U(missing), faNormal));
  EXPECT_EQ(LastErrorCode(), ENOENT);
  EXPECT_FALSE(SetFileAttributes(U(missing), faReadOnly | faArchive));
  EXPECT_FALSE(SetReadOnly(U(missing), true));
  EXPECT_FALSE(HasArchiveMark(U(missing)));
  // With attributes refused, setting the mark on an existing file succeeds without storing
  // anything, so a missing path has to be noticed in another way.
  TestHooks::RefuseExtendedAttributes(true);
  EXPECT_FALSE(SetArchiveMark(U(missing), true));
  TestHooks::RefuseExtendedAttributes(false);
}

// A link in a record file's place never passes a mark (or a mode) on to the file it points at.
TEST(FileAttributes, MarksAreNeverSetThroughALink) {
  const std::string dir = testsupport::ScratchFolder("attributes-link");
  const std::string outside = NewFile(dir, "outside", 0644);
  const std::string link = dir + "/record";
  fs::create_symlink(outside, link);
  for (const uint32_t attributes : {uint32_t{faReadOnly}, faReadOnly | faArchive, uint32_t{faNormal}}) {
    EXPECT_FALSE(SetFileAttributes(U(link), attributes)) << attributes;
    // ELOOP tells the caller that the path is a link, as opposed to ENOENT for a missing one.
    EXPECT_EQ(LastErrorCode(), ELOOP);
  }
  EXPECT_FALSE(SetReadOnly(U(link), true));
  EXPECT_FALSE(SetArchiveMark(U(link), true));
  EXPECT_EQ(ModeOf(outside), 0644u);
  EXPECT_FALSE(MarkStored(outside));
  EXPECT_TRUE(fs::is_symlink(link));
}

// A record file goes 128 -> 33 -> 1 -> 33 -> 128 between writes. An ordinary user may change the
// extended attribute only of a writable file, so the mark must also change on a read-only one.
TEST(FileAttributes, OwnerChangesTheMarkOfAReadOnlyFile) {
  const std::string dir = testsupport::ScratchFolder("attributes-owner");
  const std::string path = NewFile(dir, "record", 0644);
  const bool asRoot = ::geteuid() == 0;
  const uid_t nobody = 65534;
  // Root is not held back by file modes and would prove nothing, so the file goes to another user.
  // Mode 0711 lets that user pass through the home folder without listing it.
  if (asRoot) {
    ASSERT_EQ(::chmod(testsupport::HomeFolder().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
  }
  // A child process is used because giving up root cannot be undone, and later tests would run
  // without it. The result tells where it stopped: 3 is a failed set in step 3, 13 a wrong mode
  // there, 23 a wrong mark, and 90 a failed change of user.
  const int result = testsupport::RunInChildProcess([&] {
    // The group has to go first: after setuid the process no longer has the right to change it.
    if (asRoot && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) return 90;
    const struct {
      uint32_t set;
      mode_t mode;
      bool archive;
    } steps[] = {{faNormal, 0644, false},
                 {faReadOnly | faArchive, 0444, true},
                 {faReadOnly, 0444, false},
                 {faReadOnly | faArchive, 0444, true},
                 {faNormal, 0644, false}};
    int step = 0;
    for (const auto& s : steps) {
      ++step;
      if (!SetFileAttributes(U(path), s.set)) return step;
      if (ModeOf(path) != s.mode) return 10 + step;
      if (HasArchiveMark(U(path)) != s.archive || MarkStored(path) != s.archive) return 20 + step;
    }
    return 0;
  });
  EXPECT_EQ(result, 0);
}

TEST(FileAttributes, WithoutExtendedAttributesANewerFileCountsAsChanged) {
  const std::string dir = testsupport::ScratchFolder("attributes-fallback");
  const std::string file = NewFile(dir, "member", 0644);
  const std::string container = NewFile(dir, "tree.orvf", 0644);
  const FileTime packed = FileTime(std::chrono::seconds(1700000000));
  // Set after the container was written, since writing would move the time again; the cases below
  // are measured from this moment.
  ASSERT_TRUE(SetModificationTime(U(container), packed));

  TestHooks::RefuseExtendedAttributes(true);
  // The call reports success although nothing is stored, so callers need no separate path for such
  // file systems.
  EXPECT_TRUE(SetArchiveMark(U(file), true));
  EXPECT_FALSE(MarkStored(file));
  struct Case {
    FileTime written;
    bool changed;
  };
  // Only a later time counts: one nanosecond after the container is a change, the same moment is
  // not.
  const Case cases[] = {
      {packed + std::chrono::nanoseconds(1), true},
      {packed, false},
      {packed - std::chrono::seconds(1), false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetModificationTime(U(file), c.written));
    EXPECT_EQ(HasArchiveMark(U(file), U(container)), c.changed);
    EXPECT_EQ((GetFileAttributes(U(file), U(container)) & faArchive) != 0, c.changed);
  }
  ASSERT_TRUE(SetModificationTime(U(file), packed + std::chrono::seconds(1)));
  EXPECT_FALSE(HasArchiveMark(U(file)));  // nothing to compare with
  EXPECT_TRUE(SetArchiveMark(U(file), false));
  // The mode does not depend on extended attributes, so read-only still takes effect while the
  // archive part is passed over.
  EXPECT_TRUE(SetFileAttributes(U(file), faReadOnly | faArchive));
  EXPECT_EQ(ModeOf(file), 0444u);
  TestHooks::RefuseExtendedAttributes(false);
}
