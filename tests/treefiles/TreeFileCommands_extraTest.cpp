// The small commands around the open tree: properties, profiles, value lists, GEDCOM entries,
// particles and read-only mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/nsOrvelinFolder.h"
#include "platform/widgets/ModalRunner.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/treefiles/FakeTreeFileDialogs.h"
#include "tests/treefiles/TreeFilesFixture.h"

namespace {

using namespace treefilestest;

// Gives each test an open tree of two persons. Forms such as the properties and value lists go to
// FakeDialogs, which records calls and lets a test edit the values, while plain questions go
// through HeadlessDialogs.
class ExtraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessDialogs::Reset();
    commands.SetDialogs(&dialogs);
    folder = testsupport::ScratchFolder("extra");
    const std::string path = MakeTree(folder, "Jansen", {2});
    commands.OpenBestand(U(path), true);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use host.Tree
    // without checking it again.
    ASSERT_TRUE(host.Tree && host.Tree->IsOpen());
    HeadlessDialogs::Reset();
  }
  // The flag is global; a test that stops halfway in read-only mode would otherwise pass it on to
  // the next one.
  void TearDown() override { ExclusiveAccess = false; }

  // The host and the dialogs stand before commands, which refers to both, so they are destroyed
  // after it.
  FakeHost host;
  FakeDialogs dialogs;
  TreeFileCommands commands{host};
  std::string folder;
};

// An import into the open tree stays with the person the window showed, each time; without one
// the window goes where an opening goes.
TEST_F(ExtraTest, AnImportIntoTheOpenTreeStaysWithThePersonShown) {
  dialogs.ImportOk = true;
  const uint32_t first = host.Tree->Personen().List().GetViewItem(0)->Number;
  const uint32_t other = host.Tree->Personen().List().GetViewItem(1)->Number;
  // The same person twice shows that a second import does not lose the place; 0 stands for no
  // person shown and leads to the first in the list.
  for (const uint32_t shown : {other, other, 0u}) {
    SCOPED_TRACE(shown);
    dialogs.Current = shown;
    host.Calls.clear();
    EXPECT_NE(commands.ImporteerGedcom(), u"0");
    const std::string expected = shown ? "GotoPersoon " + std::to_string(shown) + " 0" : "GotoPersoon " + std::to_string(first) + " 1";
    // Searched for rather than compared with the whole list, because an import may make other host
    // calls as well.
    EXPECT_NE(std::find(host.Calls.begin(), host.Calls.end(), expected), host.Calls.end()) << expected;
  }
}

TEST_F(ExtraTest, PropertiesApplyFoldersAndTheClampedDegreeAndCancelUndoesTheCaseSwitches) {
  StamboomSettings& settings = host.Tree->GetSettings();
  struct Case {
    const char* Typed;
    int32_t Stored;
  };
  // The degree is held between 1 and 62: "0" and "-4" become 1, "100" becomes 62 and "5" stays.
  // Keep "5" last, since a later check relies on that value.
  for (const Case& c : {Case{"0", 1}, Case{"-4", 1}, Case{"100", 62}, Case{"5", 5}}) {
    SCOPED_TRACE(c.Typed);
    // Plays the user's part: it changes the values while the dialog is open, before the command
    // reads them back.
    dialogs.DuringEigenschappen = [&](Stamboom&, EigenschappenValues& values) { values.Generaties = U(c.Typed); };
    commands.Eigenschappen1Click();
    EXPECT_EQ(settings.MaxMainScreen, c.Stored);
  }
  // The cases above changed the tree; clearing the flag lets the next check see only what an
  // untouched dialog does.
  host.Tree->SetModified(false);

  // Unchanged values change nothing.
  dialogs.DuringEigenschappen = nullptr;
  commands.Eigenschappen1Click();
  EXPECT_FALSE(host.Tree->IsModified());

  // A new folder is made; an emptied one clears the setting.
  const std::string material = folder + "/nieuw/materiaal";
  dialogs.DuringEigenschappen = [&](Stamboom&, EigenschappenValues& values) {
    // Typed without a closing slash; the setting is stored with one, as the checks below expect.
    values.Materiaal = U(material);
    values.Orvelin[1] = U(folder + "/twee");
  };
  commands.Eigenschappen1Click();
  EXPECT_EQ(settings.GetFilesPath().ToUtf8(), material + "/");
  EXPECT_EQ(settings.Alias[1].ToUtf8(), folder + "/twee/");
  EXPECT_TRUE(fs::is_directory(material));
  EXPECT_TRUE(host.Tree->IsModified());
  dialogs.DuringEigenschappen = [&](Stamboom&, EigenschappenValues& values) { values.Materiaal = u""; };
  commands.Eigenschappen1Click();
  EXPECT_TRUE(settings.GetFilesPath().IsEmpty());

  // Not a number: the error, and the folders before it stay applied.
  dialogs.DuringEigenschappen = [&](Stamboom&, EigenschappenValues& values) {
    values.Materiaal = U(material);
    values.Generaties = u"veel";
  };
  Answer({mrOk});
  commands.Eigenschappen1Click();
  EXPECT_EQ(HeadlessDialogs::Shown().size(), 1u);
  EXPECT_EQ(settings.GetFilesPath().ToUtf8(), material + "/");
  // Still the 5 of the last clamp case: text that is no number leaves the stored degree alone.
  EXPECT_EQ(settings.MaxMainScreen, 5);

  // A case switch made in the dialog and then cancelled.
  host.Tree->SetModified(false);
  TxtFile<char16_t>* surnames = host.Tree->GetTextPool(orvfAchternaam);
  const bool was = surnames->IsCaseSensitive();
  dialogs.EigenschappenOk = false;
  dialogs.DuringEigenschappen = [&](Stamboom& tree, EigenschappenValues&) {
    // The switch acts on the tree's text pool at once, not through the values, so a cancel has to
    // put it back actively.
    tree.GetTextPool(orvfAchternaam)->SetCaseSensitive(!was);
  };
  commands.Eigenschappen1Click();
  EXPECT_EQ(surnames->IsCaseSensitive(), was);
  EXPECT_FALSE(host.Tree->IsModified());
  EXPECT_EQ(dialogs.Calls.back(), "CommitAndRefresh");
}

