/*
 * Checks the path, name and file rules around a tree file: where its work folder lies, which files
 * belong in it, when the tree counts as in use, and how backups, attributes and open errors are
 * handled. Several tests work on real files in scratch folders, since locks, links and file modes
 * exist only on disk. TreeFolder supplies a tree with its work folder, and a lock on the file HK
 * in that folder is what marks the tree as in use. The length and name rules run as tables of
 * cases instead.
 */
#include "core/libWorkFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <string>

#include "core/libFile.h"
#include "platform/runtime/FileSystem.h"
#include "tests/core/LogCapture.h"
#include "tests/support/OtherProcessLock.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

UnicodeString U(const std::string& path) { return UnicodeString::FromUtf8(path); }

// The count is in characters, not bytes: "€" is one UTF-16 unit but three bytes in UTF-8, so 81 of
// them make 243 bytes. A count of 0 gives an empty text.
UnicodeString Repeat(const char16_t* unit, int count) {
  UnicodeString text;
  for (int i = 0; i < count; ++i) text += unit;
  return text;
}

// A tree file with its work folder beside it.
struct TreeFolder {
  std::string folder, tree, work;
  explicit TreeFolder(const std::string& hint, const std::string& name = "Jansen") {
    // Links in the scratch path itself are resolved first, so that they cannot cause a difference
    // in the tests that compare real places.
    folder = fs::canonical(testsupport::ScratchFolder(hint)).string();
    tree = folder + "/" + name + ".orvf";
    // Spelled out instead of asking GetStamboomWorkFolder, so that a changed prefix there makes
    // tests fail rather than moving both sides together.
    work = folder + "/_0x7E3C1350_" + name;
    testsupport::WriteBytes(tree, "container");
    fs::create_directories(work);
  }
};

}  // namespace

TEST(libWorkFiles, WorkFolderBesideTheTree) {
  EXPECT_EQ(GetStamboomWorkFolder(u"/Trees/Jansen.orvf"), u"/Trees/_0x7E3C1350_Jansen");
  // Just the last extension is taken off, so ".v2" stays in the folder name.
  EXPECT_EQ(GetStamboomWorkFolder(u"/Trees/Jansen.v2.orvf"), u"/Trees/_0x7E3C1350_Jansen.v2");
  EXPECT_EQ(GetStamboomWorkFolder(u"/Trees/Jansen .orvf"), u"/Trees/_0x7E3C1350_Jansen");  // blanks trimmed
  EXPECT_EQ(GetStamboomWorkFolder(u"/Trees/Jansen\t.orvf"), u"/Trees/_0x7E3C1350_Jansen");

  // The stale entry must vanish: a call that appended to the list would end with 52 names, not 51.
  std::vector<UnicodeString> files = {u"stale"};
  GetStamboomFileList(u"/W", u"Jansen", files);
  ASSERT_EQ(files.size(), 51u);
  EXPECT_EQ(files.front(), u"/W/Jansen.ini");
  EXPECT_EQ(files[21], u"/W/Jansen_makp.qvf");
  EXPECT_EQ(files.back(), u"/W/Jansen_xpi.qvf");
  std::vector<UnicodeString> again;
  // A folder given with its closing slash must yield the same names, without a double slash.
  GetStamboomFileList(u"/W/", u"Jansen", again);
  EXPECT_EQ(again, files);
  // Pos counts from 1, so 0 means "not found". The lock file HK is no part of the list and so has
  // no say in whether the files are complete.
  for (const UnicodeString& f : files) EXPECT_EQ(f.Pos(u"HK"), 0) << f;
}

TEST(libWorkFiles, FilesCompleteOnlyWithAllFiftyOne) {
  const TreeFolder t("complete");
  std::vector<UnicodeString> files;
  GetStamboomFileList(U(t.work), u"Jansen", files);
  // Empty files are enough, because completeness is about presence and not about content.
  for (const UnicodeString& f : files) testsupport::WriteBytes(f.ToUtf8(), "");
  EXPECT_TRUE(StamboomFilesComplete(U(t.work), u"Jansen"));
  fs::remove(t.work + "/Jansen.ini");
  EXPECT_FALSE(StamboomFilesComplete(U(t.work), u"Jansen"));
}

