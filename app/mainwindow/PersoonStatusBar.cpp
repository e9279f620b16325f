// The status bar of the person window.
#include "app/mainwindow/PersoonStatusBar.h"

#include <algorithm>

#include "core/ExclusiveAccess.h"
#include "core/PackedDate.h"
#include "core/TimeOfDay.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"

namespace {

// Writes the person's dates and number, the read-only notices, the match image and a progress bar
// into fixed panels of one status bar. FillStatusBar empties the panels and writes them again for
// the current person, leaving the first panel to ShowFormatCheckText, which can also run by
// itself. The progress methods work on a panel of their own: ShowStatusProgress turns it into a
// bar, SetStatusProgress moves it and ResetStatusProgress makes it a text panel again. Until
// SetControls has given a bar, these methods do nothing, and they check the panel count before
// they use an index.
constexpr int kPanelAdded = 0;
constexpr int kPanelChanged = 1;
constexpr int kPanelNumber = 2;
constexpr int kPanelProgress = 4;
constexpr int kAddedWidth = 300;
constexpr int kPanelOnline = 6;
constexpr int kStatusPanels = 7;
constexpr uint8_t kOriginGedcom = 2;
constexpr int kImageQueued = 10;
constexpr int kImageOnline = 12;
constexpr TCursor kHistoryCursor = 2;

// A time of 0 counts as not known, so only the date is written then.
UnicodeString Stamp(unsigned date, unsigned time) {
  UnicodeString text = PackedDate::Format(PackedDate(date), 0, false);
  if (time != 0) text += u" " + objTime(time).Format(1);
  return text;
}

}  // namespace

UnicodeString StatusAddedText(const PERSOON& p) {
  if (p.CreatedDate == 0) return UnicodeString();
  UnicodeString text = Stamp(p.CreatedDate, p.CreatedTime);
  if (p.Origin == kOriginGedcom) text += u"  (GEDCOM)";
  return Tr(u"Toegevoegd") + u" " + text;
}

UnicodeString StatusChangedText(const PERSOON& p) {
  if (p.ChangedDate == 0) return UnicodeString();
  return Tr(u"Gewijzigd") + u" " + Stamp(p.ChangedDate, p.ChangedTime);
}

// Works only on a bar with at least seven panels. The clearing must come first, since
// ShowFormatCheckText writes the first panel and a later clearing would wipe it.
void PersoonStatusBar::FillStatusBar() {
  if (!bar_ || bar_->PanelCount() < kStatusPanels) return;
  for (int i = 0; i < kStatusPanels; ++i) bar_->Panels(i).SetText(UnicodeString());
  ShowFormatCheckText();
  if (persoon_ && persoon_->PersoonNr != 0) {
    const PERSOON& p = persoon_->Persoon;
    bar_->Panels(kPanelNumber).SetText(Tr(u"Intern#") + u": " + RegionalSettings::FormatThousands(p.Number));
    bar_->Panels(kPanelChanged).SetText(StatusChangedText(p));
  }
  if (tree_ && nsOrvelin::TestDiagnostics) {
    // Waiting matches win over the online state; -1 stays when neither applies, which also removes
    // the image of an earlier fill.
    int image = -1;
    if (!tree_->Matches().GetMatchWachtrij().empty())
      image = kImageQueued;
    else if (nsOrvelin::OnlineMatchingState == 0)
      image = kImageOnline;
    bar_->Panels(kPanelOnline).SetImageIndex(image);
  }
  const bool history = !host_.History(true).empty() || !host_.History(false).empty();
  bar_->SetShowHint(history);
  // The hint depends on the history alone, while the special cursor also needs the ShowHint
  // preference.
  bar_->SetCursor(history && nsOrvelinSettings::PreferencesScreenMain.ShowHint ? kHistoryCursor : crDefault);
}

