// The tab "Overlijden" of the person window: its fill and its layout.
#include "app/mainwindow/PersoonTabOverlijden.h"

#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/objStyle.h"

// Fills and lays out the tab by taking its panels from controls_ and looking up single controls by
// name in named_. SetControls has to come before the layout, which returns at once while the tab
// or its fields panel is null.
void PersoonTabOverlijden::FillTabOverlijden() {
  ArrangeNotePanel(controls_);
  SetNoteImage(named_, "TabOverlijden", "_DEATNOTE");
  auto* label = named_.Find<TLabel>("lblBegrafenis");
  // The image moves only when both lookups succeed: a label at Left 10 with Width 60 puts it at
  // 75.
  if (auto* image = named_.Find<TControl>("imgBegrafenis"); label && image)
    image->SetLeft(label->Left() + label->Width() + 5);
  if (auto* witnesses = dynamic_cast<TAdvPanel*>(controls_.witnesses)) witnesses->Caption().Font().SetStyle(fsBold);
}

void PersoonTabOverlijden::LayoutTabOverlijden() {
  TControl* tab = controls_.tab;
  TPanel* top = controls_.fields;
  if (!tab || !top) return;
  host_.SetWindowFontHeight(GetFontSizeNegated());
  ApplyPlacements(named_, PersonTabs::DeathLayout(GetFontScale(), tab->Width(), top->Width()));
  FitPanels({top});
  FillDownward(controls_.witnesses);
}
