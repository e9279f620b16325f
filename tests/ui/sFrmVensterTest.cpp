/*
 * Tests the registry of open windows: its entries, the grid that lists them, the window menu built
 * from them and the commands that work on them. Test windows register when shown and unregister
 * when hidden or freed, and they count the closes and hooks that reach them, so a test opens some,
 * gives the registry a command and reads the counters. The main window is registered first and
 * stays at index 0. Settings, the session flag, exclusive access and the translation are global
 * state, which the tests change and the fixture or the test itself puts back.
 */
#include "ui/sFrmVenster.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/Translate.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "recordfiles/abcFile.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using nsProgrammaSettings::Screens;

// A window as the system's free windows behave towards the registry: it registers when shown,
// selects nothing, unregisters when hidden or freed, and hides when closed. It counts its closes
// and hooks, and says when it is freed.
class TTestWindow : public OrvelinForm, public RegisteredWindowHooks {
 public:
  // The kind is kept for the OnShow handler, so creating a window does not register it; showing it
  // does. The handlers test FrmVensters because the main window is created before the registry and
  // freed after it.
  TTestWindow(TComponent* owner, uint32_t kind, const UnicodeString& caption) : OrvelinForm(owner), kind_(kind) {
    SetCaption(caption);
    SetPosition(poDesigned);
    edit = new TEdit(this);
    edit->SetParent(this);
    OnShow = [this](TObject*) {
      if (FrmVensters) FrmVensters->Register(this, kind_);
    };
    OnHide = [this](TObject*) {
      if (FrmVensters) FrmVensters->Unregister(this);
    };
    // The count goes up before the exception, so a failed close is counted too. The close action
    // is left as it came in.
    OnClose = [this](TObject*, TCloseAction&) {
      ++closes;
      if (failClose) throw std::runtime_error("sluiten mislukt");
    };
  }

  void RefreshContent() override { ++refreshes; }
  void ApplyListColours() override { ++colourRuns; }
  // Counts the runs that start at this window and then lets the base class do the real work, so
  // the state of edit can be checked as well.
  void ApplyReadOnly(TComponent* root) override {
    if (root == this) ++ownReadOnlyRuns;  // not the walk of the owner at construction
    OrvelinForm::ApplyReadOnly(root);
  }

  TEdit* edit;
  int closes = 0;
  int refreshes = 0;
  int colourRuns = 0;
  int ownReadOnlyRuns = 0;
  bool failClose = false;
  // Points at a flag of the test, which must outlive the window; null when the test does not care.
  bool* freed = nullptr;

 protected:
  // Covers a window that is freed while still visible, which would otherwise leave its entry
  // behind. After an earlier hide this second unregistration finds nothing and does no harm.
  void BeforeDestruction() override {
    if (FrmVensters) FrmVensters->Unregister(this);
    if (freed) *freed = true;
    OrvelinForm::BeforeDestruction();
  }

 private:
  uint32_t kind_;
};

// Has no records, just a display name, which is what a language switch renames.
class FakeFile : public abcFile {
 public:
  explicit FakeFile(const UnicodeString& name) : name_(name) {}
  uint32_t Size() override { return 0; }
  UnicodeString DisplayName() const override { return name_; }
  void SetDisplayName(UnicodeString name) override { name_ = name; }

 private:
  UnicodeString name_;
};

