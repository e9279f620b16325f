// The main window's layout in section "MainScreen": restored at start-up, stored at close, reset
// to the standard layout on request, and kept consistent by the resize handler.
//
// "ScreenTop" holds the window's left edge and "ScreenLeft" its top edge; both directions use the
// keys the same way, so stored files stay valid.
//
// Tool bars keep absolute positions: the control bar places each at its stored Left and Top
// (a bar that would cover another in its row goes after it), so what was stored comes back.
#include <algorithm>

#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/DockPanels.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/WindowHelpers.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonShellCommands.h"
#include "app/mainwindow/sFrmPersoonFormTables.h"
#include "app/mainwindow/PersoonPanel.h"
#include "app/mainwindow/PersoonTabDiversen.h"

namespace {

using nsProgrammaSettings::MainScreen;
using nsProgrammaSettings::MainScreenSettings;

// The seven panels whose heights the layout keeps, with their keys.
struct PanelHeight {
  const char* panel;
  int MainScreenSettings::*key;
  int standard;
  int minimum;  // raised to this on every resize; 0 for none
};
constexpr PanelHeight kPanelHeights[] = {
    {"pnlChronologieEnMateriaal", &MainScreenSettings::PersonPanelTop, 270, 0},
    {"pnlGeboorteTop", &MainScreenSettings::BirthPanelTop, 400, 300},
    {"PnlTabHuwelijk", &MainScreenSettings::MarriagePanelTop, 400, 325},
    {"pnlOverlijdenTop", &MainScreenSettings::DeathPanelTop, 400, 300},
    {"pnlFeitFeit", &MainScreenSettings::FactPanelTop, 233, 0},
    {"PnlVerwantschap", &MainScreenSettings::RelationshipPanelTop, 243, 0},
    {"pnlGroep", &MainScreenSettings::GroupPanelTop, 200, 0},
};

// The dock panels in the order the layout restores them.
struct DockKeys {
  const char* panel;
  int MainScreenSettings::*position;
  int MainScreenSettings::*height;
  int standardPosition;
};
constexpr DockKeys kDocks[] = {
    {"dpPartner", &MainScreenSettings::MdPartnerPos, &MainScreenSettings::MdPartnerHeight, 0},
    {"dpKinderen", &MainScreenSettings::MdChildPos, &MainScreenSettings::MdChildHeight, 75},
    {"dpOuder", &MainScreenSettings::MdParentPos, &MainScreenSettings::MdParentHeight, 150},
    {"dpGezin", &MainScreenSettings::MdSiblingPos, &MainScreenSettings::MdSiblingHeight, 225},
};
constexpr int kStandardDockHeight = 75;
// The relatives panes first show at least this many rows: the standard height is the least they
// get, a height the person dragged them to stays.
constexpr int kRelativesFirstRows = 5;
constexpr int kDockFrame = 4;  // the borders of the pane and its grid
struct DockGrid {
  const char* panel;
  const char* grid;
};
constexpr DockGrid kDockGrids[] = {{"dpPartner", "GrdPartner"},
                                   {"dpKinderen", "GrdKind"},
                                   {"dpOuder", "GrdOuder"},
                                   {"dpGezin", "GrdGezin"}};

// The six tool bars whose places are kept (the help bar's is written by the person window's
// layout adjustment, not at close).
struct ToolBarPlace {
  const char* toolBar;
  int MainScreenSettings::*left;
  int MainScreenSettings::*top;
  bool storedAtClose;
};
constexpr ToolBarPlace kToolBarPlaces[] = {
    {"TBBestand", &MainScreenSettings::ToolBarFileLeft, &MainScreenSettings::ToolBarFileTop, true},
    {"TBGoto", &MainScreenSettings::ToolBarGoToLeft, &MainScreenSettings::ToolBarGoToTop, true},
    {"TBFamilie", &MainScreenSettings::ToolBarFamilyLeft, &MainScreenSettings::ToolBarFamilyTop, true},
    {"TBOverzicht", &MainScreenSettings::ToolBarReportLeft, &MainScreenSettings::ToolBarReportTop, true},
    {"TBZoek", &MainScreenSettings::ToolBarSearchLeft, &MainScreenSettings::ToolBarSearchTop, true},
    {"TBHelp", &MainScreenSettings::ToolBarHelpLeft, &MainScreenSettings::ToolBarHelpTop, false},
};

// The nine visibilities, in the order the layout restores them.
struct ToolBarShown {
  const char* toolBar;
  bool MainScreenSettings::*visible;
};
constexpr ToolBarShown kToolBarsShown[] = {
    {"TBBestand", &MainScreenSettings::ToolBarFileVisible},
    {"TBExtra", &MainScreenSettings::ToolBarExtraVisible},
    {"TBPersoon", &MainScreenSettings::ToolBarPersonVisible},
    {"TBGoto", &MainScreenSettings::ToolBarGotoVisible},
    {"TBVenster", &MainScreenSettings::ToolBarScreenVisible},
    {"TBOverzicht", &MainScreenSettings::ToolBarReportVisible},
    {"TBFamilie", &MainScreenSettings::ToolBarFamilyVisible},
    {"TBZoek", &MainScreenSettings::ToolBarSearchVisible},
    {"TBHelp", &MainScreenSettings::ToolBarHelpVisible},
};

// Column 0 of the grids whose first column the layout keeps.
struct FirstColumn {
  const char* grid;
  int MainScreenSettings::*width;
  int standard;
};
constexpr FirstColumn kFirstColumns[] = {
    {"GrdVerwantenLeft", &MainScreenSettings::RelationshipLeftColumnWidth, 75},
    {"GrdVerwantenRight", &MainScreenSettings::RelationshipRightColumnWidth, 75},
    {"GrdLevensloop", &MainScreenSettings::ChronologyColumnWidth, 45},
};
// The stored width, but no narrower than the column's header ("Leeftijd" in the desktop's font).
void SetFirstColumn(TAdvStringGrid& grid, int width) {
  grid.SetColWidths(0, std::max(width, grid.CellTextWidth(0, 0)));
}

constexpr int MainScreenSettings::*kFactColumns[] = {
    &MainScreenSettings::FactColumn0Width, &MainScreenSettings::FactColumn1Width,
    &MainScreenSettings::FactColumn2Width, &MainScreenSettings::FactColumn3Width};
constexpr int kStandardFactColumns[] = {95, 85, 100, 100};
constexpr int kStandardRelationshipWidth = 75;
constexpr int kStandardRelationshipLeftWidth = 209;

// The window held inside the screen's work area: no larger than the area, and moved in from
// whichever edge it crosses.
TBounds InsideArea(TBounds window, const TBounds& area) {
  window.Width = std::min(window.Width, area.Width);
  window.Height = std::min(window.Height, area.Height);
  window.Left = std::clamp(window.Left, area.Left, area.Left + area.Width - window.Width);
  window.Top = std::clamp(window.Top, area.Top, area.Top + area.Height - window.Height);
  return window;
}

// Lines of a material's title in view under the photo.
constexpr int kPhotoTitleLines = 2;

// The facts grid's last column takes what its first four leave.
void FillFactColumns(TAdvStringGrid& grid, const int (&widths)[4]) {
  int used = 0;
  for (int col = 0; col < 4; ++col) {
    grid.SetColWidths(col, widths[col]);
    used += widths[col];
  }
  grid.SetColWidths(4, std::max(0, grid.Width() - used - grid.ScrollWidth()));
}

// The relatives panes at their standard height get the height of their first rows.
void GiveRelativesPanesRows(const TFrmPersoon& window) {
  for (const DockGrid& row : kDockGrids) {
    TDockablePanel* dock = window.Comp<TDockablePanel>(row.panel);
    if (dock && dock->WantedHeight() != kStandardDockHeight) continue;  // a height the person chose
    auto* grid = window.Comp<TAdvStringGrid>(row.grid);
    auto* host = grid ? dynamic_cast<TAdvPanel*>(grid->Parent()) : nullptr;
    if (!dock || !grid || !host) continue;
    // A row is as tall as a line of the grid's font at least (the rows wrap their text).
    const int line = std::max(grid->DefaultRowHeight(), TextHeight(grid->Font(), u"Ag") + 6);
    const int caption = host->Caption().Visible() ? host->Caption().Height() : 0;
    const int chrome = dock->TitleBarHeight() + caption + kDockFrame;
    const int wanted = chrome + (grid->FixedRows() + kRelativesFirstRows) * line;
    if (dock->Height() < wanted) dock->SetHeight(wanted);
  }
  if (auto* docks = window.Comp<TMultiDock>("mdPersonen")) docks->Arrange();
}

}  // namespace