TEST_F(ExtraTest, ProfileMenuListsTheProfilesAndSwitchesSavingTheOldOneFirst) {
  const std::string programFolder = nsOrvelinFolder::GetProgramFolder().ToUtf8();
  fs::create_directories(programFolder);
  nsProgrammaSettings::ProfileIni = u"Orvelin.ini";
  nsOrvelinSettings::Save(U(programFolder + "Orvelin.ini"));
  // Two decoys for the menu: a file that merely contains ".ini" in its name and, below, a folder
  // that ends in it. Neither is a profile.
  testsupport::WriteBytes(programFolder + "x.ini.bak", "");
  fs::create_directories(programFolder + "y.ini");
  std::vector<std::string> captions;
  for (const auto& item : commands.VulProfielMenu()) {
    captions.push_back(item.Caption.ToUtf8());
    EXPECT_TRUE(item.Checked);
  }
  const std::vector<std::string> only = {"Orvelin"};
  EXPECT_EQ(captions, only);

  // Switching to Werk keeps what was set under Orvelin in Orvelin's file.
  nsOrvelinSettings::PreferencesBackup.BackupMaximum = 3;
  commands.pupIniFileClick(u"Werk");
  EXPECT_EQ(nsProgrammaSettings::ProfileIni, u"Werk.ini");
  EXPECT_TRUE(fs::exists(programFolder + "Werk.ini"));
  // A different value for Werk, so that finding 3 after the deletion proves that Orvelin's file
  // was loaded again.
  nsOrvelinSettings::PreferencesBackup.BackupMaximum = 9;
  nsOrvelinSettings::Save(U(programFolder + "Werk.ini"));
  const auto items = commands.VulProfielMenu();
  // Two profiles, a separator and the delete item. With a single profile the menu held just that
  // profile, so the last one could not be deleted from it.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_TRUE(items[2].Separator);
  EXPECT_TRUE(items[3].Verwijderen);

  // Deleting Werk asks, then goes back to Orvelin with its own values.
  Answer({mrYes});
  commands.pupIniFileVerwijderenClick();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Profiel Werk verwijderen?"});
  EXPECT_FALSE(fs::exists(programFolder + "Werk.ini"));
  EXPECT_EQ(nsProgrammaSettings::ProfileIni, u"Orvelin.ini");
  EXPECT_EQ(nsOrvelinSettings::PreferencesBackup.BackupMaximum, 3);
  // Once for the switch to Werk and once for the return to Orvelin after the deletion.
  EXPECT_EQ(std::count(dialogs.Calls.begin(), dialogs.Calls.end(), "ApplySettings"), 2);

  // The checked item changes nothing.
  dialogs.Calls.clear();
  commands.pupIniFileClick(u"Orvelin");
  EXPECT_TRUE(dialogs.Calls.empty());
}

