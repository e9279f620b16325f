/*
 * Drives the GEDCOM export dialog on a real tree file with one person in a scratch folder. Message
 * boxes and file dialogs take their answers from a script, which has to be filled before the click
 * that opens them. The export runs inside the click handler and handles queued messages meanwhile,
 * which lets a test look at the dialog halfway. Preferences are globals shared by the tests, so
 * the fixture and some tests set them explicitly.
 */
#include "gedcom/dialogs/sDlgGedcomExport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"

namespace {

class DlgExportTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Set before the dialog is created, so that nothing an earlier test chose reaches it.
    nsProgrammaSettings::Path = {};
    nsOrvelinSettings::PreferencesGedcom.CharacterSet = 4;
    TDlgExport::ShowPreferences = nullptr;
    folder_ = UnicodeString::FromUtf8(testsupport::ScratchFolder("export"));
    const UnicodeString path = folder_ + u"/Jansen.orvf";
    {
      // Lives only within these braces, so it has let go of the new file before the fixture's own
      // tree opens the same path.
      Stamboom maker(nullptr, true);
      ASSERT_TRUE(maker.CreateNew(path, UnicodeString()));
    }
    tree = std::make_unique<Stamboom>(nullptr, true);
    ASSERT_TRUE(tree->Open(path, false));
    // One empty person, so that the export has someone to write and reaches the message loop it
    // runs between persons.
    ASSERT_NE(tree->Personen().AddPersoon(PERSOON_REC(0), true), 0u);
    dialog.reset(CreateForm<TDlgExport>(nullptr));
    dialog->Tree = tree.get();
  }
  void TearDown() override {
    // The dialog holds a plain pointer to the tree and therefore goes first.
    dialog.reset();
    tree.reset();
    TDlgExport::ShowPreferences = nullptr;
    WidgetTest::TearDown();
  }

  std::unique_ptr<Stamboom> tree;
  TOwnedPtr<TDlgExport> dialog;
  UnicodeString folder_;
};

TEST_F(DlgExportTest, ShowingProposesTheTreeNameInTheExportFolder) {
  dialog->Show();
  // The name comes from the tree file: Jansen.orvf gives Jansen.ged.
  EXPECT_EQ(dialog->Edit->Text(), nsOrvelinFolder::GetGedcomExportFolder() + u"Jansen.ged");
  EXPECT_EQ(dialog->LblSchrijf->Caption(), u"GEDCOM-export");
  EXPECT_TRUE(dialog->ButExport->Enabled());
  EXPECT_TRUE(dialog->Bar->Visible());
  EXPECT_FALSE(dialog->imgIniFiles->Visible()) << "one settings profile at most";
  EXPECT_FALSE(dialog->ButInstellingen->Visible()) << "no preferences dialog to open";
  dialog->Edit->SetText(u"");
  EXPECT_FALSE(dialog->ButExport->Enabled());

  Script().PushFile({true, {folder_ + u"/elders/Uit.ged"}, 1});
  dialog->ButPathClick(nullptr);
  EXPECT_EQ(dialog->Edit->Text(), folder_ + u"/elders/Uit.ged");
  EXPECT_TRUE(dialog->ButExport->Enabled());
  // Only the folder of the chosen file is remembered.
  EXPECT_EQ(nsProgrammaSettings::Path.GedcomExport, folder_ + u"/elders/");
  EXPECT_EQ(Script().LastFileRequest().Filter, u"GEDCOM 5.5 (*.ged)|*.ged");
}

TEST_F(DlgExportTest, TheExportRunsWithEveryButtonButItsOwnLoopClosedAndEndsWithOk) {
  dialog->Show();
  const UnicodeString target = folder_ + u"/Uit";
  dialog->Edit->SetText(target);
  // Seen from inside the message loop that the export lets run between persons.
  bool exportEnabled = true, settingsEnabled = true, cancelEnabled = true, running = false;
  // The four variables start with the opposite of what is expected, so the test fails as well when
  // this function never runs.
  QueueOnMainThread([&] {
    exportEnabled = dialog->ButExport->Enabled();
    settingsEnabled = dialog->ButInstellingen->Enabled();
    cancelEnabled = dialog->butAnnuleer->Enabled();
    running = dialog->IsRunning();
  });
  dialog->ButExportClick(nullptr);

  EXPECT_TRUE(running);
  EXPECT_FALSE(exportEnabled);
  EXPECT_FALSE(settingsEnabled);
  EXPECT_FALSE(cancelEnabled);
  // The path was typed without an extension; the export adds ".ged".
  EXPECT_TRUE(FileSystem::FileExists(target + u".ged"));
  EXPECT_EQ(dialog->LblSchrijf->Caption(), u"GEDCOM-export gereed");
  EXPECT_FALSE(dialog->ButExport->Enabled());
  EXPECT_FALSE(dialog->ButInstellingen->Enabled());
  EXPECT_FALSE(dialog->Bar->Visible());
  EXPECT_TRUE(dialog->butAnnuleer->Enabled());
  EXPECT_EQ(dialog->butAnnuleer->Caption(), u"OK");
}