void TFrmPersoon::PlaceWindowFromLayout() {
  const TBounds stored{MainScreen.ScreenTop, MainScreen.ScreenLeft, MainScreen.ScreenWidth - 1,
                       MainScreen.ScreenHeight - 1};
  const TBounds placed = InsideArea(stored, Screen->WorkArea());
  PlaceFrame(placed);
  ClampFormBounds(*this);
}

void TFrmPersoon::RestoreLayout() {
  if (auto* panel = Comp<TPanel>("pnlChronologie")) panel->SetWidth(MainScreen.MaterialWidth);
  // The stored height (30 by default) leaves no whole line above the title's scroll bars.
  if (auto* title = Comp<TMemo>("_PHOTTITL"))
    title->SetHeight(std::max(MainScreen.PanelFotoTitleHeight, title->HeightForLines(kPhotoTitleLines, ssBoth)));
  PnlMidden->SetWidth(MainScreen.PanelCenterWidth);
  PnlLinks->SetWidth(MainScreen.PanelLeftWidth);
  for (const DockKeys& dock : kDocks) {
    Comp<TDockablePanel>(dock.panel)->SetDockPos(MainScreen.*dock.position);
    Comp<TDockablePanel>(dock.panel)->SetHeight(MainScreen.*dock.height);
  }
  GiveRelativesPanesRows(*this);
  for (const PanelHeight& row : kPanelHeights) Comp<TPanel>(row.panel)->SetHeight(MainScreen.*row.key);
  RestoreToolBars();
  if (auto* grid = Comp<TAdvStringGrid>("GrdVerwanten")) grid->SetColWidths(0, MainScreen.RelationshipWidth);
  auto* left = Comp<TPanel>("PnlVerwantschapLeft");
  left->SetWidth(MainScreen.RelationshipLeftWidth);
  Comp<TPanel>("PnlVerwantschapRight")->SetWidth(Comp<TPanel>("PnlVerwantschapslijn")->Width() - left->Width());
  for (const FirstColumn& column : kFirstColumns)
    if (auto* grid = Comp<TAdvStringGrid>(column.grid)) SetFirstColumn(*grid, MainScreen.*column.width);
  if (auto* facts = Comp<TAdvStringGrid>("GrdFeit")) {
    int widths[4];
    for (int col = 0; col < 4; ++col) widths[col] = MainScreen.*kFactColumns[col];
    FillFactColumns(*facts, widths);
  }
}

