// The relatives of the main window's current person: the worker thread's run, and what its end
// makes of the list: the life course and the ordered relatives of the relatives tab.
#include "app/mainwindow/PersoonKinship.h"

#include <algorithm>

#include "core/Translate.h"
#include "kinship/VerwantenGrid.h"
#include "kinship/dialogs/sFrmVerwantschap.h"
#include "platform/widgets/ComCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "model/PersonComplete.h"
#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"

using nsProgrammaSettings::MainScreen;

namespace {

// Gathers the current person's relatives on a worker thread and spreads them over the life course,
// the relatives grid and the two paths of the kinship line. StartVerwanten empties the display and
// starts the run; its end arrives in OnVerwantenKlaar, which stops the thread and calls
// FillVerwanten. The list verwanten is shared between the thread and the grids, and FillVerwanten
// returns while the thread runs. Row 0 of each grid is its header, so row r shows entry r - 1, and
// an empty list still gets two rows. Choosing a relative rebuilds leftPath and rightPath.
void SetRows(TAdvStringGrid* grid, size_t rows) {
  if (grid) {
    grid->SetRowCount(rows == 0 ? 2 : static_cast<int>(rows) + 1);
    grid->SetShowHint(rows > 0);
    grid->Repaint();
  }
}

}  // namespace

void PersoonKinship::ResetVerwantschap() {
  // The run is stopped before the results are emptied and the grids cut back.
  verwantenThread->Stop(false);
  levensloop.clear();
  if (persoon) persoon->Levenslopen.clear();
  SetRows(controls_.lifeCourse, 0);
  if (TAdvPanel* panel = controls_.relativesHead) panel->Caption().SetText(Tr(u"Verwanten"));
  SetRows(controls_.relatives, 0);
  // Empty paths rather than null pointers: the display and double-click handlers of the path grids
  // dereference them without a check.
  leftPath = std::make_unique<AscentList>(nullptr, 0, 0);
  rightPath = std::make_unique<AscentList>(nullptr, 0, 0);
  SetRows(controls_.pathLeft, 0);
  SetRows(controls_.pathRight, 0);
}

void PersoonKinship::StartVerwanten(const PERSOON_REC& person) {
  // Runs before the test on the person, so that number 0 leaves an emptied display and not the
  // previous person's relatives.
  ResetVerwantschap();
  if (!tree_ || person.Number == 0) return;
  verwanten->SetStamboom(tree_);
  status_.ShowStatusProgress();
  // The callbacks capture this, which may be gone when the thread reports. The weak token does not
  // prolong any lifetime; once it has expired, a late callback returns without touching the
  // object.
  const std::weak_ptr<int> alive = host_.lifeToken();
  verwantenThread->Start(
      tree_, person, verwanten.get(), static_cast<uint32_t>(tree_->GetSettings().MaxMainScreen),
      [this, alive](uint32_t total, uint32_t done) {
        if (!alive.expired()) StatusProgress(total, done);
      },
      [this, alive](TThread*) {
        if (!alive.expired()) OnVerwantenKlaar();
      });
}

void PersoonKinship::StatusProgress(uint32_t total, uint32_t done) {
  status_.SetStatusProgress(static_cast<int>(total), static_cast<int>(done));
}

void PersoonKinship::OnVerwantenKlaar() {
  // Has to come first, since FillVerwanten returns at once while the thread counts as running.
  verwantenThread->Stop(true);
  FillVerwanten();
}

// The life course is emptied and filled again from the relatives, where it was scrolled to.
void PersoonKinship::RefreshLevensloop() {
  if (!persoon) return;
  auto* grid = controls_.lifeCourse;
  // Read before the grid is cut to two rows, which would lose the position.
  const int top = grid ? grid->TopRow() : 0;
  persoon->Levenslopen.clear();
  if (grid) grid->SetRowCount(2);
  FillVerwanten();
  // The position is restored only if that row still exists: a top row of 12 is dropped when the
  // new life course has 10 rows.
  if (grid && top < grid->RowCount()) grid->SetTopRow(top);
}

