// The report catalogue: the tree built from the template folders, the description page of each
// node, the report button, and what the links of description pages may do.
#include <algorithm>
#include <filesystem>

#include "core/Translate.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/CppWebBrowser.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/StdCtrls.h"
#include "reports/ui/sFrmRapporten.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/ExtCtrls.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/FormTestFixture.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a scratch folder for the user's templates beside the shipped ones. Reports are
// recorded in started, not run. The window reads the folders when it is shown, so files have to be
// written before Open, or be followed by a new Show or ReadFolders.
class CatalogueTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    plugins = testsupport::ScratchFolder("invoegtoepassingen");
    // This setting is shared by the whole program, so TearDown empties it again for the tests that
    // follow.
    nsOrvelinSettings::PreferencesReportPath.ReportAndPlugin = U(plugins);
    // File names are joined to this path without a slash between them, so it has to end in one.
    standard = nsOrvelinFolder::GetSjablonenFolder();
  }
  void TearDown() override {
    // The window goes before the base fixture is torn down. A test that frees it earlier must set
    // the pointer to null, or it would be freed twice here.
    if (window) window->Free();
    nsOrvelinSettings::PreferencesReportPath.ReportAndPlugin = UnicodeString();
    FormTest::TearDown();
  }
  static UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }
  // Only joins the two parts and checks nothing, so tests can also pass link texts with "[REPORT]"
  // or "../" in them.
  UnicodeString P(const std::string& relative) const { return U(plugins + "/" + relative); }

  // Replaces the window pointer without freeing the old window, so a test that opens a second one
  // frees the first itself.
  TFrmRapporten& Open() {
    window = CreateForm<TFrmRapporten>(nullptr);
    // Set before Show, so no start can get past the record. The lambda holds the fixture's
    // address, and the window must therefore not outlive the fixture.
    window->StartReport = [this](const UnicodeString& file, bool, bool) { started.push_back(file); };
    window->Show();
    return *window;
  }
  // The tree's texts, children in brackets.
  static std::string Shape(const TTreeNode* node) {
    std::string shape;
    // Walks the siblings and calls itself for the children: a folder with A in it, followed by
    // zelf, gives "Mijn rapporten...[A],zelf". A null node gives an empty string.
    for (; node; node = node->getNextSibling()) {
      shape += (shape.empty() ? "" : ",") + node->Text().ToUtf8();
      if (node->Count() > 0) shape += "[" + Shape(node->getFirstChild()) + "]";
    }
    return shape;
  }
  // Searches the nodes of all levels for the exact text and returns the first match, or null. When
  // two nodes share a text, the later one cannot be reached this way.
  TTreeNode* Find(const std::string& text) const {
    TTreeNodes& nodes = window->TreeViewRapporten->Items();
    for (int i = 0; i < nodes.Count(); ++i) {
      if (nodes.Item(i)->Text().ToUtf8() == text) return nodes.Item(i);
    }
    return nullptr;
  }
  void Select(const std::string& text) {
    TTreeNode* node = Find(text);
    // The assertion leaves only this method; the calling test goes on with the selection it had.
    ASSERT_NE(node, nullptr) << text;
    window->TreeViewRapporten->SetSelected(node);
  }

  std::string plugins;
  UnicodeString standard;
  TFrmRapporten* window = nullptr;
  // Files in the order they were started, with repeats kept, so a test can also count the starts.
  std::vector<UnicodeString> started;
};

// Covers what the tree leaves out as well as what it shows: the empty folder Leeg and the file
// whose name starts with a dash are both missing from the expected shape. The .qlnk file becomes a
// node of its own beside the roots instead of one under "Overige rapporten...".
TEST_F(CatalogueTest, TheTreeShowsTheShippedAndTheUsersTemplatesInOrder) {
  fs::create_directories(plugins + "/Mijn rapporten");
  fs::create_directories(plugins + "/Leeg");
  testsupport::WriteBytes(plugins + "/Mijn rapporten/A.qsj", "a");
  testsupport::WriteBytes(plugins + "/zelf.qsj", "z");
  testsupport::WriteBytes(plugins + "/Informatie.qlnk", "zelf.qsj\n");
  testsupport::WriteBytes(plugins + "/-weg.qsj", "w");
  Open();
  const std::string shape = Shape(window->TreeViewRapporten->Items().GetFirstNode());
  EXPECT_EQ(shape,
            "Standaard tekstrapporten...[Orvelin-rapporten...[Chronologische lijst,Gedenkdagen,Gezinsblad,"
            "Kwartierstaat,Parenteel,Persoonskaart,Persoonslijst]],"
            "Standaard grafische rapporten...[Kwartierstaat (Grafisch),Parenteel (Grafisch)],"
            "Overige rapporten...[Mijn rapporten...[A],zelf],Informatie");
  // Nothing is selected at first, and without a template to start the button has to be off.
  EXPECT_EQ(window->TreeViewRapporten->Selected(), nullptr);
  EXPECT_FALSE(window->ButRapport->Enabled());
  // The relative names rebuild the files the menus would run.
  EXPECT_EQ(window->NodeFile(Find("A")), P("Mijn rapporten/A.qsj"));
  // The root's text is not its folder's name, so NodeFile cannot build the path from the texts of
  // the nodes alone.
  EXPECT_EQ(window->NodeFile(Find("Kwartierstaat (Grafisch)")),
            standard + u"Grafische rapporten/Kwartierstaat (Grafisch).qsj");
  EXPECT_EQ(window->NodeFile(Find("Persoonslijst")), standard + u"Orvelin-rapporten/Persoonslijst.qsj");
}

