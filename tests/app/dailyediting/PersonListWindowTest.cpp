// The person-list window beside the main window, used with its own focus: the keys that move in
// its list make the row's person current, Ctrl+T bookmarks the current person as in the main
// window, and the list's row follows the person the main window goes to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "app/mainwindow/sFrmPersoon.h"
#include "lists/sCmpPersonenlijst.h"
#include "model/PersonComplete.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/Simulate.h"
#include "settings/nsOrvelin.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/StamboomPersonen.h"

namespace {

class PersonListWindowTest : public personwindowtest::PersonWindowTest {
 protected:
  void SetUp() override {
    PersonWindowTest::SetUp();
    f = mainwindowtest::MakeFixtureTree(testsupport::ScratchFolder("personenlijst") + "/Familie.orvf");
    Start(f.path);
    window->GotoPersoon(f.father, true);
    window->Comp<TMenuItem>("MenuVensterPersonenlijst")->Click();
    Form* entry = nsOrvelin::OpenWindows.Get(2);
    ASSERT_NE(entry, nullptr);
    listWindow = entry->Window;
    list = dynamic_cast<TcmpPersonenlijst*>(listWindow->FindComponent(u"cmpPersonenlijst"));
    ASSERT_NE(list, nullptr);
    QApplication::setActiveWindow(listWindow->Handle());
    Simulate::ProcessEvents();
    ASSERT_EQ(QApplication::activeWindow(), listWindow->Handle());
    Simulate::Click(list->Grid);
    ASSERT_TRUE(list->Grid->Focused() || list->Grid->Handle()->hasFocus());
  }
  uint32_t RowPerson() const { return list->GetCurrentPersonNumber(); }
  uint32_t Current() const { return window->Person()->PersoonNr; }

  mainwindowtest::FixtureTree f;
  TForm* listWindow = nullptr;
  TcmpPersonenlijst* list = nullptr;
};

TEST_F(PersonListWindowTest, KeysCtrlTAndTheRowFollowTheCurrentPerson) {
  // The keys move the main window along.
  Simulate::Key(list->Grid, VK_DOWN);
  EXPECT_EQ(Current(), RowPerson());
  const uint32_t chosen = Current();
  // Ctrl+T in the list window bookmarks that person.
  Script().PushResult(mrOk);
  Simulate::Key(list->Grid, 'T', TShiftState(ssCtrl));
  EXPECT_EQ(Script().Pending(), 0) << "no bookmark dialog";
  ASSERT_EQ(window->Comp<TPageControl>("pagTabPersoon")->PageCount(), 1);
  EXPECT_EQ(static_cast<uint32_t>(window->Comp<TPageControl>("pagTabPersoon")->Pages(0)->Tag), chosen);
  // The main window goes elsewhere: the list's row follows, twice in a row.
  for (const uint32_t person : {f.grandmother, f.children[2]}) {
    window->GotoPersoon(person, true);
    EXPECT_EQ(RowPerson(), person);
  }
}

}  // namespace
