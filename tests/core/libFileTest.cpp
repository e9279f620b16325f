/*
 * Runs the path, attribute, copy, delete, size and content functions of core/libFile, mostly
 * against real files. Tests that touch the disk build their files under a folder from
 * testsupport::ScratchFolder, pass paths to the library through U(), and then mostly look at the
 * result with std::filesystem or ReadBytes, so the outcome does not rest on the library's own
 * answer. LinkedTree supplies the tree with symbolic links for the two link tests. Steps inside a
 * test build on each other, so their order matters. LogCapture collects log lines whose Dutch
 * wording is compared exactly, so a changed message in the library needs the same change here.
 */
#include "core/libFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/StringList.h"
#include "tests/core/LogCapture.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Paths stay std::string for std::filesystem and are converted from UTF-8 only at the call into
// the library.
UnicodeString U(const std::string& path) { return UnicodeString::FromUtf8(path); }

// stat follows links, so for a link this gives the mode of its target. When stat fails, the zeroed
// struct makes the answer 0 and the failure is recorded with the path.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

// True when owner, group or others may write: 0644 & 0222 gives 0200, 0444 & 0222 gives 0. Reading
// the bits instead of trying to open the file keeps the answer the same for a root user, whom the
// bits do not stop.
bool Writable(const std::string& path) { return (ModeOf(path) & 0222) != 0; }

// A work-folder-like tree with a link to a folder and a link to a file outside it.
struct LinkedTree {
  std::string root, outside;
  // The outside folder is a sibling of the tree, so a walk from root can reach precious.txt only
  // through a link. One link sits at the top and one in a subfolder, which covers both levels of a
  // recursive walk.
  explicit LinkedTree(const std::string& hint) {
    const std::string base = testsupport::ScratchFolder(hint);
    root = base + "/tree";
    outside = base + "/outside";
    fs::create_directories(root + "/sub");
    fs::create_directories(outside);
    testsupport::WriteBytes(root + "/a.qvf", "a");
    testsupport::WriteBytes(root + "/sub/b.qvf", "b");
    testsupport::WriteBytes(outside + "/precious.txt", "keep");
    // The target comes first and the new link second, here and in create_symlink.
    fs::create_directory_symlink(outside, root + "/sub/folderlink");
    fs::create_symlink(outside + "/precious.txt", root + "/filelink.qvf");
  }
};

}  // namespace

