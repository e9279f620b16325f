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
#include "app/mainwindow/OnlineResultView.h"
#include "app/mainwindow/PersoonBladwijzers.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonNavigation.h"

namespace {

using nsProgrammaSettings::MainScreen;
using nsProgrammaSettings::MainScreenSettings;

constexpr int kRelationDescriptionParent = 2;
constexpr int kRelationDescriptionChild = 3;
constexpr int kRelationDescriptionFamily = 6;
constexpr int kEverySex = 2;

void ReleaseButton(TFrmPersoon& w, const char* button) {
  if (auto* b = w.Comp<TToolButton>(button)) b->SetDown(false);
}

void SetPanelCaption(TFrmPersoon& w, const char* name, const UnicodeString& text) {
  if (auto* panel = w.Comp<TAdvPanel>(name)) panel->Caption().SetText(text);
}

// Heights of the panels the layout keeps.
struct PanelKey {
  const char* panel;
  int MainScreenSettings::*key;
};
constexpr PanelKey kPanelHeights[] = {
    {"pnlChronologieEnMateriaal", &MainScreenSettings::PersonPanelTop},
    {"pnlGeboorteTop", &MainScreenSettings::BirthPanelTop},
    {"PnlTabHuwelijk", &MainScreenSettings::MarriagePanelTop},
    {"pnlOverlijdenTop", &MainScreenSettings::DeathPanelTop},
    {"pnlFeitFeit", &MainScreenSettings::FactPanelTop},
    {"PnlVerwantschap", &MainScreenSettings::RelationshipPanelTop},
    {"pnlGroep", &MainScreenSettings::GroupPanelTop},
};

struct ToolBarKey {
  const char* toolBar;
  int MainScreenSettings::*left;
  int MainScreenSettings::*top;
};
constexpr ToolBarKey kToolBars[] = {
    {"TBBestand", &MainScreenSettings::ToolBarFileLeft, &MainScreenSettings::ToolBarFileTop},
    {"TBGoto", &MainScreenSettings::ToolBarGoToLeft, &MainScreenSettings::ToolBarGoToTop},
    {"TBFamilie", &MainScreenSettings::ToolBarFamilyLeft, &MainScreenSettings::ToolBarFamilyTop},
    {"TBOverzicht", &MainScreenSettings::ToolBarReportLeft, &MainScreenSettings::ToolBarReportTop},
    {"TBZoek", &MainScreenSettings::ToolBarSearchLeft, &MainScreenSettings::ToolBarSearchTop},
    {"TBHelp", &MainScreenSettings::ToolBarHelpLeft, &MainScreenSettings::ToolBarHelpTop},
};

// The relatives grids: a one-pixel margin, the text, the hidden person number.
constexpr const char* kRelativesGrids[] = {"GrdOuder", "GrdPartner", "GrdKind", "GrdGezin"};
constexpr const char* kOneColumnGrids[] = {"GrdWasGetuige", "GrdGetuigen", "GrdHuwGetuigen",
                                           "GrdOvlGetuigen", "GrdGroep",    "GrdGroepPersonen"};
struct FirstColumn {
  const char* grid;
  int MainScreenSettings::*width;
};
constexpr FirstColumn kTwoColumnGrids[] = {
    {"GrdVerwanten", &MainScreenSettings::RelationshipWidth},
    {"GrdVerwantenLeft", &MainScreenSettings::RelationshipLeftColumnWidth},
    {"GrdVerwantenRight", &MainScreenSettings::RelationshipRightColumnWidth},
};

}  // namespace

void PersoonPanel::FillPersoonPanel() {
  LayoutPersoonPanel();  // the fields' new texts may ask for a wider pane
  ArrangeDatumRegels();
  FillOudersMenus();
  FillPartnerPanel();
  FillKinderenPanel();
  FillGezinMenus();
  w_.Bladwijzers().FillBladwijzerCaptions();
  AdjustLayout();
}

