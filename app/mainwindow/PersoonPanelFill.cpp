// Filling the person window beyond its fields: the person panel with its date rows, the parents,
// children and family menus, the partner and children captions, the bookmark captions, and the
// layout of the grids and the name row, stored as the window's layout.
#include "app/mainwindow/PersoonPanel.h"

#include <algorithm>

#include "core/StringTool.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"

namespace {

using nsProgrammaSettings::MainScreen;
using nsProgrammaSettings::MainScreenSettings;

// Goes to the VulVerwanten calls as the relation of the people listed; the partner menus pass
// RelatieType::Partner in the same position.
constexpr int kRelationDescriptionParent = 2;
constexpr int kRelationDescriptionChild = 3;
constexpr int kRelationDescriptionFamily = 6;
// Stands where the parents' menus pass Geslacht::Man or Geslacht::Vrouw, for the menus that do not
// split the relatives by sex.
constexpr int kEverySex = 2;

void ReleaseButton(TToolButton* button) {
  if (button) button->SetDown(false);
}

void SetPanelCaption(TAdvPanel* panel, const UnicodeString& text) {
  if (panel) panel->Caption().SetText(text);
}

using Controls = PersoonPanel::Controls;
using LateControls = PersoonPanel::LateControls;

// Heights of the panels the layout keeps.
struct PanelKey {
  // Pointers to members name a control and its setting without an object, so the tables can be
  // constexpr. AdjustLayout resolves them against controls_ and MainScreen.
  TPanel* Controls::*panel;
  int MainScreenSettings::*key;
};
// The event tabs' field panels are read through their tab's entry.
struct EventPanelKey {
  // A pointer to member cannot reach into a nested struct, so this names the tab's entry and
  // AdjustLayout takes the entry's `fields` panel itself. That is why these rows are not in
  // kPanelHeights.
  PersoonPanel::EventTab Controls::*tab;
  int MainScreenSettings::*key;
};
// The keys end in "Top", but what AdjustLayout stores under them is the panel's height.
constexpr PanelKey kPanelHeights[] = {
    {&Controls::chronologyAndMaterial, &MainScreenSettings::PersonPanelTop},
    {&Controls::factsPanel, &MainScreenSettings::FactPanelTop},
    {&Controls::kinshipPanel, &MainScreenSettings::RelationshipPanelTop},
    {&Controls::groupsPanel, &MainScreenSettings::GroupPanelTop},
};
constexpr EventPanelKey kEventPanelHeights[] = {
    {&Controls::birth, &MainScreenSettings::BirthPanelTop},
    {&Controls::relation, &MainScreenSettings::MarriagePanelTop},
    {&Controls::death, &MainScreenSettings::DeathPanelTop},
};

struct ToolBarKey {
  TToolBar* Controls::*toolBar;
  int MainScreenSettings::*left;
  int MainScreenSettings::*top;
};
// Only the position of a bar is kept here, not its size.
constexpr ToolBarKey kToolBars[] = {
    {&Controls::fileBar, &MainScreenSettings::ToolBarFileLeft, &MainScreenSettings::ToolBarFileTop},
    {&Controls::gotoBar, &MainScreenSettings::ToolBarGoToLeft, &MainScreenSettings::ToolBarGoToTop},
    {&Controls::familyBar, &MainScreenSettings::ToolBarFamilyLeft, &MainScreenSettings::ToolBarFamilyTop},
    {&Controls::reportBar, &MainScreenSettings::ToolBarReportLeft, &MainScreenSettings::ToolBarReportTop},
    {&Controls::searchBar, &MainScreenSettings::ToolBarSearchLeft, &MainScreenSettings::ToolBarSearchTop},
    {&Controls::helpBar, &MainScreenSettings::ToolBarHelpLeft, &MainScreenSettings::ToolBarHelpTop},
};

// The relatives grids: a one-pixel margin, the text, the hidden person number.
using Grid = TAdvStringGrid* LateControls::*;
// AdjustLayout sets columns 0 to 2 of these grids and skips a grid that has fewer than three
// columns.
constexpr Grid kRelativesGrids[] = {&LateControls::parents, &LateControls::partners, &LateControls::children,
                                    &LateControls::family};
// Column 0 of these grids gets the full grid width, with nothing taken off for a scroll bar.
constexpr Grid kOneColumnGrids[] = {&LateControls::witnessed,      &LateControls::birthWitnesses,
                                    &LateControls::relationWitnesses, &LateControls::deathWitnesses,
                                    &LateControls::groups,         &LateControls::groupMembers};
struct FirstColumn {
  Grid grid;
  int MainScreenSettings::*width;
};
// The first column takes its width from the settings and the second gets what is left of the grid.
constexpr FirstColumn kTwoColumnGrids[] = {
    {&LateControls::kinship, &MainScreenSettings::RelationshipWidth},
    {&LateControls::kinshipLeft, &MainScreenSettings::RelationshipLeftColumnWidth},
    {&LateControls::kinshipRight, &MainScreenSettings::RelationshipRightColumnWidth},
};

}  // namespace

