// The status bar of the person window: when the current person was added and changed, its number,
// the online-match indicator of test builds, the progress panel of long operations, and the state of
// the opening's format checks.
#include <algorithm>

#include "core/ExclusiveAccess.h"
#include "core/PackedDate.h"
#include "core/TimeOfDay.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "ui/sFrmVenster.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "tree/StamboomMatches.h"

namespace {

// Fills a status bar whose panels are addressed by fixed position, from the current person, the
// open tree and a few program-wide flags. FillStatusBar blanks the panels and then writes them
// again, leaving the first one to ShowFormatCheckText, which ShowFormatChecks also calls alone
// when only that message has to change. The progress methods work on a single panel and end with
// Changed() after setting its fields directly. Methods that touch the bar return early when it is
// absent or has too few panels.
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

// A time of 0 leaves the date to stand alone.
UnicodeString Stamp(unsigned date, unsigned time) {
  UnicodeString text = PackedDate::Format(PackedDate(date), 0, false);
  if (time != 0) text += u" " + objTime(time).Format(1);
  return text;
}

}  // namespace

// A date of 0 gives an empty text without the leading word, which lets ShowFormatCheckText test
// for emptiness before it puts two spaces in between.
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

void TFrmPersoon::FillStatusBar() {
  if (!StatusBar || StatusBar->PanelCount() < kStatusPanels) return;
  // Blanking comes before any writing, so without a current person the number and change date of
  // the previous one do not linger.
  for (int i = 0; i < kStatusPanels; ++i) StatusBar->Panels(i).SetText(UnicodeString());
  ShowFormatCheckText();
  if (persoon && persoon->PersoonNr != 0) {
    const PERSOON& p = persoon->Persoon;
    StatusBar->Panels(kPanelNumber).SetText(Tr(u"Intern#") + u": " + RegionalSettings::FormatThousands(p.Number));
    StatusBar->Panels(kPanelChanged).SetText(StatusChangedText(p));
  }
  if (stamboom && nsOrvelin::TestDiagnostics) {
    // An index of -1 stands when neither case holds. A waiting match is tested first, so it wins
    // over a matching state of 0.
    int image = -1;
    if (!stamboom->Matches().GetMatchWachtrij().empty())
      image = kImageQueued;
    else if (nsOrvelin::OnlineMatchingState == 0)
      image = kImageOnline;
    StatusBar->Panels(kPanelOnline).SetImageIndex(image);
  }
  const bool history = !historyBack.empty() || !historyForward.empty();
  StatusBar->SetShowHint(history);
  // The special cursor needs both a history and the hint preference, while the hint itself was
  // switched on by the history alone.
  StatusBar->SetCursor(history && nsOrvelinSettings::PreferencesScreenMain.ShowHint ? kHistoryCursor : crDefault);
}

// The text comes first, then the read-only state is applied again to the side windows, if there
// are any, and to this window.
void TFrmPersoon::ShowFormatChecks() {
  ShowFormatCheckText();
  if (FrmVensters) FrmVensters->ApplyReadOnlyAll();
  ApplyReadOnly(this);
}

// The first panel, where it is seen whatever the window's width: the message while the checks run,
// otherwise when the current person was added.
void TFrmPersoon::ShowFormatCheckText() {
  if (!StatusBar || StatusBar->PanelCount() <= kPanelAdded) return;
  THTMLStatusPanel& panel = StatusBar->Panels(kPanelAdded);
  const bool running = stamboom && stamboom->FormatChecksRunning();
  UnicodeString text;
  if (running)
    text = Tr(u"De bestanden worden gecontroleerd; tot dat klaar is kan er niets gewijzigd worden.");
  else if (persoon && persoon->PersoonNr != 0)
    text = StatusAddedText(persoon->Persoon);
  // Exclusive access without an owning thread (0) counts as read-only. Running checks take
  // precedence, so their message never gets this prefix.
  const bool readOnly = !running && ExclusiveAccess.load() && ExclusiveOwnerThread.load() == 0;
  if (readOnly) text = Tr(u"Alleen-lezen-modus") + (text.IsEmpty() ? UnicodeString() : u"  " + text);
  panel.SetText(text);
  // Only the two long messages may widen the panel: a text of 400 wide gives 416, one of 200 stays
  // at 300. In other cases the fixed width is set again, which undoes an earlier widening.
  panel.SetWidth(running || readOnly ? std::max(kAddedWidth, TextWidth(StatusBar->Font(), text) + 16) : kAddedWidth);
}

// Position and range are left as they are; only the style and the border change here.
void TFrmPersoon::ShowStatusProgress() {
  if (!StatusBar || StatusBar->PanelCount() <= kPanelProgress) return;
  THTMLStatusPanel& panel = StatusBar->Panels(kPanelProgress);
  panel.SetStyle(psProgress);
  panel.Progress().ShowBorder = true;
  panel.Changed();
}

void TFrmPersoon::ResetStatusProgress() {
  if (!StatusBar || StatusBar->PanelCount() <= kPanelProgress) return;
  THTMLStatusPanel& panel = StatusBar->Panels(kPanelProgress);
  panel.SetStyle(psText);
  TStatusProgress& bar = panel.Progress();
  // Position and both limits go back to 0, so the next operation does not start from the values of
  // the last one.
  bar.Position = 0;
  bar.Min = 0;
  bar.Max = 0;
  bar.ShowBorder = false;
  panel.Changed();
}

void TFrmPersoon::SetStatusProgressColors() {
  if (!StatusBar || StatusBar->PanelCount() <= kPanelProgress) return;
  THTMLStatusPanel& panel = StatusBar->Panels(kPanelProgress);
  TStatusProgress& bar = panel.Progress();
  const auto selection = static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorSelection);
  bar.Background = static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorSecondary);
  // All levels get the same colour, so the bar keeps one colour however far it has filled.
  bar.Level0Color = bar.Level0ColorTo = bar.Level1Color = bar.Level1ColorTo = selection;
  bar.Level2Color = bar.Level2ColorTo = selection;
  panel.Changed();
}