// Holds the main window with its menu, the registry and the windows a test opens. Windows made
// through Open belong to the fixture and must not be freed by the test.
class FrmVenstersTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    nsOrvelinSettings::PreferencesMain.FontSize = 10;  // the design size: the windows keep their bounds
    // Stored settings start from their defaults, with a known place of 30, 30 and a size of 150 by
    // 150 for the list window.
    Screens = {};
    Screens.ScreenLeft = 30;
    Screens.ScreenTop = 30;
    Screens.ScreenWidth = 150;
    Screens.ScreenHeight = 150;
    nsOrvelin::SessionEnding = false;
    main = CreateForm<TTestWindow>(nullptr, wkMain, "Orvelin");
    auto* bar = new TMainMenu(main);
    main->SetMenu(bar);
    venster = new TMenuItem(main);
    venster->SetCaption("Venster");
    bar->Items()->Add(venster);
    registry = CreateForm<TFrmVensters>(nullptr);
    FrmVensters = registry;
    registry->SetWindowMenu(venster);
    // Registering by hand before the show gives the main window row 0 and menu item 0. The show
    // then registers it a second time, which changes nothing.
    registry->Register(main, wkMain);
    main->Show();
  }

  void TearDown() override {
    // The windows go before the registry, since freeing one unregisters it there.
    for (TTestWindow* window : windows) window->Free();
    registry->Free();
    main->Free();
    nsOrvelin::OpenWindows.clear(true);
    nsOrvelin::SessionEnding = false;
    ExclusiveAccess = false;
    nsOrvelinSettings::PreferencesMain.FontSize = 0;
    WidgetTest::TearDown();
  }

  // The window is stored before it is shown, so TearDown frees it even if a later check ends the
  // test early.
  TTestWindow* Open(uint32_t kind, const UnicodeString& caption = "Venster") {
    windows.push_back(CreateForm<TTestWindow>(nullptr, kind, caption));
    windows.back()->Show();
    return windows.back();
  }

  // Reads the items as they are now; a separator appears as a single dash.
  std::vector<std::string> MenuCaptions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < venster->Count(); ++i) captions.push_back(venster->Items(i)->Caption().ToUtf8());
    return captions;
  }

  TTestWindow* main = nullptr;
  TMenuItem* venster = nullptr;
  TFrmVensters* registry = nullptr;
  std::vector<TTestWindow*> windows;
};

TEST_F(FrmVenstersTest, TheMenuFollowsTheEntries) {
  EXPECT_EQ(MenuCaptions(), (std::vector<std::string>{"Hoofdvenster"}));
  EXPECT_EQ(venster->Items(0)->ImageIndex(), 0);
  EXPECT_EQ(venster->SubMenuImages(), registry->ImageList);
  EXPECT_EQ(registry->GrdVenster->RowCount(), 1);

  TTestWindow* notes = Open(wkNotes, "Notities");
  // A second window brings a separator and the close command along. With the main window alone
  // there is nothing to close, so both are absent.
  ASSERT_EQ(MenuCaptions(), (std::vector<std::string>{"Hoofdvenster", "Notities", "-", "Sluit alle vensters"}));
  EXPECT_EQ(venster->Items(1)->ImageIndex(), 9);
  // The tag equals the row of the window in the grid, here 1 for the second entry.
  EXPECT_EQ(venster->Items(1)->Tag, 1);
  EXPECT_EQ(venster->Items(3)->ShortCut(), ShortCut('Q', ssAlt));
  EXPECT_EQ(registry->GrdVenster->RowCount(), 2);

  // The grid reads the caption when it paints, the menu when it is rebuilt; markup in a caption
  // stays text.
  notes->SetCaption("Notities <b>& meer</b>");
  // The cell is drawn as markup, with an image tag in front, so the angle brackets and the
  // ampersand of the caption have to be escaped. The menu shows the caption as plain text.
  EXPECT_EQ(registry->GrdVenster->DisplayText(0, 1), u"<IMG src=\"idx:9\"> Notities &lt;b&gt;&amp; meer&lt;/b&gt;");
  EXPECT_EQ(registry->GrdVenster->DisplayText(0, 0), u"<IMG src=\"idx:0\"> Hoofdvenster");
  EXPECT_EQ(MenuCaptions()[1], "Notities");
  registry->RepaintAll();
  EXPECT_EQ(MenuCaptions()[1], "Notities <b>& meer</b>");

  // Hiding unregisters the window, which takes the separator and the close command away with it.
  notes->Hide();
  EXPECT_EQ(MenuCaptions(), (std::vector<std::string>{"Hoofdvenster"}));
  EXPECT_EQ(registry->GrdVenster->RowCount(), 1);
  Simulate::ProcessEvents();  // the old items are freed once their events are done
}