// The first panel, where it is seen whatever the window's width: the message while the checks run,
// otherwise when the current person was added.
void PersoonStatusBar::ShowFormatCheckText() {
  // Needs only the first panel, so it also works on a bar that FillStatusBar would skip.
  if (!bar_ || bar_->PanelCount() <= kPanelAdded) return;
  THTMLStatusPanel& panel = bar_->Panels(kPanelAdded);
  const bool running = tree_ && tree_->FormatChecksRunning();
  UnicodeString text;
  if (running)
    text = Tr(u"De bestanden worden gecontroleerd; tot dat klaar is kan er niets gewijzigd worden.");
  else if (persoon_ && persoon_->PersoonNr != 0)
    text = StatusAddedText(persoon_->Persoon);
  // Read-only here means exclusive access that is set without an owning thread; access held by a
  // thread is not reported. While the checks run their own message already says that nothing can
  // be changed, so this one is left out.
  const bool readOnly = !running && ExclusiveAccess.load() && ExclusiveOwnerThread.load() == 0;
  if (readOnly) text = Tr(u"Alleen-lezen-modus") + (text.IsEmpty() ? UnicodeString() : u"  " + text);
  panel.SetText(text);
  // A notice may widen the panel: a text of 400 pixels gives 416, one of 200 keeps 300. Without a
  // notice the width goes back to 300.
  panel.SetWidth(running || readOnly ? std::max(kAddedWidth, TextWidth(bar_->Font(), text) + 16) : kAddedWidth);
}

void PersoonStatusBar::ShowStatusProgress() {
  if (!bar_ || bar_->PanelCount() <= kPanelProgress) return;
  THTMLStatusPanel& panel = bar_->Panels(kPanelProgress);
  panel.SetStyle(psProgress);
  panel.Progress().ShowBorder = true;
  panel.Changed();
}

// Changes only the numbers; the panel shows them as a bar after ShowStatusProgress has set its
// style.
void PersoonStatusBar::SetStatusProgress(int max, int position) {
  if (!bar_ || bar_->PanelCount() <= kPanelProgress) return;
  THTMLStatusPanel& panel = bar_->Panels(kPanelProgress);
  panel.Progress().Max = max;
  panel.Progress().Position = position;
  panel.Changed();
}

// Ends what ShowStatusProgress began, and clears the range so that the next operation does not
// begin with old numbers.
void PersoonStatusBar::ResetStatusProgress() {
  if (!bar_ || bar_->PanelCount() <= kPanelProgress) return;
  THTMLStatusPanel& panel = bar_->Panels(kPanelProgress);
  panel.SetStyle(psText);
  TStatusProgress& bar = panel.Progress();
  bar.Position = 0;
  bar.Min = 0;
  bar.Max = 0;
  bar.ShowBorder = false;
  panel.Changed();
}

void PersoonStatusBar::SetStatusProgressColors() {
  if (!bar_ || bar_->PanelCount() <= kPanelProgress) return;
  THTMLStatusPanel& panel = bar_->Panels(kPanelProgress);
  TStatusProgress& bar = panel.Progress();
  const auto selection = static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorSelection);
  bar.Background = static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorSecondary);
  // The levels all get the selection colour, so the bar keeps one colour while it passes from one
  // level to the next.
  bar.Level0Color = bar.Level0ColorTo = bar.Level1Color = bar.Level1ColorTo = selection;
  bar.Level2Color = bar.Level2ColorTo = selection;
  panel.Changed();
}

void PersoonStatusBar::ShowHintImage() {
  if (!nsOrvelinSettings::PreferencesScreenMain.ShowHint || !bar_) return;
  const UnicodeString hint = Application->Hint();
  // Characters count from 1, and the empty test must come first because hint[1] does not exist in
  // an empty text.
  if (hint.IsEmpty() || hint[1] < u'0' || hint[1] > u'9') return;
  int value = 0;
  // "12abc" gives 1, then 12, and stops at the "a". The limit ends the loop after at most six
  // significant digits (99999 becomes at most 999999), so the int can't overflow.
  for (int i = 1; i <= hint.Length() && hint[i] >= u'0' && hint[i] <= u'9' && value < 100000; ++i)
    value = value * 10 + (hint[i] - u'0');
  if (bar_->PanelCount() > kHintPanel) bar_->Panels(kHintPanel).SetImageIndex(value);
}

// The progress panel and those after it stay as they are; of the hint panel only the text goes,
// not the image.
void PersoonStatusBar::ClearPersonTexts() {
  if (!bar_) return;
  for (int i = 0; i <= kHintPanel && i < bar_->PanelCount(); ++i) bar_->Panels(i).SetText(UnicodeString());
}
