// The tabs "Geboorte", "Huwelijk" and "Overlijden" of the person window: their controls, the fill
// that runs with every rebuild (note panel, colours, captions, tab images, sub-tabs) and their
// layout by the font size; and the splitter of the kinship line.
#include "app/mainwindow/PersoonPanel.h"

#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "personeditor/PersonTabs.h"
#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/FitToContents.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/StamboomGroepen.h"
#include "ui/objStyle.h"

namespace {

constexpr int kRelationPage = 2;
constexpr int kNoteImage = 1;
constexpr uint16_t kNoRelation = 4;

bool HasText(const TMemo* memo) { return memo && memo->Text().Length() > 0; }

}  // namespace

void PersoonPanel::BuildPersonTabs() {
  Adopt(PersonTabs::Build(*host_.PartOwner(), [this](const char* name) { return Own<TWinControl>(name); }));
  if (auto* note = controls_.personNotePanel; note && !Own<TMemo>("_NOTE")) {
    auto* memo = new TMemo(host_.PartOwner());
    memo->SetName(u"_NOTE");
    memo->SetParent(note);
    memo->SetAlign(alClient);
    Adopt({memo});
  }
  for (const PersonTabs::Control& c : PersonTabs::Controls()) ConnectTabField(c.name);
  ConnectTabField("_NOTE");
  for (const char* name : {"_DIVSPOK", "_DIVREG"})
    if (auto* radio = Own<TRadioButton>(name)) radio->OnClick = [this](TObject* sender) { CheckClick(sender); };
  const std::pair<const char*, TPopupMenu*> images[] = {{"imgBegrafenis", controls_.burialMenu},
                                                        {"imgHuwelijk", controls_.relationMenu}};
  for (const auto& [name, popup] : images) {
    auto* image = Own<TControl>(name);
    if (!image) continue;
    image->SetPopupMenu(popup);
    // Any mouse button opens the menu at the pointer.
    image->OnMouseDown = [menu = popup](TObject*, TMouseButton, TShiftState, int, int) {
      if (menu) {
        const TPoint at = Screen->CursorPos();
        menu->Popup(at.x, at.y);
      }
    };
  }
  if (auto* groups = controls_.groupsTab) groups->OnEnter = [this](TObject*) { groups_.FillTabGroepen(); };
  if (auto* splitter = controls_.kinshipSplitter)
    splitter->OnMoved = [this](TObject* sender) { SplitVerwantschapMoved(sender); };
}

void PersoonPanel::ConnectTabField(const char* name) {
  auto* control = Own<TWinControl>(name);
  if (!control || control->Name()[1] != u'_') return;
  control->OnEnter = [this](TObject* sender) { host_.VeldEnter(sender); };
  control->OnExit = [this](TObject* sender) { host_.VeldExit(sender); };
  if (auto* edit = dynamic_cast<TEdit*>(control)) {
    edit->OnKeyUp = [this](TObject* sender, uint16_t& key, TShiftState shift) { _CODEKeyUp(sender, key, shift); };
    edit->OnChange = [this](TObject* sender) { editMenu_.EditChange(sender); };
    edit->OnMouseUp = [this](TObject* sender, TMouseButton, TShiftState, int, int) { editMenu_.EditChange(sender); };
  } else if (auto* memo = dynamic_cast<TMemo*>(control)) {
    memo->OnChange = [this](TObject* sender) { editMenu_.EditChange(sender); };
  }
}

// A tab whose fields stand above its note: the note shows by the setting; when that changes, the
// field panel takes two thirds of the stored height (the user's splitter position stays otherwise).
void PersoonPanel::ArrangeNotePanel(const EventTab& tab) {
  TControl* fields = tab.fields;
  TControl* divider = tab.splitter;
  TControl* panel = tab.notePanel;
  if (!fields || !divider || !panel) return;
  const bool show = nsOrvelinSettings::PreferencesScreenMain.ShowNote;
  if (auto* caption = dynamic_cast<TAdvPanel*>(panel)) caption->Caption().Font().SetStyle(fsBold);
  if (panel->Visible() == show) return;
  panel->SetVisible(show);
  if (show) {
    fields->SetAlign(alTop);
    fields->SetHeight(nsProgrammaSettings::MainScreen.PanelLeftHeight * 2 / 3);
    divider->SetVisible(true);
    divider->SetTop(fields->Top() + fields->Height());
    panel->SetAlign(alClient);
  } else {
    divider->SetVisible(false);
    panel->SetAlign(alNone);
    fields->SetAlign(alClient);
  }
}

