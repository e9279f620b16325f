// The witnesses' area of the birth, relation and death tabs: a right-click anywhere under its
// "Getuigen" heading, down to the note below it, opens the witnesses' menu, not only on the rows
// just below the heading.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <string>

#include "app/mainwindow/sFrmPersoon.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Simulate.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"

namespace {

class WitnessAreaTest : public personwindowtest::PersonWindowTest {};

TEST_F(WitnessAreaTest, ARightClickAnywhereUnderTheHeadingOpensTheMenu) {
  const mainwindowtest::FixtureTree f =
      mainwindowtest::MakeFixtureTree(testsupport::ScratchFolder("getuigen") + "/Familie.orvf");
  Start(f.path);
  window->GotoPersoon(f.father, false);
  const struct {
    const char* tab;
    const char* note;  // the note under the fields, with the witnesses at the fields' foot
  } tabs[] = {{"TabGeboorte", "pnlGeboorteNotitie"}, {"TabPersHuwelijk", "pnlHuwelijkNotitie"},
              {"TabOverlijden", "pnlOverlijdenNotitie"}};
  // The window as it opened, then made taller, as a person drags it.
  for (int grown = 0; grown < 2; ++grown) {
    SCOPED_TRACE(grown ? "taller" : "as opened");
    if (grown) {
      window->SetBounds(window->Left(), window->Top(), window->Width(), window->Height() + 300);
      Simulate::ProcessEvents();
    }
    for (const auto& t : tabs) {
      SCOPED_TRACE(t.tab);
      auto* tab = window->Comp<TTabSheet>(t.tab);
      window->Comp<TPageControl>("PageMain")->SetActivePage(tab);
      Simulate::ProcessEvents();
      auto* note = window->Comp<TControl>(t.note);
      ASSERT_NE(note, nullptr);
      ASSERT_TRUE(note->Handle()->isVisible());
      // The lowest row of the sheet above the note: well below the rows a person with no
      // witnesses has, and above the splitter's few pixels.
      Simulate::ClickAt(tab, {tab->ClientWidth() / 2, note->Top() - 6}, mbRight);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr) << "no menu opened";
      bool link = false;
      for (QAction* action : menu->actions())
        link = link || action->text().remove(QLatin1Char('&')) == "Getuige koppelen";
      EXPECT_TRUE(link);
      menu->close();
      Simulate::ProcessEvents();
    }
  }
}

}  // namespace
