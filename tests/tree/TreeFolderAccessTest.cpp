#include "tree/TreeFolderAccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/runtime/DialogService.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/runtime/StringList.h"
#include "tests/tree/RecordTreeFixture.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/StamboomTeksten.h"

namespace {

namespace fs = std::filesystem;

UnicodeString U(const std::string& text) { return UnicodeString::FromUtf8(text); }

// What the path variables of the tree make of "$MATERIAAL" and which files a note names through it.
struct Reach {
  UnicodeString Expanded;
  int Files;
};
Reach ReachOf(Stamboom& tree, const UnicodeString& file) {
  return {tree.Teksten().ExpandPadVariabelen(u"$ORVELIN1" + file, 2, false),
          tree.Teksten().GetPadVariabeleBestanden(u"\"$MATERIAAL" + file + u"\"")->Count()};
}

TEST(TreeFolderAccess, AReceivedTreesFolderIsAskedAboutAndUsedOnlyWhenAllowed) {
  recordtest::TreeScope tree;
  const std::string foreign = testsupport::ScratchFolder("ontvangen") + "/";
  testsupport::WriteBytes(foreign + "a.jpg", "a");
  const UnicodeString own = tree->GetMap() + u"eigen/";
  fs::create_directories(own.ToUtf8());
  // As a sender's settings file names them, not set through this program.
  StamboomSettings& settings = tree->GetSettings();
  settings.FilesPath = U(foreign);
  settings.Alias[0] = U(foreign);
  settings.Alias[1] = own;  // the tree's own folder needs no question

  for (const int answer : {mrNo, mrYes}) {
    SCOPED_TRACE(answer);
    HeadlessDialogs::Reset();
    HeadlessDialogs::PushAnswer(answer);
    tree.Reopen();
    const std::vector<DialogRequest> shown = HeadlessDialogs::Shown();
    ASSERT_EQ(shown.size(), 1u);  // one question for a folder named twice
    EXPECT_EQ(shown[0].BoxKind, DialogRequest::Question);
    EXPECT_EQ(shown[0].Text.Pos(u"Deze stamboom verwijst naar de map " + U(foreign)), 1) << shown[0].Text.ToUtf8();
    EXPECT_GT(shown[0].Text.Pos(u"Toestaan?"), 0);
    const bool allowed = answer == mrYes;
    EXPECT_EQ(MaterialFolder(*tree), allowed ? U(foreign) : UnicodeString());
    const Reach reach = ReachOf(*tree, u"a.jpg");
    EXPECT_EQ(reach.Expanded, allowed ? U(foreign + "a.jpg") : UnicodeString(u"a.jpg"));
    EXPECT_EQ(reach.Files, allowed ? 1 : 0);
    EXPECT_EQ(TreeFolderAccess::ReadableFolders(*tree)[2], own);
  }
  // Remembered for this tree: the next opening asks nothing.
  HeadlessDialogs::Reset();
  tree.Reopen();
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());
  EXPECT_EQ(MaterialFolder(*tree), U(foreign));
}

TEST(TreeFolderAccess, FoldersSetThroughTheProgramNeedNoQuestion) {
  recordtest::TreeScope tree;
  const std::string chosen = testsupport::ScratchFolder("gekozen") + "/";
  tree->GetSettings().SetFilesPath(U(chosen));
  EXPECT_EQ(MaterialFolder(*tree), U(chosen));
  HeadlessDialogs::Reset();
  tree.Reopen();  // saved by the person: remembered for this tree
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());
  EXPECT_EQ(MaterialFolder(*tree), U(chosen));
}

