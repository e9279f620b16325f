/*
 * Runs the file and folder operations against real entries in scratch folders and checks both the
 * answer and what is left on disk. Most operations report failure through their result, with the
 * reason held in LastErrorCode until it is read. Many cases turn on symbolic links: queries on
 * existence and size follow them, while listing, walking and deleting treat a link as an entry of
 * its own. The tests set up and inspect the disk through std::filesystem and plain system calls,
 * so that a fault in the tested functions cannot hide itself.
 */
#include "platform/runtime/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace FileSystem;

namespace {

UnicodeString U(const std::string& path) { return UnicodeString::FromUtf8(path); }

// Masks off the file type and keeps the twelve mode bits. A failed stat marks the test as failed
// and gives 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// A folder on another file system than the test home, or empty when there is none to use.
std::string FolderOnOtherDevice(const std::string& home) {
  // mkdtemp overwrites the six X's in place, so the string must be writable and holds the real
  // name afterwards.
  std::string pattern = "/dev/shm/orvelin-test-XXXXXX";
  if (!fs::is_directory("/dev/shm") || !::mkdtemp(pattern.data())) return {};
  // /dev/shm can share its file system with the test home. The new folder is then of no use and is
  // removed before the empty answer.
  if (SameDevice(U(pattern), U(home))) {
    fs::remove_all(pattern);
    return {};
  }
  return pattern;
}

}  // namespace

TEST(FileSystem, ExistsAndSizeFollowLinks) {
  const std::string dir = testsupport::ScratchFolder("exists");
  testsupport::WriteBytes(dir + "/f", "12345");
  testsupport::WriteBytes(dir + "/.hidden", "");
  fs::create_directory(dir + "/d");
  fs::create_symlink(dir + "/f", dir + "/lf");
  fs::create_symlink(dir + "/d", dir + "/ld");
  fs::create_symlink(dir + "/missing", dir + "/lx");
  struct Case {
    const char* name;
    bool file, folder;
    // -1 means there is no size to give, as for a folder, a dangling link or a missing name; an
    // empty file gives 0.
    int64_t size;
  };
  const Case cases[] = {
      {"f", true, false, 5},       {".hidden", true, false, 0}, {"d", false, true, -1}, {"lf", true, false, 5},
      {"ld", false, true, -1},     {"lx", false, false, -1},    {"missing", false, false, -1},
  };
  for (const Case& c : cases) {
    const UnicodeString path = U(dir + "/" + c.name);
    EXPECT_EQ(FileExists(path), c.file) << c.name;
    EXPECT_EQ(FolderExists(path), c.folder) << c.name;
    EXPECT_EQ(FileSize(path), c.size) << c.name;
  }
}

TEST(FileSystem, PathWithNulNamesNoFile) {
  const std::string dir = testsupport::ScratchFolder("nul");
  testsupport::WriteBytes(dir + "/a", "x");
  // As a C string this path would end at the NUL and read "/a", which exists. It has to be turned
  // down as a whole, or DeleteFile would remove the wrong file.
  const UnicodeString withNul = U(dir + "/a") + UnicodeString(char16_t(0)) + u"b";
  EXPECT_EQ(NativePath(withNul), "");
  EXPECT_FALSE(FileExists(withNul));
  EXPECT_FALSE(DeleteFile(withNul));
  EXPECT_TRUE(fs::exists(dir + "/a"));
}

TEST(FileSystem, DeleteFileRemovesFilesOnlyAndSaysWhy) {
  const std::string dir = testsupport::ScratchFolder("delete");
  testsupport::WriteBytes(dir + "/ro", "x");
  ::chmod((dir + "/ro").c_str(), 0444);
  fs::create_directory(dir + "/d");

  // Unlinking needs write permission on the folder, so a file's own read-only mode does not stop
  // it.
  EXPECT_TRUE(DeleteFile(U(dir + "/ro")));
  EXPECT_FALSE(fs::exists(dir + "/ro"));
  EXPECT_FALSE(DeleteFile(U(dir + "/ro")));
  // The reason is read right after the failed call, before another operation can change it.
  EXPECT_EQ(LastErrorCode(), ENOENT);
  EXPECT_EQ(LastErrorText(), u"No such file or directory");
  EXPECT_FALSE(DeleteFile(U(dir + "/d")));
  EXPECT_TRUE(fs::is_directory(dir + "/d"));
}