TEST(libWorkFiles, InUseOnlyWhileTheLockIsHeld) {
  const TreeFolder t("in-use");
  const UnicodeString tree = U(t.tree);
  EXPECT_FALSE(IsStamboomInUse(tree));  // no lock file
  testsupport::WriteBytes(t.work + "/HK", "");
  EXPECT_FALSE(IsStamboomInUse(tree));  // a lock file nobody holds: left by an abnormal end
  EXPECT_FALSE(IsStamboomInUse(U(t.folder + "/Other.orvf")));  // no work folder

  FileLock lock = CreateAndLockFile(U(t.work + "/HK"));
  ASSERT_TRUE(lock.IsHeld());
  EXPECT_TRUE(IsStamboomInUse(tree));
  // A lock can look different to its holder than to another process, so the same question is also
  // put from a child, which answers 1 for in use.
  EXPECT_EQ(testsupport::RunInChildProcess([&] { return IsStamboomInUse(tree) ? 1 : 0; }), 1);
  EXPECT_FALSE(IsStamboomOpenElsewhere(tree, tree));  // our own tree
  EXPECT_FALSE(IsStamboomOpenElsewhere(u"", tree));    // held here while this program opens it
  // The lock must be given up before the other process asks for the same file, or that process
  // could not get it.
  lock.Release();
  EXPECT_FALSE(IsStamboomInUse(tree));
  EXPECT_FALSE(IsStamboomOpenElsewhere(u"", tree));

  // Another running program holds it.
  const testsupport::LockedByOtherProcess other(t.work + "/HK");
  ASSERT_TRUE(other.IsHeld());
  EXPECT_TRUE(IsStamboomInUse(tree));
  EXPECT_FALSE(IsStamboomOpenElsewhere(tree, tree));                         // the tree open here
  // The double slash reaches the same file but makes a different string, so it does not count as
  // the tree open here and the foreign lock decides.
  EXPECT_TRUE(IsStamboomOpenElsewhere(U(t.folder + "//Jansen.orvf"), tree));  // compared as written
  EXPECT_TRUE(IsStamboomOpenElsewhere(u"", tree));                            // no tree open here
}

TEST(libWorkFiles, WorkFolderCheckedByItsRealPlace) {
  const TreeFolder t("real-place");
  EXPECT_TRUE(IsStamboomWorkFolder(U(t.work), U(t.tree)));
  EXPECT_TRUE(IsStamboomWorkFolder(U(t.work + "/"), U(t.tree)));
  // The work folder belongs to one tree name; another tree in the same folder may not claim it.
  EXPECT_FALSE(IsStamboomWorkFolder(U(t.work), U(t.folder + "/Other.orvf")));

  // The same tree reached through a linked folder is still its own.
  const std::string linkedFolder = testsupport::ScratchFolder("real-place-link") + "/trees";
  fs::create_directory_symlink(t.folder, linkedFolder);
  EXPECT_TRUE(IsStamboomWorkFolder(U(linkedFolder + "/_0x7E3C1350_Jansen"), U(linkedFolder + "/Jansen.orvf")));

  // A link planted in the work folder's place, or a folder of that name elsewhere, is refused.
  const TreeFolder other("real-place-other", "Pietersen");
  // The real folder has to go first, as a link cannot be created under a name that exists.
  fs::remove_all(other.work);
  fs::create_directory_symlink(t.work, other.work);
  // The name fits Pietersen, but the link leads to the work folder of Jansen, so the name alone is
  // not enough.
  EXPECT_FALSE(IsStamboomWorkFolder(U(other.work), U(other.tree)));
  EXPECT_FALSE(IsStamboomWorkFolder(U(t.work), U(other.tree)));
  EXPECT_FALSE(IsStamboomWorkFolder(U(t.folder + "/_0x7E3C1350_Missing"), U(t.folder + "/Missing.orvf")));
}

