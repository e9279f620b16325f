#include "plugins/dialogs/sDlgPluginNieuw.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/DialogService.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/StringList.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/CppWebBrowser.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/plugins/PackageFixture.h"
#include "tests/plugins/dialogs/BoxScript.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestSupport.h"

namespace {

UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

Plugin Installed(const char16_t* name, const char16_t* version, const char16_t* current, bool check) {
  Plugin p(name, nsOrvelinFolder::GetPluginFolder() + name + u"/");
  p.SetVersion(version);
  p.SetCurrentVersion(current);
  p.SetCheckAutoUpdate(check);
  p.SetAuthor(u"Maker");
  return p;
}

class PluginManagerTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    MainThread::Init();
    boxscript::Reset();
    plugins = nsOrvelinFolder::GetPluginFolder().ToUtf8();
    FileSystem::ForceFolders(U(plugins));
  }
  void TearDown() override {
    EXPECT_EQ(Script().Pending(), 0);
    WidgetTest::TearDown();
  }

  TOwnedPtr<TDlgPluginNieuw> Show(int mode) {
    TOwnedPtr<TDlgPluginNieuw> dialog(CreateForm<TDlgPluginNieuw>(nullptr, &list, mode));
    dialog->Show();
    return dialog;
  }

  // The version checks that the dialog runs behind its wait window end by themselves.
  static void ExpectVersionCheck() {
    Script().PushForm([](TForm& form) { ASSERT_EQ(form.ClassName(), "TDlgWaitForPlugin"); });
  }

  static TStringList Lines(const std::string& text) {
    TStringList lines;
    lines.SetText(U(text));
    return lines;
  }

  void PluginOnDisk(const std::string& name, const std::string& description) {
    FileSystem::ForceFolders(U(plugins + name));
    testsupport::WriteBytes(plugins + name + "/" + name + ".qplg", description);
  }

  PluginList list;
  std::string plugins;
};

TEST_F(PluginManagerTest, ShowsVersionsOfTheSelectedItem) {
  list = {Installed(u"Kaart", u"1.0", u"2.0", true), Installed(u"Atlas", u"1.0", u"1.0", true),
          Installed(u"Zon", u"1.0", u"1.0", true)};
  list[0].SetVersionUnknown(false);
  list[0].SetOrvelinVersion(u"99");
  list[2].SetVersionUnknown(true);
  auto dialog = Show(TDlgPluginNieuw::Plugins);
  EXPECT_EQ(dialog->Caption(), u"Versiebeheer invoegtoepassingen");
  EXPECT_TRUE(dialog->PnlRightClientBottom->Visible());
  EXPECT_GE(dialog->ClientWidth(), 700);  // the layout's width is the least it gets
  // Sorted by name, the first list entry selected.
  ASSERT_EQ(dialog->Tree->Items().Count(), 3);
  EXPECT_EQ(dialog->Tree->Items().GetFirstNode()->Text(), u"Atlas");
  ASSERT_NE(dialog->Tree->Selected(), nullptr);
  EXPECT_EQ(dialog->Tree->Selected()->Text(), u"Kaart");
  EXPECT_EQ(dialog->Tree->Selected()->ImageIndex, 7);
  // A newer version that needs a newer program cannot be installed.
  EXPECT_EQ(dialog->LblNieuwsteVersie->Caption(), u"2 (vanaf 99)");
  EXPECT_EQ(dialog->LblNieuwsteVersie->Font().Color(), clRed);
  EXPECT_FALSE(dialog->ButBijwerken->Enabled());
  dialog->Tree->SetSelected(dialog->Tree->Items().Item(2));
  EXPECT_EQ(dialog->LblNaam->Caption(), u"Zon");
  EXPECT_EQ(dialog->LblNieuwsteVersie->Caption(), u"Onbekend");
  EXPECT_EQ(dialog->Tree->Items().Item(2)->ImageIndex, 1);
}

TEST_F(PluginManagerTest, ProgramPartsHaveNoInstallBar) {
  list = {Installed(u"Orvelin", u"7", u"7", true)};
  auto dialog = Show(TDlgPluginNieuw::ProgramParts);
  EXPECT_EQ(dialog->Caption(), u"Versiebeheer Orvelin");
  EXPECT_FALSE(dialog->PnlRightClientBottom->Visible());
  EXPECT_FALSE(dialog->ButPluginDelete->Visible());
  EXPECT_EQ(dialog->Tree->Selected()->ImageIndex, 8);
}