TEST(FileSystem, CopyKeepsContentModeAndTime) {
  const std::string dir = testsupport::ScratchFolder("copy");
  // 307207 bytes, an odd length, so the copy has to handle a last piece that does not fill a
  // buffer of even size.
  std::string big(300 * 1024 + 7, '\0');
  // i * 31 alone would repeat every 256 bytes. The slow i / 977 term shifts the pattern along:
  // byte 0 is 0 but byte 1024 is 1, so a swapped or repeated block shows up.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + i / 977);
  testsupport::WriteBytes(dir + "/src", big);
  ::chmod((dir + "/src").c_str(), 0440);
  // The fraction of a second shows whether the copy keeps the time to the nanosecond.
  const FileTime stamp = FileTime(std::chrono::seconds(1500000000) + std::chrono::nanoseconds(123456789));
  ASSERT_TRUE(SetModificationTime(U(dir + "/src"), stamp));

  // With true as third argument an existing target is refused, with false it is overwritten. The
  // source is read-only, so the target must receive its content in spite of ending up as 0440.
  ASSERT_TRUE(CopyFile(U(dir + "/src"), U(dir + "/dst"), true));
  EXPECT_EQ(testsupport::ReadBytes(dir + "/dst"), big);
  EXPECT_EQ(ModeOf(dir + "/dst"), 0440u);
  EXPECT_EQ(ModificationTime(U(dir + "/dst")), stamp);
}

TEST(FileSystem, CopyRefusesOrOverwritesAnExistingTarget) {
  const std::string dir = testsupport::ScratchFolder("copy-existing");
  testsupport::WriteBytes(dir + "/src", "new");
  // Longer than the new content on purpose: without truncation the overwritten file would read
  // "new and longer".
  testsupport::WriteBytes(dir + "/dst", "old and longer");
  fs::create_symlink(dir + "/src", dir + "/link-to-src");

  EXPECT_FALSE(CopyFile(U(dir + "/src"), U(dir + "/dst"), true));
  EXPECT_EQ(LastErrorCode(), EEXIST);
  EXPECT_EQ(testsupport::ReadBytes(dir + "/dst"), "old and longer");

  EXPECT_TRUE(CopyFile(U(dir + "/src"), U(dir + "/dst"), false));
  EXPECT_EQ(testsupport::ReadBytes(dir + "/dst"), "new");

  // Onto itself, directly or through a link: refused before anything is truncated.
  EXPECT_FALSE(CopyFile(U(dir + "/src"), U(dir + "/src"), false));
  EXPECT_FALSE(CopyFile(U(dir + "/src"), U(dir + "/link-to-src"), false));
  EXPECT_EQ(testsupport::ReadBytes(dir + "/src"), "new");

  EXPECT_FALSE(CopyFile(U(dir + "/missing"), U(dir + "/other"), false));
  // A missing source must be noticed before the target is created, or an empty file would stay
  // behind.
  EXPECT_FALSE(fs::exists(dir + "/other"));
}