// The age column of the life course holds its widest text whole ("24 of 25", the header in the
// desktop's font), the stored width as its minimum; the events take the rest.
void PersoonKinship::FitLifeCourseColumns() {
  auto* grid = controls_.lifeCourse;
  if (!grid || grid->ColCount() < 2) return;
  // With a stored width of 60 and a widest cell of 84 the column becomes 84, and a client width of
  // 300 leaves 216 for the events. The stored width itself is not changed here.
  int need = MainScreen.ChronologyColumnWidth;
  for (int row = 0; row < grid->RowCount(); ++row) need = std::max(need, grid->CellTextWidth(0, row));
  grid->SetColWidths(0, need);
  // The events end at the edge of the rows' room, not under the scroll bar; one too long for
  // them wraps, its row as tall as its lines in the font in use.
  grid->SetColWidths(1, std::max(0, grid->ClientWidth() - need));
  // Comes after both widths are set, because the height of a wrapped text depends on the width of
  // its column.
  for (int row = grid->FixedRows(); row < grid->RowCount(); ++row) grid->AutoSizeRow(row, 0);
}

void PersoonKinship::FillVerwanten() {
  if (verwantenThread->IsRunning() || !tree_ || !persoon || persoon->PersoonNr == 0) return;
  const PERSOON_REC& root = persoon->Opgeslagen;
  // The order counts: the life course is built after AddGezinsleden has worked on the list and
  // before SortAndPrune does, while the caption, the grid and the kinship line use the list as
  // SortAndPrune leaves it.
  Verwanten::AddGezinsleden(*tree_, root, *verwanten, tree_->GetSettings().MaxMainScreen);
  levensloop = Verwanten::BouwLevensloop(*tree_, root, *verwanten,
                                         nsOrvelinSettings::PreferencesScreenMain.ShowRelationshipWithoutDescription);
  persoon->Levenslopen.clear();
  for (const Verwanten::LevensloopRegel& line : levensloop) {
    Levensloop entry;
    entry.PersoonNr = line.Persoon;
    entry.Leeftijd = line.Leeftijd;
    entry.Omschrijving1 = line.Onderwerp;
    entry.Omschrijving2 = line.Object;
    entry.Omschrijving3 = line.Gebeurtenis;
    // The certainty's numeric value serves as the image number, so renumbering that type would
    // change the pictures.
    entry.Image = static_cast<int32_t>(line.Zekerheid);
    entry.Soort = line.Koppeling;
    persoon->Levenslopen.push_back(entry);
  }
  // The rows must exist before FitLifeCourseColumns, which measures and sizes those present.
  SetRows(controls_.lifeCourse, levensloop.size());
  FitLifeCourseColumns();
  Verwanten::SortAndPrune(*verwanten);
  if (TAdvPanel* panel = controls_.relativesHead)
    panel->Caption().SetText(Tr(u"Verwanten") + u" (" + IntToStr(static_cast<int>(verwanten->Count())) + u")");
  SetRows(controls_.relatives, verwanten->Count());
  // Row 1 is the first relative; the kinship line drawn next starts from this row.
  if (TAdvStringGrid* grid = controls_.relatives) grid->SetRow(1);
  ToonVerwantschapslijn();
  status_.ResetStatusProgress();
}

// ---- the relatives grid and the kinship line ----

