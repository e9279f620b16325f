// Parts of the main window alone, each in a bare form with a fake host that records what the part
// asks of it, driven through the controls the part shows.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/mainwindow/PersoonBladwijzers.h"
#include "app/mainwindow/PersoonEditMenu.h"
#include "app/mainwindow/PersoonKinship.h"
#include "app/mainwindow/PersoonMaterial.h"
#include "app/mainwindow/PersoonPanel.h"
#include "app/mainwindow/PersoonStartPage.h"
#include "app/mainwindow/PersoonTabDiversen.h"
#include "model/PersonComplete.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/app/mainwindow/FakePartServices.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMateriaal.h"
#include "tree/nsStamboomSettings.h"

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

struct FakePanelHost : PersoonPanelHost, PersoonTabDiversenHost, PersoonEditMenuHost {
  std::weak_ptr<int> life;
  TForm* owner = nullptr;
  std::vector<std::string> entered;
  std::vector<std::string> sexClicks;
  std::map<std::string, bool> commands;
  std::weak_ptr<int> lifeToken() const override { return life; }
  TComponent* PartOwner() override { return owner; }
  void VeldEnter(TObject* sender) override { entered.push_back(dynamic_cast<TComponent*>(sender)->Name().ToUtf8()); }
  void VeldExit(TObject*) override {}
  void _SEXClick(TObject* sender) override { sexClicks.push_back(dynamic_cast<TComponent*>(sender)->Name().ToUtf8()); }
  void ApplySwitchCaptions() override {}
  void CommitAndRefresh(bool, bool, int) override {}
  bool SetCommandEnabled(const UnicodeString& name, bool enabled) override {
    commands[name.ToUtf8()] = enabled;
    return true;
  }
  TWinControl* FocusedControl() const override { return owner->ActiveControl(); }
  bool IsWindowInFront() const override { return true; }
  void SetWindowFontHeight(int height) override { owner->Font().SetHeight(height); }
  void WindowBounds(int& left, int& top, int& width, int& height) const override {
    left = owner->Left();
    top = owner->Top();
    width = owner->Width();
    height = owner->Height();
  }
};

// The shell's commands the tab "Diversen" reaches: only the colour button's clicks are counted.
struct CountingShellCommands final : PersoonShellCommandsService {
  int colourClicks = 0;
  void MenuTaalClick(TObject*) override {}
  void ButKleurClick(TObject*) override { ++colourClicks; }
};

// The person panel part on the test's form with a fake host, without a tree or a person.
struct PanelAlone {
  PanelAlone(TForm* form, const std::weak_ptr<int>& life) {
    host.life = life;
    host.owner = form;
  }
  FakePanelHost host;
  mainwindowtest::NoPanelServices others;
  // The real Edit menu, so that the fields' changes reach the host's commands.
  PersoonEditMenu editMenu{host};
  std::unique_ptr<Stamboom> noTree;
  std::unique_ptr<PersonComplete> noPerson;
  PersoonPanel panel{host,
                     {others.navigation, others.bookmarks, others.onlineResult, others.groups, others.kinship,
                      editMenu, others.facts},
                     PointerView<Stamboom>(noTree),
                     PointerView<PersonComplete>(noPerson)};
  CountingShellCommands shellCommands;
  PersoonTabDiversen misc{host, panel, editMenu, shellCommands, PointerView<PersonComplete>(noPerson)};
};