TEST_F(PluginManagerTest, ChecksBeforeInstalling) {
  list = {Installed(u"Auto", u"1.0", u"1.0", true), Installed(u"Kaart", u"1.5", u"1.5", false)};
  list[1].SetVersionFile(u"https://download.orvelin.nl/kaart.txt");
  FileSystem::ForceFolders(U(plugins + "Vreemd"));
  FileSystem::ForceFolders(U(plugins + "Kaart"));
  auto dialog = Show(TDlgPluginNieuw::Plugins);
  struct Case {
    std::string description;
    bool allowed;
    const char* message;
  };
  const std::string same = "versionfile=https://download.orvelin.nl/kaart.txt\r\nauthor=maker\r\n";
  const Case cases[] = {
      {"pluginname=Auto\r\nversion=2\r\n", false, "Auto is reeds geïnstalleerd en wordt automatisch bijgewerkt."},
      {"pluginname=Kaart\r\nversion=2\r\nversionfile=https://elders.nl/k.txt\r\n", false,
       "Kaart komt van een andere locatie dan de geïnstalleerde versie.\r\n"
       "Uit veiligheidsoverweging wordt de geïnstalleerde invoegtoepassing niet overschreven."},
      {"pluginname=Kaart\r\nversion=1.5\r\n" + same, false, "Kaart 1.5 is al geïnstalleerd."},
      {"pluginname=Kaart\r\nversion=1.2\r\n" + same, false, "Kaart 1.2 is ouder dan de geïnstalleerde versie."},
      {"pluginname=Kaart\r\nversion=1.6\r\n" + same, true, nullptr},
      {"pluginname=Kaart\r\nversion=1.6\r\nversionfile=https://download.orvelin.nl/kaart.txt\r\nauthor=Ander\r\n",
       false, "bevat een invoegtoepassing die door iemand anders is gemaakt."},
      {"pluginname=Vreemd\r\n", false, "is in gebruik, maar bevat geen invoegtoepassing."},
      {"version=1\r\n", false, "ongeldig"},
      {"pluginname=../x\r\n", false, "ongeldig"},
      {"pluginname=Nieuw\r\norvelinversion=999\r\n", false, "alleen geschikt vanaf Orvelinversie 999"},
      {"pluginname=Nieuw\r\n", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    boxscript::Reset();
    if (c.message) boxscript::Answer(mrOk);
    EXPECT_EQ(dialog->ControleerBeschrijving(Lines(c.description), false), c.allowed);
    const std::vector<std::string> shown = boxscript::Texts();
    if (!c.message) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(c.message), std::string::npos) << shown[0];
  }
}