TEST_F(FrmVenstersTest, RowsAndMenuItemsActOnTheirWindows) {
  TTestWindow* notes = Open(wkNotes, "Notities");
  TTestWindow* groups = Open(wkGroups, "Groepen");
  TAdvStringGrid* grid = registry->GrdVenster;

  // A press selects the row under the pointer; one below the last entry changes nothing.
  const TRect second = grid->CellRect(0, 1);
  registry->GrdVensterMouseDown(grid, mbRight, {}, second.Left + 2, second.Top + 2);
  EXPECT_EQ(grid->Row(), 1);
  // Well below the last of the three rows, so the selection stays on row 1.
  registry->GrdVensterMouseDown(grid, mbRight, {}, second.Left + 2, grid->CellRect(0, 2).Bottom + 30);
  EXPECT_EQ(grid->Row(), 1);

  // The commands of the pop-up menu work on the selected row, which is the one of the notes since
  // the press above.
  registry->Venstermaximaliseren1->Click();
  EXPECT_EQ(notes->WindowState(), wsMaximized);
  registry->Vnesterminimaliseren1->Click();
  EXPECT_EQ(notes->WindowState(), wsMinimized);
  registry->GrdVensterDblClick(grid);
  EXPECT_EQ(notes->WindowState(), wsNormal) << "activating restores a minimised window";

  groups->SetWindowState(wsMinimized);
  // Item 2 is the third entry, the groups. They were minimised first, so the normal state shows
  // that the click activated them.
  venster->Items(2)->Click();
  EXPECT_EQ(groups->WindowState(), wsNormal);
  registry->SelectWindow(groups);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(notes->WindowState(), wsNormal);
}

// Runs three commands over the same table of kinds, each time with new windows. Hidden means gone
// from view without OnClose, Closed means that OnClose ran.
TEST_F(FrmVenstersTest, EachCloseCommandKeepsHidesOrClosesByKind) {
  enum Outcome { Kept, Hidden, Closed };
  struct Row {
    uint32_t kind;
    Outcome closeAll;  // "Sluit alle vensters"
    Outcome closeOne;  // "Venster sluiten"
    Outcome tree;      // CloseAll at tree close
  };
  // The columns differ in two rows. Kind 10 is hidden by the command for all windows but closed by
  // the other two, and kind 12 survives the close of the tree while both menu commands close it.
  const std::vector<Row> table = {
      {2, Hidden, Hidden, Closed},  {3, Closed, Closed, Closed},  {4, Hidden, Hidden, Closed},
      {5, Hidden, Hidden, Closed},  {6, Closed, Closed, Closed},  {7, Closed, Closed, Closed},
      {8, Closed, Closed, Closed},  {9, Closed, Closed, Closed},  {10, Hidden, Closed, Closed},
      {11, Closed, Closed, Closed}, {12, Closed, Closed, Kept},   {13, Hidden, Hidden, Closed},
      {14, Hidden, Hidden, Closed}, {15, Hidden, Hidden, Closed}, {16, Closed, Closed, Closed},
      {17, Closed, Closed, Closed}, {18, Closed, Closed, Closed}, {19, Hidden, Hidden, Closed},
      {25, Closed, Closed, Closed},
  };
  // The close count is looked at first, because a closed window is invisible too and would
  // otherwise pass for a hidden one.
  const auto outcome = [](const TTestWindow& w) { return w.closes > 0 ? Closed : w.Visible() ? Kept : Hidden; };
  for (int command = 0; command < 3; ++command) {
    std::map<uint32_t, TTestWindow*> byKind;
    for (const Row& row : table) byKind[row.kind] = Open(row.kind);
    // The 19 kinds of the table and the main window make 20.
    ASSERT_EQ(registry->Count(), static_cast<int>(table.size()) + 1);
    if (command == 0) {
      registry->CloseAllWindows(nullptr);
    } else if (command == 1) {
      for (const Row& row : table) {
        // Venstersluiten1 closes the window of the selected row, so each one is selected first.
        registry->SelectWindow(byKind[row.kind]);
        registry->Venstersluiten1->Click();
      }
      // The same command on the main window must leave it open.
      registry->SelectWindow(main);
      registry->Venstersluiten1->Click();
    } else {
      registry->CloseAll();
    }
    for (const Row& row : table) {
      const Outcome expected = command == 0 ? row.closeAll : command == 1 ? row.closeOne : row.tree;
      EXPECT_EQ(outcome(*byKind[row.kind]), expected) << "command " << command << ", kind " << row.kind;
    }
    EXPECT_EQ(outcome(*main), Kept) << "command " << command;
    EXPECT_EQ(registry->Window(0), main);
    // Takes the windows that are still registered out of the registry, so the next round counts
    // from the main window again. The objects themselves live until TearDown.
    for (auto& [kind, window] : byKind) window->Hide();
  }
}