TEST_F(ExtraTest, ValueListsOpenOnTheMenuListOrOnTheFocusedField) {
  commands.Voorenroepnaam1Click(3);
  ASSERT_EQ(dialogs.ValueLists.size(), 1u);
  EXPECT_EQ(dialogs.ValueLists[0].List, 3);
  EXPECT_EQ(dialogs.ValueLists[0].Pool, orvfAchternaam);
  EXPECT_EQ(dialogs.ValueLists[0].Caption, u"Onderhoud Achternaam");
  EXPECT_TRUE(dialogs.ValueLists[0].Registered);
  EXPECT_EQ(nsProgrammaSettings::Maintenance.Last, 3);
  // -1 names no list of its own, so the 3 stored by the previous call is used.
  commands.Voorenroepnaam1Click(-1);  // the start-up: the remembered list
  EXPECT_EQ(dialogs.ValueLists[1].List, 3);
  commands.Voorenroepnaam1Click(1);
  EXPECT_EQ(dialogs.ValueLists[2].Title, u"Voor- of roepnaam");

  struct Field {
    const char* Name;
    int List;
    const char* Caption;
    // The search text expected in the request. The focused control holds "Leiden" in each case, so
    // an empty string here means the command left it out.
    const char* Zoek;
  };
  // The field's name picks the list. _PHOTTITL has a list but passes no search text; an unknown or
  // empty name falls back to list 0, also without one.
  const Field fields[] = {
      {"_BIRTPLAC", 6, "Onderhoud Plaats", "Leiden"}, {"_DIVSOUR", 19, "Onderhoud Bron", "Leiden"},
      {"_PHOTTITL", 22, "Onderhoud Diversen", ""},    {"_DEATCAUS", 16, "Onderhoud Oorzaak overlijden", "Leiden"},
      {"_FOO", 0, "Onderhoud Code", ""},              {"", 0, "Onderhoud Code", ""},
  };
  for (const Field& field : fields) {
    SCOPED_TRACE(field.Name);
    dialogs.ControlName = U(field.Name);
    dialogs.ControlText = u"Leiden";
    commands.Onderhoud1Click();
    const ValueListRequest& request = dialogs.ValueLists.back();
    EXPECT_EQ(request.List, field.List);
    EXPECT_EQ(request.Caption.ToUtf8(), field.Caption);
    EXPECT_EQ(request.Zoek.ToUtf8(), field.Zoek);
    // Opened from a field the list is not registered, unlike the one opened from the menu above.
    EXPECT_FALSE(request.Registered);
  }
}

TEST_F(ExtraTest, ReadOnlyModeBelongsToTheOpenTree) {
  commands.mitReadOnlyClick();
  EXPECT_TRUE(ExclusiveAccess);
  EXPECT_EQ(ExclusiveOwnerThread, 0u);
  EXPECT_EQ(dialogs.Calls.back(), "ApplyReadOnly 1");
  commands.mitReadOnlyClick();
  EXPECT_FALSE(ExclusiveAccess);
  // Switched on a third time, so that the close has something to reset; the tree is unchanged, so
  // no question gets in the way.
  commands.mitReadOnlyClick();
  EXPECT_TRUE(commands.CloseStamboom(true));
  EXPECT_FALSE(ExclusiveAccess) << "the next tree opens editable";
}

TEST_F(ExtraTest, ExportAsksAboutThePrivacyFilterOnlyWhenItIsOnAndParticlesAskFirst) {
  nsOrvelinSettings::PreferencesPrivacy.Active = false;
  commands.MitExportGedcomClick();
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());
  EXPECT_EQ(dialogs.Calls.back(), "GedcomExport");

  // With the filter on, the privacy-filter dialog asks; Annuleer stops the export.
  nsOrvelinSettings::PreferencesPrivacy.Active = true;
  // The privacy question is a modal form, so its answer comes from this runner and not from the
  // scripted HeadlessDialogs answers.
  ScriptedModalRunner runner;
  InstallModalRunner(&runner);
  dialogs.Calls.clear();
  runner.PushResult(mrCancel);
  commands.MitExportGedcomClick();
  // Nothing pending means the form was really shown and used up its answer; without this check a
  // skipped question could pass unnoticed.
  EXPECT_EQ(runner.Pending(), 0);
  EXPECT_TRUE(dialogs.Calls.empty()) << "stopped: no export dialog";
  runner.PushResult(mrYes);
  commands.MitExportGedcomClick();
  EXPECT_EQ(runner.Pending(), 0);
  // The runner is a local object, so its pointer must be withdrawn before the test ends.
  InstallModalRunner(nullptr);
  EXPECT_EQ(dialogs.Calls.back(), "GedcomExport");
  EXPECT_FALSE(nsOrvelin::ThreadPrivacy.Get()) << "the flag holds for the export only";
  // A static setting, put back so that later exports in this process do not meet the filter.
  nsOrvelinSettings::PreferencesPrivacy.Active = false;

  dialogs.Calls.clear();
  // Nee must stop the conversion before any dialog call, since it cannot be undone; only Ja gets
  // as far as the refresh.
  Answer({mrNo});
  commands.MenuSTamboomTussenvoegselsConverterenClick();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Tussenvoegsels converteren? Dit kan niet ongedaan gemaakt worden."});
  EXPECT_TRUE(dialogs.Calls.empty());
  Answer({mrYes});
  commands.MenuSTamboomTussenvoegselsConverterenClick();
  EXPECT_EQ(dialogs.Calls.back(), "CommitAndRefresh");
  // The window must be usable again once the command is done, just as after the cancelled import
  // below.
  EXPECT_TRUE(host.Enabled);

  // Import cancelled: the answer is "0" and the window is enabled again.
  EXPECT_EQ(commands.ImporteerGedcom(), u"0");
  EXPECT_TRUE(host.Enabled);
}

}  // namespace
