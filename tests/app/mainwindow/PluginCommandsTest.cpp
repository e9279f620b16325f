/*
 * Runs the main window's plug-in commands against a plug-in folder holding one small description
 * file, with the download address pointed at the local machine. The menu test queues a check for
 * the wait form before each command, then finds the manager by component name and compares its
 * mode and tree. The start-up test has no expectations of its own: it passes when starting,
 * stopping, starting again and freeing the window all come to an end. Server address and update
 * preference are process-wide, so TearDown sets both again.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/FileSystem.h"
#include "platform/widgets/ComCtrls.h"
#include "plugins/dialogs/sDlgPluginNieuw.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonPlugins.h"
#include "ui/sFrmVenster.h"

namespace {

class PluginCommandsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    MainThread::Init();
    nsProgrammaSettings::LoadSettings();
    // Nothing here may reach the maker's server: its version file is asked of a closed port.
    nsOrvelin::DownloadServer = u"https://127.0.0.1:1";
    CreateWindowRegistry(nullptr);
    window_ = CreateForm<TFrmPersoon>(nullptr);
    // The names below are appended without a separator, so this path must already end in one.
    const std::string plugins = nsOrvelinFolder::GetPluginFolder().ToUtf8();
    FileSystem::ForceFolders(UnicodeString::FromUtf8(plugins + "Kaart"));
    testsupport::WriteBytes(plugins + "Kaart/kaart.qplg", "pluginname=Kaart\r\nversion=1.2\r\n");
  }
  void TearDown() override {
    window_->Free();
    if (FrmVensters) FrmVensters->Free();
    nsOrvelin::DownloadServer = u"https://download.orvelin.nl";
    nsOrvelinSettings::PreferencesMain.CheckForUpdates = false;
    WidgetTest::TearDown();
  }
  // Call this before the command that opens the wait form: one call queues one answer, used up by
  // one form. The answer checks only the class and sets no modal result.
  static void ExpectVersionCheck() {
    Script().PushForm([](TForm& form) { ASSERT_EQ(form.ClassName(), "TDlgWaitForPlugin"); });
  }

  TFrmPersoon* window_ = nullptr;
};

TEST_F(PluginCommandsTest, TheHelpMenuOpensOneManagerAtATime) {
  ExpectVersionCheck();
  window_->PluginCommands().MitPluginNieuwClick(nullptr);
  auto* manager = window_->Comp<TDlgPluginNieuw>("DlgPluginNieuw");
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->Visible());
  EXPECT_EQ(manager->GetMode(), TDlgPluginNieuw::Plugins);
  ASSERT_EQ(manager->Tree->Items().Count(), 1);
  EXPECT_EQ(manager->Tree->Items().GetFirstNode()->Text(), u"Kaart");

  ExpectVersionCheck();
  window_->PluginCommands().MitPluginBeheerClick(nullptr);
  // The manager is looked up again instead of reusing the earlier pointer, which may no longer be
  // the current one. Both modes give one node, so the node's text tells them apart.
  manager = window_->Comp<TDlgPluginNieuw>("DlgPluginNieuw");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetMode(), TDlgPluginNieuw::ProgramParts);
  ASSERT_EQ(manager->Tree->Items().Count(), 1);
  EXPECT_EQ(manager->Tree->Items().GetFirstNode()->Text(), u"Orvelin");
  EXPECT_EQ(Script().Pending(), 0);
}

TEST_F(PluginCommandsTest, TheStartUpCheckIsJoinedWhenTheWindowGoes) {
  nsOrvelinSettings::PreferencesMain.CheckForUpdates = true;
  window_->PluginCommands().StartPluginCheck();
  window_->PluginCommands().StopPluginWorker();
  // A second start after the forced stop runs, and the window's end joins it.
  window_->PluginCommands().StartPluginCheck();
}

}  // namespace