TEST_F(PluginManagerTest, PluginLinksComeOnlyFromTheMakersServer) {
  auto dialog = Show(TDlgPluginNieuw::Plugins);
  const std::string file = testsupport::ScratchFolder("keuze") + "/Mijn kaart.qplg";
  testsupport::WriteBytes(file, "pluginname=Mijn kaart\r\n");
  bool cancel = false;
  dialog->BrowserBeforeNavigate2(nullptr, U("[plugin]" + file), cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(dialog->ChosenPlugin(), u"");  // a local file is no page of the maker's
  cancel = false;
  dialog->BrowserBeforeNavigate2(nullptr, U("/pages/info.html"), cancel);
  EXPECT_FALSE(cancel);
  // The maker's server (not reachable here): chosen, with its blanks back.
  nsOrvelin::DownloadServer = u"https://127.0.0.1:9";
  dialog->BrowserBeforeNavigate2(nullptr, u"x[PlUgIn]https://127.0.0.1:9/Mijn%20kaart.qplg", cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(dialog->ChosenPlugin(), u"https://127.0.0.1:9/Mijn kaart.qplg");
  nsOrvelin::DownloadServer = u"https://download.orvelin.nl";
}

TEST_F(PluginManagerTest, InstallsAChosenPackageAndRemovesIt) {
  pluginfixture::SigningKey key;
  const std::string folder = testsupport::ScratchFolder("keuze");
  const std::string zip = pluginfixture::Zip({{"kaart.qplg", "pluginname=Kaart\r\nversion=1.0\r\nauthor=Maker\r\n"},
                                              {"kaart.html", "<p>kaart</p>"}});
  testsupport::WriteBytes(folder + "/Kaart.zip", zip);
  testsupport::WriteBytes(folder + "/Kaart.zip.sig", key.SignatureFile(zip, "Kaart", "1.0"));
  auto dialog = Show(TDlgPluginNieuw::Plugins);
  dialog->URL->SetText(U(folder + "/Kaart.zip"));
  dialog->ButInformatieClick(nullptr);
  ASSERT_TRUE(dialog->InstallAllowed());
  EXPECT_TRUE(dialog->ButToevoegen->Enabled());

  boxscript::Reset();
  boxscript::Answer(mrYes);  // install from this source?
  boxscript::Answer(mrOk);   // installed
  ExpectVersionCheck();
  dialog->ButToevoegenClick(nullptr);
  const std::vector<std::string> shown = boxscript::Texts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find(folder + "/Kaart.zip"), std::string::npos);
  EXPECT_EQ(shown[1], "Kaart is geïnstalleerd.");
  EXPECT_EQ(testsupport::ReadBytes(plugins + "Kaart/kaart.html"), "<p>kaart</p>");
  ASSERT_EQ(list.size(), 1u);  // the version check found it
  EXPECT_EQ(list[0].GetPluginName(), u"Kaart");
  EXPECT_FALSE(dialog->ButToevoegen->Enabled());

  // Removing asks first; No keeps it, Yes removes only its folder.
  PluginOnDisk("Ander", "pluginname=Ander\r\n");
  dialog->Tree->SetSelected(dialog->Tree->Items().GetFirstNode());
  ASSERT_EQ(dialog->Tree->Selected()->Text(), u"Kaart");
  boxscript::Reset();
  boxscript::Answer(mrNo);
  dialog->ButVerwijderen1Click(nullptr);
  EXPECT_EQ(boxscript::Texts(), (std::vector<std::string>{"Invoegtoepassing verwijderen?"}));
  EXPECT_TRUE(FileSystem::FolderExists(U(plugins + "Kaart")));
  boxscript::Answer(mrYes);
  ExpectVersionCheck();
  dialog->ButVerwijderen1Click(nullptr);
  EXPECT_FALSE(FileSystem::FolderExists(U(plugins + "Kaart")));
  EXPECT_TRUE(FileSystem::FileExists(U(plugins + "Ander/Ander.qplg")));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].GetPluginName(), u"Ander");
}

TEST_F(PluginManagerTest, AnUnsignedPackageIsReportedWithItsReason) {
  const std::string folder = testsupport::ScratchFolder("keuze");
  testsupport::WriteBytes(folder + "/Kaart.zip", pluginfixture::Zip({{"kaart.qplg", "pluginname=Kaart\r\n"}}));
  auto dialog = Show(TDlgPluginNieuw::Plugins);
  dialog->KiesPlugin(U(folder + "/Kaart.zip"));
  ASSERT_TRUE(dialog->InstallAllowed());
  boxscript::Reset();
  boxscript::Answer(mrYes);
  boxscript::Answer(mrOk);
  dialog->ButToevoegenClick(nullptr);
  const std::vector<std::string> shown = boxscript::Texts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].find("niet ondertekend"), std::string::npos) << shown[1];
  EXPECT_FALSE(FileSystem::FolderExists(U(plugins + "Kaart")));
}

TEST_F(PluginManagerTest, ADescriptionFromTheWebOpensNoLocalFile) {
  const std::string page = testsupport::ScratchFolder("lokaal") + "/geheim.html";
  testsupport::WriteBytes(page, "<p>van deze computer</p>");
  const testsupport::TrustTestAuthority trust;
  testsupport::LoopbackHttpServer server(
      [&](const std::string&) -> std::optional<std::string> {
        return testsupport::LoopbackHttpServer::Response(200, "pluginname=Kaart\r\nversion=1.0\r\ninfo=" + page + "\r\n");
      },
      testsupport::TestAuthority::TrustedServer());
  auto dialog = Show(TDlgPluginNieuw::Plugins);
  dialog->KiesPlugin(U(server.Url("/kaart.qplg")));
  EXPECT_EQ(dialog->Browser->LocationURL(), u"about:blank");
  EXPECT_TRUE(dialog->InstallAllowed());
}