TEST_F(FrmVenstersTest, CloseAllGoesOnPastAWindowThatFailsToClose) {
  TTestWindow* failing = Open(wkCalendar);
  failing->failClose = true;
  TTestWindow* next = Open(wkGroups);
  // The exception must not get out of this call, nor keep the other window from being closed. A
  // count of 1 for both also shows that the failed close is not tried again.
  registry->CloseAll();
  EXPECT_EQ(failing->closes, 1);
  EXPECT_EQ(next->closes, 1);
  EXPECT_FALSE(next->Visible());
}

TEST_F(FrmVenstersTest, SecondRegistrationAndUnknownUnregistrationChangeNothing) {
  TTestWindow* list = Open(wkPersonList);
  // The entry made at the show wins: the kind stays wkPersonList and does not become wkNotes.
  registry->Register(list, wkNotes);
  list->Hide();
  list->Show();
  registry->Register(list, wkPersonList);
  ASSERT_EQ(registry->Count(), 2);
  EXPECT_EQ(registry->Kind(1), wkPersonList);
  EXPECT_EQ(MenuCaptions().size(), 4u);

  TTestWindow* stranger = CreateForm<TTestWindow>(nullptr, wkLog, "Log");
  // Never shown, so never registered. It is still put in the list for TearDown to free.
  windows.push_back(stranger);
  registry->Unregister(stranger);
  registry->Unregister(nullptr);
  EXPECT_EQ(registry->Count(), 2);
  EXPECT_EQ(MenuCaptions().size(), 4u);
}

// Three entries become two, but the grid keeps its 3 rows and the menu its 5 items: three windows,
// the separator and the close command.
TEST_F(FrmVenstersTest, WhileTheSessionEndsUnregisteringLeavesGridAndMenuAlone) {
  TTestWindow* calendar = Open(wkCalendar);
  Open(wkNotes);
  nsOrvelin::SessionEnding = true;
  calendar->Hide();
  EXPECT_EQ(registry->Count(), 2);
  EXPECT_EQ(registry->GrdVenster->RowCount(), 3);
  EXPECT_EQ(MenuCaptions().size(), 5u);
}