// AdjustLayout has to stay last: it reads the widths and heights of the controls as the earlier
// steps leave them and stores them in MainScreen. The menu and caption fillers defined below
// return at once when there is no person, but AdjustLayout runs in that case too.
void PersoonPanel::FillPersoonPanel() {
  LayoutPersoonPanel(false);  // the pane keeps its width: the tabs beside it stay put
  ArrangeDatumRegels();
  FillOudersMenus();
  FillPartnerPanel();
  FillKinderenPanel();
  FillGezinMenus();
  bookmarks_.FillBladwijzerCaptions();
  AdjustLayout();
}

// The items of a relatives menu belong to the menu, which frees them at its next fill.
void PersoonPanel::FillOudersMenus() {
  if (!persoon) return;
  // The handler captures the panel by pointer, so a menu item may call it only while the panel
  // exists. The same holds for the click handlers of the other fillers.
  const TNotifyEvent click = [this](TObject* sender) { navigation_.GotoOudersClick(sender); };
  // Both menus are filled from the one list Ouders; only the sex argument separates the fathers
  // from the mothers. The parents have a button popup only, whereas partners, children and family
  // also fill a menu of the main window.
  navigation_.VulVerwantenPopup(controls_.father.popup, controls_.father.popup, persoon->Ouders, click,
                                kRelationDescriptionParent, Geslacht::Man);
  navigation_.VulVerwantenPopup(controls_.mother.popup, controls_.mother.popup, persoon->Ouders, click,
                                kRelationDescriptionParent, Geslacht::Vrouw);
  // The buttons are released once their menus are filled; without a person the early return leaves
  // them as they are.
  ReleaseButton(controls_.father.button);
  ReleaseButton(controls_.mother.button);
}

void PersoonPanel::FillPartnerPanel() {
  if (!persoon) return;
  // The caption is markup: the tree's text enters it escaped.
  SetPanelCaption(late_.partnerPanel, HtmlEscape(persoon->GetRelatieKopTekst()));
  if (auto* grid = late_.partners) {
    // Suspending the select event keeps this row change from being handled as a choice of the
    // user. Every path from here must reach the call that lifts the suspension.
    grid->SetSelectCellSuspended(true);
    // A negative index, when no relation is current, becomes row 0. The index is used as the row
    // without an offset, so relation 1 is row 1. An index at or past RowCount leaves the selected
    // row alone.
    const int row = std::max(0, persoon->CurrentRelatieIndex);
    if (row < grid->RowCount()) grid->SetRow(row);
    grid->SetSelectCellSuspended(false);
  }
  // "Ga naar" > "Partner" and the partner button's menu name the partners, as the other relatives'.
  const TNotifyEvent click = [this](TObject* sender) { navigation_.GotoPartnerClick(sender); };
  // The popup and the menu below get the same list and the same handler, so a partner chosen in
  // either takes the same path. Keep the two calls alike when one changes.
  navigation_.VulVerwantenPopup(controls_.partner.popup, controls_.partner.popup, persoon->Partners, click,
                                RelatieType::Partner, kEverySex);
  navigation_.VulVerwantenMenu(controls_.partner.menu, controls_.partner.menu, persoon->Partners, click,
                               RelatieType::Partner, kEverySex);
  ReleaseButton(controls_.partner.button);
}

void PersoonPanel::FillKinderenPanel() {
  if (!persoon) return;
  // The mark "_CHILLESS" decides the word and the list decides the count, independently of each
  // other. Three children without the mark give "Kinderen (3)"; an empty list gives the word with
  // no count.
  UnicodeString caption = Tr(persoon->VlagVeld(false, u"_CHILLESS", false) ? u"Kinderloos" : u"Kinderen");
  if (!persoon->Kinderen.IsEmpty()) caption += u" (" + IntToStr(persoon->Kinderen.Count()) + u")";
  SetPanelCaption(late_.childrenPanel, caption);
  const TNotifyEvent click = [this](TObject* sender) { navigation_.GotoKindClick(sender); };
  navigation_.VulVerwantenPopup(controls_.child.popup, controls_.child.popup, persoon->Kinderen, click,
                                kRelationDescriptionChild, kEverySex);
  navigation_.VulVerwantenMenu(controls_.child.menu, controls_.child.menu, persoon->Kinderen, click,
                               kRelationDescriptionChild, kEverySex);
  ReleaseButton(controls_.child.button);
}

// The family menus list the brothers and sisters from BroersEnZusters; parents, partners and
// children have their own menus.
void PersoonPanel::FillGezinMenus() {
  if (!persoon) return;
  const TNotifyEvent click = [this](TObject* sender) { navigation_.GotoGezinClick(sender); };
  navigation_.VulVerwantenPopup(controls_.family.popup, controls_.family.popup, persoon->BroersEnZusters, click,
                                kRelationDescriptionFamily, kEverySex);
  navigation_.VulVerwantenMenu(controls_.family.menu, controls_.family.menu, persoon->BroersEnZusters, click,
                               kRelationDescriptionFamily, kEverySex);
  ReleaseButton(controls_.family.button);
}