TEST_F(CatalogueTest, AnEmptyPluginsFolderShowsNoOtherReports) {
  Open();
  EXPECT_EQ(Find("Overige rapporten..."), nullptr);
  // Shows that the tree was filled, so the missing root above is not just the result of an empty
  // tree.
  EXPECT_NE(Find("Standaard tekstrapporten..."), nullptr);
}

TEST_F(CatalogueTest, EachNodeShowsItsDescriptionPage) {
  fs::create_directories(plugins + "/Mijn rapporten");
  testsupport::WriteBytes(plugins + "/Mijn rapporten/A.qsj", "a");
  testsupport::WriteBytes(plugins + "/Mijn rapporten/A.html", "<p>A</p>");
  testsupport::WriteBytes(plugins + "/Mijn rapporten/B.qsj", "b");
  // The page carries the number of the current language in brackets, taken from the program so
  // that the test holds in whatever language it runs.
  testsupport::WriteBytes(plugins + "/Mijn rapporten/B(" + std::to_string(TheTranslate().GetLanguage()) + ").html",
                          "<p>B</p>");
  testsupport::WriteBytes(plugins + "/Mijn rapporten/C.qsj", "");
  Open();
  struct Case {
    const char* node;
    UnicodeString page;
    bool button;
  };
  const Case cases[] = {
      {"Standaard tekstrapporten...", standard + u"Standaard rapporten.html", false},
      {"Orvelin-rapporten...", standard + u"Orvelin-rapporten/Orvelin-rapporten.html", false},
      {"Parenteel", standard + u"Orvelin-rapporten/Parenteel.html", true},
      {"Standaard grafische rapporten...", standard + u"Grafische rapporten.html", false},
      {"A", P("Mijn rapporten/A.html"), true},
      {"B", P("Mijn rapporten/B(" + std::to_string(TheTranslate().GetLanguage()) + ").html"), true},
      // An empty template has no page and cannot be started.
      {"C", standard + u"noreportinfo.html?info=eigen", false},
      {"Mijn rapporten...", standard + u"noreportinfo.html?info=eigen", false},
      {"Informatie", standard + u"Informatie.html", false},
  };
  for (const Case& c : cases) {
    Select(c.node);
    // Selecting a node is enough to load its page; the button follows the same selection.
    EXPECT_EQ(window->Browser->LocationURL(), c.page) << c.node;
    EXPECT_EQ(window->ButRapport->Enabled(), c.button) << c.node;
  }
  Select("Parenteel");
  // The help topic depends on where the template comes from: a shipped report and one of the
  // user's have different numbers.
  EXPECT_EQ(window->TreeViewRapporten->HelpContext, 30011000);
  Select("A");
  EXPECT_EQ(window->TreeViewRapporten->HelpContext, 30013000);
}

TEST_F(CatalogueTest, TheButtonAndADoubleClickStartTheTemplate) {
  Open();
  Select("Persoonskaart");
  window->ButRapport->Click();
  window->TreeViewRapporten->OnDblClick(window->TreeViewRapporten);
  Select("Orvelin-rapporten...");
  // Calls the handler directly, past the disabled button, so the handler itself must ignore a node
  // that is a folder.
  window->TreeViewRapporten->OnDblClick(window->TreeViewRapporten);
  window->ButRapport->Click();
  const UnicodeString card = standard + u"Orvelin-rapporten/Persoonskaart.qsj";
  // Exactly two starts, one by the button and one by the double click; the folder node added none.
  EXPECT_EQ(started, (std::vector<UnicodeString>{card, card}));
}