TEST_F(DlgExportTest, AFileThatCannotBeWrittenIsShownAndTheLabelSaysSo) {
  dialog->Show();
  const UnicodeString target = folder_ + u"/Vast.ged";
  testsupport::WriteBytes(target.ToUtf8(), "oud");
  // Makes the writing fail after the user has agreed to replace the file, which is why two answers
  // are queued below, in the order the boxes appear.
  ASSERT_TRUE(FileSystem::SetReadOnly(target, true));
  dialog->Edit->SetText(target);
  Script().PushResult(mrYes);  // replace it
  Script().PushResult(mrOk);   // the error
  dialog->ButExportClick(nullptr);
  EXPECT_EQ(dialog->LblSchrijf->Caption(), u"GEDCOM-export mislukt");
  EXPECT_EQ(testsupport::ReadBytes(target.ToUtf8()), "oud");
}

TEST_F(DlgExportTest, RefusingToReplaceWritesNothingAndShowsNoError) {
  dialog->Show();
  const UnicodeString target = folder_ + u"/Bestaand.ged";
  testsupport::WriteBytes(target.ToUtf8(), "oud");
  dialog->Edit->SetText(target);
  Script().PushResult(mrNo);
  dialog->ButExportClick(nullptr);
  // The label reads the same after a refusal as after a finished export, so the file's content has
  // to show that nothing was written.
  EXPECT_EQ(dialog->LblSchrijf->Caption(), u"GEDCOM-export gereed");
  EXPECT_EQ(testsupport::ReadBytes(target.ToUtf8()), "oud");
}

TEST_F(DlgExportTest, TheSettingsButtonOpensThePreferencesAndThePrivacyFlagFollowsTheSwitch) {
  nsOrvelinSettings::PreferencesPrivacy.Active = false;
  // Both flags start false and the callback sets only the preference, so a true thread flag must
  // come from the button's handler, after the callback returns.
  nsOrvelin::ThreadPrivacy.Set(false);
  int shown = 0;
  TDlgExport::ShowPreferences = [&](TComponent* owner) {
    EXPECT_EQ(owner, dialog.get());
    ++shown;
    nsOrvelinSettings::PreferencesPrivacy.Active = true;
    return true;
  };
  dialog->Show();
  ASSERT_TRUE(dialog->ButInstellingen->Visible());
  dialog->ButInstellingenClick(nullptr);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(nsOrvelin::ThreadPrivacy.Get());
  // Puts the globals back for the tests that follow.
  nsOrvelinSettings::PreferencesPrivacy.Active = false;
  nsOrvelin::ThreadPrivacy.Set(false);
}

// Other programs show the program's own lines as events of their own: the dialog offers them,
// off unless the person chose them before, and the export writes them only when the box is ticked
// (a second export after unticking writes none again).
TEST_F(DlgExportTest, TheProgramsOwnTagsAreWrittenOnlyWhenTheBoxIsTicked) {
  // Replaces the whole section with its defaults, including the character set chosen in SetUp.
  nsOrvelinSettings::PreferencesGedcom = nsOrvelinSettings::PreferencesGedcomSection();
  dialog->Show();
  ASSERT_TRUE(dialog->ChkEigenTags->Visible());
  EXPECT_FALSE(dialog->ChkEigenTags->Checked());
  const UnicodeString target = folder_ + u"/Eigen";
  // Each call gets a path of its own (Eigen1, Eigen2, Eigen3), so no question about replacing a
  // file comes up; the script holds no answer for one.
  const auto exportOnce = [&](const UnicodeString& path) {
    dialog->Edit->SetText(path);
    Simulate::Click(dialog->ButExport);
    return testsupport::ReadBytes((path + u".ged").ToUtf8());
  };
  const std::string plain = exportOnce(target + u"1");
  EXPECT_EQ(plain.find("2 _NEW"), std::string::npos) << plain;

  // After an export the button stays disabled; closing and showing the dialog makes it ready for
  // the next one.
  dialog->Close();
  dialog->Show();
  Simulate::Click(dialog->ChkEigenTags);
  ASSERT_TRUE(dialog->ChkEigenTags->Checked());
  EXPECT_NE(exportOnce(target + u"2").find("2 _NEW"), std::string::npos);
  EXPECT_TRUE(nsOrvelinSettings::PreferencesGedcom.ExportNonStandardTags) << "the choice is kept";
  EXPECT_FALSE(dialog->ChkEigenTags->Enabled()) << "no change while the export's answer is shown";

  dialog->Close();
  dialog->Show();
  EXPECT_TRUE(dialog->ChkEigenTags->Checked());
  Simulate::Click(dialog->ChkEigenTags);
  EXPECT_EQ(exportOnce(target + u"3").find("2 _NEW"), std::string::npos);
}

}  // namespace