TEST(TreeFolderAccess, TheRootSystemFoldersAndHiddenFoldersOfHomeAreNeverUsed) {
  recordtest::TreeScope tree;
  const std::string home = StandardFolders::Home().ToUtf8();
  fs::create_directories(home + "/.ssh");
  testsupport::WriteBytes(home + "/.ssh/id_rsa", "sleutel");
  StamboomSettings& settings = tree->GetSettings();
  settings.FilesPath = u"/";
  settings.Alias[0] = U(home + "/.ssh/");
  settings.Alias[1] = u"/etc/";
  HeadlessDialogs::Reset();
  HeadlessDialogs::PushAnswer(mrOk);
  tree.Reopen();
  // Not asked about: named once, as folders that are not read.
  const std::vector<DialogRequest> shown = HeadlessDialogs::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].BoxKind, DialogRequest::Information);
  for (const UnicodeString& folder : {UnicodeString(u"/"), U(home + "/.ssh/"), UnicodeString(u"/etc/")}) {
    EXPECT_GT((shown[0].Text + u"\r").Pos(u"\n" + folder + u"\r"), 0) << folder.ToUtf8();
    // Not even when allowed or set through the program.
    TreeFolderAccess::Allow(tree->GetContainerPath(), folder);
    tree->GetSettings().SetAlias(3, folder);
    EXPECT_FALSE(TreeFolderAccess::IsReadable(*tree, folder)) << folder.ToUtf8();
  }
  EXPECT_EQ(MaterialFolder(*tree), UnicodeString());
  EXPECT_EQ(ReachOf(*tree, u"etc/passwd").Files, 0);
  // The home folder itself may be chosen; its hidden folders stay out of reach.
  tree->GetSettings().SetFilesPath(U(home));
  EXPECT_EQ(MaterialFolder(*tree), U(home + "/"));
  EXPECT_EQ(ReachOf(*tree, u".ssh/id_rsa").Files, 0);
  EXPECT_FALSE(TreeFolderAccess::MayUseFile(U(home + "/.ssh/id_rsa")));
}

// A received tree's folders that lead out of its own folder ("..", a link, a relative folder, a
// Windows folder mapped beside the tree) are asked about as the folders they really are, counted
// from the tree's folder, and what is remembered as allowed is the folder the question named.
TEST(TreeFolderAccess, FoldersLeadingOutOfTheTreesFolderAreAskedAboutAsTheyReallyAre) {
  struct Case {
    const char* Name;
    int Slot;  // -1: the material folder, else the path variable's index
    std::string Folder;
    bool Windows;  // asked first whether to use the folder found beside the tree
  };
  const std::string outside = testsupport::ScratchFolder("buiten");
  for (const Case& c : {Case{"C:\\..\\..", -1, "C:\\..\\..", true},
                        Case{"C:\\Foto\\..\\..\\..", 0, "C:\\Foto\\..\\..\\..", true},
                        Case{"relative", 1, "../../", false}, Case{"link", 2, "koppeling/", false}}) {
    SCOPED_TRACE(c.Name);
    recordtest::TreeScope tree;
    const std::string own = tree->GetMap().ToUtf8();
    fs::create_directories(own + "Foto");
    fs::create_directory_symlink(outside, own + "koppeling");
    const std::string really =
        (c.Folder == "koppeling/" ? fs::path(outside) : fs::weakly_canonical(fs::path(own) / "../..")).string() + "/";
    StamboomSettings& settings = tree->GetSettings();
    (c.Slot < 0 ? settings.FilesPath : settings.Alias[static_cast<size_t>(c.Slot)]) = U(c.Folder);
    HeadlessDialogs::Reset();
    if (c.Windows) HeadlessDialogs::PushAnswer(mrYes);
    HeadlessDialogs::PushAnswer(mrYes);
    tree.Reopen();

    const std::vector<DialogRequest> shown = HeadlessDialogs::Shown();
    ASSERT_EQ(shown.size(), c.Windows ? 2u : 1u);
    if (c.Windows) {
      EXPECT_GT(shown[0].Text.Pos(u"is een map van Windows."), 0);
      EXPECT_TRUE(shown[0].Text.EndsWith(u"\r\n" + U(really))) << shown[0].Text.ToUtf8();
    }
    EXPECT_EQ(shown.back().Text, u"Deze stamboom verwijst naar de map " + U(really) + u"\r\n\r\nToestaan?");
    const TIniFile answers(StandardFolders::SettingsFolder() + u"/ToegestaneMappen.ini");
    ASSERT_EQ(answers.ReadSectionValues(tree->GetContainerPath()).size(), 1u);
    EXPECT_EQ(answers.ReadSectionValues(tree->GetContainerPath())[0], u"Map1=" + U(really));
    EXPECT_EQ(TreeFolderAccess::ReadableFolders(*tree)[static_cast<size_t>(c.Slot + 1)], U(really));
  }
}

}  // namespace