// DecideCatalogueLink only judges a link and starts nothing, so no window is opened here. The mark
// is found in the middle of a path and in either case, then cut out, and "%20" becomes a blank
// before the path is judged. A .qlnk gives the template it points to. Paths that leave the
// folders, files that are no template and folders that do not exist are refused.
TEST_F(CatalogueTest, ReportLinksOfDescriptionPagesStartOnlyTheProgramsTemplates) {
  fs::create_directories(plugins + "/Mijn rapporten");
  testsupport::WriteBytes(plugins + "/Mijn rapporten/Mijn rapport.qsj", "m");
  testsupport::WriteBytes(plugins + "/Mijn rapporten/Verwijzing.qlnk", "Mijn rapport.qsj\n");
  // A folder beside the known ones, whose template exists but must still be refused, both by its
  // full path and by way of "../".
  const std::string elsewhere = testsupport::ScratchFolder("elders");
  testsupport::WriteBytes(elsewhere + "/vreemd.qsj", "v");
  testsupport::WriteBytes(plugins + "/script.sh", "#!/bin/sh\n");
  struct Case {
    UnicodeString target;
    CatalogueLink::Action action;
    UnicodeString path;
  };
  const UnicodeString own = P("Mijn rapporten/Mijn rapport.qsj");
  const Case cases[] = {
      {P("[report]Mijn rapporten/Mijn%20rapport.qsj"), CatalogueLink::Start, own},
      {u"[REPORT]" + P("Mijn rapporten/Mijn rapport.qsj"), CatalogueLink::Start, own},
      {P("[Report]Mijn rapporten/Verwijzing.qlnk"), CatalogueLink::Start, own},
      {standard + u"[REPORT]Orvelin-rapporten/Gezinsblad.qsj", CatalogueLink::Start,
       standard + u"Orvelin-rapporten/Gezinsblad.qsj"},
      {U("[REPORT]" + elsewhere + "/vreemd.qsj"), CatalogueLink::Refuse, u""},
      {P("[REPORT]../elders/vreemd.qsj"), CatalogueLink::Refuse, u""},
      {P("[REPORT]script.sh"), CatalogueLink::Refuse, u""},
      // A missing template of the folders still starts, and so ends in "Rapport niet gevonden".
      {P("[REPORT]Mijn rapporten/Weg.qsj"), CatalogueLink::Start, P("Mijn rapporten/Weg.qsj")},
      {P("[REPORT]Geen map/Weg.qsj"), CatalogueLink::Refuse, u""},
      {standard + u"noreportinfo.html?info=orvelin", CatalogueLink::Inside, u""},
      {P("Mijn rapporten/Mijn rapport.html"), CatalogueLink::Inside, u""},
      {U(elsewhere + "/pagina.html"), CatalogueLink::Refuse, u""},
      {u"https://example.org/x", CatalogueLink::Outside, u"https://example.org/x"},
      {u"javascript:alert(1)", CatalogueLink::Refuse, u""},
  };
  for (const Case& c : cases) {
    const CatalogueLink link = DecideCatalogueLink(c.target);
    // The path is compared as well: it is filled for Start and Outside and empty for Inside and
    // Refuse.
    EXPECT_EQ(link.action, c.action) << c.target.ToUtf8();
    EXPECT_EQ(link.path, c.path) << c.target.ToUtf8();
  }
}

TEST_F(CatalogueTest, AReportLinkStartsAndKeepsThePage) {
  Open();
  Select("Orvelin-rapporten...");
  const UnicodeString page = window->Browser->LocationURL();
  // The browser is sent the whole address, mark included. The window must catch it and cancel the
  // move, or the page would be replaced by an address that is no file.
  window->Browser->Navigate(standard + u"Orvelin-rapporten/[REPORT]Parenteel.qsj");
  EXPECT_EQ(started, (std::vector<UnicodeString>{standard + u"Orvelin-rapporten/Parenteel.qsj"}));
  EXPECT_EQ(window->Browser->LocationURL(), page);
}