TEST_F(FrmVenstersTest, ClearingTheOpenWindowsAtTreeCloseFreesThem) {
  bool listFreed = false;
  bool notesFreed = false;
  bool hiddenFreed = false;
  bool ownedFreed = false;
  // Created without Open, because ClearOpenWindows frees these windows and TearDown would free
  // them a second time.
  auto* list = CreateForm<TTestWindow>(nullptr, wkPersonList, "Personen");
  list->freed = &listFreed;
  auto* notes = CreateForm<TTestWindow>(nullptr, wkNotes, "Notities");
  notes->freed = &notesFreed;
  auto* hidden = CreateForm<TTestWindow>(nullptr, wkCalendar, "Kalender");
  hidden->freed = &hiddenFreed;
  // A free window owned by another one goes with its owner, once.
  auto* owned = CreateForm<TTestWindow>(notes, wkFacts, "Feiten");
  owned->freed = &ownedFreed;
  for (TTestWindow* w : {list, notes, hidden, owned}) {
    // The entry ties a kind to its window; the nested choice gives each of the four its own kind.
    nsOrvelin::OpenWindows.Add(new Form(w == list     ? wkPersonList
                                        : w == notes  ? wkNotes
                                        : w == hidden ? wkCalendar
                                                      : wkFacts,
                                        w));
  }
  // Just two of the four are shown, which makes 3 entries with the main window. The other two must
  // be freed through the list of open windows, without ever having been registered.
  list->Show();
  notes->Show();
  ASSERT_EQ(registry->Count(), 3);

  ClearOpenWindows();
  EXPECT_TRUE(listFreed && notesFreed && hiddenFreed && ownedFreed);
  EXPECT_EQ(nsOrvelin::OpenWindows.Count(), 0u);
  EXPECT_EQ(nsOrvelin::OpenWindows.Get(wkNotes), nullptr);
  EXPECT_EQ(registry->Count(), 1);
  EXPECT_EQ(MenuCaptions(), (std::vector<std::string>{"Hoofdvenster"}));
}

TEST_F(FrmVenstersTest, ShowingRestoresAClampedPlaceAndClosingEndsTheOpenList) {
  const TBounds area = Screen->WorkArea();
  struct Case {
    TBounds stored;  // left, top, client width, client height
    TBounds expected;
  };
  // The first case lies left of and above zero and is too small, so it becomes 0, 0 with 150 by
  // 150. The second fits and stays as stored. The third lies beyond the work area; its expected
  // left equals the width of that area, which marks it for the checks in the loop.
  const Case cases[] = {
      {{-40, -10, 90, 60}, {0, 0, 150, 150}},
      {{40, 50, 320, 240}, {40, 50, 320, 240}},
      {{area.Width + 500, area.Height + 300, 200, 180}, {area.Width, area.Height, 200, 180}},  // by the frame, below
  };
  for (const Case& c : cases) {
    Screens.ScreenLeft = c.stored.Left;
    Screens.ScreenTop = c.stored.Top;
    Screens.ScreenWidth = c.stored.Width;
    Screens.ScreenHeight = c.stored.Height;
    registry->ShowAndActivate();
    Simulate::ProcessEvents();
    EXPECT_TRUE(Screens.Visible);
    const TBounds shown{registry->Left(), registry->Top(), registry->ClientWidth(), registry->ClientHeight()};
    // Off the screen: moved in so that the whole window, frame included, lies in the work area.
    const bool offScreen = c.expected.Left == area.Width;
    // For the case off the screen the frame counts: with a work area 1000 wide from 0 and a window
    // of 220 with its frame, the left edge must be 780.
    EXPECT_EQ(shown.Left, offScreen ? area.Left + area.Width - registry->Width() : c.expected.Left) << c.stored.Left;
    EXPECT_EQ(shown.Top, offScreen ? area.Top + area.Height - registry->Height() : c.expected.Top) << c.stored.Top;
    // The title may need more than the stored width, so the larger of the two is expected.
    EXPECT_EQ(shown.Width, std::max(c.expected.Width, registry->TitleClientWidth())) << c.stored.Width;
    EXPECT_EQ(shown.Height, c.expected.Height) << c.stored.Height;
    // The one column fills the client area, whatever width was restored.
    EXPECT_EQ(registry->GrdVenster->ColWidths(0), registry->GrdVenster->ClientWidth());
    // Closing writes the place as shown, after any correction, back to the settings and marks the
    // list as not open.
    registry->Close();
    EXPECT_FALSE(registry->Visible());
    EXPECT_FALSE(Screens.Visible);
    EXPECT_EQ(Screens.ScreenLeft, shown.Left);
    EXPECT_EQ(Screens.ScreenWidth, shown.Width);
  }

  // While the list is open every registration shows it; the end of the session keeps it open.
  Screens.Visible = true;
  // Opening the notes registers them, and that alone brings the list up.
  Open(wkNotes);
  EXPECT_TRUE(registry->Visible());
  nsOrvelin::SessionEnding = true;
  // At the end of the session the close leaves the flag set, so the settings still say that the
  // list was open.
  registry->Close();
  EXPECT_TRUE(Screens.Visible);
}

