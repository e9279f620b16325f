// The tab "Geboorte" of the person window: its fill and its layout.
#include "app/mainwindow/PersoonTabGeboorte.h"

#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/objStyle.h"

namespace {

// Room kept between a tab's controls and its edge.
constexpr int kTabMargin = 3;

}  // namespace

void PersoonTabGeboorte::FillTabGeboorte() {
  ArrangeNotePanel(controls_);
  if (auto* witnesses = dynamic_cast<TAdvPanel*>(controls_.witnesses)) witnesses->Caption().Font().SetStyle(fsBold);
  SetNoteImage(named_, "TabGeboorte", "_BIRTNOTE");
}

void PersoonTabGeboorte::LayoutTabGeboorte() {
  TControl* tab = controls_.tab;
  TPanel* top = controls_.fields;
  if (!tab || !top) return;
  host_.SetWindowFontHeight(GetFontSizeNegated());
  ApplyPlacements(named_, PersonTabs::BirthLayout(GetFontScale(), tab->Width(), top->Width()));
  FitPanels({top});
  // In a narrow tab the stillborn box leaves the end of the time row for the heading's row, where
  // it has room, right of "Geboorte".
  auto* stillborn = named_.Find<TControl>("_STIL");
  const auto* heading = named_.Find<TControl>("lblGeboorteGeboorte");
  if (stillborn && heading && stillborn->Left() + stillborn->Width() > top->ClientWidth() - kTabMargin)
    stillborn->SetBounds(heading->Left() + heading->Width() + kTabMargin, heading->Top(), stillborn->Width(),
                         heading->Height());
  FillDownward(controls_.witnesses);
}