// A description page may come from someone else's plug-in: its web links go to the browser only
// after the question that shows the address.
TEST_F(CatalogueTest, AWebLinkOpensOnlyAfterTheQuestion) {
  // The launcher's lambda captures nothing and writes here. Being static, the list outlives the
  // test, so it is cleared first in case the test is repeated in one process.
  static std::vector<std::vector<std::string>> launched;
  launched.clear();
  // Records the command and reports success, so no real browser is opened.
  Shell::TestHooks::SetLauncher([](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  Open();
  Select("Orvelin-rapporten...");
  const UnicodeString page = window->Browser->LocationURL();
  for (const int answer : {mrNo, mrYes}) {
    UnicodeString asked;
    // The answer has to be queued before Navigate, because the question is shown and closed during
    // that call.
    Script().PushForm([&](TForm& box) {
      asked = static_cast<TMessageBox&>(box).Message->Text();
      box.SetModalResult(answer);
    });
    window->Browser->Navigate(u"https://example.org/?d=1");
    // Pos counts from 1 and gives 0 when the text is not found.
    EXPECT_NE(asked.Pos(u"https://example.org/?d=1"), 0) << asked.ToUtf8();
  }
  // The hook is shared by the whole program, so it is taken out again before the results are
  // compared.
  Shell::TestHooks::SetLauncher(nullptr);
  // One launch for two questions: No opened nothing and Yes opened the address once.
  EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.org/?d=1"}}));
  EXPECT_EQ(window->Browser->LocationURL(), page);
}

TEST_F(CatalogueTest, TheWindowIsHiddenNotFreedAndReadsTheFoldersAgainWhenShown) {
  Open();
  EXPECT_EQ(TFrmRapporten::Instance(), window);
  window->Close();
  EXPECT_FALSE(window->Visible());
  // The same object is still registered after Close, so it can be shown again, and TearDown still
  // has to free it.
  EXPECT_EQ(TFrmRapporten::Instance(), window);
  // Written while the window is hidden, so only a new reading at Show can find it.
  testsupport::WriteBytes(plugins + "/nieuw.qsj", "n");
  window->Show();
  EXPECT_NE(Find("nieuw"), nullptr);
}

// The names of the roots are whole at the first show, without dragging the splitter; a width the
// user dragged wider stays, and half the window is the most the names take.
TEST_F(CatalogueTest, TheNamesAreWholeWhenTheWindowOpens) {
  // This long name lies under a root that is closed at first, so it does not count for the width
  // until that root is opened below.
  testsupport::WriteBytes(plugins + "/Een uitgebreid overzicht van alle personen met hun kwartieren.qsj", "r");
  struct Case {
    const char* name;
    int stored;
    int clientWidth;
  };
  // The screen settings are shared by the whole program; this copy is put back after the loop.
  const nsProgrammaSettings::ReportScreenSettings kept = nsProgrammaSettings::ReportScreen;
  for (const Case c : {Case{"the shipped width", 200, 737}, Case{"dragged wider", 330, 737}, Case{"a narrow window", 200, 300}}) {
    SCOPED_TRACE(c.name);
    nsProgrammaSettings::ReportScreen.SplitHorizontal = c.stored;
    nsProgrammaSettings::ReportScreen.ScreenWidth = c.clientWidth;
    nsProgrammaSettings::ReportScreen.ScreenHeight = 463;
    TFrmRapporten& shown = Open();
    TTreeView& tree = *shown.TreeViewRapporten;
    const int width = shown.PnlLeft->Width();
    // The stored width is the least and half the window the most that the names can ask for. With
    // a client width of 737 the names get at most 368, so a stored 330 can still grow a little.
    // With 300 the half is 150, and the stored 200 wins.
    EXPECT_EQ(width, std::max(c.stored, std::min(tree.NeededWidth(), shown.ClientWidth() / 2)));
    // In a narrow window the names may not fit, so whole names are asked for only where half the
    // window has room.
    if (shown.ClientWidth() / 2 >= tree.NeededWidth()) {
      EXPECT_GE(tree.Width(), tree.NeededWidth());
    }
    Find("Overige rapporten...")->Expand(false);
    // Lets the pending events of the expansion run before the tree is measured again.
    Simulate::ProcessEvents();
    EXPECT_GT(tree.NeededWidth(), width) << "the long name beyond the panel is scrolled to";
    window->Free();
    // Keeps TearDown from freeing the window a second time after the last case.
    window = nullptr;
  }
  nsProgrammaSettings::ReportScreen = kept;
}

// A report written while the catalogue is open (by the wizard) is listed once the folders are
// read again, without closing the window.
TEST_F(CatalogueTest, AReportWrittenWhileOpenIsListedAtOnce) {
  Open();
  // Makes sure the later find is due to the new file and not to a shipped report of that name.
  EXPECT_EQ(Find("website"), nullptr);
  testsupport::WriteBytes(plugins + "/website.qsj", "w");
  // Reads the folders without Show or Close, and the window has to stay visible throughout.
  window->ReadFolders();
  EXPECT_TRUE(window->Visible());
  EXPECT_NE(Find("website"), nullptr);
}

}  // namespace
