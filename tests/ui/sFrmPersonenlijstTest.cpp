/*
 * Checks how the person list, calendar and facts windows live beside an open tree. Showing a
 * window restores its place from the settings, and hiding or deactivating the person list writes
 * it back; the person list and calendar also report to the window registry, whose recorded calls
 * the tests compare. The person list sets a flag on the tree while active, so windows must be
 * detached with TreeWindowLink::DetachAll before the tree is destroyed. The last test checks the
 * bounds arithmetic without any window.
 */
#include "ui/sFrmPersonenlijst.h"

#include <gtest/gtest.h>

#include "settings/nsOrvelin.h"
#include "tests/ui/UiTreeFixture.h"
#include "ui/FreeWindowGeometry.h"
#include "ui/sFrmFeiten.h"
#include "ui/sFrmKalender.h"

namespace {

class HostWindowTest : public uitest::UiTreeTest {
 protected:
  void SetUp() override {
    UiTreeTest::SetUp();
    // The windows write their place into these global settings when they close, so both sections
    // are put back in TearDown.
    saved_ = {nsProgrammaSettings::PersonsList, nsProgrammaSettings::Calendar};
    area_ = Screen->WorkArea();
  }
  void TearDown() override {
    nsProgrammaSettings::PersonsList = saved_.first;
    nsProgrammaSettings::Calendar = saved_.second;
    // One test sets this to true; left on, it would silence the activation handlers in later
    // tests.
    nsOrvelin::SessionEnding = false;
    UiTreeTest::TearDown();
  }

  // Width and height are those of the client area: a window shown after this has them as
  // ClientWidth and ClientHeight.
  static void Place(nsProgrammaSettings::WindowGeometry& g, int left, int top, int width, int height) {
    g.ScreenLeft = left;
    g.ScreenTop = top;
    g.ScreenWidth = width;
    g.ScreenHeight = height;
  }

