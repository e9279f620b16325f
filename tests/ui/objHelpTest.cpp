/*
 * Follows a control to its help page: from the number found up its parents, through the path built
 * for that number, to the file in the shipped folder. The fixture swaps the page opener for a
 * recorder, so a test reads the requested paths in opened_ and the text of error boxes in boxes_.
 * A box has to be announced with ExpectBox before the call that raises it, as that call does not
 * return until the box is closed. The tests on pages and links read the help folder itself, so
 * they also fail when a page is missing.
 */
#include "ui/objHelp.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/runtime/FileSystem.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinFolder.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TranslationScope.h"

namespace {

// Pages are recorded instead of opened; no test starts a browser.
class HelpTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    objHelp::TestHooks::SetPageOpener([this](const UnicodeString& page) {
      opened_.push_back(page);
      return openerAnswer_;
    });
  }
  // The recorder captures the fixture, so it is taken out before the fixture goes. Deleting
  // Instance() leaves the next test a fresh help object; a test that made none has one made here
  // just to be deleted.
  void TearDown() override {
    objHelp::TestHooks::SetPageOpener(nullptr);
    delete OrvelinHelp::Instance();
    WidgetTest::TearDown();
  }

  // The next message box is read and closed with OK.
  void ExpectBox() {
    Script().PushForm([this](TForm& form) {
      auto& box = static_cast<TMessageBox&>(form);
      boxes_.push_back({box.Caption(), box.Message->Text()});
      form.SetModalResult(mrOk);
    });
  }

  struct Box {
    UnicodeString Caption;
    UnicodeString Text;
  };
  std::vector<Box> boxes_;

  std::vector<UnicodeString> opened_;
  // What the recorder answers. It is read at the call and not in SetUp, so a test can still turn
  // it to false to play a browser that does not start.
  bool openerAnswer_ = true;
};

// The form becomes the owner, which frees the control; the parent is the chain the search for a
// number climbs. A helpContext of 0 means the control has no number of its own.
template <class T>
T* Make(TForm* form, TWinControl* parent, const char* name, int helpContext = 0) {
  auto* control = new T(form);
  control->SetName(name);
  control->SetParent(parent);
  control->HelpContext = helpContext;
  return control;
}

// A window of the person-window kind (a number on the form and on one tab sheet) and a dialog
// without any number.
struct FormTree {
  TOwnedPtr<TForm> window{CreateForm<TForm>(nullptr)};
  TOwnedPtr<TForm> dialog{CreateForm<TForm>(nullptr)};
  TPageControl* pages = nullptr;
  TTabSheet* tabPersoon = nullptr;
  TTabSheet* tabFeit = nullptr;
  TPanel* notePanel = nullptr;
  TMemo* note = nullptr;
  TEdit* surname = nullptr;
  TLabel* label = nullptr;
  TTreeView* menu = nullptr;
  TEdit* dialogEdit = nullptr;

  FormTree() {
    window->HelpContext = 10000000;
    pages = Make<TPageControl>(window.get(), window.get(), "PageMain");
    tabPersoon = new TTabSheet(window.get());
    tabPersoon->SetName("TabPersoon");
    tabPersoon->SetPageControl(pages);
    tabPersoon->HelpContext = 12100000;
    tabFeit = new TTabSheet(window.get());
    tabFeit->SetName("TabFeit");
    tabFeit->SetPageControl(pages);
    notePanel = Make<TPanel>(window.get(), tabPersoon, "pnlNotitie");
    note = Make<TMemo>(window.get(), notePanel, "_NOTE");
    surname = Make<TEdit>(window.get(), window.get(), "_SURN");
    // The number on the label must not come out: the table below expects 0 for it, neither
    // 12345678 nor the 12100000 of its sheet.
    label = Make<TLabel>(window.get(), tabPersoon, "lblNotitie", 12345678);
    menu = Make<TTreeView>(window.get(), tabFeit, "TreeViewMenu", 11611200);
    dialogEdit = Make<TEdit>(dialog.get(), Make<TPanel>(dialog.get(), dialog.get(), "Panel1"), "EdtNaam");
  }
};

// The climb stops at the first number other than 0: from _NOTE it passes pnlNotitie with 0 and
// ends at tabPersoon with 12100000, before the 10000000 of the window. From EdtNaam it passes
// Panel1 and the dialog, finds nothing and gives 0, which opens index.html.
TEST_F(HelpTest, F1TakesTheFirstNumberUpTheParentsAndTheIndexForTheRest) {
  FormTree tree;
  struct Case {
    const char* what;
    TComponent* component;
    int context;
  };
  const Case cases[] = {
      {"a field nested in a tab sheet", tree.note, 12100000},
      {"a tab sheet of its own", tree.tabPersoon, 12100000},
      {"a control with its own number", tree.menu, 11611200},
      {"a field on the form itself", tree.surname, 10000000},
      {"a tab sheet without a number", tree.tabFeit, 10000000},
      {"the window when nothing has the focus", tree.window.get(), 10000000},
      {"a label, whatever it carries", tree.label, 0},
      {"a field of a dialog without any number", tree.dialogEdit, 0},
      {"no component", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    opened_.clear();
    EXPECT_EQ(objHelp::HelpContextOf(c.component), c.context);
    objHelp::ShowControlHelp(c.component);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], objHelp::HelpPagePath(c.context));
  }
  // A box would fail the test: every page of the table is shipped.
}

