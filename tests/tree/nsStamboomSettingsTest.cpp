/*
 * Checks how a tree's settings travel through their ini file and how open trees hold on to them.
 * The first group of tests works on bare StamboomSettings values: Sample() fills a set, Save and
 * Load carry it through a file in a scratch folder, and the raw bytes or text are examined where
 * the format matters. The second group changes the settings of trees held by a TreeScope and lets
 * Reopen() take them through the container. Stamboom::SetCurrent decides which tree the
 * nsStamboomSettings functions reach. Answers to boxes have to be queued before the reopening that
 * shows them.
 */
#include "tree/nsStamboomSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/IniFile.h"
#include "tests/tree/RecordTreeFixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

std::string Scratch(const std::string& hint) { return testsupport::ScratchFolder(hint); }

// The two bookmarks carry opposite flags, so a key that is dropped or swapped shows up in a
// comparison. The id 0x80000001 does not fit a signed 32-bit number, and the second caption holds
// an equals sign and characters outside ASCII. Some folders lack their closing slash because the
// setters must add it.
StamboomSettings Sample() {
  StamboomSettings s;
  s.MaxMainScreen = 7;
  s.MaxRelationScreen = 12;
  s.SetFilesPath(u"/media/foto's van oma");
  s.SetAlias(0, u"/srv/één");
  s.SetAlias(3, u"/srv/vier/");
  s.Reference = 12;
  s.Bladwijzers = {
      {12, u"Opa", Bladwijzer::kDefaultColor, false, true},
      {0x80000001u, u"Zoë \u20AC = x", 0x00FF8000u, true, false},
  };
  return s;
}

// Equality after loading would also hold if Save and Load shared the same mistake, so the text of
// the file is compared as well.
TEST(StamboomSettings, RoundTripOfEveryKeyInUtf16) {
  const UnicodeString path = U(Scratch("round") + "/T.ini");
  const StamboomSettings written = Sample();
  written.Save(path);
  StamboomSettings read;
  read.Load(path);
  EXPECT_EQ(read, written);
  EXPECT_EQ(read.FilesPath, u"/media/foto's van oma/");
  EXPECT_EQ(read.Alias[3], u"/srv/vier/");

  const std::string bytes = ReadBytes(path.ToUtf8());
  // The UTF-16LE mark must be there before the bytes are decoded, since the decoding below relies
  // on it.
  ASSERT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  const UnicodeString text = CodePage::DecodeText(bytes);
  // Signed decimal for colours and numbers, the keys numbered from 1, the sections in their order.
  for (const char* line : {"[Relations]\r\nMaxMainScreen=7\r\nMaxRelationScreen=12\r\n[Path]\r\n",
                           "[Alias]\r\nOrvelin1=/srv/één/\r\nOrvelin2=\r\nOrvelin3=\r\nOrvelin4=/srv/vier/\r\n[Tree]\r\n"
                           "Reference=12\r\n[Bookmark]\r\nCount=2\r\nId1=12\r\nCaption1=Opa\r\nColor1=-16777208\r\n"
                           "Lock1=0\r\nIsNaamregel1=1\r\nId2=-2147483647\r\n",
                           "Color2=16744448\r\nLock2=1\r\nIsNaamregel2=0\r\n"}) {
    // Pos counts from 1 and gives 0 for text that is absent. The numbers are the 32-bit values
    // read as signed: 0x80000001 becomes -2147483647, and 0x00FF8000 stays 16744448 because its
    // top bit is clear.
    EXPECT_GT(text.Pos(U(line)), 0) << line;
  }
  EXPECT_TRUE(FileSystem::IsReadOnly(path));
  EXPECT_FALSE(fs::exists(path.ToUtf8() + ".tmp"));
}