  // The first member is the person list's section, the second the calendar's.
  std::pair<nsProgrammaSettings::PersonsListSettings, nsProgrammaSettings::ReopenedWindow> saved_;
  TBounds area_;
};

TEST_F(HostWindowTest, PersonListAsItIsMade) {
  TOwnedPtr<TFrmPersonen> window(CreateForm<TFrmPersonen>(nullptr, tree.get()));
  EXPECT_EQ(window->Caption().ToUtf8(), "Personenlijst");
  EXPECT_EQ(window->ClientWidth(), 656);
  EXPECT_EQ(window->ClientHeight(), 494);
  EXPECT_EQ(window->Constraints(), (TSizeConstraints{100, 100, 0, 0}));
  EXPECT_TRUE(window->KeyPreview);
  EXPECT_EQ(window->HelpContext, 20000000);
  EXPECT_EQ(window->GetStamboom(), tree.get());
}

TEST_F(HostWindowTest, ReopenedPersonListStandsWhereItWasLeftAndStaysUsable) {
  Place(nsProgrammaSettings::PersonsList, 40, 30, 300, 200);
  TOwnedPtr<TFrmPersonen> window(CreateForm<TFrmPersonen>(nullptr, tree.get()));
  window->Show();
  EXPECT_EQ(window->Left(), 40);
  EXPECT_EQ(window->Top(), 30);
  EXPECT_EQ(window->ClientWidth(), 300);
  EXPECT_EQ(window->ClientHeight(), 200);
  EXPECT_EQ(registry.Names(), std::vector<std::string>{"Register 2"});

  // Growing the outer size by 20 and 10 grows the client area equally, so 300 x 200 is stored as
  // 320 x 210.
  window->SetBounds(60, 50, window->Width() + 20, window->Height() + 10);
  window->Close();
  EXPECT_FALSE(window->Visible()) << "closing hides";
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Register 2", "Unregister"}));
  EXPECT_EQ(nsProgrammaSettings::PersonsList.ScreenLeft, 60);
  EXPECT_EQ(nsProgrammaSettings::PersonsList.ScreenWidth, 320);
  EXPECT_EQ(nsProgrammaSettings::PersonsList.ScreenHeight, 210);
  // Closing hid the window without destroying it, so the same object can be shown again and takes
  // the stored place.
  window->Show();
  EXPECT_EQ(window->Left(), 60);
  EXPECT_EQ(window->Top(), 50);
  EXPECT_EQ(window->ClientWidth(), 320);

  // A negative place and a size below 150 by 150 are corrected.
  window->Hide();
  // Both corrections at once: -20 and -5 become 0, and 100 x 40 becomes 150 x 150.
  Place(nsProgrammaSettings::PersonsList, -20, -5, 100, 40);
  window->Show();
  EXPECT_EQ(window->Left(), 0);
  EXPECT_EQ(window->Top(), 0);
  EXPECT_EQ(window->ClientWidth(), 150);
  EXPECT_EQ(window->ClientHeight(), 150);

  // A place beyond the screen comes back onto it.
  window->Hide();
  Place(nsProgrammaSettings::PersonsList, area_.Left + area_.Width + 500, 10, 200, 160);
  window->Show();
  // Compared by the outer width: the window is moved left until its right edge meets that of the
  // work area.
  EXPECT_EQ(window->Left() + window->Width(), area_.Left + area_.Width);
}

TEST_F(HostWindowTest, PersonListMarksTheTreeWhileItIsTheActiveWindow) {
  TOwnedPtr<TFrmPersonen> window(CreateForm<TFrmPersonen>(nullptr, tree.get()));
  window->Show();
  // The handlers are called directly, so the test does not depend on the desktop giving the window
  // focus.
  window->FormActivate(window.get());
  EXPECT_TRUE(tree->PersonListActive);
  EXPECT_EQ(registry.Names().back(), "Select");
  window->SetLeft(77);
  window->FormDeactivate(window.get());
  EXPECT_FALSE(tree->PersonListActive);
  EXPECT_EQ(nsProgrammaSettings::PersonsList.ScreenLeft, 77) << "the place is kept when the window loses focus";

  // Activated again so that the flag is set before Hide, which must clear it without a
  // deactivation call from the test.
  window->FormActivate(window.get());
  window->Hide();
  EXPECT_FALSE(tree->PersonListActive);

  // While the session is ending, activation must neither mark the tree nor call the registry. The
  // recorded calls are cleared first so that a new one would stand out.
  nsOrvelin::SessionEnding = true;
  registry.calls.clear();
  window->FormActivate(window.get());
  EXPECT_FALSE(tree->PersonListActive);
  EXPECT_TRUE(registry.calls.empty());
}

TEST_F(HostWindowTest, WindowsDetachedAtTreeCloseNeverTouchTheTreeAgain) {
  TOwnedPtr<TFrmPersonen> list(CreateForm<TFrmPersonen>(nullptr, tree.get()));
  TOwnedPtr<TFrmkalender> calendar(CreateForm<TFrmkalender>(nullptr, tree.get()));
  TOwnedPtr<TFrmFeiten> facts(CreateForm<TFrmFeiten>(nullptr, tree.get()));
  list->Show();
  list->FormActivate(list.get());
  ASSERT_TRUE(tree->PersonListActive);

  // Detaching comes first: it sets each window's tree pointer to null while the tree still exists.
  // After the reset a remaining pointer would dangle.
  TreeWindowLink::DetachAll(tree.get());
  tree.reset();  // the tree is gone: every handler below must leave it alone
  EXPECT_EQ(list->GetStamboom(), nullptr);
  EXPECT_EQ(calendar->GetStamboom(), nullptr);
  EXPECT_EQ(facts->GetStamboom(), nullptr);
  list->FormActivate(list.get());
  list->FormDeactivate(list.get());
  list->Hide();
  list->Show();
  list.reset();  // destruction runs the hide steps
  // The list was shown again without a tree, so its destruction still has a registration to undo.
  EXPECT_EQ(registry.Names().back(), "Unregister");
}

TEST_F(HostWindowTest, DetachingOneTreeLeavesTheWindowsOfAnother) {
  // Declared before the windows, so it is destroyed after them and stays valid for the one linked
  // to it.
  Stamboom other(nullptr, true);
  TOwnedPtr<TFrmkalender> mine(CreateForm<TFrmkalender>(nullptr, tree.get()));
  TOwnedPtr<TFrmkalender> theirs(CreateForm<TFrmkalender>(nullptr, &other));
  TreeWindowLink::DetachAll(tree.get());
  EXPECT_EQ(mine->GetStamboom(), nullptr);
  EXPECT_EQ(theirs->GetStamboom(), &other);
  // A null tree must not count as a match for every window.
  TreeWindowLink::DetachAll(nullptr);
  EXPECT_EQ(theirs->GetStamboom(), &other);
}

TEST_F(HostWindowTest, CalendarRegistersAsKindFourAndKeepsItsPlaceInItsOwnSection) {
  Place(nsProgrammaSettings::Calendar, 25, 35, 400, 300);
  // Given different values from the calendar's, so that reading or writing the wrong section would
  // show.
  Place(nsProgrammaSettings::PersonsList, 1, 2, 500, 500);
  TOwnedPtr<TFrmkalender> window(CreateForm<TFrmkalender>(nullptr, tree.get()));
  EXPECT_EQ(window->Caption().ToUtf8(), "Kalender");
  EXPECT_EQ(window->HelpContext, 50000000);
  window->Show();
  EXPECT_EQ(window->Left(), 25);
  EXPECT_EQ(window->ClientHeight(), 300);
  window->FormActivate(window.get());
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Register 4", "Select"}));
  window->SetTop(45);
  window->Close();
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(nsProgrammaSettings::Calendar.ScreenTop, 45);
  // Still the 2 set above: closing the calendar left the person list's section alone.
  EXPECT_EQ(nsProgrammaSettings::PersonsList.ScreenTop, 2);
  EXPECT_EQ(registry.Names().back(), "Unregister");
}

TEST_F(HostWindowTest, FactsWindowAsItIsMade) {
  TOwnedPtr<TFrmFeiten> window(CreateForm<TFrmFeiten>(nullptr, tree.get()));
  EXPECT_EQ(window->Caption().ToUtf8(), "Feiten");
  EXPECT_EQ(window->ClientWidth(), 635);
  EXPECT_EQ(window->ClientHeight(), 299);
  window->Show();
  // Unlike the person list and the calendar, showing this window makes no registry call.
  EXPECT_TRUE(registry.calls.empty()) << "kept in the open-window list only";
}

TEST_F(HostWindowTest, F1AsksHelpForTheWindowAndF9BringsTheWindowList) {
  TOwnedPtr<TFrmPersonen> window(CreateForm<TFrmPersonen>(nullptr, tree.get()));
  // A variable is needed for each call because the handler takes the key as an argument it can
  // change; it is set anew before each one.
  uint16_t key = VK_F1;
  window->FormKeyDown(window.get(), key, {});
  EXPECT_EQ(helpAskedFor, std::vector<TComponent*>{window.get()});
  key = VK_F9;
  window->FormKeyDown(window.get(), key, {});
  EXPECT_EQ(registry.Names(), std::vector<std::string>{"ShowAndActivate"});
  key = VK_F2;
  window->FormKeyDown(window.get(), key, {});
  // F2 is the counter-example: both counts stay at the one call that F1 and F9 made.
  EXPECT_EQ(helpAskedFor.size(), 1u);
  EXPECT_EQ(registry.calls.size(), 1u);
}

TEST(FreeWindowGeometryTest, WindowsAreMovedOntoTheAreaAndShrunkOnlyWhenLarger) {
  const TBounds area{0, 0, 1000, 700};
  // Bounds are left, top, width, height. A window that fits is left alone. In the second case 900
  // + 300 = 1200 passes 1000, so left becomes 1000 - 300 = 700. In the third -50 becomes 0 and top
  // becomes 700 - 200 = 500. The fourth is larger than the area in both directions and is cut to
  // its size.
  const struct {
    TBounds window, expected;
  } cases[] = {
      {{10, 20, 300, 200}, {10, 20, 300, 200}},
      {{900, 20, 300, 200}, {700, 20, 300, 200}},
      {{-50, 600, 300, 200}, {0, 500, 300, 200}},
      {{10, 20, 1200, 900}, {0, 0, 1000, 700}},
  };
  for (const auto& c : cases) EXPECT_EQ(FitBoundsInArea(c.window, area), c.expected);
  // An area that does not start at zero: the window moves to the area's own corner, 200 and 100,
  // and keeps its size.
  EXPECT_EQ(FitBoundsInArea({50, 50, 100, 100}, {200, 100, 800, 600}), (TBounds{200, 100, 100, 100}));
}

}  // namespace