TEST(libFile, PathStrings) {
  struct Case {
    const char16_t *path, *withoutExtension, *parent, *last, *lastOrSelf;
  };
  // The parent keeps its closing slash, and a slash at the end of the path is skipped when the
  // last part is sought, so "/a/b/" gives "/a/" and "b". Without any slash the last component is
  // empty, and only the OrSelf form falls back to the whole text.
  const Case cases[] = {
      {u"/a/b.orvf", u"/a/b", u"/a/", u"b.orvf", u"b.orvf"},
      {u"/a.b/c", u"/a", u"/a.b/", u"c", u"c"},  // a dot in a folder counts when the name has none
      {u"/a/b/", u"/a/b/", u"/a/", u"b", u"b"},
      {u"name.", u"name.", u"", u"", u"name."},
      {u"name", u"name", u"", u"", u"name"},
      {u".x", u"", u"", u"", u".x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.path).ToUtf8());
    EXPECT_EQ(GetNameWithoutExtension(c.path), c.withoutExtension);
    EXPECT_EQ(ExtractParentFolder(c.path), c.parent);
    EXPECT_EQ(LastPathComponent(c.path), c.last);
    EXPECT_EQ(LastPathComponentOrSelf(c.path), c.lastOrSelf);
  }
  // These helpers take both slash kinds as separators, and the folder part comes back with forward
  // slashes only.
  EXPECT_EQ(ReplaceForwardSlashes(u"dir\\sub/x.jpg"), u"dir/sub/x.jpg");
  EXPECT_EQ(ExtractFileNameAnySlash(u"dir\\sub\\x.jpg"), u"x.jpg");
  EXPECT_EQ(ExtractFilePathAnySlash(u"dir\\sub/x.jpg"), u"dir/sub/");
  EXPECT_EQ(MakeAbsolutePath(u"/data/x.orvf"), u"/data/x.orvf");
  // A relative name is joined to the current folder of the process, which differs per run, so the
  // expected value is asked for and not written out.
  EXPECT_EQ(MakeAbsolutePath(u"x.orvf"), FileSystem::CurrentFolder() + u"/x.orvf");
}

TEST(libFile, ZeroTerminatedPathStrings) {
  struct Case {
    const char16_t *source, *name;
    bool answer;
  };
  // A slash at the very start does not split off a name: "/x" comes back whole. Only the empty
  // source answers false, and even then the target must hold an empty string.
  const Case cases[] = {{u"/a/b.txt", u"b.txt", true}, {u"/x", u"/x", true}, {u"b", u"b", true}, {u"", u"", false}};
  for (const Case& c : cases) {
    // The question mark shows whether the function wrote at all: if it left the target alone for
    // the empty source, the text would be "?" and not "".
    char16_t target[16] = {u'?'};
    EXPECT_EQ(FileNameFromCPath(c.source, target), c.answer);
    EXPECT_EQ(UnicodeString(target), c.name);
  }
  // An array and not a pointer to a literal, because the text is cut in place. Only the last
  // extension goes, and the dot in the folder name "a.b" is left alone.
  char16_t name[] = u"/a.b/c.d.e";
  CutExtensionCString(name);
  EXPECT_EQ(UnicodeString(name), u"/a.b/c.d");
  char16_t plain[] = u"abc";
  CutExtensionCString(plain);
  EXPECT_EQ(UnicodeString(plain), u"abc");
}

TEST(libFile, DeleteFilesInFolderKeepsExceptionsOfAnyCase) {
  const std::string dir = testsupport::ScratchFolder("delete") + "/work";
  fs::create_directories(dir + "/sub/deeper");
  for (const char* f : {"/x.ini", "/y.qvf", "/sub/z.INI", "/sub/w.txt", "/sub/deeper/v.qvf"}) {
    testsupport::WriteBytes(dir + f, "x");
  }
  // The list holds the extension in capitals while one file is x.ini and the other z.INI; both
  // must survive.
  TStringList keep;
  keep.Add(u".INI");
  LogCapture log;
  EXPECT_TRUE(DeleteFilesInFolder(U(dir), &keep, false));

  EXPECT_TRUE(fs::exists(dir + "/x.ini"));
  EXPECT_TRUE(fs::exists(dir + "/sub/z.INI"));
  EXPECT_FALSE(fs::exists(dir + "/y.qvf"));
  EXPECT_FALSE(fs::exists(dir + "/sub/w.txt"));
  EXPECT_FALSE(fs::exists(dir + "/sub/deeper"));  // emptied subfolders go
  const std::vector<UnicodeString> lines = log.Lines();
  ASSERT_FALSE(lines.empty());
  // The line for the folder itself comes before those of its contents, so it can be checked by
  // position. The other lines are searched for, because the order in which a folder lists its
  // entries is not fixed.
  EXPECT_EQ(lines.front(), U("Verwijder map " + dir + " behalve .INI"));
  EXPECT_NE(std::find(lines.begin(), lines.end(), U("Verwijder map " + dir + "/sub behalve .INI")), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), U("Verwijder bestand " + dir + "/y.qvf")), lines.end());

  // The capture goes on collecting, so the old count is the index of the first line of the next
  // call. The ASSERT_GT below guards that index.
  const size_t before = lines.size();
  // With true as last argument the folder itself stays and is only emptied; with false, as further
  // down, it is removed too.
  EXPECT_TRUE(DeleteFilesInFolder(U(dir), nullptr, true));
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::is_empty(dir));
  ASSERT_GT(log.Lines().size(), before);
  EXPECT_EQ(log.Lines()[before], U("Verwijder bestanden uit map " + dir));
  EXPECT_TRUE(DeleteFilesInFolder(U(dir), nullptr, false));
  EXPECT_FALSE(fs::exists(dir));
  EXPECT_TRUE(DeleteFilesInFolder(U(dir), nullptr, false));  // missing: nothing to do, no error
}