// The items of a relatives menu belong to the menu, which frees them at its next fill.
void PersoonPanel::FillOudersMenus() {
  if (!persoon) return;
  const TNotifyEvent click = [this](TObject* sender) { w_.Navigation().GotoOudersClick(sender); };
  w_.Relatives().VulVerwantenPopup(Comp<TPopupMenu>("PupGotoVader"), Comp<TPopupMenu>("PupGotoVader"), persoon->Ouders, click, kRelationDescriptionParent,
                    Geslacht::Man);
  w_.Relatives().VulVerwantenPopup(Comp<TPopupMenu>("PupGotoMoeder"), Comp<TPopupMenu>("PupGotoMoeder"), persoon->Ouders, click, kRelationDescriptionParent,
                    Geslacht::Vrouw);
  ReleaseButton(w_, "ButGotoVader");
  ReleaseButton(w_, "ButGotoMoeder");
}

void PersoonPanel::FillPartnerPanel() {
  if (!persoon) return;
  // The caption is markup: the tree's text enters it escaped.
  SetPanelCaption(w_, "PnlPartner", HtmlEscape(persoon->GetRelatieKopTekst()));
  if (auto* grid = Comp<TAdvStringGrid>("GrdPartner")) {
    grid->SetSelectCellSuspended(true);
    const int row = std::max(0, persoon->CurrentRelatieIndex);
    if (row < grid->RowCount()) grid->SetRow(row);
    grid->SetSelectCellSuspended(false);
  }
  // "Ga naar" > "Partner" and the partner button's menu name the partners, as the other relatives'.
  const TNotifyEvent click = [this](TObject* sender) { w_.Navigation().GotoPartnerClick(sender); };
  w_.Relatives().VulVerwantenPopup(Comp<TPopupMenu>("PupGotoPartner"), Comp<TPopupMenu>("PupGotoPartner"),
                                   persoon->Partners, click, RelatieType::Partner, kEverySex);
  w_.Relatives().VulVerwantenMenu(Comp<TMenuItem>("PupGotoPartner2"), Comp<TMenuItem>("PupGotoPartner2"),
                                  persoon->Partners, click, RelatieType::Partner, kEverySex);
  ReleaseButton(w_, "ButGotoPartner");
}

void PersoonPanel::FillKinderenPanel() {
  if (!persoon) return;
  UnicodeString caption = Tr(persoon->VlagVeld(false, u"_CHILLESS", false) ? u"Kinderloos" : u"Kinderen");
  if (!persoon->Kinderen.IsEmpty()) caption += u" (" + IntToStr(persoon->Kinderen.Count()) + u")";
  SetPanelCaption(w_, "PnlKinderen", caption);
  const TNotifyEvent click = [this](TObject* sender) { w_.Navigation().GotoKindClick(sender); };
  w_.Relatives().VulVerwantenPopup(Comp<TPopupMenu>("PupGotoKind"), Comp<TPopupMenu>("PupGotoKind"), persoon->Kinderen, click, kRelationDescriptionChild,
                    kEverySex);
  w_.Relatives().VulVerwantenMenu(Comp<TMenuItem>("PupGotoKind2"), Comp<TMenuItem>("PupGotoKind2"), persoon->Kinderen, click, kRelationDescriptionChild,
                   kEverySex);
  ReleaseButton(w_, "ButGotoKind");
}

void PersoonPanel::FillGezinMenus() {
  if (!persoon) return;
  const TNotifyEvent click = [this](TObject* sender) { w_.Navigation().GotoGezinClick(sender); };
  w_.Relatives().VulVerwantenPopup(Comp<TPopupMenu>("PupGotoGezin"), Comp<TPopupMenu>("PupGotoGezin"), persoon->BroersEnZusters, click,
                    kRelationDescriptionFamily, kEverySex);
  w_.Relatives().VulVerwantenMenu(Comp<TMenuItem>("PupGotoGezin2"), Comp<TMenuItem>("PupGotoGezin2"), persoon->BroersEnZusters, click,
                   kRelationDescriptionFamily, kEverySex);
  ReleaseButton(w_, "ButGotoGezin");
}

