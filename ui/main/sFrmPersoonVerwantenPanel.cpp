// The relatives of the main window's current person: the worker thread's run, and what its end
// makes of the list: the life course and the ordered relatives of the relatives tab.
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "ui/main/sFrmPersoon.h"

namespace {

constexpr int kPanelProgress = 4;

UnicodeString Tr(const UnicodeString& text) { return TranslateString(TheTranslate(), text); }

// The grid gets one row more than there are entries, and at least two: 0 and 1 both give 2, while
// 5 gives 6. A window without a grid of that name is left alone.
void SetRows(TFrmPersoon& window, const char* name, size_t rows) {
  if (auto* grid = window.Comp<TAdvStringGrid>(name)) {
    grid->SetRowCount(rows == 0 ? 2 : static_cast<int>(rows) + 1);
    grid->SetShowHint(rows > 0);
    grid->Repaint();
  }
}

}  // namespace

void TFrmPersoon::ResetVerwantschap() {
  verwantenThread->Stop(false);
  levensloop.clear();
  // There may be no current person yet; the window's own list is emptied either way.
  if (persoon) persoon->Levenslopen.clear();
  SetRows(*this, "GrdLevensloop", 0);
  if (auto* panel = Comp<TPanel>("PnlVerwantschap")) panel->SetCaption(Tr(u"Verwanten"));
  SetRows(*this, "GrdVerwanten", 0);
  SetRows(*this, "GrdVerwantenLeft", 0);
  SetRows(*this, "GrdVerwantenRight", 0);
}

void TFrmPersoon::StartVerwanten(const PERSOON_REC& person) {
  // The reset comes before the test, so with no tree or with person number 0 the panel ends up
  // empty instead of still showing the former person's relatives.
  ResetVerwantschap();
  if (!stamboom || person.Number == 0) return;
  verwanten->SetStamboom(stamboom);
  ShowStatusProgress();
  // Both callbacks hold the bare window pointer, so they test this token before they use it; once
  // it has expired, a late call does nothing.
  const std::weak_ptr<int> alive = lifeToken();
  verwantenThread->Start(
      stamboom, person, verwanten.get(), static_cast<uint32_t>(stamboom->GetSettings().MaxMainScreen),
      [this, alive](uint32_t total, uint32_t done) {
        if (!alive.expired()) StatusProgress(total, done);
      },
      [this, alive](TThread*) {
        if (!alive.expired()) OnVerwantenKlaar();
      });
}

void TFrmPersoon::StatusProgress(uint32_t total, uint32_t done) {
  // Index 4 needs at least five panels; a bar with fewer shows no progress.
  if (!StatusBar || StatusBar->PanelCount() <= kPanelProgress) return;
  THTMLStatusPanel& panel = StatusBar->Panels(kPanelProgress);
  panel.Progress().Max = static_cast<int>(total);
  panel.Progress().Position = static_cast<int>(done);
  panel.Changed();
}

void TFrmPersoon::OnVerwantenKlaar() {
  // FillVerwanten returns at once while the thread counts as running, so the stop has to come
  // first.
  verwantenThread->Stop(true);
  FillVerwanten();
}

void TFrmPersoon::FillVerwanten() {
  if (verwantenThread->IsRunning() || !stamboom || !persoon || persoon->PersoonNr == 0) return;
  const PERSOON_REC& root = persoon->Opgeslagen;
  // The order of the steps matters: BouwLevensloop gets the list after AddGezinsleden and before
  // OrdenEnSnoei, and the caption and row count are read last, so they show what OrdenEnSnoei
  // leaves.
  Verwanten::AddGezinsleden(*stamboom, root, *verwanten, stamboom->GetSettings().MaxMainScreen);
  levensloop = Verwanten::BouwLevensloop(*stamboom, root, *verwanten,
                                         nsOrvelinSettings::PreferencesScreenMain.ShowRelationshipWithoutDescription);
  persoon->Levenslopen.clear();
  // One entry per line in the same order, so an index into one list fits the other; only the
  // person number is filled in.
  for (const Verwanten::LevensloopRegel& line : levensloop) {
    Levensloop entry;
    entry.PersoonNr = line.Persoon;
    persoon->Levenslopen.push_back(entry);
  }
  SetRows(*this, "GrdLevensloop", levensloop.size());
  Verwanten::OrdenEnSnoei(*verwanten);
  if (auto* panel = Comp<TPanel>("PnlVerwantschap"))
    panel->SetCaption(Tr(u"Verwanten") + u" (" + IntToStr(static_cast<int>(verwanten->Count())) + u")");
  SetRows(*this, "GrdVerwanten", verwanten->Count());
  ResetStatusProgress();
}