TEST(libFile, WalksNeverFollowLinks) {
  const LinkedTree t("walk-links");
  // Had the walk gone through folderlink or filelink.qvf, precious.txt would have lost its write
  // bits as well.
  EXPECT_TRUE(SetAttributesRecursive(U(t.root), FileSystem::faReadOnly));
  EXPECT_FALSE(Writable(t.root + "/sub/b.qvf"));
  EXPECT_TRUE(Writable(t.outside + "/precious.txt"));
  // The closing slash must make no difference to the walk.
  EXPECT_TRUE(SetAttributesRecursive(U(t.root + "/"), FileSystem::faNormal));
  EXPECT_TRUE(Writable(t.root + "/sub/b.qvf"));

  {
    // The stream has to live during the check, since its lock is what an in-use test would find;
    // the block ends it before the copying starts.
    TFileStream held(U(t.outside + "/precious.txt"), fmOpenReadWrite | fmShareExclusive);
    EXPECT_FALSE(IsFileInUseInFolder(U(t.root)));  // only through a link
  }
  const std::string copy = testsupport::ScratchFolder("walk-links-copy") + "/copy";
  EXPECT_TRUE(CopyFolder(U(t.root), U(copy)));
  EXPECT_TRUE(fs::exists(copy + "/sub/b.qvf"));
  // symlink_status looks at the link itself. A plain exists would follow it and also answer false
  // for a link that leads nowhere, hiding a link that was copied.
  EXPECT_FALSE(fs::exists(fs::symlink_status(copy + "/filelink.qvf")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(copy + "/sub/folderlink")));

  EXPECT_TRUE(DeleteFilesInFolder(U(t.root), nullptr, false));
  EXPECT_FALSE(fs::exists(fs::symlink_status(t.root)));
  // The content is read back after the whole tree is gone, to show that deleting removed the links
  // and not what they lead to.
  EXPECT_EQ(testsupport::ReadBytes(t.outside + "/precious.txt"), "keep");
}

