// The main window on a small tree at 1280 by 800, as a person first sees it: the tool bars show the
// icon theme's images and the relatives panes have room for several rows. The screenshot is kept
// for a reviewer: artefacts/mainwindow-1280x800.png beside the test program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "core/ExclusiveAccess.h"
#include "core/PackedDate.h"
#include "personeditor/FactsTab.h"
#include "personeditor/sDlgFeit.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/DockPanels.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "ui/ProgramImages.h"
#include "ui/sFrmVenster.h"

namespace {

class MainWindowLook : public personwindowtest::PersonWindowTest {};

QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

TEST_F(MainWindowLook, ToolBarsShowThemedImagesAndRelativesPanesFiveRows) {
  Start(mainwindowtest::MakeFixtureTree(testsupport::ScratchFolder("look") + "/Familie.orvf").path);
  window->SetBounds(0, 0, 1280, 800);
  window->Handle()->resize(1280, 800);  // the offscreen screen may be smaller than the window
  Simulate::ProcessEvents();

  auto* bars = window->Comp<TControlBar>("ControlBar1");
  ASSERT_NE(bars, nullptr);
  int buttons = 0;
  for (int b = 0; b < bars->ControlCount(); ++b) {
    auto* bar = dynamic_cast<TToolBar*>(bars->Controls(b));
    if (!bar || !bar->Visible()) continue;
    for (int i = 0; i < bar->ButtonCount(); ++i) {
      TToolButton* button = bar->Buttons(i);
      if (!button->Visible() || button->ImageIndex() < 0) continue;
      const QString name = ProgramImageIconName(button->ImageIndex()).qt();
      ASSERT_FALSE(name.isEmpty()) << button->Name().ToUtf8() << " shows image " << button->ImageIndex();
      const bool plain = QIcon::hasThemeIcon(name);
      const QString themed = plain ? name : name + QStringLiteral("-symbolic");
      ASSERT_TRUE(QIcon::hasThemeIcon(themed)) << name.toStdString() << " is not in the theme "
                                               << QIcon::themeName().toStdString();
      const auto* widget = qobject_cast<QToolButton*>(button->Handle());
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(Argb(widget->icon().pixmap(16, 16).toImage()), Argb(QIcon::fromTheme(themed).pixmap(16, 16).toImage()))
          << button->Name().ToUtf8() << " does not show the theme's " << themed.toStdString();
      ++buttons;
    }
  }
  EXPECT_GT(buttons, 10);

  for (const char* name : {"GrdPartner", "GrdKind", "GrdOuder"}) {
    auto* grid = window->Comp<TAdvStringGrid>(name);
    ASSERT_NE(grid, nullptr) << name;
    ASSERT_TRUE(grid->Handle()->isVisible()) << name;
    // Rows of one line each (a name that wraps makes its own row taller).
    const int row = grid->DefaultRowHeight();
    EXPECT_GE(grid->ClientHeight() / row, 5) << name << " is " << grid->ClientHeight() << " high, rows " << row;
  }

  const QImage shot = window->Handle()->grab().toImage();
  EXPECT_EQ(shot.width(), 1280);
  const QString artefacts = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts");
  ASSERT_TRUE(QDir().mkpath(artefacts));
  EXPECT_TRUE(shot.save(artefacts + QStringLiteral("/mainwindow-1280x800.png")));
}

}  // namespace

// The person panel beside the tabs shows the whole text of each of its fields, the longest of the
// tree's names included, from the first person shown on.
TEST_F(MainWindowLook, ThePersonPanelShowsItsFieldsWhole) {
  Start(mainwindowtest::MakeFixtureTree(testsupport::ScratchFolder("look") + "/Familie.orvf").path);
  Simulate::ProcessEvents();
  ASSERT_NE(window->Comp<TPanel>("PnlLeftTop"), nullptr);
  int filled = 0;
  for (int i = 0; i < window->Comp<TPanel>("PnlLeftTop")->ControlCount(); ++i) {
    const auto* line = qobject_cast<const QLineEdit*>(window->Comp<TPanel>("PnlLeftTop")->Controls(i)->Handle());
    if (!line || !line->isVisible() || line->text().isEmpty()) continue;
    ++filled;
    const int text = QFontMetrics(line->font()).horizontalAdvance(line->text());
    EXPECT_GE(line->width(), text + 4) << line->objectName().toStdString() << " \"" << line->text().toStdString()
                                       << "\" has " << line->width() << " px";
  }
  EXPECT_GE(filled, 2);  // at least the surname and the first names
}

namespace {

std::vector<int> FactRowHeights(const TAdvStringGrid& grid) {
  std::vector<int> heights;
  for (int row = 1; row < grid.RowCount(); ++row) heights.push_back(grid.RowHeights(row));
  return heights;
}

}  // namespace