void PersoonKinship::BuildVerwantenGrids() {
  // The member grid is a reference to the pointer in controls_, so assigning g.grid below stores
  // the new grid there. A plain pointer would fill just this table.
  const struct {
    TAdvStringGrid*& grid;
    const char* name;
    TPanel* panel;
    int tag;
    int width;
  } grids[] = {{controls_.relatives, "GrdVerwanten", controls_.relativesPlace, 0, MainScreen.RelationshipWidth},
               {controls_.pathLeft, "GrdVerwantenLeft", controls_.pathLeftPlace, 0,
                MainScreen.RelationshipLeftColumnWidth},
               {controls_.pathRight, "GrdVerwantenRight", controls_.pathRightPlace, 1,
                MainScreen.RelationshipRightColumnWidth}};
  for (const auto& g : grids) {
    TPanel* panel = g.panel;
    // A grid that exists is left alone, so a second call makes no duplicates; one without a panel
    // is not made and its pointer stays null.
    if (!panel || g.grid) continue;
    auto* grid = new TAdvStringGrid(host_.PartOwner());
    g.grid = grid;
    grid->SetName(g.name);
    grid->SetParent(panel);
    grid->SetAlign(alClient);
    grid->SetColCount(2);
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    grid->SetRowHeights(0, 18);
    grid->SetOptions(goFixedVertLine | goFixedHorzLine | goColSizing | goRowSelect | goThumbTracking);
    grid->SetEnableHTML(true);
    grid->SetWordWrap(true);
    grid->SetVAlignment(vtaCenter);
    // A stored width of zero or less falls back to 75.
    grid->SetColWidths(0, g.width > 0 ? g.width : 75);
    // The tag tells the shared handlers of the path grids which path to read: 0 for left, 1 for
    // right. The relatives grid also has 0 but does not use those handlers.
    grid->Tag = g.tag;
    grid->SetHint(u"|2");
    grid->SetShowHint(false);
    grid->OnEndColumnSize = [this](TObject* s, int col) { GrdVerwantenEndColumnSize(s, col); };
  }
  if (TAdvStringGrid* grid = controls_.relatives) {
    grid->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) { GrdVerwantenGetDisplText(s, c, r, v); };
    // The row given by the event is ignored; ToonVerwantschapslijn reads the grid's current row
    // itself, and does so again on a mouse press and a key release.
    grid->OnSelectCell = [this](TObject*, int, int, bool&) { ToonVerwantschapslijn(); };
    grid->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ToonVerwantschapslijn(); };
    grid->OnKeyUp = [this](TObject*, uint16_t&, TShiftState) { ToonVerwantschapslijn(); };
    grid->OnDblClick = [this](TObject* s) { GrdVerwantenDblClick(s); };
  }
  for (TAdvStringGrid* grid : {controls_.pathLeft, controls_.pathRight}) {
    if (grid) {
      grid->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) {
        GrdVerwantenLeftGetDisplText(s, c, r, v);
      };
      grid->OnDblClick = [this](TObject* s) { GrdVerwantenLeftDblClick(s); };
    }
  }
}

void PersoonKinship::GrdVerwantenGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  if (!tree_) return;
  const auto& prefs = nsOrvelinSettings::PreferencesScreenMain;
  value = VerwantenGrid::VerwantText(*tree_, *verwanten, col, row, prefs.ShowReliability,
                                     prefs.ShowRelationshipWithoutDescription, value);
}

void PersoonKinship::GrdVerwantenLeftGetDisplText(TObject* sender, int col, int row, UnicodeString& value) {
  const auto* grid = dynamic_cast<const TAdvStringGrid*>(sender);
  if (!tree_ || !grid) return;
  const AscentList& path = grid->Tag == 0 ? *leftPath : *rightPath;
  value = VerwantenGrid::PathCellText(*tree_, path, col, row, nsOrvelinSettings::PreferencesScreenMain.ShowReliability,
                                 value);
}

// Row 1 gives 0 and row 5 gives 4; the header or a missing grid gives -1. The upper end is not
// checked here, so an empty list with its blank row 1 also gives 0, and callers have to look at
// the count themselves.
int PersoonKinship::GetVerwantIndex() const {
  const TAdvStringGrid* grid = controls_.relatives;
  return grid ? grid->Row() - 1 : -1;
}

void PersoonKinship::ToonVerwantschapslijn() {
  TAdvPanel* line = controls_.kinshipLine;
  // The bare heading is put back first, so an early return leaves no kinship of an earlier choice,
  // and the text appended further down does not pile up.
  if (line) line->Caption().SetText(Tr(u"Verwantschapslijn"));
  if (!tree_ || !persoon || verwanten->Count() == 0 || GetVerwantIndex() < 0) return;
  const PERSOON_REC& r = verwanten->GetPersoon(static_cast<uint32_t>(GetVerwantIndex()));
  // The left path starts at the current person and follows Kinship.Up; the right one starts at the
  // chosen relative and follows Kinship.Down.
  leftPath = std::make_unique<AscentList>(tree_, persoon->PersoonNr, r.Kinship.Up);
  rightPath = std::make_unique<AscentList>(tree_, r.Number, r.Kinship.Down);
  const UnicodeString kin =
      Verwanten::VerwantschapTekst(r, false, nsOrvelinSettings::PreferencesScreenMain.ShowRelationshipWithoutDescription,
                                   true)
          .Trim();
  if (line && !kin.IsEmpty()) line->Caption().SetText(line->Caption().Text() + u": " + kin);
  for (const auto& [grid, path] : {std::pair{controls_.pathLeft, leftPath.get()}, std::pair{controls_.pathRight, rightPath.get()}}) {
    if (grid) {
      // A path of three persons takes four rows with the header; an empty one keeps a blank row.
      grid->SetRowCount(path->Count() == 0 ? 2 : static_cast<int>(path->Count()) + 1);
      // The names wrap in their column: each row as tall as its lines.
      for (int row = 1; row < grid->RowCount(); ++row) grid->AutoSizeRow(row, 0);
      grid->SetRow(1);
      grid->Repaint();
    }
  }
}