TEST(libWorkFiles, PathLengthRule) {
  struct Case {
    UnicodeString path;
    bool ok;
  };
  // Two limits are at work. The path, the file name and 20 more must stay below 260 characters:
  // with 225 letters "d" this is 233 + 6 + 20 = 259, with one more 260. Besides that, a single
  // name may take 255 bytes in UTF-8, counting the 12 bytes of the longest derived ending, which
  // is why 82 euro signs fail although the path is short.
  const Case cases[] = {
      {u"/" + Repeat(u"a", 120) + u".orvf", false},  // 126 + 125 + 20 = 271
      {u"/" + Repeat(u"d", 74) + u"/" + Repeat(u"n", 20) + u".orvf", true},  // 100 + 25 + 20 = 145
      {u"/" + Repeat(u"d", 117) + u"/n.orvf", true},                         // 125 + 6 + 20 = 151
      {u"/" + Repeat(u"d", 225) + u"/n.orvf", true},                         // 233 + 6 + 20 = 259
      {u"/" + Repeat(u"d", 226) + u"/n.orvf", false},                        // 260 is refused
      {u"/t/" + Repeat(u"€", 81) + u".orvf", true},   // 243 bytes + "_makp.qvf$$$" = 255
      {u"/t/" + Repeat(u"€", 82) + u".orvf", false},  // 246 + 12 bytes: the derived names do not fit
      {u"/" + Repeat(u"€", 90) + u"/a.orvf", false},  // a folder name of 270 bytes
      {u"Jansen.orvf", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.ToUtf8());
    EXPECT_EQ(IsStamboomPathLengthOk(c.path), c.ok);
  }
}