void PersoonPanel::SetNoteImage(const char* tab, const char* memo) {
  auto* note = Own<TMemo>(memo);
  if (note) note->SetColor(static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorSecondary));
  if (auto* sheet = Own<TTabSheet>(tab))
    sheet->SetImageIndex(nsOrvelinSettings::PreferencesScreen.ShowTabNote && HasText(note) ? kNoteImage : -1);
}

void PersoonPanel::FillTabGeboorte() {
  ArrangeNotePanel(controls_.birth);
  if (auto* witnesses = dynamic_cast<TAdvPanel*>(controls_.birth.witnesses)) witnesses->Caption().Font().SetStyle(fsBold);
  SetNoteImage("TabGeboorte", "_BIRTNOTE");
}

void PersoonPanel::FillTabOverlijden() {
  ArrangeNotePanel(controls_.death);
  SetNoteImage("TabOverlijden", "_DEATNOTE");
  auto* label = Own<TLabel>("lblBegrafenis");
  if (auto* image = Own<TControl>("imgBegrafenis"); label && image) image->SetLeft(label->Left() + label->Width() + 5);
  if (auto* witnesses = dynamic_cast<TAdvPanel*>(controls_.death.witnesses)) witnesses->Caption().Font().SetStyle(fsBold);
}

uint16_t PersoonPanel::CurrentRelationForm() const {
  if (!persoon) return kNoRelation;
  const int32_t index = persoon->CurrentRelatieIndex;
  if (index >= 0 && static_cast<size_t>(index) < persoon->Relaties.size())
    return persoon->Relaties[static_cast<size_t>(index)].Huwelijk.RelationType;
  return static_cast<uint16_t>(persoon->GetCurrentRelatie().RelationType);
}

void PersoonPanel::FillTabRelatie() {
  ArrangeNotePanel(controls_.relation);
  auto* tab = controls_.relation.tab;
  if (!tab || !persoon || !controls_.pages) return;
  const UnicodeString caption = persoon->GetCurrentRelatie().GetRelatieVormTekst(false, true);
  tab->SetCaption(caption);
  if (auto* label = Own<TLabel>("lblHuwelijk")) label->SetCaption(caption);

  const uint16_t form = CurrentRelationForm();
  const bool visible = !persoon->Partners.IsEmpty() && form != kNoRelation;
  const bool wasActive = controls_.pages->ActivePageIndex() == kRelationPage;
  tab->SetTabVisible(visible);
  if (wasActive && !visible) {
    relationTabWanted_ = true;
    controls_.pages->SetActivePageIndex(0);
  } else if (relationTabWanted_ && visible) {
    controls_.pages->SetActivePageIndex(kRelationPage);
  }
  if (auto* button = controls_.partner.button) button->SetDown(false);
  ArrangeSubTabs(form);
  SetNoteImage("TabPersHuwelijk", "_RELANOTE");
}

void PersoonPanel::ArrangeSubTabs(uint16_t form) {
  const PersonTabs::SubTabs t = PersonTabs::SubTabsFor(form);
  if (!t.known) return;
  auto* label = Own<TLabel>("lblHuwelijk");
  if (auto* image = Own<TControl>("imgHuwelijk"); image && label) image->SetLeft(label->Left() + label->Width() + 5);
  auto* pages = controls_.relationPages;
  auto* first = controls_.firstSubTab;
  auto* second = controls_.secondSubTab;
  auto* end = controls_.endSubTab;
  if (!pages || !first || !second || !end) return;
  first->SetTabVisible(t.first);
  if (t.firstCaption) first->SetCaption(Tr(t.firstCaption));
  second->SetTabVisible(t.second);
  if (t.secondCaption) second->SetCaption(Tr(t.secondCaption));
  end->SetTabVisible(t.end);
  TTabSheet* const byPosition[] = {first, second, end};
  if (t.storedTab < 0) {
    pages->SetActivePage(end);
  } else {
    const auto& screen = nsProgrammaSettings::MainScreen;
    const int stored[] = {screen.TabMarriage, screen.TabRegistration, screen.TabLivingTogether};
    const int position = PersonTabs::StoredSubTab(stored[t.storedTab]);
    if (position >= 0) pages->SetActivePage(byPosition[position]);
  }
  if (auto* marks = controls_.dissolutionPanel) marks->SetVisible(t.divorceMarks);
  if (auto* witnesses = controls_.relation.witnesses) witnesses->SetVisible(t.witnesses);
}