// The age column of the life course holds its widest text whole ("24 of 25", the header in the
// desktop's font), the stored width as its minimum; the events take the rest.
void PersoonPanel::FitLifeCourseColumns() {
  auto* grid = Comp<TAdvStringGrid>("GrdLevensloop");
  if (!grid || grid->ColCount() < 2) return;
  int need = MainScreen.ChronologyColumnWidth;
  for (int row = 0; row < grid->RowCount(); ++row) need = std::max(need, grid->CellTextWidth(0, row));
  grid->SetColWidths(0, need);
  grid->SetColWidths(1, std::max(0, grid->Width() - need));
}

void PersoonPanel::AdjustLayout() {
  for (const char* name : kRelativesGrids)
    if (auto* grid = Comp<TAdvStringGrid>(name); grid && grid->ColCount() >= 3) {
      grid->SetColWidths(0, 1);
      grid->SetColWidths(2, 0);
      grid->SetColWidths(1, std::max(0, grid->Width() - grid->ScrollWidth()));
    }
  for (const char* name : kOneColumnGrids)
    if (auto* grid = Comp<TAdvStringGrid>(name)) grid->SetColWidths(0, grid->Width());
  for (const FirstColumn& column : kTwoColumnGrids)
    if (auto* grid = Comp<TAdvStringGrid>(column.grid); grid && grid->ColCount() >= 2) {
      // No narrower than the header ("Leeftijd" in the desktop's font).
      grid->SetColWidths(0, std::max(MainScreen.*column.width, grid->CellTextWidth(0, 0)));
      grid->SetColWidths(1, std::max(0, grid->Width() - grid->ColWidths(0)));
    }
  FitLifeCourseColumns();
  AdjustGrdFeitColumns();

  // "ScreenTop" keeps the left edge and "ScreenLeft" the top, as the layout file has them.
  MainScreen.ScreenTop = w_.Left();
  MainScreen.ScreenLeft = w_.Top();
  MainScreen.ScreenHeight = w_.Height();
  MainScreen.ScreenWidth = w_.Width();
  if (auto* chronology = Comp<TPanel>("pnlChronologie")) MainScreen.MaterialWidth = chronology->Width();
  if (w_.PnlMidden) {
    MainScreen.PanelCenterWidth = w_.PnlMidden->Width();
    MainScreen.PanelCenterHeight = w_.PnlMidden->Height();
  }
  if (w_.PnlLinks) {
    MainScreen.PanelLeftWidth = w_.PnlLinks->Width();
    MainScreen.PanelLeftHeight = w_.PnlLinks->Height();
  }
  for (const PanelKey& row : kPanelHeights)
    if (auto* panel = Comp<TPanel>(row.panel)) MainScreen.*row.key = panel->Height();
  for (const ToolBarKey& row : kToolBars)
    if (auto* bar = Comp<TToolBar>(row.toolBar)) {
      MainScreen.*row.left = bar->Left();
      MainScreen.*row.top = bar->Top();
    }

  // The name row: the code field gives way to the sex, its image, the age and the online button.
  auto* code = Comp<TEdit>("_CODE");
  auto* surname = Comp<TEdit>("_SURN");
  auto* sex = Comp<TLabel>("_SEX");
  auto* image = Comp<TControl>("imgGeslacht");
  auto* age = Comp<TLabel>("_AGE");
  if (code && surname && sex && image && age && w_.PnlLeftTop) {
    int reserve = 0;
    auto* online = Comp<TPanel>("ButOnlineResult");
    if (online && online->Visible()) {
      w_.OnlineResult().SizeOnlineResultButton();
      reserve = online->Width() + 3;
    }
    reserve += sex->Width() + image->Width() + age->Width() + 9;
    code->SetWidth(std::min(w_.PnlLeftTop->Width() - code->Left() - reserve - 3, surname->Width()));
    sex->SetLeft(code->Left() + code->Width() + 3);
    image->SetLeft(sex->Left() + sex->Width() + 3);
    age->SetLeft(image->Left() + image->Width() + 3);
  }
  if (auto* deathPlace = Comp<TEdit>("_DEATPLAC"))
    if (auto* burialPlace = Comp<TEdit>("_BURIPLAC")) deathPlace->SetWidth(burialPlace->Width());
}

uint32_t PersoonPanel::GetCurrentMateriaalId() const { return persoon ? persoon->GetCurrentMateriaalId() : 0; }