TEST(libWorkFiles, ValidFileNames) {
  struct Case {
    const char16_t* path;
    bool valid;
  };
  // Device names are refused whatever their case, but just when they are the whole name before the
  // last extension: "nul" fails while "con.x" passes. COM and LPT need a single digit other than
  // 0, so COM10 and COM0 are ordinary names.
  const Case cases[] = {
      {u"/", false},
      {u"/Data/Jansen.orvf", true},
      {u"/Data/Jansen.orvf.", false},
      {u"/Data/Jansen.orvf ", false},
      {u"/Data/", false},
      {u"/Data/Jan?sen.orvf", false},
      {u"/Data/Jan*sen.orvf", false},
      {u"/Data/Jan:sen.orvf", false},
      {u"/Data/Jan\\sen.orvf", false},  // a separator on the original platform
      {u"/Data/Jan\u0001sen.orvf", false},
      {u"/Data/.orvf", false},
      {u"/Data/nul.orvf", false},
      {u"/Data/Lpt9.orvf", false},
      {u"/Data/COM10.orvf", true},
      {u"/Data/COM0.orvf", true},
      {u"/Data/con.x.orvf", true},
      {u"Jansen.orvf", true},
      {u"   ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidFileName(c.path), c.valid) << UnicodeString(c.path);
}

TEST(libWorkFiles, DeleteOldBackupsKeepsTheNewest) {
  const std::string dir = testsupport::ScratchFolder("backups");
  const auto now = std::chrono::system_clock::now();
  const char* copies[] = {"Jansen_1.qvx", "jansen_2.QVX", "Jansen_3.qvx", "JANSEN_4.qvx", "Jansen_5.qvx"};
  for (int i = 0; i < 5; ++i) {
    testsupport::WriteBytes(dir + "/" + copies[i], "backup");
    // The times are set by hand because files written in quick succession could share one. The
    // first copy is 10 hours old and the last 6, so a higher number means a newer copy.
    ASSERT_TRUE(FileSystem::SetModificationTime(U(dir + "/" + copies[i]), now - std::chrono::hours(10 - i)));
  }
  // Near misses: another base name (the first belongs to "Jansen_2"), another extension, or a
  // longer name with the same start.
  const char* others[] = {"Jansen_2_2024.qvx", "Jansen_6.txt", "Jansenx_7.qvx", "Pietersen_1.qvx"};
  for (const char* f : others) testsupport::WriteBytes(dir + "/" + f, "other");

  DeleteOldBackups(U(dir), u"Jansen", 5);
  // As a signed number UINT_MAX would become -1, and a comparison made that way could delete every
  // copy.
  DeleteOldBackups(U(dir), u"Jansen", UINT_MAX);
  for (const char* f : copies) EXPECT_TRUE(fs::exists(dir + "/" + f)) << f;

  // Of five copies the two oldest go, 10 and 9 hours old. The near misses are newer than all
  // copies; if they counted, they would take places among the three that are kept.
  DeleteOldBackups(U(dir), u"Jansen", 3);
  EXPECT_FALSE(fs::exists(dir + "/Jansen_1.qvx"));
  EXPECT_FALSE(fs::exists(dir + "/jansen_2.QVX"));
  for (int i = 2; i < 5; ++i) EXPECT_TRUE(fs::exists(dir + "/" + copies[i])) << copies[i];
  for (const char* f : others) EXPECT_TRUE(fs::exists(dir + "/" + f)) << f;

  DeleteOldBackups(U(dir + "/missing"), u"Jansen", 0);  // no folder: nothing happens
  // The base name ends before the last underscore; without an underscore it is empty.
  EXPECT_EQ(GetBackupBaseName(u"Jansen_2_2024.qvx"), u"Jansen_2");
  EXPECT_EQ(GetBackupBaseName(u"a_b/"), u"a");
  EXPECT_EQ(GetBackupBaseName(u"Jansen"), u"");
}

TEST(libWorkFiles, AttributesAreSetAndLoggedInWords) {
  const std::string dir = testsupport::ScratchFolder("attributes");
  const std::string file = dir + "/Jansen_sp.qvf";
  testsupport::WriteBytes(file, "records");
  LogCapture log;
  // A missing file is no failure: the call returns true and logs nothing.
  EXPECT_TRUE(SetFileAttributesLogged(U(dir + "/missing"), 33));
  EXPECT_TRUE(SetFileAttributesLogged(U(file), 33));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // 0222 covers the write bits of owner, group and others, and all three must be off.
  EXPECT_EQ(st.st_mode & 0222, 0u);
  EXPECT_TRUE(FileSystem::GetFileAttributes(U(file)) & FileSystem::faArchive);
  EXPECT_TRUE(SetFileAttributesLogged(U(file), 128));
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // Just the owner's bit is asked for, as the umask may keep the other two off.
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
  EXPECT_TRUE(SetFileAttributesLogged(U(file), 0x1106));  // hidden, system, temporary, offline: accepted

  const std::vector<UnicodeString> lines = log.Lines();
  ASSERT_EQ(lines.size(), 3u);  // nothing for the missing file
  // Each word is followed by a blank, the last one too. The order is fixed and does not follow the
  // bit values: in the third line "offline" comes before "system".
  EXPECT_EQ(lines[0], U("Zet attribuut " + file + " op alleen-lezen archief "));
  EXPECT_EQ(lines[1], U("Zet attribuut " + file + " op lezen-schrijven "));
  EXPECT_EQ(lines[2], U("Zet attribuut " + file + " op verborgen offline system tijdelijk "));
}

TEST(libWorkFiles, OpenErrorTexts) {
  const TreeFolder t("open-error");
  const UnicodeString file = U(t.work + "/Jansen_sp.qvf");
  const UnicodeString folder = U(t.folder + "/");
  EXPECT_EQ(GetOpenErrorText(file, u"", folder), u"Het bestand " + file + u" bestaat niet.");

  testsupport::WriteBytes(file.ToUtf8(), "records");
  // The file exists and nobody holds it, so no cause can be named. With a display name given, the
  // path moves into brackets.
  EXPECT_EQ(GetOpenErrorText(file, u"Persoon", folder),
            u"Het bestand Persoon (" + file + u") kan om een onbekende reden niet geopend worden.");
  // The lock has to stay held through both checks below, because the text about another process
  // depends on it.
  FileLock held = CreateAndLockFile(file);
  ASSERT_TRUE(held.IsHeld());
  EXPECT_EQ(GetOpenErrorText(file, u"Persoon", folder),
            u"Het bestand Persoon (" + file + u") wordt door een ander proces gebruikt.\r\n\r\n" +
                u"Schakel automatische backup- en synchronisatieprocessen uit voor de map " + folder);
  // An empty display name leaves the bare path, and an empty folder drops the advice about backup
  // programs.
  EXPECT_EQ(GetOpenErrorText(file, u"", u""), u"Het bestand " + file + u" wordt door een ander proces gebruikt.");
}