TEST(FileSystem, MoveNeverReplacesButMoveReplacingDoes) {
  const std::string dir = testsupport::ScratchFolder("move");
  testsupport::WriteBytes(dir + "/a", "A");
  testsupport::WriteBytes(dir + "/b", "B");
  fs::create_directories(dir + "/d/sub");

  // A plain rename would silently replace "b", so the refusal has to be part of the move itself.
  EXPECT_FALSE(MoveFile(U(dir + "/a"), U(dir + "/b")));
  EXPECT_EQ(LastErrorCode(), EEXIST);
  EXPECT_EQ(testsupport::ReadBytes(dir + "/a"), "A");
  EXPECT_EQ(testsupport::ReadBytes(dir + "/b"), "B");
  // A folder as target is refused too; the file is not moved into it.
  EXPECT_FALSE(MoveFile(U(dir + "/a"), U(dir + "/d")));

  EXPECT_TRUE(MoveFile(U(dir + "/a"), U(dir + "/c")));
  EXPECT_FALSE(fs::exists(dir + "/a"));
  EXPECT_EQ(testsupport::ReadBytes(dir + "/c"), "A");
  // The folder goes with its contents, so "sub" must turn up under the new name.
  EXPECT_TRUE(MoveFile(U(dir + "/d"), U(dir + "/e")));
  EXPECT_TRUE(fs::is_directory(dir + "/e/sub"));

  EXPECT_TRUE(MoveFileReplacing(U(dir + "/c"), U(dir + "/b")));
  EXPECT_FALSE(fs::exists(dir + "/c"));
  EXPECT_EQ(testsupport::ReadBytes(dir + "/b"), "A");
}

TEST(FileSystem, MoveToAnotherDeviceCopiesTheFile) {
  const std::string dir = testsupport::ScratchFolder("move-device");
  const std::string other = FolderOnOtherDevice(dir);
  if (other.empty()) GTEST_SKIP() << "no second file system to move to";
  // The second folder lies outside the scratch folder, so a destructor removes it on whichever way
  // the test is left.
  const struct RemoveAtEnd {
    std::string folder;
    ~RemoveAtEnd() { fs::remove_all(folder); }
  } cleanup{other};
  testsupport::WriteBytes(dir + "/a", "contents");
  testsupport::WriteBytes(other + "/taken", "keep");
  fs::create_directory(dir + "/d");

  // The copy to the other device must keep the rule that a move replaces nothing, and the source
  // stays when the move is refused.
  EXPECT_FALSE(MoveFile(U(dir + "/a"), U(other + "/taken")));
  EXPECT_EQ(testsupport::ReadBytes(other + "/taken"), "keep");
  EXPECT_TRUE(fs::exists(dir + "/a"));
  // A rename cannot cross file systems, so the content is copied and the source removed after
  // that.
  EXPECT_TRUE(MoveFile(U(dir + "/a"), U(other + "/a")));
  EXPECT_FALSE(fs::exists(dir + "/a"));
  EXPECT_EQ(testsupport::ReadBytes(other + "/a"), "contents");
  // This fallback is for files. A folder is refused with EXDEV and stays where it was.
  EXPECT_FALSE(MoveFile(U(dir + "/d"), U(other + "/d")));
  EXPECT_EQ(LastErrorCode(), EXDEV);
  EXPECT_TRUE(fs::is_directory(dir + "/d"));
}

TEST(FileSystem, CreateAndRemoveFolders) {
  const std::string dir = testsupport::ScratchFolder("folders");
  testsupport::WriteBytes(dir + "/file", "x");

  // CreateFolder makes one level and needs the parent to exist; ForceFolders makes the missing
  // levels in between.
  EXPECT_FALSE(CreateFolder(U(dir + "/a/b")));
  EXPECT_EQ(LastErrorCode(), ENOENT);
  EXPECT_TRUE(ForceFolders(U(dir + "/a/b/c/")));
  EXPECT_TRUE(fs::is_directory(dir + "/a/b/c"));
  // A folder that is already there counts as success here, unlike in CreateFolder below.
  EXPECT_TRUE(ForceFolders(U(dir + "/a/b")));
  EXPECT_FALSE(ForceFolders(U(dir + "/file/x")));
  // A file under the wanted name is no folder, so its existence does not count as success.
  EXPECT_FALSE(ForceFolders(U(dir + "/file")));
  EXPECT_EQ(LastErrorCode(), ENOTDIR);
  EXPECT_FALSE(CreateFolder(U(dir + "/a")));
  EXPECT_EQ(LastErrorCode(), EEXIST);

  // "a/b" still holds "c", and a folder that is not empty is not removed.
  EXPECT_FALSE(RemoveFolder(U(dir + "/a/b")));
  EXPECT_TRUE(RemoveFolder(U(dir + "/a/b/c")));
  EXPECT_FALSE(fs::exists(dir + "/a/b/c"));
}

