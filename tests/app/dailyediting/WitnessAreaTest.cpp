// The witnesses' area of the birth, relation and death tabs: a right-click anywhere under its
// "Getuigen" heading opens the witnesses' menu, not only on the rows just below it.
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
    const char* area;  // the tab's panel of fields, with the witnesses at its foot
  } tabs[] = {{"TabGeboorte", "pnlGeboorteTop"}, {"TabPersHuwelijk", "PnlTabHuwelijk"},
              {"TabOverlijden", "pnlOverlijdenTop"}};
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.tab);
    window->PageMain->SetActivePage(window->Comp<TTabSheet>(t.tab));
    Simulate::ProcessEvents();
    auto* area = window->Comp<TWinControl>(t.area);
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(area->Handle()->isVisible());
    // Low in the area, well below the rows a person with no witnesses has.
    Simulate::ClickAt(area, {area->ClientWidth() / 2, area->ClientHeight() - 8}, mbRight);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu opened";
    bool link = false;
    for (QAction* action : menu->actions()) link = link || action->text().remove(QLatin1Char('&')) == "Getuige koppelen";
    EXPECT_TRUE(link);
    menu->close();
    Simulate::ProcessEvents();
  }
}

}  // namespace