TEST_F(HelpTest, ContextsMapToNumberedPagesOfTheShippedHelpFolder) {
  EXPECT_EQ(objHelp::HelpFolder(), nsOrvelinFolder::GetProgramDataFolder() + u"help/");
  EXPECT_EQ(objHelp::HelpPagePath(0), objHelp::HelpFolder() + u"index.html");
  EXPECT_EQ(objHelp::HelpPagePath(12100000), objHelp::HelpFolder() + u"12100000.html");

  // Every context the windows carry has its page.
  const int contexts[] = {
      10000000, 11100000, 11200000, 11300000, 11400000, 11500000, 11600000, 11700000, 12100000, 12200000,
      12300000, 12400000, 12500000, 12600000, 12700000, 12800000, 11114200, 11115000, 11116000, 11117000,
      11311000, 11415000, 11422000, 11511000, 11512000, 11513000, 11513100, 11513200, 11515000, 11610000,
      11610100, 11610200, 11610300, 11610400, 11610500, 11610600, 11610800, 11610900, 11611100, 11611200,
      11611300, 11611400, 11611500, 11611600, 20000000, 30000000, 30014000, 40000000, 40011000, 50000000,
      60000000, 70000000, 80000000, 90000000,
      // Set by windows at run time: the relation dialog per link, the group composition, the
      // plug-in manager's two modes and the report catalogue's three kinds of node.
      11411000, 11412000, 11413000, 11414000, 12211000, 12311000, 12411000, 11417100, 11417200, 11810000,
      11820000, 30011000, 30012000, 30013000,
  };
  for (int context : contexts) {
    EXPECT_TRUE(FileSystem::FileExists(objHelp::HelpPagePath(context))) << context;
  }
  EXPECT_TRUE(FileSystem::FileExists(objHelp::HelpPagePath(0)));
}

TEST_F(HelpTest, EveryLinkOfTheHelpPagesReachesAShippedFile) {
  std::vector<FileSystem::FolderEntry> entries;
  ASSERT_TRUE(FileSystem::ListFolder(objHelp::HelpFolder(), entries));
  // Takes the text between the double quotes whole as a file name in the help folder, so a link
  // with a fragment, such as page.html#part, would count as a missing file.
  const std::regex href("href=\"([^\"]+)\"");
  int pages = 0;
  for (const FileSystem::FolderEntry& entry : entries) {
    if (!entry.Name.EndsWith(u".html")) continue;
    ++pages;
    const std::string text = FileSystem::ReadFileBytes(objHelp::HelpFolder() + entry.Name);
    EXPECT_NE(text.find("href=\"index.html\""), std::string::npos) << entry.Name.ToUtf8() << " leads back";
    for (std::sregex_iterator it(text.begin(), text.end(), href), end; it != end; ++it) {
      const UnicodeString target = UnicodeString::FromUtf8((*it)[1].str());
      EXPECT_TRUE(FileSystem::FileExists(objHelp::HelpFolder() + target))
          << entry.Name.ToUtf8() << " -> " << target.ToUtf8();
    }
  }
  // Without this count an empty folder would pass, as the loop would have nothing to check.
  EXPECT_GT(pages, 60);
}

TEST_F(HelpTest, AMissingPageIsReportedInTwoTranslatedSentencesAndNothingOpens) {
  // The sentence is put together from pieces that are looked up one by one, blanks included, with
  // the file name and the folder between and after them. The caption has no entry here and stays
  // Dutch.
  testsupport::TranslationScope english({{u"Het bestand ", u"The file "},
                                         {u" is niet gevonden.", u" was not found."},
                                         {u"Dit bestand moet in de helpmap van Orvelin staan: ",
                                          u"This file belongs in Orvelin's help folder: "}});
  ExpectBox();
  // There is no page for 12345678, and opened_ stays empty because the file is looked for before
  // the opener is called.
  OrvelinHelp::Instance()->OpenTopic(12345678);

  EXPECT_TRUE(opened_.empty());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Caption, u"Fout");
  EXPECT_EQ(boxes_[0].Text, u"The file 12345678.html was not found.\r\nThis file belongs in Orvelin's help folder: " +
                               objHelp::HelpFolder());
}

TEST_F(HelpTest, APageTheBrowserCannotBeStartedForIsReported) {
  openerAnswer_ = false;
  ExpectBox();
  OrvelinHelp::Instance()->OpenTopic(0);

  // The page did reach the opener; the box comes from its false answer, not from a missing file.
  ASSERT_EQ(opened_.size(), 1u);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Caption, u"Fout");
  EXPECT_EQ(boxes_[0].Text, u"De helppagina kan niet in de browser worden geopend: " + objHelp::HelpPagePath(0));
}

TEST_F(HelpTest, TheHelpObjectIsMadeOnFirstUseAndForgottenWhenDestroyed) {
  OrvelinHelp* first = OrvelinHelp::Instance();
  EXPECT_EQ(OrvelinHelp::Instance(), first);
  delete first;
  // The program's close destroys it through Instance(), which makes one when there is none.
  OrvelinHelp* second = OrvelinHelp::Instance();
  // The new address is not compared with the old one, since the allocator may hand out the same
  // memory again.
  ASSERT_NE(second, nullptr);
  second->OpenTopic(0);
  EXPECT_EQ(opened_.size(), 1u);
}

}  // namespace