TEST(StamboomSettings, SavingReplacesAReadOnlyFileWhole) {
  const UnicodeString path = U(Scratch("replace") + "/T.ini");
  // Id3 and the section [Other] would survive if saving merged its keys into the existing file;
  // their absence afterwards proves that the file is replaced.
  WriteBytes(path.ToUtf8(), "[Bookmark]\r\nCount=3\r\nId3=9\r\n[Other]\r\nKey=1\r\n");
  FileSystem::SetReadOnly(path, true);
  StamboomSettings empty;
  empty.Save(path);
  const UnicodeString text = CodePage::DecodeText(ReadBytes(path.ToUtf8()));
  EXPECT_GT(text.Pos(u"[Bookmark]\r\nCount=0\r\n"), 0);
  EXPECT_EQ(text.Pos(u"Id"), 0);
  EXPECT_EQ(text.Pos(u"[Other]"), 0);
  EXPECT_TRUE(FileSystem::IsReadOnly(path));
}

TEST(StamboomSettings, AFailedSaveThrowsAndLeavesNoFile) {
  // The folder "missing" is not created, so the write has nowhere to go.
  const UnicodeString path = U(Scratch("fail") + "/missing/T.ini");
  EXPECT_THROW(Sample().Save(path), Exception);
  EXPECT_FALSE(fs::exists(path.ToUtf8()));
}

TEST(StamboomSettings, MissingAndIncompleteKeysReadAsTheirDefaults) {
  const std::string folder = Scratch("defaults");
  // Starting from a filled set shows that Load puts back defaults for what it does not find,
  // instead of keeping earlier values. An absent file counts as one without keys and does not
  // throw.
  StamboomSettings s = Sample();
  s.Load(U(folder + "/absent.ini"));
  EXPECT_EQ(s, StamboomSettings());

  struct Case {
    const char* text;
    size_t count;
  };
  const Case cases[] = {
      // A count beyond the bookmarks present gives default bookmarks.
      {"[Bookmark]\nCount=2\nId1=5\nCaption1=A\nColor1=255\nLock1=1\nIsNaamregel1=0\n", 2},
      {"[Bookmark]\nCount=-4\n", 0},
      // An absurd count from a foreign file is cut, not allocated.
      {"[Bookmark]\nCount=2000000000\n", StamboomSettings::kMaxBladwijzers},
  };
  // The same set is loaded again and again, so bookmarks left over from the previous case would
  // spoil the count.
  for (const Case& c : cases) {
    WriteBytes(folder + "/t.ini", c.text);
    s.Load(U(folder + "/t.ini"));
    ASSERT_EQ(s.Bladwijzers.size(), c.count) << c.text;
  }
  // The file still holds the last case here, so back() is the final bookmark of a list cut to
  // kMaxBladwijzers.
  s.Load(U(folder + "/t.ini"));
  EXPECT_EQ(s.Bladwijzers.back(), Bladwijzer(0, u"", Bladwijzer::kDefaultColor, false, true));

  WriteBytes(folder + "/t.ini", cases[0].text);
  s.Load(U(folder + "/t.ini"));
  EXPECT_EQ(s.Bladwijzers[0], Bladwijzer(5, u"A", 255, true, false));
  EXPECT_EQ(s.Bladwijzers[1], Bladwijzer(0, u"", 0xFF000008u, false, true));

  // Text that is no number falls back to the default, 3 for the main screen; a 0x prefix is read
  // as hexadecimal, so 0x10 gives 16; an unreadable flag leaves Lock at false.
  WriteBytes(folder + "/t.ini", "[Relations]\nMaxMainScreen=veel\n[Tree]\nReference=0x10\n[Bookmark]\nCount=1\nLock1=ja\n");
  s.Load(U(folder + "/t.ini"));
  EXPECT_EQ(s.MaxMainScreen, 3);
  EXPECT_EQ(s.Reference, 16u);
  EXPECT_FALSE(s.Bladwijzers[0].Lock);
}