// The person panel lays its fields out in the pane it is given; a field entered and typed in on
// screen tells the host, which enables the Edit menu's commands by the field's text and selection,
// and a click on the sex goes to the host.
TEST_F(PartsAloneTest, ThePersonPanelsFieldsReportToTheHostAsTheUserTypes) {
  PanelAlone alone(form.get(), life);
  FakePanelHost& host = alone.host;
  PersoonPanel& panel = alone.panel;
  auto* middle = new TPanel(form.get());
  middle->SetParent(form.get());
  middle->SetBounds(0, 0, 500, 600);
  auto* pane = new TPanel(form.get());
  pane->SetParent(middle);
  pane->SetBounds(0, 0, 500, 300);
  panel.BuildFields(pane);
  PersoonPanel::Controls controls;
  controls.leftTop = pane;
  controls.middle = middle;
  panel.SetControls(controls);
  panel.ConnectFieldHandlers();
  panel.LayoutPersoonPanel();
  bool& secondRows = nsOrvelinSettings::PreferencesScreenMain.ShowBaptismAndBurialDate;
  const bool stored = secondRows;
  secondRows = false;
  panel.ArrangeDatumRegels();
  secondRows = stored;
  form->Show();
  Simulate::ProcessEvents();

  auto& surname = Shown<TEdit>("_SURN");
  ASSERT_TRUE(surname.Handle()->isVisible());
  EXPECT_LE(surname.Left() + surname.Width(), pane->Width()) << "laid out in the given pane";
  EXPECT_FALSE(Shown<TEdit>("_BAPTDATE").Visible()) << "no person: no baptism row";

  surname.SetFocus();
  Simulate::ProcessEvents();
  ASSERT_FALSE(host.entered.empty());
  EXPECT_EQ(host.entered.back(), "_SURN");
  QTest::keyClicks(surname.Handle(), QStringLiteral("Jansen"));
  Simulate::ProcessEvents();
  EXPECT_TRUE(host.commands["ActEditSelectAll"]);
  EXPECT_FALSE(host.commands["ActEditCopy"]) << "nothing selected";
  QTest::keyClick(surname.Handle(), Qt::Key_Home, Qt::ShiftModifier);
  Simulate::ProcessEvents();
  EXPECT_TRUE(host.commands["ActEditCopy"]);
  EXPECT_TRUE(host.commands["ActEditCut"]);

  Click(Shown<TLabel>("_SEX"));
  EXPECT_EQ(host.sexClicks, (std::vector<std::string>{"_SEX"}));
}

// The tab "Diversen" the part builds on the panel it is given: its controls are laid out inside
// that panel, its marks as ticked on screen set the tab's image and the heading's colour at the
// next fill, the publication marks winning over the to-do marks, the colour button reaches the
// shell's commands and the category field the host.
TEST_F(PartsAloneTest, TheMiscellaneousTabWorksOnTheControlsThePartBuilt) {
  PanelAlone alone(form.get(), life);
  FakePanelHost& host = alone.host;
  PersoonTabDiversen& part = alone.misc;
  auto* pages = new TPageControl(form.get());
  pages->SetParent(form.get());
  pages->SetBounds(0, 0, 780, 580);
  auto* tab = new TTabSheet(form.get());
  tab->SetPageControl(pages);
  auto* misc = new TPanel(form.get());
  misc->SetParent(tab);
  misc->SetAlign(alClient);
  part.SetControls({tab, misc});
  part.BuildTabDiversen();
  form->Show();
  Simulate::ProcessEvents();
  part.LayoutTabDiversen();
  bool& showTodo = nsOrvelinSettings::PreferencesScreen.ShowTabTodo;
  const bool stored = showTodo;
  showTodo = true;
  part.FillTabDiversen();
  EXPECT_EQ(tab->ImageIndex(), -1) << "no marks";

  auto& todo = Shown<TCheckBox>("_INQUBIRT");
  EXPECT_EQ(todo.Parent(), misc);
  EXPECT_LE(todo.Left() + todo.Width(), misc->Width()) << "laid out in the given part";
  Click(todo);
  ASSERT_TRUE(todo.Checked());
  part.UpdateTabDiversen();
  EXPECT_EQ(tab->ImageIndex(), 5);
  EXPECT_EQ(Shown<TLabel>("LblUitzoeken").Font().Color(), static_cast<TColor>(255)) << "a to-do mark reddens the heading";
  Click(Shown<TCheckBox>("_PRIV"));
  part.UpdateTabDiversen();
  EXPECT_EQ(tab->ImageIndex(), 21) << "excluded from publication wins";
  showTodo = stored;

  Click(Shown<TButton>("ButKleur"));
  EXPECT_EQ(alone.shellCommands.colourClicks, 1);
  Shown<TEdit>("_INQUVAR1CAT").SetFocus();
  Simulate::ProcessEvents();
  ASSERT_FALSE(host.entered.empty());
  EXPECT_EQ(host.entered.back(), "_INQUVAR1CAT");
}

