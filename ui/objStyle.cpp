/*
 * Supplies the configured font size and applies it to a component tree in two separate walks:
 * ApplyFontSize sets fonts and the row and caption heights that depend on them, ScaleControlBounds
 * stretches positions and sizes. Each walk picks components by its own list of class names and
 * descends only into those it does not handle itself. A form runs the font walk first, which keeps
 * the bounds of ordinary controls, so that the second walk scales them from their design values.
 */
#include "ui/objStyle.h"

#include <cmath>
#include <initializer_list>

#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DockPanels.h"
#include "settings/nsOrvelinSettings.h"

namespace {

constexpr int kDefaultFontSize = 12;
constexpr int kBaseControlHeight = 14;

// Exact class names: a class derived from a listed one is not listed, and the walk descends into
// it instead.
bool IsOneOf(const TComponent& component, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (component.ClassNameIs(UnicodeString(name))) return true;
  return false;
}

// Grids, TAdvPanel and TDockablePanel are missing here because ApplyFontSize treats them in
// branches of their own, ahead of this test.
bool HasFontOnly(const TComponent& c) {
  return IsOneOf(c, {"TAdvEdit",     "TAdvSpinEdit",  "TButton",    "TCheckBox",       "TAdvOfficeCheckBox",
                     "TComboBox",    "TDateTimePicker", "TEdit",    "TForm",           "TFrame",
                     "TGroupBox",    "THTMLStatusBar", "TImage",    "TLabel",          "TListView",
                     "TMemo",        "TMonthCalendar", "TPageControl", "TPanel",       "TRadioButton",
                     "TRichEdit",    "TShape",        "TSpeedButton", "TStatusBar",    "TStaticText",
                     "TStringGrid",  "TTabSheet",     "TTrackBar",  "TTreeView",       "TUpDown"});
}

// This list differs from the font list: TToolBar, TBevel and TAdvProgressBar are scaled but get no
// font, while TStatusBar and TStaticText get a font but keep their bounds.
bool HasScaledBounds(const TComponent& c) {
  return IsOneOf(c, {"TAdvEdit",   "TAdvPanel",   "TAdvProgressBar", "TAdvSpinEdit", "TAdvStringGrid",
                     "TBevel",     "TButton",     "TCheckBox",       "TAdvOfficeCheckBox", "TComboBox",
                     "TDateTimePicker", "TEdit",  "TForm",           "TFrame",       "TGroupBox",
                     "THTMLStatusBar", "TImage",  "TLabel",          "TListView",    "TMemo",
                     "TMonthCalendar", "TPageControl", "TPanel",     "TRadioButton", "TRichEdit",
                     "TShape",     "TSpeedButton", "TStringGrid",    "TTabSheet",    "TToolBar",
                     "TTrackBar",  "TTreeView",   "TUpDown"});
}

// Size -N, then the cell height of N points at the font's resolution.
void SetFontToSize(TFont& font, int n) {
  font.SetSize(-n);
  // A point is 1/72 inch: 12 points at 96 pixels per inch give 16 pixels, and 10 points give 13,
  // rounded down.
  font.SetHeight(n * font.PixelsPerInch() / 72);
}

// One and a half times the font size plus 2, rounded down: 12 gives 20, 11 gives 18.
int RowHeightFor(int n) { return n * 15 / 10 + 2; }

// Setting a font can make a control take another size; its left, width and height are kept.
void ApplyControlFont(TControl& control, int n) {
  // The bounds must be read before the font is set, since afterwards they may already have
  // changed.
  const int left = control.Left();
  const int width = control.Width();
  const int height = control.Height();
  SetFontToSize(control.Font(), n);
  control.SetHeight(height);
  control.SetLeft(left);
  control.SetWidth(width);
}

// Rounding up keeps a scaled size from falling below the exact value: 21 at factor 1.2 is 25.2 and
// becomes 26.
int ScaledUp(int value, double factor) { return static_cast<int>(std::ceil(value * factor)); }

}  // namespace

// Before the preferences are read the size is 0; windows made then get the default size.
int GetFontSize() {
  const int size = nsOrvelinSettings::PreferencesMain.FontSize;
  return size > 0 ? size : kDefaultFontSize;
}

int GetFontSizeNegated() { return -GetFontSize(); }

// The factor relative to font size 10: size 12 gives about 1.2.
double GetFontScale() { return GetFontSize() * 0.1; }

int GetBaseControlHeight() { return kBaseControlHeight; }

void ApplyFontSize(TComponent* root) {
  if (!root) return;
  const int n = GetFontSize();
  // The walk follows ownership (Components), not the parent chain. A component handled in one of
  // the branches is not searched further, so components it owns itself keep their fonts.
  for (int i = 0; i < root->ComponentCount(); ++i) {
    TComponent* component = root->Components(i);
    if (component->ClassNameIs("TAdvStringGrid")) {
      auto* grid = static_cast<TAdvStringGrid*>(component);
      SetFontToSize(grid->Font(), n);
      SetFontToSize(grid->FixedFont(), n);
      grid->SetDefaultRowHeight(RowHeightFor(n));
      grid->SetFixedRowHeight(RowHeightFor(n));
    } else if (component->ClassNameIs("TAdvPanel")) {
      auto* panel = static_cast<TAdvPanel*>(component);
      SetFontToSize(panel->Font(), n);
      TFont& captionFont = panel->Caption().Font();
      captionFont.SetSize(-n);
      // The caption font takes its height from the resolution of the panel's font, so both come
      // out equally tall.
      captionFont.SetHeight(n * panel->Font().PixelsPerInch() / 72);
      panel->Caption().SetHeight(RowHeightFor(n));
    } else if (component->ClassNameIs("TDockablePanel")) {
      auto* panel = static_cast<TDockablePanel*>(component);
      panel->SetTitleBarMaxSize(n + 11);
      SetFontToSize(panel->Font(), n);
    } else if (auto* control = dynamic_cast<TControl*>(component); control && HasFontOnly(*component)) {
      ApplyControlFont(*control, n);
    } else {
      ApplyFontSize(component);
    }
  }
}

void ScaleControlBounds(TComponent* root, int oldSize) {
  if (!root) return;
  // From 10 to 12 the factor is 1.2. An old size of 0 gives factor 1, which leaves the bounds as
  // they are. The scaling builds on the current bounds, so a second call with the same old size
  // would enlarge them again.
  const double factor = oldSize == 0 ? 1.0 : static_cast<double>(GetFontSize()) / oldSize;
  for (int i = 0; i < root->ComponentCount(); ++i) {
    TComponent* component = root->Components(i);
    auto* control = dynamic_cast<TControl*>(component);
    if (!control || !HasScaledBounds(*component)) {
      ScaleControlBounds(component, oldSize);
      continue;
    }
    // All four values are computed before any is set, so a control that adjusts itself on one
    // change cannot distort the others.
    const int left = ScaledUp(control->Left(), factor);
    const int top = ScaledUp(control->Top(), factor);
    const int height = ScaledUp(control->Height(), factor);
    const int width = ScaledUp(control->Width(), factor);
    SetControlBounds(control, left, top, height, width);
  }
}

// Height comes before width here; as all four are int, swapped arguments would compile without
// complaint.
void SetControlBounds(TControl* control, int left, int top, int height, int width) {
  control->SetLeft(left);
  control->SetTop(top);
  control->SetHeight(height);
  control->SetWidth(width);
}