void TFrmPersoon::RestoreToolBars() {
  auto* bar = Comp<TControlBar>("ControlBar1");
  for (const ToolBarPlace& place : kToolBarPlaces)
    bar->PlaceBar(Comp<TToolBar>(place.toolBar), MainScreen.*place.left, MainScreen.*place.top);
  for (const ToolBarShown& shown : kToolBarsShown)
    Comp<TToolBar>(shown.toolBar)->SetVisible(MainScreen.*shown.visible);
  ShellCommands().FitToolBarPanel();
}

void TFrmPersoon::StoreLayout() {
  MainScreen.ScreenTop = Left();
  MainScreen.ScreenLeft = Top();
  MainScreen.ScreenHeight = Height();
  MainScreen.ScreenWidth = Width();
  for (const DockKeys& dock : kDocks) {
    MainScreen.*dock.position = Comp<TDockablePanel>(dock.panel)->DockPos();
    MainScreen.*dock.height = Comp<TDockablePanel>(dock.panel)->Height();
  }
  MainScreen.PanelLeftWidth = PnlLinks->Width();
  MainScreen.PanelLeftHeight = PnlLinks->Height();
  MainScreen.PanelCenterWidth = PnlMidden->Width();
  MainScreen.PanelCenterHeight = PnlMidden->Height();
  for (const PanelHeight& row : kPanelHeights) MainScreen.*row.key = Comp<TPanel>(row.panel)->Height();
  StoreToolBars();
  if (auto* grid = Comp<TAdvStringGrid>("GrdVerwanten")) MainScreen.RelationshipWidth = grid->ColWidths(0);
  MainScreen.RelationshipLeftWidth = Comp<TPanel>("PnlVerwantschapLeft")->Width();
  for (const FirstColumn& column : kFirstColumns)
    if (auto* grid = Comp<TAdvStringGrid>(column.grid)) MainScreen.*column.width = grid->ColWidths(0);
  if (auto* facts = Comp<TAdvStringGrid>("GrdFeit"))
    for (int col = 0; col < 4; ++col) MainScreen.*kFactColumns[col] = facts->ColWidths(col);
  nsProgrammaSettings::SaveSettings();
}

void TFrmPersoon::StoreToolBars() {
  for (const ToolBarPlace& place : kToolBarPlaces) {
    if (!place.storedAtClose) continue;
    auto* toolBar = Comp<TToolBar>(place.toolBar);
    MainScreen.*place.left = toolBar->Left();
    MainScreen.*place.top = toolBar->Top();
  }
  for (const ToolBarShown& shown : kToolBarsShown) MainScreen.*shown.visible = Comp<TToolBar>(shown.toolBar)->Visible();
}