void PersoonKinship::GrdVerwantenDblClick(TObject*) {
  if (verwanten->Count() == 0 || GetVerwantIndex() < 0) return;
  const uint32_t target = verwanten->GetPersoon(static_cast<uint32_t>(GetVerwantIndex())).Number;
  // The step goes into the history only when there is a current person to come back to.
  if (target != 0) host_.GotoPersoon(target, persoon && persoon->PersoonNr != 0);
}

void PersoonKinship::GrdVerwantenLeftDblClick(TObject* sender) {
  const auto* grid = dynamic_cast<const TAdvStringGrid*>(sender);
  if (!grid) return;
  // A row without a person yields 0, and the double-click then does nothing.
  const uint32_t target = VerwantenGrid::PathRowPerson(grid->Tag == 0 ? *leftPath : *rightPath, grid->Row());
  if (target != 0) host_.GotoPersoon(target, persoon && persoon->PersoonNr != 0);
}

void PersoonKinship::GrdVerwantenEndColumnSize(TObject* sender, int) {
  auto* grid = dynamic_cast<TAdvStringGrid*>(sender);
  if (!grid || grid->ColCount() < 2) return;
  // The reference selects the stored setting to overwrite, the same one BuildVerwantenGrids reads
  // for a new grid. A sender that is neither of the first two counts as the right path.
  int& width = grid == controls_.relatives   ? MainScreen.RelationshipWidth
               : grid == controls_.pathLeft ? MainScreen.RelationshipLeftColumnWidth
                                            : MainScreen.RelationshipRightColumnWidth;
  width = grid->ColWidths(0);
  // The second column takes what is left, but not less than 0: a first column of 230 in a grid of
  // 200 would otherwise give -30.
  grid->SetColWidths(1, std::max(0, grid->Width() - grid->ColWidths(0)));
}

// ---- the kinship window ----

void PersoonKinship::MitVerwantschapClick(TObject*) {
  if (!tree_ || !persoon) return;
  constexpr uint32_t kKinshipWindowKind = 13;
  TfrmVerwantschap* window = nullptr;
  // One kinship window is kept per run of the program's window list: an entry found there is used
  // again, and if there is none of this type a new window is made and added.
  if (Form* entry = nsOrvelin::OpenWindows.Get(kKinshipWindowKind)) window = dynamic_cast<TfrmVerwantschap*>(entry->Window);
  if (!window) {
    window = CreateForm<TfrmVerwantschap>(host_.PartOwner(), tree_);
    window->OnGotoPersoon = [this](uint32_t person) {
      host_.GotoPersoon(person, true);
      host_.ShowWindow();
    };
    nsOrvelin::OpenWindows.Add(new Form(kKinshipWindowKind, window));
  }
  const PERSOON_REC* current = tree_->Personen().FindPersoonInLijst(persoon->PersoonNr);
  const bool onRelativesTab = controls_.pages && controls_.pages->ActivePage() == controls_.relativesTab;
  const int index = GetVerwantIndex();
  // The index is checked at both ends, because the blank row of an empty list gives index 0 with a
  // count of 0.
  const PERSOON_REC* selected =
      index >= 0 && static_cast<uint32_t>(index) < verwanten->Count()
          ? tree_->Personen().FindPersoonInLijst(verwanten->GetPersoon(static_cast<uint32_t>(index)).Number)
          : nullptr;
  // The grid's choice counts only while the relatives tab is in front and names someone other than
  // the current person.
  if (onRelativesTab && selected && selected->Number != persoon->PersoonNr) {
    window->SetProband(current);
    window->SetVerwant(selected);
  } else {
    // Reference 0 means that none is set. With reference 15 and current person 40 the window
    // compares 15 with 40; without a reference, 40 takes both places.
    const uint32_t reference = tree_->GetSettings().Reference;
    const PERSOON_REC* proband = reference != 0 ? tree_->Personen().FindPersoonInLijst(reference) : current;
    window->SetProband(proband);
    window->SetVerwant(current);
  }
  window->Show();
}
