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
#include "app/mainwindow/PersoonGroepen.h"
#include "tree/StamboomGroepen.h"
#include "ui/objStyle.h"

namespace {

constexpr int kRelationPage = 2;
constexpr int kNoteImage = 1;
constexpr uint16_t kNoRelation = 4;

bool HasText(const TMemo* memo) { return memo && memo->Text().Length() > 0; }

}  // namespace

bool PersoonPanel::RelationTabWanted() { return RelatieTabGewenst; }
void PersoonPanel::SetRelationTabWanted(bool wanted) { RelatieTabGewenst = wanted; }

void PersoonPanel::BuildPersonTabs() {
  PersonTabs::Build(w_);
  if (auto* note = Comp<TWinControl>("pnlPersoonBottom"); note && !Comp<TMemo>("_NOTE")) {
    auto* memo = new TMemo(&w_);
    memo->SetName(u"_NOTE");
    memo->SetParent(note);
    memo->SetAlign(alClient);
  }
  for (const PersonTabs::Control& c : PersonTabs::Controls()) ConnectTabField(c.name);
  ConnectTabField("_NOTE");
  for (const char* name : {"_DIVSPOK", "_DIVREG"})
    if (auto* radio = Comp<TRadioButton>(name)) radio->OnClick = [this](TObject* sender) { CheckClick(sender); };
  const std::pair<const char*, const char*> images[] = {{"imgBegrafenis", "pupBegrafenis"},
                                                        {"imgHuwelijk", "pupHuwelijk"}};
  for (const auto& [name, popup] : images) {
    auto* image = Comp<TControl>(name);
    if (!image) continue;
    image->SetPopupMenu(Comp<TPopupMenu>(popup));
    // Any mouse button opens the menu at the pointer.
    image->OnMouseDown = [this, popup = popup](TObject*, TMouseButton, TShiftState, int, int) {
      if (auto* menu = Comp<TPopupMenu>(popup)) {
        const TPoint at = Screen->CursorPos();
        menu->Popup(at.x, at.y);
      }
    };
  }
  if (auto* groups = Comp<TTabSheet>("TabGroep")) groups->OnEnter = [this](TObject*) { w_.Groepen().FillTabGroepen(); };
  if (auto* splitter = Comp<TSplitter>("SplitVerwantschap"))
    splitter->OnMoved = [this](TObject* sender) { SplitVerwantschapMoved(sender); };
}

void PersoonPanel::ConnectTabField(const char* name) {
  auto* control = Comp<TWinControl>(name);
  if (!control || control->Name()[1] != u'_') return;
  control->OnEnter = [this](TObject* sender) { w_.VeldEnter(sender); };
  control->OnExit = [this](TObject* sender) { w_.VeldExit(sender); };
  if (auto* edit = dynamic_cast<TEdit*>(control)) {
    edit->OnKeyUp = [this](TObject* sender, uint16_t& key, TShiftState shift) { _CODEKeyUp(sender, key, shift); };
    edit->OnChange = [this](TObject* sender) { EditChange(sender); };
    edit->OnMouseUp = [this](TObject* sender, TMouseButton, TShiftState, int, int) { EditChange(sender); };
  } else if (auto* memo = dynamic_cast<TMemo*>(control)) {
    memo->OnChange = [this](TObject* sender) { EditChange(sender); };
  }
}

// A tab whose fields stand above its note: the note shows by the setting; when that changes, the
// field panel takes two thirds of the stored height (the user's splitter position stays otherwise).
void PersoonPanel::ArrangeNotePanel(const char* top, const char* splitter, const char* note) {
  auto* fields = Comp<TControl>(top);
  auto* divider = Comp<TControl>(splitter);
  auto* panel = Comp<TControl>(note);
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
  auto* note = Comp<TMemo>(memo);
  if (note) note->SetColor(static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorSecondary));
  if (auto* sheet = Comp<TTabSheet>(tab))
    sheet->SetImageIndex(nsOrvelinSettings::PreferencesScreen.ShowTabNote && HasText(note) ? kNoteImage : -1);
}

void PersoonPanel::FillTabGeboorte() {
  ArrangeNotePanel("pnlGeboorteTop", "splitGeboorteBottom", "pnlGeboorteNotitie");
  if (auto* witnesses = Comp<TAdvPanel>("pnlGeboorteGetuigen")) witnesses->Caption().Font().SetStyle(fsBold);
  SetNoteImage("TabGeboorte", "_BIRTNOTE");
}

void PersoonPanel::FillTabOverlijden() {
  ArrangeNotePanel("pnlOverlijdenTop", "splitterOverlijdenBottom", "pnlOverlijdenNotitie");
  SetNoteImage("TabOverlijden", "_DEATNOTE");
  auto* label = Comp<TLabel>("lblBegrafenis");
  if (auto* image = Comp<TControl>("imgBegrafenis"); label && image) image->SetLeft(label->Left() + label->Width() + 5);
  if (auto* witnesses = Comp<TAdvPanel>("pnlOverlijdenGetuigen")) witnesses->Caption().Font().SetStyle(fsBold);
}

uint16_t PersoonPanel::CurrentRelationForm() const {
  if (!persoon) return kNoRelation;
  const int32_t index = persoon->CurrentRelatieIndex;
  if (index >= 0 && static_cast<size_t>(index) < persoon->Relaties.size())
    return persoon->Relaties[static_cast<size_t>(index)].Huwelijk.RelationType;
  return static_cast<uint16_t>(persoon->GetCurrentRelatie().RelationType);
}