TEST(libFile, AFolderGivenAsALinkIsNeverEntered) {
  const LinkedTree t("root-link");
  const std::string link = testsupport::ScratchFolder("root-link-place") + "/work";
  fs::create_directory_symlink(t.root, link);

  // The call answers true although nothing behind the link changes: a skipped link is no failure.
  EXPECT_TRUE(SetAttributesRecursive(U(link), FileSystem::faReadOnly));
  EXPECT_TRUE(Writable(t.root + "/a.qvf"));
  // With a closing slash the system itself resolves the link to the folder behind it, so this
  // spelling is the one most likely to slip past a link check.
  EXPECT_TRUE(DeleteFilesInFolder(U(link + "/"), nullptr, true));
  EXPECT_TRUE(fs::exists(t.root + "/a.qvf"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(DeleteFilesInFolder(U(link), nullptr, false));  // removes the link alone
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  EXPECT_TRUE(fs::exists(t.root + "/sub/b.qvf"));
}

TEST(libFile, CopyFolderOverwritesReadOnlyTargets) {
  const std::string base = testsupport::ScratchFolder("copy");
  fs::create_directories(base + "/src/sub");
  testsupport::WriteBytes(base + "/src/a.txt", "new a");
  testsupport::WriteBytes(base + "/src/sub/b.txt", "new b");
  fs::create_directories(base + "/dst/sub");
  testsupport::WriteBytes(base + "/dst/sub/b.txt", "old b");
  // A plain overwrite of this file would be refused, unless the tests run as root, so the copy has
  // to deal with the attribute first.
  ASSERT_TRUE(FileSystem::SetReadOnly(U(base + "/dst/sub/b.txt"), true));

  EXPECT_TRUE(CopyFolder(U(base + "/src"), U(base + "/dst")));
  EXPECT_EQ(testsupport::ReadBytes(base + "/dst/a.txt"), "new a");
  EXPECT_EQ(testsupport::ReadBytes(base + "/dst/sub/b.txt"), "new b");

  // A missing source is no error: the target is still made, along with its missing parent folder
  // "made".
  EXPECT_TRUE(CopyFolder(U(base + "/missing"), U(base + "/made/deep")));
  EXPECT_TRUE(fs::is_directory(base + "/made/deep"));
}

TEST(libFile, InUseAndChangedFilesInAFolder) {
  const std::string dir = testsupport::ScratchFolder("in-use") + "/work";
  fs::create_directories(dir + "/sub");
  testsupport::WriteBytes(dir + "/top.qvf", "t");
  testsupport::WriteBytes(dir + "/sub/deep.qvf", "d");
  EXPECT_FALSE(IsFileInUseInFolder(U(dir)));
  {
    // A reader that denies writing to others is enough to count as in use, and the file lies one
    // level down, so the search must descend.
    TFileStream held(U(dir + "/sub/deep.qvf"), fmOpenRead | fmShareDenyWrite);
    EXPECT_TRUE(IsFileInUseInFolder(U(dir)));
  }
  EXPECT_FALSE(IsFileInUseInFolder(U(dir)));
  EXPECT_FALSE(IsFileInUseInFolder(U(dir + "/missing")));

  // The files written above carry no archive mark yet, so even the search through subfolders finds
  // nothing.
  EXPECT_FALSE(HasArchiveFileInFolder(U(dir), true));
  ASSERT_TRUE(FileSystem::SetArchiveMark(U(dir + "/sub/deep.qvf"), true));
  // The second argument decides whether subfolders are searched. The mark is on sub/deep.qvf, so
  // false looks at the top level only and misses it.
  EXPECT_FALSE(HasArchiveFileInFolder(U(dir), false));  // the subfolder itself carries no mark
  EXPECT_TRUE(HasArchiveFileInFolder(U(dir), true));
}

TEST(libFile, AFileNewerThanTheContainerCountsAsChangedWithoutTheMark) {
  const std::string base = testsupport::ScratchFolder("changed");
  const std::string dir = base + "/work";
  fs::create_directories(dir);
  testsupport::WriteBytes(dir + "/a.qvf", "a");
  testsupport::WriteBytes(base + "/tree.orvf", "container");
  const auto now = std::chrono::system_clock::now();
  // Both times are set by hand, because files written just after each other may carry times too
  // close to compare. One hour to either side of the container leaves no doubt.
  ASSERT_TRUE(FileSystem::SetModificationTime(U(base + "/tree.orvf"), now));
  ASSERT_TRUE(FileSystem::SetModificationTime(U(dir + "/a.qvf"), now - std::chrono::hours(1)));
  EXPECT_FALSE(HasArchiveFileInFolder(U(dir), false, U(base + "/tree.orvf")));
  ASSERT_TRUE(FileSystem::SetModificationTime(U(dir + "/a.qvf"), now + std::chrono::hours(1)));
  EXPECT_TRUE(HasArchiveFileInFolder(U(dir), false, U(base + "/tree.orvf")));
  EXPECT_FALSE(HasArchiveFileInFolder(U(dir), false));  // without the container only the mark counts
}

TEST(libFile, SizesAndFreeSpace) {
  const std::string dir = testsupport::ScratchFolder("sizes");
  testsupport::WriteBytes(dir + "/f", "12345");
  // A missing file gives 0 in both size functions and no error, so 0 alone does not tell a missing
  // file from an empty one.
  EXPECT_EQ(GetFileSize64(U(dir + "/missing")), 0);
  EXPECT_EQ(GetFileSize64(U(dir + "/f")), 5);
  EXPECT_EQ(GetFileSize32(U(dir + "/missing")), 0u);
  EXPECT_EQ(GetFileSize32(U(dir + "/f")), 5u);
  {
    TFileStream writer(U(dir + "/f"), fmOpenReadWrite | fmShareExclusive);
    // This function opens the file, so it meets the exclusive lock of the writer and throws.
    EXPECT_THROW(GetFileSize64(U(dir + "/f")), EFOpenError);
    EXPECT_EQ(GetFileSize32(U(dir + "/f")), 5u);  // asks the file system, opens nothing
  }
  EXPECT_EQ(GetDiskFreeBytes(u""), -1);
  const int64_t free = GetDiskFreeBytes(U(dir));
  EXPECT_GT(free, 0);
  // A path of which neither the file nor its folders exist still gets an answer, so the space can
  // be asked for before anything is created.
  EXPECT_GT(GetDiskFreeBytes(U(dir + "/not/made/yet.orvf")), 0);
}

TEST(libFile, ContentTests) {
  const std::string dir = testsupport::ScratchFolder("content");
  struct Zip {
    std::string bytes;
    bool zip;
  };
  // All four bytes of the signature must match: three are too few, and PK\x05\x06, with which a
  // zip without entries begins, answers false.
  for (const Zip& z : {Zip{std::string("PK\x03\x04rest", 8), true}, Zip{"PK\x03", false}, Zip{"PK\x05\x06", false}}) {
    testsupport::WriteBytes(dir + "/z", z.bytes);
    EXPECT_EQ(IsZipFile(U(dir + "/z")), z.zip) << z.bytes;
  }
  EXPECT_THROW(IsZipFile(U(dir + "/missing")), EFOpenError);

  // The s suffix keeps the zero bytes. As a plain literal the text would stop after 7 bytes
  // instead of 10.
  const std::string head = "GIF89a\x01\x00\x01\x00"s;
  struct Gif {
    std::string body;
    bool animated;
  };
  // Each body is appended to head. The byte 0x0B is 11, the length of "NETSCAPE2.0" and of
  // "ANIMEXTS1.0". The literal is split before ANIMEXTS because the A would otherwise be read as
  // one more hex digit of \x0B. An extension with 0xF9 in front does not count as the deciding
  // one.
  const Gif gifs[] = {
      {"\x21\xFF\x0BNETSCAPE2.0\x03\x01", true},
      {"\x21\xFF\x0Bnetscape2.0", true},                                       // compared upper-cased
      {"\x21\xFF\x0B" "ANIMEXTS1.0\x21\xFF\x0BNETSCAPE2.0", false},            // the first extension decides
      {"\x21\x21\xFF\x0BNETSCAPE2.0", false},                                  // a breaking byte is not a new start
      {"\x21\xF9\x04\x00\x21\xFF\x0BNETSCAPE2.0"s, true},
      {"\x21\xFF\x0BNETSCAPE", false},                                         // cut short
      {"", false},
  };
  for (const Gif& g : gifs) {
    testsupport::WriteBytes(dir + "/g.gif", head + g.body);
    EXPECT_EQ(IsAnimatedGif(U(dir + "/g.gif")), g.animated) << g.body;
  }
  // Unlike IsZipFile, which throws, this answers false for a missing file.
  EXPECT_FALSE(IsAnimatedGif(U(dir + "/missing.gif")));

  for (const char16_t* image : {u"a.BMP", u"b.gif", u"c.ico", u"d.jpg", u"e.JPEG", u"f.png", u"g.tif", u"h.wdp"}) {
    EXPECT_TRUE(IsImageFile(image)) << UnicodeString(image);
  }
  // The match is on whole extensions: .tif counts but .tiff does not, a name without a dot is no
  // extension, and neither is one on a folder.
  for (const char16_t* other : {u"a.tiff", u"b.svg", u"png", u"/x.png/y"}) EXPECT_FALSE(IsImageFile(other));
}

TEST(libFile, CopyRenameAndDeleteSingleFiles) {
  const std::string dir = testsupport::ScratchFolder("single");
  testsupport::WriteBytes(dir + "/a", "source");
  testsupport::WriteBytes(dir + "/b", "read-only target");
  ASSERT_TRUE(FileSystem::SetReadOnly(U(dir + "/b"), true));
  // The refused copy comes first, while b is still read-only; the second call shows that false as
  // last argument replaces that same file.
  EXPECT_FALSE(CopyFileWithAttributeReset(U(dir + "/a"), U(dir + "/b"), true));
  EXPECT_TRUE(CopyFileWithAttributeReset(U(dir + "/a"), U(dir + "/b"), false));
  EXPECT_EQ(testsupport::ReadBytes(dir + "/b"), "source");

  EXPECT_FALSE(RenamePath(U(dir + "/a"), U(dir + "/b")));  // never replaces
  EXPECT_TRUE(RenamePath(U(dir + "/a"), U(dir + "/c")));

  LogCapture log;
  EXPECT_TRUE(DeleteFileLogged(U(dir + "/c")));
  // The second delete fails because the file is gone. It logs only the error line, which is why
  // two calls give two lines.
  EXPECT_FALSE(DeleteFileLogged(U(dir + "/c")));
  const std::vector<UnicodeString> lines = log.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], U("Verwijder bestand " + dir + "/c"));
  EXPECT_EQ(lines[1], U("FOUT: Verwijderen bestand " + dir + "/c is niet gelukt"));
}

