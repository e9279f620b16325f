// The tab "Huwelijk" of the person window: shown while the person has a relation of a known form,
// its caption and sub-tabs by that form, and its layout by the font size.
#include "app/mainwindow/PersoonTabRelatie.h"

#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "personeditor/PersonTabs.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/objStyle.h"

namespace {

// Position of this tab among controls_.pages; it has to follow the order of those pages, since the
// fill both compares and activates by index.
constexpr int kRelationPage = 2;
// Form that keeps the tab hidden; it is also the answer when there is no person.
constexpr uint16_t kNoRelation = 4;

}  // namespace

// Prefers the marriage stored in Relaties at the current index. An index that is negative or past
// the end falls back to GetCurrentRelatie.
uint16_t PersoonTabRelatie::CurrentRelationForm() const {
  if (!persoon) return kNoRelation;
  const int32_t index = persoon->CurrentRelatieIndex;
  if (index >= 0 && static_cast<size_t>(index) < persoon->Relaties.size())
    return persoon->Relaties[static_cast<size_t>(index)].Huwelijk.RelationType;
  return static_cast<uint16_t>(persoon->GetCurrentRelatie().RelationType);
}

void PersoonTabRelatie::FillTabRelatie() {
  ArrangeNotePanel(controls_.relation);
  auto* tab = controls_.relation.tab;
  if (!tab || !persoon || !controls_.pages) return;
  const UnicodeString caption = persoon->GetCurrentRelatie().GetRelatieVormTekst(false, true);
  tab->SetCaption(caption);
  if (auto* label = named_.Find<TLabel>("lblHuwelijk")) label->SetCaption(caption);

  const uint16_t form = CurrentRelationForm();
  const bool visible = !persoon->Partners.IsEmpty() && form != kNoRelation;
  // Read before the visibility changes, because hiding the active tab can itself move the page
  // control to another page.
  const bool wasActive = controls_.pages->ActivePageIndex() == kRelationPage;
  tab->SetTabVisible(visible);
  // Going from a person with a relation, page 2 shown, to one without sets the flag and shows page
  // 0; the next person with a relation brings page 2 back. The flag is not cleared here, but
  // through SetRelationTabWanted.
  if (wasActive && !visible) {
    relationTabWanted_ = true;
    controls_.pages->SetActivePageIndex(0);
  } else if (relationTabWanted_ && visible) {
    controls_.pages->SetActivePageIndex(kRelationPage);
  }
  if (auto* button = controls_.partnerButton) button->SetDown(false);
  ArrangeSubTabs(form);
  SetNoteImage(named_, "TabPersHuwelijk", "_RELANOTE");
}

void PersoonTabRelatie::ArrangeSubTabs(uint16_t form) {
  const PersonTabs::SubTabs t = PersonTabs::SubTabsFor(form);
  // A form without a known arrangement leaves the sub-tabs as the previous fill left them.
  if (!t.known) return;
  auto* label = named_.Find<TLabel>("lblHuwelijk");
  if (auto* image = named_.Find<TControl>("imgHuwelijk"); image && label) image->SetLeft(label->Left() + label->Width() + 5);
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
  // A negative storedTab opens the end tab. Otherwise it indexes the three settings below, so it
  // must be 0 to 2: with 1, TabRegistration is read, and if StoredSubTab turns that into 0 the
  // first sub-tab opens. A negative position keeps the current page.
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

void PersoonTabRelatie::LayoutTabRelatie() {
  TPanel* top = controls_.relation.fields;
  if (!top) return;
  host_.SetWindowFontHeight(GetFontSizeNegated());
  ApplyPlacements(named_, PersonTabs::RelationLayout(GetFontScale(), top->Width()));
  FitPanels({top, controls_.bannsPanel, controls_.churchPanel, controls_.dissolutionPanel, controls_.divorcePanel});
  TControl* pages = controls_.relationPages;
  if (auto* witnesses = controls_.relation.witnesses; witnesses && pages) {
    witnesses->SetTop(pages->Top() + pages->Height() + 3);
    witnesses->SetWidth(top->Width());
    // The panel holds the witnesses it shows.
    const int bottom = witnesses->Top() + witnesses->Height();
    // The fields panel grows but never shrinks here: pages at Top 200 with Height 150 put the
    // witnesses at 353, and with Height 100 their bottom is 453, so a panel of 400 becomes 453.
    // Hidden witnesses claim no room.
    if (witnesses->Visible() && top->Height() < bottom) top->SetHeight(bottom);
    FillDownward(witnesses);
  }
}
