// Parts of the main window alone, each in a bare form with a fake host that records what the part
// asks of it, driven through the controls the part shows.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/mainwindow/PersoonBladwijzers.h"
#include "app/mainwindow/PersoonStartPage.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsProgrammaSettings.h"
#include "model/PersonComplete.h"
#include "tree/Stamboom.h"
#include "tree/nsStamboomSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

class PartsAloneTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.reset(CreateForm<TForm>(nullptr));
    form->SetClientWidth(800);
    form->SetClientHeight(600);
  }
  void TearDown() override {
    form.reset();
    WidgetTest::TearDown();
  }
  template <class T>
  T& Shown(const char* name) {
    T* control = dynamic_cast<T*>(form->FindComponent(UnicodeString(name)));
    EXPECT_NE(control, nullptr) << name;
    return *control;
  }
  static void Click(TControl& control) {
    ASSERT_TRUE(control.Handle()->isVisible()) << control.Name().ToUtf8();
    QTest::mouseClick(control.Handle(), Qt::LeftButton);
    Simulate::ProcessEvents();
  }

  TOwnedPtr<TForm> form;
  std::shared_ptr<int> life = std::make_shared<int>(0);
};

struct FakeStartPageHost : PersoonStartPageHost {
  std::vector<RecentFileEntry> recent;
  std::vector<std::string> opened;
  std::weak_ptr<int> life;
  TComponent* owner = nullptr;
  TComponent* PartOwner() override { return owner; }
  std::vector<RecentFileEntry> RecentTrees() override { return recent; }
  void OpenRecentTree(const RecentFileEntry& entry) override { opened.push_back(entry.Path.ToUtf8()); }
  std::weak_ptr<int> lifeToken() const override { return life; }
};

// The recent trees come from the host, each a button named for its place (an entry open in
// another session keeps its note, one that cannot be opened is disabled); a click asks the host
// to open that tree, and the ways to begin run the actions the page was given.
TEST_F(PartsAloneTest, TheStartPageShowsTheHostsRecentTreesAndRunsItsActions) {
  nsProgrammaSettings::FileHistory = {u"/a/Familie.orvf", u"/b/Tweede.orvf", u"/c/Weg.orvf"};
  FakeStartPageHost host;
  host.life = life;
  host.owner = form.get();
  host.recent = {{u"/a/Familie.orvf", u"/a/Familie.orvf", true}, {u"(open) /b/Tweede.orvf", u"/b/Tweede.orvf", false}};
  std::vector<std::string> ran;
  PersoonStartPage::Actions actions;
  for (auto [field, name] : {std::pair{&PersoonStartPage::Actions::newTree, "nieuw"},
                             std::pair{&PersoonStartPage::Actions::open, "open"},
                             std::pair{&PersoonStartPage::Actions::importGedcom, "gedcom"}}) {
    auto* action = new TAction(form.get());
    action->OnExecute = [&ran, name](TObject*) { ran.push_back(name); };
    actions.*field = action;
  }
  PersoonStartPage page(host);
  page.BuildStartPage(form.get(), actions);
  form->Show();
  page.ShowStartPage(true);
  Simulate::ProcessEvents();

  EXPECT_TRUE(Shown<TPanel>("PnlStart").Handle()->isVisible());
  auto& first = Shown<TButton>("butStartRecent0");
  auto& second = Shown<TButton>("butStartRecent1");
  EXPECT_EQ(first.Caption(), u"Familie");
  EXPECT_EQ(second.Caption(), u"(open) Tweede");
  EXPECT_FALSE(second.Enabled());
  EXPECT_FALSE(Shown<TButton>("butStartRecent2").Handle()->isVisible());
  Click(first);
  EXPECT_EQ(host.opened, (std::vector<std::string>{"/a/Familie.orvf"}));

  for (const char* name : {"butStartNieuw", "butStartOpen", "butStartGedcom"}) Click(Shown<TButton>(name));
  EXPECT_EQ(ran, (std::vector<std::string>{"nieuw", "open", "gedcom"}));

  host.recent.clear();
  page.ShowStartPage(true);
  EXPECT_FALSE(Shown<TLabel>("lblStartRecent").Visible()) << "no recent trees";
  page.ShowStartPage(false);
  EXPECT_FALSE(Shown<TPanel>("PnlStart").Visible());
  nsProgrammaSettings::FileHistory = {};
}

struct FakeBookmarksHost : PersoonBladwijzersHost {
  std::vector<uint32_t> visited;
  int menuUpdates = 0;
  std::weak_ptr<int> life;
  TComponent* owner = nullptr;
  std::weak_ptr<int> lifeToken() const override { return life; }
  TComponent* PartOwner() override { return owner; }
  void GotoPersoon(uint32_t person, bool) override { visited.push_back(person); }
  void UpdatePersoonMenus() override { ++menuUpdates; }
};

// Each bookmark is a tab of the bar the part is given; choosing a tab on screen asks the host to
// go to that tab's person.
TEST_F(PartsAloneTest, TheBookmarkBarsTabsGoToTheirPersons) {
  FakeBookmarksHost host;
  host.life = life;
  host.owner = form.get();
  std::unique_ptr<Stamboom> noTree;
  std::unique_ptr<PersonComplete> noPerson;
  PersoonBladwijzers bookmarks(host, PointerView<Stamboom>(noTree), PointerView<PersonComplete>(noPerson));
  auto* bar = new TPageControl(form.get());
  bar->SetParent(form.get());
  bar->SetBounds(0, 0, 400, 60);
  bookmarks.SetControls(bar, new TPopupMenu(form.get()));
  bookmarks.AddBladwijzerTab(Bladwijzer(7, u"Jan", Bladwijzer::kDefaultColor, false, false));
  bookmarks.AddBladwijzerTab(Bladwijzer(9, u"Aaltje", Bladwijzer::kDefaultColor, false, false));
  form->Show();
  Simulate::ProcessEvents();

  auto* tabs = bar->Handle()->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Aaltje"));
  for (int tab : {1, 0}) {
    const QPoint at = tabs->mapTo(bar->Handle(), tabs->tabRect(tab).center());
    Simulate::ClickAt(bar, {at.x(), at.y()});
  }
  EXPECT_EQ(host.visited, (std::vector<uint32_t>{9, 7}));
}

}  // namespace
