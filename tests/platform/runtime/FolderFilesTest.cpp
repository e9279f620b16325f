/*
 * Covers creating files in a folder without being led elsewhere by links or odd names. Names are
 * checked as plain text, private folders are created new, and a FolderHandle then ties new streams
 * to the folder it opened. TSyncFileStream works either inside such a handle or on a full path,
 * where its OpenKind decides between emptying a file and opening it as it is.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FolderFiles.h"
#include "platform/runtime/Streams.h"
#include "tests/support/TestSupport.h"

namespace {

UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

// Uses lstat, so for a link it would give the mode of the link itself and not of its target.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

TEST(FolderFiles, PlainFileNames) {
  struct Case {
    std::u16string name;
    bool plain;
  };
  // A name is plain when it is not empty, is neither "." nor "..", has no slash or control
  // character, and takes up at most 255 bytes in UTF-8. The name with a NUL is built with its
  // length, as the literal alone would end at the NUL.
  const Case cases[] = {
      {u"Jansen_sp.qvf", true},
      {u"a b", true},
      {u"..x", true},
      {u"", false},
      {u".", false},
      {u"..", false},
      {u"a/b", false},
      {u"/a", false},
      {u"a\tb", false},
      {std::u16string(u"a\0b", 3), false},
      {u"x\x7F", false},
      {std::u16string(255, u'n'), true},
      {std::u16string(256, u'n'), false},
      {std::u16string(128, u'\u00EB'), false},  // 256 bytes in UTF-8
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPlainFileName(UnicodeString(c.name)), c.plain) << UnicodeString(c.name).ToUtf8();
}

TEST(FolderFiles, PrivateFolderIsNewAndOnlyForItsOwner) {
  const std::string base = testsupport::ScratchFolder("private");
  const std::string path = base + "/work";
  ASSERT_TRUE(CreatePrivateFolder(U(path)));
  EXPECT_EQ(ModeOf(path), 0700u);
  // The folder exists now, and an existing one is not taken over, even by the same owner.
  EXPECT_FALSE(CreatePrivateFolder(U(path)));
  ASSERT_EQ(::symlink(path.c_str(), (base + "/link").c_str()), 0);
  // The link leads to a good folder, yet its name is taken, so nothing is created.
  EXPECT_FALSE(CreatePrivateFolder(U(base + "/link")));

  const UnicodeString unique = CreateUniqueFolder(U(base), u".new-");
  ASSERT_FALSE(unique.IsEmpty());
  EXPECT_TRUE(std::filesystem::is_directory(unique.ToUtf8()));
  EXPECT_EQ(ModeOf(unique.ToUtf8()), 0700u);
  // The same prefix gives a different name the second time, although the first folder is still
  // there.
  EXPECT_NE(CreateUniqueFolder(U(base), u".new-"), unique);
  // Failure is reported as an empty path.
  EXPECT_TRUE(CreateUniqueFolder(U(base + "/missing"), u"x").IsEmpty());
}

TEST(FolderFiles, FolderHandleRefusesLinksAndMakesFilesOnlyInside) {
  const std::string base = testsupport::ScratchFolder("handle");
  const std::string folder = base + "/work";
  const std::string elsewhere = base + "/elsewhere";
  std::filesystem::create_directory(folder);
  std::filesystem::create_directory(elsewhere);
  ASSERT_EQ(::symlink(elsewhere.c_str(), (base + "/link").c_str()), 0);

  FolderHandle handle;
  // The link leads to a usable folder of the same owner, so it is refused for being a link.
  EXPECT_FALSE(handle.Open(U(base + "/link")));
  EXPECT_FALSE(handle.Open(U(base + "/missing")));
  ASSERT_TRUE(handle.Open(U(folder + "/")));

  // A link planted under a member's name is replaced, never written through.
  ASSERT_EQ(::symlink((elsewhere + "/victim").c_str(), (folder + "/member").c_str()), 0);
  // The name is taken by a link, so the constructor throws, and the check below shows that nothing
  // was created at the link's target.
  EXPECT_THROW(TSyncFileStream(handle, u"member"), EFCreateError);
  EXPECT_FALSE(std::filesystem::exists(elsewhere + "/victim"));
  // These names would lead out of the folder, into a subfolder or to no file at all.
  for (const char16_t* bad : {u"../escape", u"..", u"", u"sub/x"}) {
    EXPECT_THROW(TSyncFileStream(handle, bad), EFCreateError);
  }

  {
    TSyncFileStream out(handle, u"made");
    out.WriteBuffer("abc", 3);
    out.Sync();
    // The mode is changed through the open stream, after the content has been written and synced.
    EXPECT_TRUE(out.MakeReadOnly());
    out.Close();
  }
  EXPECT_EQ(testsupport::ReadBytes(folder + "/made"), "abc");
  EXPECT_EQ(ModeOf(folder + "/made") & 0222, 0u);
  EXPECT_TRUE(handle.Sync());
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

TEST(FolderFiles, ForeignFolderIsRefused) {
  // Only root may give a folder away, so other users cannot set up this case.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
  const std::string folder = testsupport::ScratchFolder("foreign") + "/planted";
  std::filesystem::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0);
  FolderHandle handle;
  // Root could enter the folder regardless of its mode, so the refusal must come from comparing
  // the owner.
  EXPECT_FALSE(handle.Open(U(folder)));
}

TEST(FolderFiles, SyncStreamCreatesOrOpensWithoutFollowingLinks) {
  const std::string base = testsupport::ScratchFolder("sync");
  const std::string path = base + "/file";
  testsupport::WriteBytes(path, "0123456789");
  {
    TSyncFileStream existing(U(path), TSyncFileStream::OpenKind::Existing);
    EXPECT_EQ(existing.Size(), 10);
    // Existing keeps the content and starts at position 0, so these two bytes replace "01" and the
    // rest stays.
    existing.WriteBuffer("ab", 2);
    existing.SetPosition(0);
    // One byte more than is read, left at zero, so the buffer can be used as a C string.
    char back[3] = {};
    existing.ReadBuffer(back, 2);
    EXPECT_EQ(std::string(back), "ab");
  }
  EXPECT_EQ(testsupport::ReadBytes(path), "ab23456789");
  { TSyncFileStream created(U(path), TSyncFileStream::OpenKind::Create); }
  // Create on an existing file empties it, even if nothing is written.
  EXPECT_EQ(testsupport::ReadBytes(path), "");

  // Existing does not create a missing file. The exception type follows the kind asked for:
  // EFOpenError here, EFCreateError for Create.
  EXPECT_THROW(TSyncFileStream(U(base + "/missing"), TSyncFileStream::OpenKind::Existing), EFOpenError);
  ASSERT_EQ(::symlink(path.c_str(), (base + "/link").c_str()), 0);
  EXPECT_THROW(TSyncFileStream(U(base + "/link"), TSyncFileStream::OpenKind::Create), EFCreateError);
  EXPECT_THROW(TSyncFileStream(U(base + "/link"), TSyncFileStream::OpenKind::Existing), EFOpenError);
}

TEST(FolderFiles, SyncStreamCopiesARangeOfAFileAtBothPositions) {
  const std::string base = testsupport::ScratchFolder("copy");
  testsupport::WriteBytes(base + "/source", "0123456789");
  TFileStream source(U(base + "/source"), fmOpenRead);
  {
    TSyncFileStream out(U(base + "/out"), TSyncFileStream::OpenKind::Create);
    out.WriteBuffer("ab", 2);
    source.SetPosition(3);
    // Copies "3456": the source moves from 3 to 7 and the output from 2 to 6, so later reads and
    // writes carry on from there.
    out.CopyFromFile(source, 4);
    EXPECT_EQ(source.Position(), 7);
    EXPECT_EQ(out.Position(), 6);
    out.WriteBuffer("z", 1);
    // Past the source's end: what is there is copied, and the short copy reported.
    EXPECT_THROW(out.CopyFromFile(source, 5), EReadError);
    out.StartWriteback();
    out.Sync();
  }
  // The second copy asked for 5 bytes with 3 left, so "789" follows the "z" before the error is
  // thrown.
  EXPECT_EQ(testsupport::ReadBytes(base + "/out"), "ab3456z789");
}

TEST(FolderFiles, RandomBytesDiffer) {
  // Both buffers start as zeros, so a call that filled in nothing would leave them equal. Two
  // random runs of 16 bytes match with a chance of 1 in 2^128.
  unsigned char a[16] = {};
  unsigned char b[16] = {};
  RandomBytes(a, sizeof a);
  RandomBytes(b, sizeof b);
  EXPECT_NE(std::string(reinterpret_cast<char*>(a), 16), std::string(reinterpret_cast<char*>(b), 16));
}

}  // namespace