// Files of trees made on Windows: Windows-1252 without a mark, or UTF-16LE with one.
TEST(StamboomSettings, WindowsFilesAreReadInTheirEncoding) {
  const std::string folder = Scratch("windows");
  // The bytes E9, F6 and 80 are é, ö and € in Windows-1252.
  WriteBytes(folder + "/ansi.ini",
             "[Path]\r\nFiles=C:\\Foto's\\Ren\xE9\\\r\n[Bookmark]\r\nCount=1\r\nCaption1=Opa J\xF6rg \x80\r\n");
  const std::string utf16 =
      "\xFF\xFE" + U("[Alias]\r\nOrvelin2=\\\\server\\ë\\\r\n[Bookmark]\r\nCount=1\r\nCaption1=Zoë 中\r\n").ToUtf16LE();
  WriteBytes(folder + "/wide.ini", utf16);

  StamboomSettings s;
  s.Load(U(folder + "/ansi.ini"));
  EXPECT_EQ(s.FilesPath, u"C:\\Foto's\\René\\");
  EXPECT_EQ(s.Bladwijzers.at(0).Caption, u"Opa Jörg €");
  s.Load(U(folder + "/wide.ini"));
  EXPECT_EQ(s.Alias[1], u"\\\\server\\ë\\");
  EXPECT_EQ(s.Bladwijzers.at(0).Caption, u"Zoë 中");
}

