// The rules the person window's event tabs share.
#include "app/mainwindow/PersoonEventTabs.h"

#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/FitToContents.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/objStyle.h"

namespace {

// The functions here keep no state and work on controls that are handed over or looked up by name,
// passing over those that are absent. What has to be remembered is read back from the controls
// themselves, and what the user chose comes from the settings.
constexpr int kNoteImage = 1;

bool HasText(const TMemo* memo) { return memo && memo->Text().Length() > 0; }

}  // namespace

void ArrangeNotePanel(const PersoonEventTab& tab) {
  TControl* fields = tab.fields;
  TControl* divider = tab.splitter;
  TControl* panel = tab.notePanel;
  if (!fields || !divider || !panel) return;
  const bool show = nsOrvelinSettings::PreferencesScreenMain.ShowNote;
  if (auto* caption = dynamic_cast<TAdvPanel*>(panel)) caption->Caption().Font().SetStyle(fsBold);
  // The panel's visibility doubles as the record of the setting last applied, so a repeated call
  // stops here and moves nothing.
  if (panel->Visible() == show) return;
  panel->SetVisible(show);
  if (show) {
    fields->SetAlign(alTop);
    // Multiplying comes first because 2 / 3 alone is 0 in whole numbers; a stored height of 600
    // gives 400.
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

void SetNoteImage(const NamedControls& named, const char* tab, const char* memo) {
  auto* note = named.Find<TMemo>(memo);
  if (note) note->SetColor(static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorSecondary));
  // A missing memo counts as an empty note, and -1 leaves the tab without an image.
  if (auto* sheet = named.Find<TTabSheet>(tab))
    sheet->SetImageIndex(nsOrvelinSettings::PreferencesScreen.ShowTabNote && HasText(note) ? kNoteImage : -1);
}

void ApplyPlacements(const NamedControls& named, const std::vector<PersonTabs::Placement>& placements) {
  for (const PersonTabs::Placement& p : placements) {
    auto* control = named.Find<TControl>(p.name);
    if (!control) continue;
    // Bounds with neither width nor height mean that the layout sets no place, and a negative tab
    // order leaves the order as it is.
    if (p.bounds.Width > 0 || p.bounds.Height > 0)
      SetControlBounds(control, p.bounds.Left, p.bounds.Top, p.bounds.Height, p.bounds.Width);
    if (auto* win = dynamic_cast<TWinControl*>(control); win && p.tabOrder >= 0) win->SetTabOrder(p.tabOrder);
  }
}

void FitPanels(std::initializer_list<TWinControl*> panels) {
  for (TWinControl* panel : panels)
    if (panel) FitRowsToTexts(*panel);
}

// The witnesses take the room the fields leave below them, and no more: the whole area under
// "Getuigen" is theirs, and a right-click anywhere in it opens their menu.
void FillDownward(TControl* witnesses) {
  if (!witnesses || !witnesses->Parent()) return;
  // With a parent 500 high and a top at 380 the room is 120; a top at or below the foot leaves the
  // height unchanged.
  const int room = witnesses->Parent()->ClientHeight() - witnesses->Top();
  if (room > 0 && room != witnesses->Height()) witnesses->SetHeight(room);
}