TEST_F(PluginManagerTest, AnOlderPackageGoesInOnlyWhenAskedForExplicitly) {
  pluginfixture::SigningKey key;
  PluginOnDisk("Kaart", "pluginname=Kaart\r\nversion=2.0\r\nauthor=Maker\r\n");
  list = {Installed(u"Kaart", u"2.0", u"2.0", false)};
  // The description inside claims 3.0; the signed manifest says what it is.
  const std::string folder = testsupport::ScratchFolder("keuze");
  const std::string zip = pluginfixture::Zip({{"kaart.qplg", "pluginname=Kaart\r\nversion=3.0\r\nauthor=Maker\r\n"},
                                              {"oud.txt", "1.0"}});
  testsupport::WriteBytes(folder + "/Kaart.zip", zip);
  testsupport::WriteBytes(folder + "/Kaart.zip.sig", key.SignatureFile(zip, "Kaart", "1.0"));
  auto dialog = Show(TDlgPluginNieuw::Plugins);
  dialog->KiesPlugin(U(folder + "/Kaart.zip"));
  ASSERT_TRUE(dialog->InstallAllowed());

  boxscript::Reset();
  boxscript::Answer(mrYes);  // install from this source?
  boxscript::Answer(mrNo);   // older: install anyway?
  boxscript::Answer(mrOk);   // not installed
  dialog->ButToevoegenClick(nullptr);
  std::vector<std::string> shown = boxscript::Texts();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_NE(shown[1].find("ouder dan de geïnstalleerde versie 2"), std::string::npos) << shown[1];
  EXPECT_NE(shown[1].find("Toch deze oudere versie installeren?"), std::string::npos) << shown[1];
  EXPECT_FALSE(FileSystem::FileExists(U(plugins + "Kaart/oud.txt")));

  boxscript::Reset();
  boxscript::Answer(mrYes);
  boxscript::Answer(mrYes);
  boxscript::Answer(mrOk);  // installed
  ExpectVersionCheck();
  dialog->ButToevoegenClick(nullptr);
  shown = boxscript::Texts();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2], "Kaart is geïnstalleerd.");
  EXPECT_EQ(testsupport::ReadBytes(plugins + "Kaart/oud.txt"), "1.0");
}

TEST_F(PluginManagerTest, AFileWithoutDescriptionIsSaidSo) {
  const std::string file = testsupport::ScratchFolder("keuze") + "/leeg.qplg";
  testsupport::WriteBytes(file, "geen sleutel\r\n");
  auto dialog = Show(TDlgPluginNieuw::Plugins);
  boxscript::Answer(mrOk);
  dialog->KiesPlugin(U(file));
  EXPECT_EQ(boxscript::Texts(), (std::vector<std::string>{"Het gekozen bestand bevat geen invoegtoepassing."}));
  EXPECT_FALSE(dialog->InstallAllowed());
}

// A chosen plug-in file is someone else's text: the web address its description names for more
// information, like a web link on its page, goes to the browser only after the question.
TEST_F(PluginManagerTest, AWebAddressOfAPluginOpensOnlyAfterTheQuestion) {
  static std::vector<std::string> launched;
  launched.clear();
  Shell::TestHooks::SetLauncher([](const std::vector<std::string>& argv) {
    launched.push_back(argv.back());
    return true;
  });
  const std::string file = testsupport::ScratchFolder("keuze") + "/kaart.qplg";
  testsupport::WriteBytes(file, "pluginname=Kaart\r\ninfo=https://example.org/kaart?v=1\r\n");
  auto dialog = Show(TDlgPluginNieuw::Plugins);
  for (const int answer : {mrNo, mrYes}) {
    boxscript::Answer(answer);
    dialog->KiesPlugin(U(file));
  }
  Shell::TestHooks::SetLauncher(nullptr);
  ASSERT_EQ(boxscript::Texts().size(), 2u);
  EXPECT_NE(boxscript::Texts()[0].find("https://example.org/kaart?v=1"), std::string::npos) << boxscript::Texts()[0];
  EXPECT_EQ(launched, (std::vector<std::string>{"https://example.org/kaart?v=1"}));
}

}  // namespace