// The title bar has room for the whole title, whatever width was stored and whichever language
// the title is in; a stored width wider than that stays.
TEST_F(FrmVenstersTest, TheWindowIsWideEnoughForItsWholeTitle) {
  // The title is measured here with the system's title font in bold, apart from the form's own
  // calculation.
  QFont bold = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  bold.setBold(true);
  const auto textWidth = [&bold](const char* title) { return QFontMetrics(bold).horizontalAdvance(title); };
  registry->ShowAndActivate();
  Simulate::ProcessEvents();
  // An icon and three buttons beside the text need at least three text heights more.
  const int buttons = 3 * QFontMetrics(bold).height();
  EXPECT_GE(registry->ClientWidth(), textWidth("Vensters") + buttons);
  EXPECT_GT(registry->ClientWidth(), 150) << "the first-start width";
  const int fitted = registry->ClientWidth();
  // Narrower than the title needs, so the form has to go back to the width it chose at the show.
  registry->SetClientWidth(90);  // dragged narrower
  Simulate::ProcessEvents();
  EXPECT_EQ(registry->ClientWidth(), fitted);

  const std::string folder = testsupport::ScratchFolder("titel");
  testsupport::WriteBytes(folder + "/lang.qtr", "\"Vensters\" \"Alle vensters van het programma\"\n");
  // The longer translated title has to widen the window while it is open, without a new show.
  ASSERT_TRUE(registry->SwitchLanguage(UnicodeString::FromUtf8(folder + "/lang.qtr"), ""));
  Simulate::ProcessEvents();
  EXPECT_GE(registry->ClientWidth(), textWidth("Alle vensters van het programma") + buttons);
  TheTranslate().Clear();
  registry->Close();

  // Set after the close, which stores the current width and would overwrite this one.
  Screens.ScreenWidth = 640;
  registry->ShowAndActivate();
  Simulate::ProcessEvents();
  EXPECT_EQ(registry->ClientWidth(), 640);
}

TEST_F(FrmVenstersTest, ThePinKeepsTheWindowOnTop) {
  // Nothing is set for the pin in the fixture, so this is the state that default settings give.
  EXPECT_TRUE(registry->ButPuspin->Down());
  EXPECT_EQ(registry->FormStyle(), fsStayOnTop);
  registry->ButPuspin->Click();
  EXPECT_FALSE(registry->ButPuspin->Down());
  EXPECT_EQ(registry->FormStyle(), fsNormal);
  EXPECT_FALSE(Screens.Pin);
  registry->ButPuspin->Click();
  EXPECT_EQ(registry->FormStyle(), fsStayOnTop);
  EXPECT_TRUE(Screens.Pin);
}