struct FakeMaterialHost : PersoonMaterialHost {
  std::weak_ptr<int> life;
  TComponent* owner = nullptr;
  PersoonMaterial* part = nullptr;
  int commits = 0, refreshes = 0, stored = 0;
  std::map<std::string, bool> commands;
  std::weak_ptr<int> lifeToken() const override { return life; }
  TComponent* PartOwner() override { return owner; }
  void CommitEditedField() override { ++commits; }
  // The window refills its tabs; of those only the material panel is here.
  void CommitAndRefresh(bool, bool follow, int) override {
    ++refreshes;
    part->FillMateriaal(follow);
  }
  void GotoPersoon(uint32_t, bool) override {}
  void UpdatePersoonMenus() override {}
  void ShowWindow() override {}
  bool SetCommandEnabled(const UnicodeString& name, bool enabled) override {
    commands[name.ToUtf8()] = enabled;
    return true;
  }
  bool IsCommandAvailable(const UnicodeString&) const override { return true; }
  void MarkFieldStored(TObject*) override { ++stored; }
};

// The panel is built into the panels it is given and follows the person's files: its buttons
// step through them on screen (each step commits the edited field and asks the host to refresh),
// the window's order commands follow the shown file, and the publish box writes the person's
// link to the file and tells the host that value is stored.
TEST_F(PartsAloneTest, TheMaterialPanelStepsThroughThePersonsFilesAndPublishesThem) {
  nsOrvelin::ThreadPrivacy.Set(false);  // every person's material is shown
  const std::string folder = testsupport::ScratchFolder("materialalone");
  const mainwindowtest::FixtureTree f = mainwindowtest::MakeFixtureTree(folder + "/Familie.orvf");
  auto tree = std::make_unique<Stamboom>(nullptr, true);
  ASSERT_TRUE(tree->Open(mainwindowtest::U(f.path), false));
  const std::string material = folder + "/materiaal/";
  std::filesystem::create_directories(material);
  tree->GetSettings().SetFilesPath(mainwindowtest::U(material));
  std::vector<UnicodeString> files;
  for (const char* name : {"een.jpg", "twee.jpg"}) {
    testsupport::WriteBytes(material + name, "x");
    files.push_back(mainwindowtest::U(material + name));
  }
  auto person = std::make_unique<PersonComplete>(tree.get(), f.father, true);

  FakeMaterialHost host;
  host.life = life;
  host.owner = form.get();
  mainwindowtest::NoPanel panel;
  PersoonMaterial part(host, panel, PointerView<Stamboom>(tree), PointerView<PersonComplete>(person));
  host.part = &part;
  auto* picture = new TPanel(form.get());
  picture->SetParent(form.get());
  picture->SetBounds(0, 0, 400, 300);
  auto* buttons = new TPanel(form.get());
  buttons->SetParent(form.get());
  buttons->SetBounds(0, 300, 400, 60);
  part.BuildMaterialPanel(picture, buttons, new TPopupMenu(form.get()));
  form->Show();
  part.LinkFiles(files, mainwindowtest::U(material), 1);
  Simulate::ProcessEvents();

  ASSERT_EQ(person->GetAantalMateriaal(), 2u);
  EXPECT_EQ(Shown<TLabel>("LblMateriaal").Caption(), u"1:2");
  EXPECT_FALSE(Shown<TSpeedButton>("ButFotoStart").Enabled());
  EXPECT_FALSE(host.commands["MitMatVooraan"]);
  EXPECT_TRUE(host.commands["MitMatAchteraan"]);
  const int refreshesBefore = host.refreshes;
  Click(Shown<TSpeedButton>("ButFotoNext"));
  EXPECT_EQ(person->GetMateriaalIndex(), 1);
  EXPECT_EQ(host.commits, 1);
  EXPECT_EQ(host.refreshes, refreshesBefore + 1);
  EXPECT_EQ(Shown<TLabel>("LblMateriaal").Caption(), u"2:2");
  EXPECT_FALSE(Shown<TSpeedButton>("ButFotoNext").Enabled());
  EXPECT_TRUE(Shown<TSpeedButton>("ButFotoStart").Enabled());
  EXPECT_TRUE(host.commands["MitMatVooraan"]);
  EXPECT_FALSE(host.commands["MitMatAchteraan"]);

  // The window's field fill sets the box from the shown file, which a new link publishes.
  part.SetPhotPrivStil(tree->Materiaal().List().get(person->GetCurrentMateriaalId()).IsPublish());
  auto& publish = Shown<TCheckBox>("_PHOTPRIV");
  ASSERT_TRUE(publish.Checked());
  Simulate::Click(&publish);
  EXPECT_FALSE(publish.Checked());
  const uint32_t shown = person->GetCurrentMateriaalId();
  ARCHIVE_KOPPELING link;
  ASSERT_TRUE(tree->Materiaal().Links().Find(f.father, ObjectSoort::Persoon, shown, ObjectSoort::Materiaal, link));
  EXPECT_FALSE(link.GetVlag());
  EXPECT_FALSE(tree->Materiaal().List().get(shown).IsPublish());
  EXPECT_TRUE(tree->Materiaal().List().get(person->GetMateriaal(0).Number).IsPublish()) << "only the shown file";
  EXPECT_GE(host.stored, 1);
  EXPECT_TRUE(Shown<TImage>("imgKoppelingenDisabled").Visible()) << "no other person shares the file";
  form.reset();
}

}  // namespace


