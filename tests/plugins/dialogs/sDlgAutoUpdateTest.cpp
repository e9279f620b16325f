#include "plugins/dialogs/sDlgAutoUpdate.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PackedDate.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/RichEdit.h"
#include "platform/widgets/StdCtrls.h"
#include "plugins/dialogs/sDlgWaitForPlugin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/plugins/PackageFixture.h"
#include "tests/plugins/dialogs/BoxScript.h"
#include "tests/support/TestSupport.h"

namespace {

Plugin Package(const char16_t* name, const char16_t* version, const char16_t* current) {
  Plugin p(name, nsOrvelinFolder::GetPluginFolder() + name + u"/");
  p.SetVersion(version);
  p.SetCurrentVersion(current);
  return p;
}

std::vector<std::string> MemoLines(TDlgAutoUpdate& dialog) {
  std::vector<std::string> lines;
  for (int i = 0; i < dialog.Memo->Lines().Count(); ++i) lines.push_back(dialog.Memo->Lines().Strings(i).ToUtf8());
  return lines;
}

class AutoUpdateTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    MainThread::Init();
    boxscript::Reset();
  }
  TOwnedPtr<TDlgAutoUpdate> Show(const PluginList& list, bool bonus = false) {
    TOwnedPtr<TDlgAutoUpdate> dialog(CreateForm<TDlgAutoUpdate>(nullptr, &list, bonus));
    dialog->Show();
    return dialog;
  }
};

TEST_F(AutoUpdateTest, OffersWhatIsNewerAndUsable) {
  PluginList list = {Package(u"Orvelin", u"7", u"7"), Package(u"Help", u"1", u"1"), Package(u"Rapporten", u"1", u"1"),
                     Package(u"Kaart", u"1", u"1.2"), Package(u"Zon", u"1", u"2")};
  list[4].SetOrvelinVersion(u"999");
  auto dialog = Show(list);
  EXPECT_EQ(MemoLines(*dialog),
            (std::vector<std::string>{
                "Nieuwe versie beschikbaar", "",
                "Van het onderstaande onderdeel is een nieuwe versie beschikbaar. Klik op de knop 'Installeren' om de "
                "nieuwe versie te installeren.",
                "De installatie kan eventueel ook via menu Help - Versiebeheer uitgevoerd worden.", "",
                "Nieuwe versie invoegtoepassing:", "\u2022 Kaart: 1.2"}));
  EXPECT_EQ(dialog->Memo->LineStyle(0), fsBold);
  EXPECT_EQ(dialog->Memo->LineStyle(5), fsUnderline);
  ASSERT_EQ(dialog->InstallList().size(), 1u);
}

TEST_F(AutoUpdateTest, TheProgramIsLeftToThePackageTools) {
  PluginList list = {Package(u"Orvelin", u"7", u"8"), Package(u"Help", u"1", u"2")};
  list[0].SetType(Plugin::Program);
  auto dialog = Show(list);
  const std::vector<std::string> lines = MemoLines(*dialog);
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Nieuwe versies beschikbaar");
  EXPECT_EQ(lines[6], "LET OP!");
  EXPECT_EQ(dialog->Memo->LineColor(6), clRed);
  EXPECT_NE(lines[7].find("kan niet automatisch geïnstalleerd worden"), std::string::npos);
  EXPECT_EQ(lines[10], "Nieuwe versie Orvelin:");
  EXPECT_EQ(lines[11], "\u2022 Orvelin: 8");

  // Installeren opens the download page for the program and installs the rest.
  std::vector<std::string> opened;
  static std::vector<std::string>* launched = nullptr;
  launched = &opened;
  Shell::TestHooks::SetLauncher([](const std::vector<std::string>& argv) {
    launched->push_back(argv.back());
    return true;
  });
  boxscript::Answer(mrOk);  // the help package has no package file
  dialog->ButBijwerkenClick(nullptr);
  Shell::TestHooks::SetLauncher(nullptr);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("download.orvelin.nl"), std::string::npos);
  ASSERT_EQ(dialog->InstallList().size(), 1u);
  EXPECT_EQ(dialog->InstallList()[0].GetPluginName(), u"Help");
  const std::vector<std::string> shown = boxscript::Texts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("De volgende invoegtoepassingen zijn niet geïnstalleerd:\r\nHelp: "), std::string::npos);
}

TEST_F(AutoUpdateTest, CancelPostponesToTomorrow) {
  const PluginList list = {Package(u"Kaart", u"1", u"2")};
  auto dialog = Show(list);
  dialog->ButAnnuleerClick(nullptr);
  PackedDate tomorrow;
  tomorrow.AddDays(1);
  EXPECT_EQ(static_cast<unsigned>(nsProgrammaSettings::Main.ShowAutoUpdate), tomorrow.GetValue());
}

TEST_F(AutoUpdateTest, NothingOfferedLeavesTheMemoEmpty) {
  const PluginList list = {Package(u"Kaart", u"2", u"2")};
  auto dialog = Show(list);
  EXPECT_TRUE(MemoLines(*dialog).empty());
  EXPECT_TRUE(dialog->InstallList().empty());
}

class WaitWindowTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    MainThread::Init();
  }
};

TEST_F(WaitWindowTest, ClosesByItselfWhenTheCheckEnds) {
  FileSystem::ForceFolders(nsOrvelinFolder::GetPluginFolder() + u"K");
  testsupport::WriteBytes((nsOrvelinFolder::GetPluginFolder() + u"K/k.qplg").ToUtf8(), "pluginname=K\r\n");
  PluginList list;
  ThreadPlugin holder;
  Script().PushForm([](TForm&) {});
  TDlgWaitForPlugin* wait = CreateForm<TDlgWaitForPlugin>(nullptr, &holder, CheckPlugins, &list);
  EXPECT_EQ(wait->ShowModal(), mrOk);
  EXPECT_TRUE(holder.IsIdle());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].GetPluginName(), u"K");
}

TEST_F(WaitWindowTest, CancelStopsTheCheck) {
  PluginList list;
  ThreadPlugin holder;
  Script().PushForm([](TForm& form) { static_cast<TDlgWaitForPlugin&>(form).ButAnnuleerClick(nullptr); });
  TDlgWaitForPlugin* wait = CreateForm<TDlgWaitForPlugin>(nullptr, &holder, CheckPlugins, &list);
  EXPECT_EQ(wait->ShowModal(), mrCancel);
  EXPECT_TRUE(holder.IsIdle());
}

}  // namespace