// Works in two directions: the grid columns are set from the settings and the grid widths, then
// the window's present bounds, panel sizes and toolbar positions are copied back into MainScreen.
// The name row comes last. It needs no person, and a control that is absent is skipped.
void PersoonPanel::AdjustLayout() {
  for (const Grid name : kRelativesGrids)
    if (auto* grid = late_.*name; grid && grid->ColCount() >= 3) {
      // Column 0 is the one-pixel margin, and a width of zero hides the person number in column 2
      // while the cell keeps its value.
      grid->SetColWidths(0, 1);
      grid->SetColWidths(2, 0);
      // The text gets the grid's width less the scroll bar: 300 wide with a scroll width of 17
      // gives 283. The lower bound of zero covers a grid narrower than its scroll bar.
      grid->SetColWidths(1, std::max(0, grid->Width() - grid->ScrollWidth()));
    }
  for (const Grid name : kOneColumnGrids)
    if (auto* grid = late_.*name) grid->SetColWidths(0, grid->Width());
  for (const FirstColumn& column : kTwoColumnGrids)
    if (auto* grid = late_.*column.grid; grid && grid->ColCount() >= 2) {
      // No narrower than the header ("Leeftijd" in the desktop's font).
      grid->SetColWidths(0, std::max(MainScreen.*column.width, grid->CellTextWidth(0, 0)));
      // Reads column 0 back, so it must follow the line above: a grid of 200 with a first column
      // of 72 leaves 128. A first column wider than the grid leaves zero.
      grid->SetColWidths(1, std::max(0, grid->Width() - grid->ColWidths(0)));
    }
  kinship_.FitLifeCourseColumns();
  facts_.AdjustGrdFeitColumns();

  // "ScreenTop" keeps the left edge and "ScreenLeft" the top, as the layout file has them.
  host_.WindowBounds(MainScreen.ScreenTop, MainScreen.ScreenLeft, MainScreen.ScreenWidth, MainScreen.ScreenHeight);
  // A control that does not exist leaves its stored size untouched, here and in the loops below.
  if (auto* chronology = controls_.chronology) MainScreen.MaterialWidth = chronology->Width();
  if (controls_.middle) {
    MainScreen.PanelCenterWidth = controls_.middle->Width();
    MainScreen.PanelCenterHeight = controls_.middle->Height();
  }
  if (controls_.left) {
    MainScreen.PanelLeftWidth = controls_.left->Width();
    MainScreen.PanelLeftHeight = controls_.left->Height();
  }
  for (const PanelKey& row : kPanelHeights)
    if (auto* panel = controls_.*row.panel) MainScreen.*row.key = panel->Height();
  for (const EventPanelKey& row : kEventPanelHeights)
    if (auto* panel = (controls_.*row.tab).fields) MainScreen.*row.key = panel->Height();
  for (const ToolBarKey& row : kToolBars)
    if (auto* bar = controls_.*row.toolBar) {
      MainScreen.*row.left = bar->Left();
      MainScreen.*row.top = bar->Top();
    }

  // The name row: the code field gives way to the sex, its image, the age and the online button.
  auto* code = Own<TEdit>("_CODE");
  auto* surname = Own<TEdit>("_SURN");
  auto* sex = Own<TLabel>("_SEX");
  auto* image = Own<TControl>("imgGeslacht");
  auto* age = Own<TLabel>("_AGE");
  // All of them are required, because each position below is worked out from the control before
  // it.
  if (code && surname && sex && image && age && controls_.leftTop) {
    int reserve = 0;
    auto* online = late_.onlineResult;
    // A hidden online button takes no room. A visible one is sized first, since its width goes
    // into the reserve.
    if (online && online->Visible()) {
      onlineResult_.SizeOnlineResultButton();
      reserve = online->Width() + 3;
    }
    // The 9 is three gaps of 3 pixels: before the sex, the image and the age.
    reserve += sex->Width() + image->Width() + age->Width() + 9;
    // The code field gets the room left over, but never more than the surname's width. With a
    // panel of 400, the code at 200, widths of 60, 16 and 30 and no online button, the reserve is
    // 115 and the code gets 82, if the surname is at least that wide.
    code->SetWidth(std::min(controls_.leftTop->Width() - code->Left() - reserve - 3, surname->Width()));
    // The order matters, as each step reads the left edge set just before. In the same example the
    // sex lands at 285, the image at 348 and the age at 367, ending at 397, 3 pixels inside the
    // panel.
    sex->SetLeft(code->Left() + code->Width() + 3);
    image->SetLeft(sex->Left() + sex->Width() + 3);
    age->SetLeft(image->Left() + image->Width() + 3);
  }
  // The place of death follows the width of the place of burial, when both fields exist.
  if (auto* deathPlace = Own<TEdit>("_DEATPLAC"))
    if (auto* burialPlace = Own<TEdit>("_BURIPLAC")) deathPlace->SetWidth(burialPlace->Width());
}

// Zero stands for no material when there is no person.
uint32_t PersoonPanel::GetCurrentMateriaalId() const { return persoon ? persoon->GetCurrentMateriaalId() : 0; }