TEST(libFile, OutputFileStates) {
  const std::string dir = testsupport::ScratchFolder("file");
  // One object goes through all states, so every expectation depends on the calls before it: name,
  // open, write, close, and then open again under the same name.
  File file;
  EXPECT_FALSE(file.Open("wb"));  // no name yet
  EXPECT_FALSE(file.Write("x", 1));
  EXPECT_TRUE(file.SetName(U(dir + "/out.ged")));
  EXPECT_FALSE(file.Open("rb"));  // a read mode needs the file
  EXPECT_TRUE(file.Open("wb"));
  // While the file is open, neither a new name nor a second open is accepted, and the write below
  // still lands in out.ged.
  EXPECT_FALSE(file.SetName(U(dir + "/other")));
  EXPECT_FALSE(file.Open("wb"));
  EXPECT_TRUE(file.Write("0 HEAD\r\n", 8));
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(testsupport::ReadBytes(dir + "/out.ged"), "0 HEAD\r\n");

  ASSERT_TRUE(FileSystem::SetReadOnly(U(dir + "/out.ged"), true));
  EXPECT_TRUE(file.Open("wb"));  // a read-only file is made writable and replaced
  EXPECT_TRUE(file.Write("0 TRLR\r\n", 8));
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(testsupport::ReadBytes(dir + "/out.ged"), "0 TRLR\r\n");

  EXPECT_TRUE(file.Open("r+b"));  // a read mode never empties the file
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(testsupport::ReadBytes(dir + "/out.ged"), "0 TRLR\r\n");
}

TEST(libFile, ACloseThatCannotWriteTheBufferedBytesFails) {
  const std::string path = testsupport::ScratchFolder("file-limit") + "/out.ged";
  // In a child process whose files may not grow beyond 4 bytes: the block fits the stream's buffer,
  // so only the close meets the refusal.
  const int answer = testsupport::RunInChildProcess([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are both 4 bytes. SIGXFSZ would by default end the process; ignored, it
    // lets the write past the limit fail with an error that Close can report.
    const struct rlimit limit = {4, 4};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    File file;
    if (!file.SetName(U(path)) || !file.Open("wb") || !file.Write("0123456789", 10)) return 3;
    // The child answers 0 when Close fails as it must, 1 when Close claims success, 2 when the
    // limit could not be set and 3 when a step before the close failed.
    return file.Close() ? 1 : 0;
  });
  EXPECT_EQ(answer, 0);
}
