// The bookmark tabs of the main window, clicked as a person clicks them: each tab goes to its
// person, whichever tab looks chosen and however many there are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <string>

#include "app/mainwindow/sFrmPersoon.h"
#include "kinship/dialogs/sDlgBladwijzer.h"
#include "model/PersonComplete.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/Simulate.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"

namespace {

class BookmarkTabsTest : public personwindowtest::PersonWindowTest {
 protected:
  void SetUp() override {
    PersonWindowTest::SetUp();
    f = mainwindowtest::MakeFixtureTree(testsupport::ScratchFolder("bladwijzers") + "/Familie.orvf");
    Start(f.path);
  }
  QTabBar* Bar() { return window->Comp<TPageControl>("pagTabPersoon")->Handle()->findChild<QTabBar*>(); }
  // Ctrl+T on the person, the dialog confirmed as proposed.
  void AddBookmark(uint32_t person) {
    window->GotoPersoon(person, true);
    Script().PushResult(mrOk);
    window->Comp<TMenuItem>("MenuPersoonMaakTab")->Click();
    ASSERT_EQ(Script().Pending(), 0);
  }
  // The visible tab whose text is `caption`, pressed and released with the left button.
  void ClickTabOf(uint32_t person) {
    QTabBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    int index = -1;
    for (int i = 0; i < window->Comp<TPageControl>("pagTabPersoon")->PageCount(); ++i)
      if (static_cast<uint32_t>(window->Comp<TPageControl>("pagTabPersoon")->Pages(i)->Tag) == person) index = i;
    ASSERT_GE(index, 0);
    const QPoint at = bar->tabRect(index).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(bar->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(bar->mapToGlobal(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    Simulate::ProcessEvents();
  }
  // The tab that looks chosen, as a person number; 0 when none does.
  uint32_t ShownAsChosen() {
    QTabBar* bar = Bar();
    const int current = bar->currentIndex();
    if (current < 0 || !bar->isTabVisible(current)) return 0;
    return static_cast<uint32_t>(window->Comp<TPageControl>("pagTabPersoon")->Pages(current)->Tag);
  }
  uint32_t Current() const { return window->Person()->PersoonNr; }

  mainwindowtest::FixtureTree f;
};

TEST_F(BookmarkTabsTest, ASingleBookmarkIsReachedFromAPersonWithout) {
  AddBookmark(f.father);
  EXPECT_EQ(ShownAsChosen(), f.father);
  window->GotoPersoon(f.mother, true);
  EXPECT_EQ(ShownAsChosen(), 0u) << "the person has no bookmark";
  ClickTabOf(f.father);
  EXPECT_EQ(Current(), f.father);
  EXPECT_EQ(ShownAsChosen(), f.father);
  // Twice in a row, from another person again.
  window->GotoPersoon(f.grandfather, true);
  ClickTabOf(f.father);
  EXPECT_EQ(Current(), f.father);
}

TEST_F(BookmarkTabsTest, EveryTabJumpsWhicheverLooksChosen) {
  AddBookmark(f.father);
  AddBookmark(f.mother);
  AddBookmark(f.grandfather);
  window->GotoPersoon(f.children[0], true);
  EXPECT_EQ(ShownAsChosen(), 0u);
  for (const uint32_t person : {f.father, f.grandfather, f.mother, f.father}) {
    ClickTabOf(person);
    EXPECT_EQ(Current(), person);
    EXPECT_EQ(ShownAsChosen(), person);
  }
  // Back in history to a person without a bookmark: no tab looks chosen, the first one jumps.
  window->GotoPersoon(f.children[1], true);
  ClickTabOf(f.father);
  EXPECT_EQ(Current(), f.father);
}

}  // namespace