TEST_F(FrmVenstersTest, ChangesReachTheWindowsOfTheirKinds) {
  std::map<uint32_t, TTestWindow*> byKind;
  for (uint32_t kind : {wkPersonList, wkCalendar, wkValueLists, wkKinship, wkGroups, wkSearchResults}) {
    byKind[kind] = Open(kind);
  }
  registry->RefreshWindows();
  // RefreshWindows passes the value lists by, so they reach their count of 1 through this call.
  registry->RefreshKind(wkValueLists);
  registry->RefreshKind(wkCalendar);  // nothing to do for other kinds
  registry->ApplyListColours();
  const std::map<uint32_t, int> refreshes = {{wkPersonList, 1}, {wkCalendar, 0}, {wkValueLists, 1},
                                             {wkKinship, 1},    {wkGroups, 0},   {wkSearchResults, 1}};
  for (const auto& [kind, count] : refreshes) {
    EXPECT_EQ(byKind[kind]->refreshes, count) << kind;
    // Colours go to the same kinds as RefreshWindows: the value lists were refreshed on their own
    // but get no colour run.
    EXPECT_EQ(byKind[kind]->colourRuns, kind == wkValueLists ? 0 : count) << kind;
  }

  // With exclusive access on, the edits of three kinds and of the main window become read-only;
  // the calendar, kinship and search windows are passed over and stay editable.
  ExclusiveAccess = true;
  registry->ApplyReadOnlyAll();
  for (const auto& [kind, window] : byKind) {
    const bool readOnlyKind = kind == wkPersonList || kind == wkValueLists || kind == wkGroups;
    EXPECT_EQ(window->edit->ReadOnly(), readOnlyKind) << kind;
    EXPECT_EQ(window->ownReadOnlyRuns, readOnlyKind ? 1 : 0) << kind;
  }
  EXPECT_TRUE(main->edit->ReadOnly());
}

TEST_F(FrmVenstersTest, ALanguageSwitchTurnsWindowsMenuAndFileNamesOver) {
  const std::string folder = testsupport::ScratchFolder("talen");
  testsupport::WriteBytes(folder + "/english.qtr",
                          "\"Notities\" \"Notes\"\n\"Hoofdvenster\" \"Main window\"\n\"Sluit alle vensters\" "
                          "\"Close all windows\"\n\"Vensters\" \"Windows\"\n\"Geboorte\" \"Birth\"\n");
  testsupport::WriteBytes(folder + "/deutsch.qtr",
                          "\"Notities\" \"Notizen\"\n\"Hoofdvenster\" \"Hauptfenster\"\n\"Geboorte\" \"Geburt\"\n");
  // Supplies the one menu text that deutsch.qtr lacks, so its presence in the menu shows that the
  // second file is read along with the first.
  testsupport::WriteBytes(folder + "/deutsch.utr", "\"Sluit alle vensters\" \"Alle schliessen\"\n");
  TTestWindow* notes = Open(wkNotes, "Notities");
  FakeFile births("Geboorte");
  // The registry does not know the files. It hands over a function that turns an old name into the
  // new one, and the caller applies it to the files it holds.
  const auto renameBirths = [&births](const TFrmVensters::FileRename& rename) {
    births.SetDisplayName(rename(births.DisplayName()));
  };

  ASSERT_TRUE(registry->SwitchLanguage(UnicodeString::FromUtf8(folder + "/english.qtr"), "", renameBirths));
  EXPECT_EQ(notes->Caption(), "Notes");
  EXPECT_EQ(registry->Caption(), "Windows");
  EXPECT_EQ(births.DisplayName(), "Birth");
  EXPECT_EQ(MenuCaptions(), (std::vector<std::string>{"Main window", "Notes", "-", "Close all windows"}));

  // The language files are keyed by the Dutch text, while the windows now show English. Notes
  // therefore has to be led back to Notities before it can become Notizen, and Birth goes through
  // Geboorte to Geburt in the same way.
  ASSERT_TRUE(registry->SwitchLanguage(UnicodeString::FromUtf8(folder + "/deutsch.qtr"), UnicodeString::FromUtf8(folder + "/deutsch.utr"),
                                       renameBirths));
  EXPECT_EQ(notes->Caption(), "Notizen");
  // The German files have no entry for this title, so it falls back to the Dutch text and does not
  // stay at Windows.
  EXPECT_EQ(registry->Caption(), "Vensters");
  EXPECT_EQ(births.DisplayName(), "Geburt");
  EXPECT_EQ(MenuCaptions(), (std::vector<std::string>{"Hauptfenster", "Notizen", "-", "Alle schliessen"}));

  registry->UntranslateAll();
  EXPECT_EQ(notes->Caption(), "Notities");
  // The translation is shared by the whole program, so it is emptied before the next test.
  TheTranslate().Clear();
}

}  // namespace