TEST(StamboomSettings, FolderForms) {
  struct Case {
    const char16_t* folder;
    bool windows;
    const char16_t* stored;
  };
  // A drive needs a letter before its colon, so "1:\x" counts as an ordinary folder and gets a
  // slash despite its backslash. The empty folder stays empty; with a slash added it would turn
  // into the root.
  const Case cases[] = {
      {u"C:\\Foto", true, u"C:\\Foto\\"}, {u"d:", true, u"d:\\"},          {u"\\\\server\\deel\\", true, u"\\\\server\\deel\\"},
      {u"/media/foto", false, u"/media/foto/"}, {u"/", false, u"/"},        {u"", false, u""},
      {u"1:\\x", false, u"1:\\x/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nsStamboomSettings::IsWindowsFolder(c.folder), c.windows) << UnicodeString(c.folder).ToUtf8();
    EXPECT_EQ(nsStamboomSettings::WithTrailingSeparator(c.folder), c.stored) << UnicodeString(c.folder).ToUtf8();
  }
}

TEST(StamboomSettings, KinshipLimitsAreBoundAtOpening) {
  // Each pair is a limit and its bound value. Anything below 1 becomes the default 3 rather than
  // 1, while anything above 62 becomes 62; 1 and 62 themselves are kept.
  const int cases[][2] = {{0, 3}, {-5, 3}, {1, 1}, {62, 62}, {63, 62}, {100, 62}};
  for (const auto& c : cases) {
    StamboomSettings s;
    s.MaxMainScreen = c[0];
    s.MaxRelationScreen = c[0];
    s.ClampLimits();
    EXPECT_EQ(s.MaxMainScreen, c[1]) << c[0];
    EXPECT_EQ(s.MaxRelationScreen, c[1]) << c[0];
  }
}

// --- The settings of open trees --------------------------------------------------------------------

TEST(StamboomSettingsOfTrees, SavingAndReopeningKeepsThemInsideTheContainer) {
  recordtest::TreeScope tree;
  StamboomSettings wanted = Sample();
  wanted.FilesPath = UnicodeString();  // no folder to report
  wanted.Alias = {};
  wanted.MaxMainScreen = 100;  // bound to 62 when the tree opens again
  tree->GetSettings() = wanted;
  tree.Reopen();
  // Only this limit was out of range; MaxRelationScreen is 12 and comes back unchanged.
  wanted.MaxMainScreen = 62;
  EXPECT_EQ(tree->GetSettings(), wanted);
  // The working folder was removed at the close: the values came out of the container.
  EXPECT_EQ(TIniFile(tree->GetSettingsPath()).ReadString(u"Bookmark", u"Caption2", UnicodeString()),
            u"Zoë \u20AC = x");
}

TEST(StamboomSettingsOfTrees, TwoTreesAliveAtOnceKeepTheirOwn) {
  recordtest::TreeScope first;
  recordtest::TreeScope second;
  // The first tree to open became current; the second did not take its place.
  ASSERT_EQ(Stamboom::GetCurrent(), first.get());
  nsStamboomSettings::Current().Reference = 5;
  nsStamboomSettings::SetFilesPath(u"/srv/eerste");
  Stamboom::SetCurrent(second.get());
  nsStamboomSettings::Current().Reference = 7;
  // The folder was set while the first tree was current, so the second still has none.
  EXPECT_EQ(nsStamboomSettings::GetFilesPath(), u"");
  Stamboom::SetCurrent(first.get());
  EXPECT_EQ(nsStamboomSettings::GetFilesPath(), u"/srv/eerste/");

  // A folder that does not exist would be reported in a box when the tree reopens.
  first->GetSettings().FilesPath = UnicodeString();
  first.Reopen();
  second.Reopen();
  EXPECT_EQ(first->GetSettings().Reference, 5u);
  EXPECT_EQ(second->GetSettings().Reference, 7u);
  // A tree that is destroyed or closed is no longer current.
  EXPECT_EQ(Stamboom::GetCurrent(), first.get());
  first->Close();
  // The second tree is still open, yet closing the first does not make it current.
  EXPECT_EQ(Stamboom::GetCurrent(), nullptr);
  nsStamboomSettings::Reset();  // reaches the stand-alone set now, not a tree
  EXPECT_EQ(second->GetSettings().Reference, 7u);
}

TEST(StamboomSettingsOfTrees, WindowsFoldersAreOfferedForRemappingAndMissingOnesReported) {
  for (const int answer : {mrYes, mrNo}) {
    recordtest::TreeScope tree;
    // GetMap ends in a slash, so parent_path only strips that: "/a/b/" gives "/a/b", the tree's
    // own folder.
    const std::string folder = fs::path(tree->GetMap().ToUtf8()).parent_path().string();
    fs::create_directories(folder + "/Foto");
    tree->GetSettings().FilesPath = u"C:\\Stamboom\\Foto\\";
    tree->GetSettings().Alias[0] = u"D:\\Elders\\";
    tree->GetSettings().Alias[2] = U(folder + "/weg/");
    // This folder exists, so the report must leave it out.
    tree->GetSettings().Alias[3] = U(folder + "/");
    HeadlessDialogs::Reset();
    // Answers are taken in the order of the boxes: first the question about Foto, then the OK of
    // the report.
    HeadlessDialogs::PushAnswer(answer);
    HeadlessDialogs::PushAnswer(mrOk);
    tree.Reopen();

    const std::vector<DialogRequest> shown = HeadlessDialogs::Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].BoxKind, DialogRequest::Question);
    EXPECT_GT(shown[0].Text.Pos(U(folder + "/Foto/")), 0);
    EXPECT_EQ(shown[1].BoxKind, DialogRequest::Information);
    EXPECT_GT(shown[1].Text.Pos(u"$ORVELIN1: D:\\Elders\\"), 0);
    EXPECT_GT(shown[1].Text.Pos(U("$ORVELIN3: " + folder + "/weg/")), 0);
    EXPECT_EQ(shown[1].Text.Pos(u"$ORVELIN4"), 0);

    const StamboomSettings& s = tree->GetSettings();
    EXPECT_EQ(s.Alias[0], u"D:\\Elders\\");  // reported, never replaced unasked
    if (answer == mrYes) {
      EXPECT_EQ(s.FilesPath, U(folder + "/Foto/"));
      EXPECT_EQ(shown[1].Text.Pos(u"C:\\Stamboom"), 0);
      // Accepting the new folder alters the settings and so marks the tree as modified; declining
      // leaves it unmodified, and the Windows folder then appears in the report.
      EXPECT_TRUE(tree->IsModified());
    } else {
      EXPECT_EQ(s.FilesPath, u"C:\\Stamboom\\Foto\\");
      EXPECT_GT(shown[1].Text.Pos(u"C:\\Stamboom\\Foto\\"), 0);
      EXPECT_FALSE(tree->IsModified());
    }
  }
}

}  // namespace