TEST(FileSystem, ListFolderShowsEveryEntryWithItsKind) {
  const std::string dir = testsupport::ScratchFolder("list");
  testsupport::WriteBytes(dir + "/plain.txt", "");
  testsupport::WriteBytes(dir + "/.dotfile", "");
  fs::create_directory(dir + "/.dotfolder");
  fs::create_symlink(dir + "/.dotfolder", dir + "/link");
  ::mkfifo((dir + "/fifo").c_str(), 0600);

  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(U(dir), entries));
  std::map<std::string, EntryKind> found;
  // Collecting into a map makes the comparison independent of the order in which the disk returns
  // the entries.
  for (const FolderEntry& e : entries) found[e.Name.ToUtf8()] = e.Kind;
  const std::map<std::string, EntryKind> expected = {{"plain.txt", EntryKind::File},
                                                     {".dotfile", EntryKind::File},
                                                     {".dotfolder", EntryKind::Folder},
                                                     {"link", EntryKind::Link},
                                                     {"fifo", EntryKind::Other}};
  // The link leads to a folder but is reported as a link. "." and ".." are not listed.
  EXPECT_EQ(found, expected);

  EXPECT_FALSE(ListFolder(U(dir + "/missing"), entries));
  // The vector still held the five entries from before, so a failed listing has to clear it.
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(ListFolder(U(dir + "/plain.txt"), entries));
}

// A tree with links that lead out of it, to a folder and to a file that must survive.
class TreeWithLinksOut : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testsupport::ScratchFolder("tree");
    // A separate scratch folder, so deleting the tree does not reach it except through the two
    // links.
    outside = testsupport::ScratchFolder("outside");
    testsupport::WriteBytes(outside + "/precious", "keep me");
    fs::create_directories(root + "/a/b");
    testsupport::WriteBytes(root + "/a/b/leaf", "x");
    testsupport::WriteBytes(root + "/a/.dot", "x");
    ::chmod((root + "/a/.dot").c_str(), 0444);
    testsupport::WriteBytes(root + "/top", "x");
    fs::create_directory_symlink(outside, root + "/a/to-folder");
    fs::create_symlink(outside + "/precious", root + "/to-file");
  }
  std::string root, outside;
};

TEST_F(TreeWithLinksOut, WalkVisitsLinksWithoutEnteringThem) {
  std::map<std::string, EntryKind> seen;
  // The root is passed with a trailing slash, but the visited paths must not double it. Cutting
  // off root.size() characters then leaves "/a" and not "//a".
  EXPECT_TRUE(WalkTree(U(root + "/"), [&](const UnicodeString& path, const FolderEntry& entry) {
    seen[path.ToUtf8().substr(root.size())] = entry.Kind;
    return true;
  }));
  const std::map<std::string, EntryKind> expected = {
      {"/a", EntryKind::Folder},         {"/a/b", EntryKind::Folder}, {"/a/b/leaf", EntryKind::File},
      {"/a/.dot", EntryKind::File},      {"/top", EntryKind::File},   {"/a/to-folder", EntryKind::Link},
      {"/to-file", EntryKind::Link},
  };
  EXPECT_EQ(seen, expected);

  int visits = 0;
  // The callback returns true on visit 1 and false on visit 2. That stops the walk at once, and
  // WalkTree passes the stop on as false.
  EXPECT_FALSE(WalkTree(U(root), [&](const UnicodeString&, const FolderEntry&) { return ++visits < 2; }));
  EXPECT_EQ(visits, 2);
  EXPECT_FALSE(WalkTree(U(root + "/missing"), [](const UnicodeString&, const FolderEntry&) { return true; }));
}