void PersoonPanel::FillTabRelatie() {
  ArrangeNotePanel("PnlTabHuwelijk", "splitHuwelijkBottom", "pnlHuwelijkNotitie");
  auto* tab = Comp<TTabSheet>("TabPersHuwelijk");
  if (!tab || !persoon || !w_.PageMain) return;
  const UnicodeString caption = persoon->GetCurrentRelatie().GetRelatieVormTekst(false, true);
  tab->SetCaption(caption);
  if (auto* label = Comp<TLabel>("lblHuwelijk")) label->SetCaption(caption);

  const uint16_t form = CurrentRelationForm();
  const bool visible = !persoon->Partners.IsEmpty() && form != kNoRelation;
  const bool wasActive = w_.PageMain->ActivePageIndex() == kRelationPage;
  tab->SetTabVisible(visible);
  if (wasActive && !visible) {
    RelatieTabGewenst = true;
    w_.PageMain->SetActivePageIndex(0);
  } else if (RelatieTabGewenst && visible) {
    w_.PageMain->SetActivePageIndex(kRelationPage);
  }
  if (auto* button = Comp<TToolButton>("ButGotoPartner")) button->SetDown(false);
  ArrangeSubTabs(form);
  SetNoteImage("TabPersHuwelijk", "_RELANOTE");
}

void PersoonPanel::ArrangeSubTabs(uint16_t form) {
  const PersonTabs::SubTabs t = PersonTabs::SubTabsFor(form);
  if (!t.known) return;
  auto* label = Comp<TLabel>("lblHuwelijk");
  if (auto* image = Comp<TControl>("imgHuwelijk"); image && label) image->SetLeft(label->Left() + label->Width() + 5);
  auto* pages = Comp<TPageControl>("PageHuwelijk");
  auto* first = Comp<TTabSheet>("TabTHHOndertrouw");
  auto* second = Comp<TTabSheet>("TabTHHKHuwelijk");
  auto* end = Comp<TTabSheet>("TabTHHOntbintenis");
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
  if (auto* marks = Comp<TControl>("pnlBeeindiging")) marks->SetVisible(t.divorceMarks);
  if (auto* witnesses = Comp<TControl>("pnlHuwelijkGetuigen")) witnesses->SetVisible(t.witnesses);
}

namespace {

void ApplyPlacements(const TFrmPersoon& window, const std::vector<PersonTabs::Placement>& placements) {
  for (const PersonTabs::Placement& p : placements) {
    auto* control = window.Comp<TControl>(p.name);
    if (!control) continue;
    if (p.bounds.Width > 0 || p.bounds.Height > 0)
      SetControlBounds(control, p.bounds.Left, p.bounds.Top, p.bounds.Height, p.bounds.Width);
    if (auto* win = dynamic_cast<TWinControl*>(control); win && p.tabOrder >= 0) win->SetTabOrder(p.tabOrder);
  }
}

// The layouts' widths are made for narrower fonts than the desktop's may be.
void FitPanels(const TFrmPersoon& window, std::initializer_list<const char*> panels) {
  for (const char* name : panels)
    if (auto* panel = window.Comp<TWinControl>(name)) FitRowsToTexts(*panel);
}

}  // namespace

void PersoonPanel::LayoutTabGeboorte() {
  auto* tab = Comp<TControl>("TabGeboorte");
  auto* top = Comp<TControl>("pnlGeboorteTop");
  if (!tab || !top) return;
  w_.Font().SetHeight(GetFontSizeNegated());
  ApplyPlacements(w_, PersonTabs::BirthLayout(GetFontScale(), tab->Width(), top->Width()));
  FitPanels(w_, {"pnlGeboorteTop"});
}

void PersoonPanel::LayoutTabOverlijden() {
  auto* tab = Comp<TControl>("TabOverlijden");
  auto* top = Comp<TControl>("pnlOverlijdenTop");
  if (!tab || !top) return;
  w_.Font().SetHeight(GetFontSizeNegated());
  ApplyPlacements(w_, PersonTabs::DeathLayout(GetFontScale(), tab->Width(), top->Width()));
  FitPanels(w_, {"pnlOverlijdenTop"});
}

void PersoonPanel::LayoutTabRelatie() {
  auto* top = Comp<TControl>("PnlTabHuwelijk");
  if (!top) return;
  w_.Font().SetHeight(GetFontSizeNegated());
  ApplyPlacements(w_, PersonTabs::RelationLayout(GetFontScale(), top->Width()));
  FitPanels(w_, {"PnlTabHuwelijk", "PnlOndertrouw", "PnlKerkelijkHuwelijk", "pnlBeeindiging", "PnlScheiding"});
  auto* pages = Comp<TControl>("PageHuwelijk");
  if (auto* witnesses = Comp<TControl>("pnlHuwelijkGetuigen"); witnesses && pages) {
    witnesses->SetTop(pages->Top() + pages->Height() + 3);
    witnesses->SetWidth(top->Width());
    // The panel holds the witnesses it shows.
    const int bottom = witnesses->Top() + witnesses->Height();
    if (witnesses->Visible() && top->Height() < bottom) top->SetHeight(bottom);
  }
}

void PersoonPanel::SplitVerwantschapMoved(TObject*) {
  const std::pair<const char*, const char*> sides[] = {{"GrdVerwantenLeft", "PnlVerwantschapLeft"},
                                                       {"GrdVerwantenRight", "PnlVerwantschapRight"}};
  for (const auto& [gridName, panelName] : sides) {
    auto* grid = Comp<TAdvStringGrid>(gridName);
    auto* panel = Comp<TControl>(panelName);
    if (!grid || !panel || grid->ColCount() < 2) continue;
    grid->SetWidth(panel->Width());
    grid->SetColWidths(1, grid->Width() - grid->ColWidths(0));
  }
}
