// The main window's nine tool bars in their control bar, and the two menus that show and hide them.
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/widgets/ActnList.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ToolBars.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonShellCommands.h"
#include "app/mainwindow/sFrmPersoonFormTables.h"
#include "app/mainwindow/PersoonNavigation.h"

namespace MainForm {
namespace {

// In their standard order, left to right.
constexpr ToolBarRow kToolBars[] = {
    {"TBBestand", u"Bestand", 0}, {"TBExtra", u"Overig", 2},     {"TBPersoon", u"Persoon", 3},
    {"TBGoto", u"Ga naar", 4},    {"TBVenster", u"Vensters", 5}, {"TBOverzicht", u"Rapport", 6},
    {"TBFamilie", u"Relaties", 7}, {"TBZoek", u"Zoek", 9},       {"TBHelp", u"Help", 8},
};

// A button linked to an action shows the action's hint; the hints here are those of the buttons
// without an action.
constexpr ToolButtonRow kButtons[] = {
    {"ButNew", "TBBestand", "ActBestandNieuw", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButOpen", "TBBestand", "ActBestandOpen", tbsDropDown, "PupBestandenlijst", nullptr, -1, nullptr},
    {"butBestandBewaren", "TBBestand", "ActBestandSave", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButVeiligheidskopie", "TBExtra", "ActBestandVeiligheidskopie", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButInstellingen", "TBExtra", "ActBestandInstellingen", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButNieuwPersoon", "TBPersoon", "ActPersoonNieuw", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButVerwijderPersoon", "TBPersoon", "ActPersoonVerwijder", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButPrev", "TBGoto", "ActGotoVorige", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButHome", "TBGoto", "ActGotoReferentie", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButNext", "TBGoto", "ActGotoVolgende", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButIndex", "TBVenster", "ActVensterPersonenlijst", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButGroep", "TBVenster", "ActVensterGroep", tbsButton, nullptr, nullptr, -1, nullptr},
    {"Butkalender", "TBVenster", "ActVensterKalender", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButVerwantschap", "TBVenster", "ActVensterVerwantschap", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButMateriaal", "TBVenster", "ActVensterMateriaal", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButRapporten", "TBOverzicht", "ActVensterRapporten", tbsDropDown, "PupRapport", nullptr, -1, nullptr},
    {"ToolButton1", "TBOverzicht", nullptr, tbsSeparator, nullptr, nullptr, -1, nullptr},
    {"ButPrnKwartier", "TBOverzicht", "ActOvzKSTekst", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButPrnGKwartier", "TBOverzicht", "ActOvzKSGrafisch", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButPrnPersoon", "TBOverzicht", "ActOvzPRS", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButPreview", "TBOverzicht", "ActOvzGENTekst", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButPrnGGenealogie", "TBOverzicht", "ActOvzGENGrafisch", tbsButton, nullptr, nullptr, -1, nullptr},
    // The family buttons answer the mouse-down event; the form creates them with drop-down menus
    // that the form's creation takes away again (plain buttons 23 pixels wide).
    {"ButGotoVader", "TBFamilie", nullptr, tbsDropDown, "PupGotoVader", u"Ga naar vader (F2)|4", 37,
     On<&PersoonNavigation::ButGotoVaderClick>},
    {"ButGotoMoeder", "TBFamilie", nullptr, tbsDropDown, "PupGotoMoeder", u"Ga naar moeder (F3)|4", 38,
     On<&PersoonNavigation::ButGotoMoederClick>},
    {"ButGotoGezin", "TBFamilie", nullptr, tbsDropDown, "PupGotoGezin", u"Ga naar broer/zuster|4", 44,
     On<&PersoonNavigation::ButGotoGezinClick>},
    {"ButGotoPartner", "TBFamilie", nullptr, tbsDropDown, "PupGotoPartner", u"Ga naar partner|4", 45,
     On<&PersoonNavigation::ButGotoPartnerClick>},
    {"ButGotoKind", "TBFamilie", nullptr, tbsDropDown, "PupGotoKind", u"Ga naar kind|4", 46,
     On<&PersoonNavigation::ButGotoKindClick>},
    {"ButZoek", "TBZoek", "ActStamboomZoeken", tbsButton, nullptr, nullptr, -1, nullptr},
    {"ButHelp", "TBHelp", "ActHelp", tbsButton, nullptr, u"Help...|4", -1, nullptr},
};

}  // namespace

// The span points into a constexpr array with static storage, so callers may keep pointers to its
// rows. The array order is the order in which BuildToolBars places the bars; the menus sort by
// menuTag instead.
std::span<const ToolBarRow> ToolBars() { return kToolBars; }
// A row belongs to a bar through its toolBar name, not through its position in the table. Only the
// order of rows that name the same bar matters: it is the order in which that bar's buttons are
// created.
std::span<const ToolButtonRow> ToolButtons() { return kButtons; }

}  // namespace MainForm

namespace {

// The tool-bar items of PupTB and Knoppenbalk1, in the order of their tags.
void AddToolBarMenuItems(TFrmPersoon& form, TMenuItem* menu, int tagOffset) {
  // Sorts pointers, because the table itself is constant and its order is that of the bars on
  // screen.
  std::vector<const MainForm::ToolBarRow*> rows;
  for (const MainForm::ToolBarRow& row : MainForm::ToolBars()) rows.push_back(&row);
  // The tags differ from the table order at the end: TBZoek (9) stands before TBHelp (8), so in
  // the menus Help comes before Zoek. No two rows share a tag, so the unstable sort still gives
  // one fixed order.
  std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->menuTag < b->menuTag; });
  for (const MainForm::ToolBarRow* row : rows) {
    auto* item = new TMenuItem(&form);
    item->SetCaption(row->caption);
    // With offset 0 TBZoek's item gets tag 9, with offset 100 it gets 109. Both menus use the same
    // click handler, so the two ranges must not overlap if the tag is to tell the items apart:
    // menuTag has to stay below kViewMenuTagOffset.
    item->Tag = row->menuTag + tagOffset;
    // The part is fetched from the form at the click, not while the menu is being built. The form
    // is captured by reference and so must outlive the item, which has it as owner.
    item->OnClick = [&form](TObject* sender) { form.ShellCommands().ToolBarMenuItemClick(sender); };
    menu->Add(item);
  }
}

}  // namespace

// Finds PupTB, Knoppenbalk1, the actions and the drop-down menus by name and uses Images, so all
// of these must exist before this runs. It is meant to run once per window: a second call would
// create another set of bars and append the menu items again.
void TFrmPersoon::BuildToolBars() {
  PnlToolbar = new TPanel(this);
  PnlToolbar->SetName(u"PnlToolbar");
  PnlToolbar->SetParent(this);
  PnlToolbar->SetAlign(alTop);
  PnlToolbar->SetBevelOuter(bvNone);
  PnlToolbar->SetHeight(28);
  auto* bar = new TControlBar(this);
  bar->SetName(u"ControlBar1");
  bar->SetParent(PnlToolbar);
  bar->SetAlign(alClient);
  // The same menu is set on the control bar and on each tool bar, so it opens over a bar as well
  // as over the empty space beside it.
  bar->SetPopupMenu(Comp<TPopupMenu>("PupTB"));
  int left = 11;
  for (const MainForm::ToolBarRow& row : MainForm::ToolBars()) {
    auto* toolBar = new TToolBar(this);
    toolBar->SetName(UnicodeString(row.name));
    toolBar->SetCaption(row.caption);
    toolBar->SetImages(Images);
    toolBar->SetParent(bar);
    toolBar->SetPopupMenu(Comp<TPopupMenu>("PupTB"));
    for (const MainForm::ToolButtonRow& button : MainForm::ToolButtons()) {
      // Both names are C strings, so a plain == would compare addresses; the string_view makes it
      // compare the text. A row whose toolBar matches no bar creates no button.
      if (std::string_view(button.toolBar) != row.name) continue;
      auto* tool = new TToolButton(this);
      tool->SetName(UnicodeString(button.name));
      tool->SetParent(toolBar);
      tool->SetStyle(button.style);
      // The action is linked first, so a hint or image from the row is written after it. ButHelp
      // is the one row with both an action and a hint of its own.
      if (button.action) tool->SetAction(Comp<TAction>(button.action));
      if (button.hint) tool->SetHint(button.hint);
      // Zero is a valid image index, so -1 marks a row without an image of its own and the index
      // is then left alone.
      if (button.image >= 0) tool->SetImageIndex(button.image);
      if (button.dropdown) tool->SetDropdownMenu(Comp<TPopupMenu>(button.dropdown));
    }
    bar->PlaceBar(toolBar, left, 2);
    // Read back from the bar after it is placed, so the next one starts where this one really
    // ends: a bar at 11 that is 80 wide puts the next at 91.
    left = toolBar->Left() + toolBar->Width();
  }
  auto* pupTB = Comp<TPopupMenu>("PupTB");
  AddToolBarMenuItems(*this, pupTB->Items(), 0);
  pupTB->OnPopup = [this](TObject* sender) { ShellCommands().ToolBarMenuPopup(sender); };
  // Knoppenbalk1 is itself a menu item, so the entries become its sub-items, whereas those of
  // PupTB go into the menu's root.
  AddToolBarMenuItems(*this, Comp<TMenuItem>("Knoppenbalk1"), MainForm::kViewMenuTagOffset);
}