// The facts' rows keep the lines of their place and source after a dialog was made (every window
// made by the main window sets its grids' fonts again) and after another person was shown.
TEST_F(MainWindowLook, TheFactRowsKeepTheirLinesAfterADialogAndARevisit) {
  const mainwindowtest::FixtureTree fixture =
      mainwindowtest::MakeFixtureTree(testsupport::ScratchFolder("look") + "/Familie.orvf", true);
  Start(fixture.path);
  window->SetBounds(0, 0, 1280, 800);
  window->Handle()->resize(1280, 800);
  window->GotoPersoon(fixture.father, true);
  window->Comp<TPageControl>("PageMain")->SetActivePage(window->Comp<TTabSheet>("TabFeit"));
  Simulate::ProcessEvents();
  auto* grid = window->Comp<TAdvStringGrid>("GrdFeit");
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->RowCount(), 3);
  const std::vector<int> shown = FactRowHeights(*grid);
  for (int height : shown) EXPECT_GT(height, 2 * grid->DefaultRowHeight()) << "one line only";

  InstallFactDialog();
  std::vector<int> behindTheDialog;
  Script().PushForm([&](TForm& form) {
    behindTheDialog = FactRowHeights(*grid);
    form.SetModalResult(mrCancel);
  });
  Simulate::DoubleClickAt(grid, TPoint{grid->CellRect(2, 1).Left + 4, grid->CellRect(2, 1).Top + 4});
  Simulate::ProcessEvents();
  FactsTab::SetDialogMaker(nullptr);
  EXPECT_EQ(Script().Shown(), std::vector<UnicodeString>{u"TDlgFeit"});
  EXPECT_EQ(behindTheDialog, shown) << "behind the fact dialog";
  EXPECT_EQ(FactRowHeights(*grid), shown) << "after the fact dialog";

  window->Comp<TMenuItem>("Kalender1")->Click();  // a side window made by the main window
  Simulate::ProcessEvents();
  EXPECT_EQ(FactRowHeights(*grid), shown) << "beside the calendar";

  window->GotoPersoon(fixture.mother, true);
  Simulate::ProcessEvents();
  window->GotoPersoon(fixture.father, true);
  Simulate::ProcessEvents();
  EXPECT_EQ(FactRowHeights(*grid), shown) << "after a revisit";
}

// Under the photo the material's title shows two whole lines above its two scroll bars, whatever
// the stored height of the title.
TEST_F(MainWindowLook, ThePhotoTitleShowsTwoLinesAboveItsScrollBars) {
  nsProgrammaSettings::MainScreen.PanelFotoTitleHeight = 30;
  Start(mainwindowtest::MakeFixtureTree(testsupport::ScratchFolder("look") + "/Familie.orvf").path);
  auto* title = window->Comp<TMemo>("_PHOTTITL");
  ASSERT_NE(title, nullptr);
  title->SetScrollBars(ssBoth);  // as with material shown
  title->SetText("Jan voor de bakkerij aan de Kerkstraat, 1910, met zijn vader en zijn broers");
  Simulate::ProcessEvents();
  const auto* edit = qobject_cast<const QPlainTextEdit*>(title->Handle());
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->isVisible());
  const int lines = 2 * QFontMetrics(edit->font()).lineSpacing() + 2 * static_cast<int>(edit->document()->documentMargin());
  EXPECT_GE(edit->viewport()->height(), lines) << "the title is " << title->Height() << " high";
}

// F11 puts the standard layout back: at its standard size the window shows each of the four
// relatives panes whole inside their dock, and each has room for rows below its title.
TEST_F(MainWindowLook, TheStandardLayoutKeepsEveryRelativesPaneInsideItsDock) {
  Start(mainwindowtest::MakeFixtureTree(testsupport::ScratchFolder("look") + "/Familie.orvf").path);
  TFrmPersoon::LayoutLock = false;
  Simulate::ProcessEvents();
  Simulate::Key(window, VK_F11);
  Simulate::ProcessEvents();
  ASSERT_EQ(window->Height(), 724) << "the key did not reach the command";
  const TMultiDock& dock = *window->Comp<TMultiDock>("mdPersonen");
  ASSERT_EQ(dock.PanelCount(), 4);
  for (int i = 0; i < dock.PanelCount(); ++i) {
    const TDockablePanel& pane = *dock.Panels(i);
    const std::string name = pane.Caption().ToUtf8();
    EXPECT_TRUE(pane.Handle()->isVisible()) << name;
    EXPECT_LE(pane.Top() + pane.Height(), dock.ClientHeight()) << name << " lies below the dock";
    EXPECT_GE(pane.Height(), pane.TitleBarHeight() + 2 * pane.TitleBarHeight()) << name << " shows no rows";
  }
  EXPECT_EQ(dock.Panels(3), window->Comp<TDockablePanel>("dpGezin"));
}