namespace {

struct FakeKinshipHost : PersoonKinshipHost {
  std::weak_ptr<int> life;
  TComponent* owner = nullptr;
  std::vector<std::pair<uint32_t, bool>> gotos;
  std::weak_ptr<int> lifeToken() const override { return life; }
  TComponent* PartOwner() override { return owner; }
  void GotoPersoon(uint32_t person, bool pushHistory) override { gotos.emplace_back(person, pushHistory); }
  void ShowWindow() override {}
};

// The status bar's progress as the part moves it, one entry a step.
struct RecordingStatusBar final : PersoonStatusBarService {
  std::vector<std::string> progress;
  void ShowStatusProgress() override { progress.push_back("shown"); }
  void SetStatusProgress(int max, int position) override {
    progress.push_back(std::to_string(position) + "/" + std::to_string(max));
  }
  void ResetStatusProgress() override { progress.push_back("reset"); }
};

TPoint CellMiddle(TAdvStringGrid& grid, int row) {
  const TRect r = grid.CellRect(1, row);
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

}  // namespace

// Given only the places of its grids, the part makes them there; the computation shows the
// progress on the status bar and its end shows the person's relatives under a head that counts
// them, a row clicked draws the kinship line to that relative and a row double-clicked asks the
// host to go to that person. A reset empties it all again.
TEST_F(PartsAloneTest, TheRelativesListFillsTheGridsItMakesAndGoesToTheRelativeDoubleClicked) {
  nsOrvelin::ThreadPrivacy.Set(false);  // the living are shown as they are
  const std::string folder = testsupport::ScratchFolder("kinshipalone");
  const mainwindowtest::FixtureTree f = mainwindowtest::MakeFixtureTree(folder + "/Familie.orvf");
  auto tree = std::make_unique<Stamboom>(nullptr, true);
  ASSERT_TRUE(tree->Open(mainwindowtest::U(f.path), false));
  auto person = std::make_unique<PersonComplete>(tree.get(), f.father, true);

  FakeKinshipHost host;
  host.life = life;
  host.owner = form.get();
  RecordingStatusBar status;
  PersoonKinship part(host, status, PointerView<Stamboom>(tree), PointerView<PersonComplete>(person));
  const auto panel = [&](int left, int top, int width, int height) {
    auto* p = new TPanel(form.get());
    p->SetParent(form.get());
    p->SetBounds(left, top, width, height);
    return p;
  };
  const auto captioned = [&](int top) {
    auto* p = new TAdvPanel(form.get());
    p->SetParent(form.get());
    p->SetBounds(0, top, 800, 20);
    return p;
  };
  PersoonKinship::Controls c;
  c.relativesHead = captioned(0);
  c.kinshipLine = captioned(20);
  c.relativesPlace = panel(0, 40, 400, 500);
  c.pathLeftPlace = panel(400, 40, 200, 500);
  c.pathRightPlace = panel(600, 40, 200, 500);
  c.lifeCourse = new TAdvStringGrid(form.get());
  c.lifeCourse->SetParent(form.get());
  c.lifeCourse->SetBounds(0, 540, 400, 60);
  c.lifeCourse->SetColCount(2);
  part.SetControls(c);
  part.BuildVerwantenGrids();
  form->Show();
  auto& relatives = Shown<TAdvStringGrid>("GrdVerwanten");
  auto& left = Shown<TAdvStringGrid>("GrdVerwantenLeft");
  EXPECT_EQ(relatives.Parent(), c.relativesPlace);
  EXPECT_EQ(left.Parent(), c.pathLeftPlace);

  part.StartVerwanten(person->Opgeslagen);
  part.Worker().WaitForEnd();
  part.FillVerwanten();
  Simulate::ProcessEvents();
  const uint32_t count = part.Lijst().Count();
  ASSERT_GT(count, 1u) << "the father's family";
  EXPECT_EQ(c.relativesHead->Caption().Text(), u"Verwanten (" + IntToStr(static_cast<int>(count)) + u")");
  EXPECT_EQ(relatives.RowCount(), static_cast<int>(count) + 1);
  // The life course's columns were fitted: the events fill the rows' room beside the ages (give or
  // take a scroll bar that came or went with the rows' heights after the fit).
  const int fitted = c.lifeCourse->ColWidths(0) + c.lifeCourse->ColWidths(1);
  EXPECT_LE(fitted, c.lifeCourse->ClientWidth());
  EXPECT_GE(fitted, c.lifeCourse->ClientWidth() - 20);
  ASSERT_FALSE(status.progress.empty());
  EXPECT_EQ(status.progress.front(), "shown");
  EXPECT_EQ(status.progress.back(), "reset");

  const int row = 2;
  const uint32_t relative = part.Lijst().GetPersoon(static_cast<uint32_t>(row - 1)).Number;
  Simulate::ClickAt(&relatives, CellMiddle(relatives, row));
  EXPECT_EQ(relatives.Row(), row);
  EXPECT_TRUE(c.kinshipLine->Caption().Text().StartsWith(u"Verwantschapslijn: ")) << c.kinshipLine->Caption().Text().ToUtf8();
  EXPECT_EQ(left.RowCount(), static_cast<int>(std::max<uint32_t>(part.LeftPath().Count(), 1)) + 1);
  Simulate::DoubleClickAt(&relatives, CellMiddle(relatives, row));
  EXPECT_EQ(host.gotos, (std::vector<std::pair<uint32_t, bool>>{{relative, true}}));

  part.ResetVerwantschap();
  EXPECT_EQ(c.relativesHead->Caption().Text(), u"Verwanten");
  EXPECT_EQ(relatives.RowCount(), 2);
  EXPECT_EQ(left.RowCount(), 2);
}