TEST_F(TreeWithLinksOut, DeleteTreeRemovesLinksNotWhatTheyReach) {
  EXPECT_TRUE(DeleteTree(U(root + "/to-file")));  // a link alone
  // symlink_status looks at the entry itself, so a link left behind would be noticed even if its
  // target were gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root + "/to-file")));
  EXPECT_TRUE(DeleteTree(U(root)));
  EXPECT_FALSE(fs::exists(fs::symlink_status(root)));
  EXPECT_EQ(testsupport::ReadBytes(outside + "/precious"), "keep me");
  EXPECT_TRUE(DeleteTree(U(root)));  // nothing left to remove
}

TEST(FileSystem, FreeSpaceTimesAndDevices) {
  const std::string dir = testsupport::ScratchFolder("misc");
  testsupport::WriteBytes(dir + "/f", "x");
  fs::create_directory(dir + "/sub");

  EXPECT_GT(DiskFreeBytes(U(dir)), 0);
  EXPECT_EQ(DiskFreeBytes(U("")), -1);
  EXPECT_EQ(DiskFreeBytes(U(dir + "/missing")), -1);

  // The last time lies before 1970 and tests the split into seconds and nanoseconds. It has to
  // round down to -3600 s and 5 ns; rounding towards zero would give -3599 s and a negative
  // nanosecond part, which a timespec does not allow.
  for (const FileTime t : {FileTime(std::chrono::seconds(86400 * 365)), FileTime(std::chrono::nanoseconds(1700000000999999999)),
                           FileTime(-std::chrono::seconds(3600) + std::chrono::nanoseconds(5))}) {
    ASSERT_TRUE(SetModificationTime(U(dir + "/f"), t));
    EXPECT_EQ(ModificationTime(U(dir + "/f")), t);
  }
  // A missing file has no time at all, which is kept apart from the valid time zero.
  EXPECT_FALSE(ModificationTime(U(dir + "/missing")).has_value());
  EXPECT_FALSE(SetModificationTime(U(dir + "/missing"), FileTime()));

  EXPECT_TRUE(SameDevice(U(dir + "/f"), U(dir + "/sub")));
  EXPECT_FALSE(SameDevice(U(dir), U("/proc")));
  // If one of the paths cannot be looked up, the answer is false.
  EXPECT_FALSE(SameDevice(U(dir), U(dir + "/missing")));
}

TEST(FileSystem, LinksAndCanonicalPaths) {
  // The scratch path may itself run through a link. Resolving it first lets the expected path
  // further down be built by simple joining.
  const std::string dir = fs::canonical(testsupport::ScratchFolder("canonical")).string();
  fs::create_directories(dir + "/real/sub");
  testsupport::WriteBytes(dir + "/real/sub/f", "x");
  fs::create_directory_symlink(dir + "/real", dir + "/link");
  fs::create_symlink(dir + "/nowhere", dir + "/dangling");

  EXPECT_TRUE(IsSymbolicLink(U(dir + "/link")));
  // The link itself is examined, so a missing target makes no difference.
  EXPECT_TRUE(IsSymbolicLink(U(dir + "/dangling")));
  EXPECT_FALSE(IsSymbolicLink(U(dir + "/real")));
  EXPECT_FALSE(IsSymbolicLink(U(dir + "/missing")));

  // "link" is replaced by "real", and "sub/.." cancels out.
  EXPECT_EQ(CanonicalPath(U(dir + "/link/sub/../sub/f")), U(dir + "/real/sub/f"));
  // A canonical path exists only for something that exists, so a dangling link gives an empty
  // string.
  EXPECT_EQ(CanonicalPath(U(dir + "/dangling")), u"");
  EXPECT_EQ(CanonicalPath(U(dir + "/missing")), u"");
}