void TFrmPersoon::StandaardformaatHoofdschermClick(TObject*) {
  SetWidth(1000);
  SetHeight(724);
  auto* chronologie = Comp<TPanel>("pnlChronologie");
  if (nsOrvelinSettings::PreferencesScreenMain.ShowPersons) {
    PnlLinks->SetWidth(200);
    PnlMidden->SetWidth(250);
    chronologie->SetWidth(140);
  } else {
    PnlMidden->SetWidth(350);
    chronologie->SetWidth(240);
  }
  // All in one row, in the standard order. A bar placed meets only the bars placed before it, not
  // one still at its old place, which would push it further along the row.
  auto* bar = Comp<TControlBar>("ControlBar1");
  for (const MainForm::ToolBarRow& row : MainForm::ToolBars()) Comp<TToolBar>(row.name)->SetVisible(false);
  int left = 11;
  for (const MainForm::ToolBarRow& row : MainForm::ToolBars()) {
    auto* toolBar = Comp<TToolBar>(row.name);
    toolBar->SetVisible(true);
    bar->PlaceBar(toolBar, left, 2);
    left = toolBar->Left() + toolBar->Width();
  }
  ShellCommands().FitToolBarPanel();
  MainScreen.PanelFotoTitleHeight = 30;
  for (const DockKeys& dock : kDocks) {
    Comp<TDockablePanel>(dock.panel)->SetDockPos(dock.standardPosition);
    Comp<TDockablePanel>(dock.panel)->SetHeight(kStandardDockHeight);
  }
  GiveRelativesPanesRows(*this);
  auto* kinshipLeft = Comp<TPanel>("PnlVerwantschapLeft");
  Comp<TPanel>("PnlVerwantschapRight")
      ->SetWidth(Comp<TPanel>("PnlVerwantschapslijn")->Width() - kinshipLeft->Width());
  if (auto* grid = Comp<TAdvStringGrid>("GrdVerwanten")) grid->SetColWidths(0, kStandardRelationshipWidth);
  kinshipLeft->SetWidth(kStandardRelationshipLeftWidth);
  for (const FirstColumn& column : kFirstColumns)
    if (auto* grid = Comp<TAdvStringGrid>(column.grid)) SetFirstColumn(*grid, column.standard);
  if (auto* facts = Comp<TAdvStringGrid>("GrdFeit")) FillFactColumns(*facts, kStandardFactColumns);
  for (const PanelHeight& row : kPanelHeights) Comp<TPanel>(row.panel)->SetHeight(row.standard);
  nsOrvelinSettings::PreferencesScreenMain.ChronologyVisible = true;
  nsOrvelinSettings::PreferencesScreenMain.ShowImages = true;
  nsOrvelinSettings::PreferencesScreenMain.ShowNote = true;
  if (tree_) VensterOpbouwen(false, false, 1);
  SplitLeftRightMoved(this);
}

namespace {

// The splitter right below an upper panel of a tab, which keeps its lower pane at its MinSize.
TSplitter* SplitterBelow(const TPanel& panel) {
  const TWinControl* parent = panel.Parent();
  for (int i = 0; parent && i < parent->ControlCount(); ++i) {
    auto* splitter = dynamic_cast<TSplitter*>(parent->Controls(i));
    if (splitter && splitter->Visible() && splitter->Align() == alTop && splitter->Top() >= panel.Top())
      return splitter;
  }
  return nullptr;
}

// An upper panel as tall as its tab or taller would leave the pane below it (a note, witnesses, a
// list with its caption bar) no room at all: it gives way down to its own minimum.
void KeepRoomBelow(TPanel& panel, int minimum) {
  const TSplitter* splitter = SplitterBelow(panel);
  if (!splitter || panel.Parent()->ClientHeight() <= 0) return;
  const int room = panel.Parent()->ClientHeight() - panel.Top() - splitter->Height() - splitter->MinSize;
  if (panel.Height() > room) panel.SetHeight(std::max({minimum, room, 0}));
}

}  // namespace

void TFrmPersoon::SplitLeftRightMoved(TObject*) {
  if (LayoutLock) return;
  for (const PanelHeight& row : kPanelHeights) {
    auto* panel = Comp<TPanel>(row.panel);
    if (panel->Height() < row.minimum) panel->SetHeight(row.minimum);
    KeepRoomBelow(*panel, row.minimum);
  }
  // The person panel's fields take the panel's new width.
  Panel().LayoutPersoonPanel();
  Panel().ArrangeDatumRegels();
  Panel().AdjustLayout();
  TabDiversen().LayoutTabDiversen();
  StatusBar->Repaint();
}
