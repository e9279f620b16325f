/*
 * Pins down how paths are taken apart, joined and expanded as plain text. A table runs the same
 * path through the five part functions, so their answers can be compared side by side. Only the
 * relative case of ExpandFileName depends on the process, through its current folder.
 */
#include "platform/runtime/FilePaths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/FileSystem.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

TEST(FilePaths, PartsOfAPath) {
  struct Case {
    const char16_t* path;
    const char16_t* filePath;
    const char16_t* fileDir;
    const char16_t* fileName;
    const char16_t* fileExt;
    const char16_t* withCfg;  // ChangeFileExt(path, ".cfg")
  };
  // The folder part keeps its delimiter in filePath and loses it in fileDir, except for the root,
  // which stays "/". The extension starts at the last dot of the name, so ".x" is all extension
  // and becomes ".cfg".
  const Case cases[] = {
      {u"/a/b.orvf", u"/a/", u"/a", u"b.orvf", u".orvf", u"/a/b.cfg"},
      {u"/a/b", u"/a/", u"/a", u"b", u"", u"/a/b.cfg"},
      {u"/a.d/b", u"/a.d/", u"/a.d", u"b", u"", u"/a.d/b.cfg"},  // a dot in a folder is no extension
      {u"/b.tar.gz", u"/", u"/", u"b.tar.gz", u".gz", u"/b.tar.cfg"},
      {u"/a/", u"/a/", u"/a", u"", u"", u"/a/.cfg"},
      {u"b.", u"", u"", u"b.", u".", u"b.cfg"},
      {u".x", u"", u"", u".x", u".x", u".cfg"},
      {u"", u"", u"", u"", u"", u".cfg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.path).ToUtf8());
    EXPECT_EQ(ExtractFilePath(c.path), c.filePath);
    EXPECT_EQ(ExtractFileDir(c.path), c.fileDir);
    EXPECT_EQ(ExtractFileName(c.path), c.fileName);
    EXPECT_EQ(ExtractFileExt(c.path), c.fileExt);
    EXPECT_EQ(ChangeFileExt(c.path, u".cfg"), c.withCfg);
  }
}

TEST(FilePaths, TrailingDelimiter) {
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"/a"), u"/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"/a/"), u"/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u""), u"/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/a/"), u"/a");
  EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/a"), u"/a");
  // The root becomes empty, and the empty path becomes "/" again through
  // IncludeTrailingPathDelimiter.
  EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/"), u"");
}

TEST(FilePaths, ExpandFileNameResolvesStepsWithoutTheDisk) {
  // The step back cancels "R" in the text; neither folder has to exist.
  EXPECT_EQ(ExpandFileName(u"/R/../Sjablonen/x.qsj"), u"/Sjablonen/x.qsj");
  EXPECT_EQ(ExpandFileName(u"/R//./sub/x.qsj"), u"/R/sub/x.qsj");
  EXPECT_EQ(ExpandFileName(u"/../../x"), u"/x");  // never above the root
  EXPECT_EQ(ExpandFileName(u"/a/b/"), u"/a/b/");
  EXPECT_EQ(ExpandFileName(u"/a/.."), u"/");

  const std::string dir = testsupport::ScratchFolder("expand");
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  const UnicodeString here = FileSystem::CurrentFolder();
  // "x" and ".." cancel out, which leaves the current folder plus "/y".
  EXPECT_EQ(ExpandFileName(u"x/../y"), here + u"/y");
  // The current folder belongs to the whole process, so later tests would otherwise run inside
  // this scratch folder.
  fs::current_path(old);
}