void PersoonPanel::ApplyPlacements(const std::vector<PersonTabs::Placement>& placements) const {
  for (const PersonTabs::Placement& p : placements) {
    auto* control = Own<TControl>(p.name);
    if (!control) continue;
    if (p.bounds.Width > 0 || p.bounds.Height > 0)
      SetControlBounds(control, p.bounds.Left, p.bounds.Top, p.bounds.Height, p.bounds.Width);
    if (auto* win = dynamic_cast<TWinControl*>(control); win && p.tabOrder >= 0) win->SetTabOrder(p.tabOrder);
  }
}

namespace {

// Room kept between a tab's controls and its edge.
constexpr int kTabMargin = 3;

// The layouts' widths are made for narrower fonts than the desktop's may be.
void FitPanels(std::initializer_list<TWinControl*> panels) {
  for (TWinControl* panel : panels)
    if (panel) FitRowsToTexts(*panel);
}

}  // namespace

// The witnesses take the room the fields leave below them, and no more: the whole area under
// "Getuigen" is theirs, and a right-click anywhere in it opens their menu.
void PersoonPanel::FillDownward(TControl* witnesses) {
  if (!witnesses || !witnesses->Parent()) return;
  const int room = witnesses->Parent()->ClientHeight() - witnesses->Top();
  if (room > 0 && room != witnesses->Height()) witnesses->SetHeight(room);
}

void PersoonPanel::LayoutTabGeboorte() {
  TControl* tab = controls_.birth.tab;
  TPanel* top = controls_.birth.fields;
  if (!tab || !top) return;
  host_.SetWindowFontHeight(GetFontSizeNegated());
  ApplyPlacements(PersonTabs::BirthLayout(GetFontScale(), tab->Width(), top->Width()));
  FitPanels({top});
  // In a narrow tab the stillborn box leaves the end of the time row for the heading's row, where
  // it has room, right of "Geboorte".
  auto* stillborn = Own<TControl>("_STIL");
  const auto* heading = Own<TControl>("lblGeboorteGeboorte");
  if (stillborn && heading && stillborn->Left() + stillborn->Width() > top->ClientWidth() - kTabMargin)
    stillborn->SetBounds(heading->Left() + heading->Width() + kTabMargin, heading->Top(), stillborn->Width(),
                         heading->Height());
  FillDownward(controls_.birth.witnesses);
}

void PersoonPanel::LayoutTabOverlijden() {
  TControl* tab = controls_.death.tab;
  TPanel* top = controls_.death.fields;
  if (!tab || !top) return;
  host_.SetWindowFontHeight(GetFontSizeNegated());
  ApplyPlacements(PersonTabs::DeathLayout(GetFontScale(), tab->Width(), top->Width()));
  FitPanels({top});
  FillDownward(controls_.death.witnesses);
}

void PersoonPanel::LayoutTabRelatie() {
  TPanel* top = controls_.relation.fields;
  if (!top) return;
  host_.SetWindowFontHeight(GetFontSizeNegated());
  ApplyPlacements(PersonTabs::RelationLayout(GetFontScale(), top->Width()));
  FitPanels({top, controls_.bannsPanel, controls_.churchPanel, controls_.dissolutionPanel, controls_.divorcePanel});
  TControl* pages = controls_.relationPages;
  if (auto* witnesses = controls_.relation.witnesses; witnesses && pages) {
    witnesses->SetTop(pages->Top() + pages->Height() + 3);
    witnesses->SetWidth(top->Width());
    // The panel holds the witnesses it shows.
    const int bottom = witnesses->Top() + witnesses->Height();
    if (witnesses->Visible() && top->Height() < bottom) top->SetHeight(bottom);
    FillDownward(witnesses);
  }
}

void PersoonPanel::SplitVerwantschapMoved(TObject*) {
  const std::pair<TAdvStringGrid*, TControl*> sides[] = {{late_.kinshipLeft, controls_.kinshipLeftPanel},
                                                         {late_.kinshipRight, controls_.kinshipRightPanel}};
  for (const auto& [grid, panel] : sides) {
    if (!grid || !panel || grid->ColCount() < 2) continue;
    grid->SetWidth(panel->Width());
    grid->SetColWidths(1, grid->Width() - grid->ColWidths(0));
  }
}
