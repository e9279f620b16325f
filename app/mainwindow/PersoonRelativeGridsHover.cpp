// The main window's idle handler: one step of the online-match queue, and, by the mouse and the
// Shift and Ctrl keys, the hints of the family grids or the person card of the row under the
// cursor in any of the window's person grids.
#include "app/mainwindow/PersoonRelativeGrids.h"

#include "core/ExclusiveAccess.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Forms.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "ui/WindowHelpers.h"
#include "kinship/Relation.h"
#include "kinship/objVerwantenLijst.h"
#include "ui/sFrmHint.h"
#include "ui/sFrmSamenvatting.h"

namespace {

// Runs on every idle moment of the application: it advances the online matching and then decides
// from Ctrl, Shift and the cursor what to show. Without keys the family grids get a hint; with
// Ctrl the shared person card follows the cursor, and with Shift added a separate card is made.
// GridUnderCursor finds grid and row, and HoverPerson turns these into a person number. The last*
// variables remember the previous Ctrl step so that an unmoved mouse does not show the same card
// again; EndHover clears them and hides the shared windows.
constexpr int kCardOffset = 10;

// Program-wide, as the cards are: what the last call that reached the Ctrl branch saw.
bool lastCtrl = false;
bool lastShift = false;
TPoint lastPoint{0, 0};

// An index outside the list gives 0, the number for no person.
uint32_t OtherOf(const PERSOON_RELATIE& list, int index) {
  return index >= 0 && static_cast<uint32_t>(index) < list.Count() ? list[static_cast<uint32_t>(index)].Persoon.Number
                                                                    : 0;
}

}  // namespace

// The grid under the cursor and its row there; null when the cursor is over none of `names`.
TAdvStringGrid* PersoonRelativeGrids::GridUnderCursor(std::initializer_list<const char*> names, int& row) const {
  const TControl* under = Screen->ControlAtPos(Screen->CursorPos());
  for (const char* name : names) {
    auto* grid = Grid(name);
    TPoint at;
    // The grid must itself be the topmost control at the cursor, so one covered by something else
    // does not count. When none matches, row keeps the caller's value, which is why callers start
    // it at -1.
    if (!grid || grid != under || !GetCursorPosInWindow(grid, at)) continue;
    int col = 0;
    grid->MouseToCell(at.x, at.y, col, row);
    return grid;
  }
  return nullptr;
}

bool PersoonRelativeGrids::HoverPerson(const UnicodeString& grid, int row, uint32_t& person) const {
  person = 0;
  if (!persoon) return false;
  // For grids with a header in row 0: with 3 lines, rows 1 to 3 pass and stand for indexes 0 to 2.
  // Testing for 1 first keeps a negative row out of the unsigned cast.
  const auto line = [&](uint32_t count) { return row >= 1 && static_cast<uint32_t>(row) <= count; };
  if (grid == u"GrdOuder" || grid == u"GrdPartner" || grid == u"GrdKind" || grid == u"GrdGezin") {
    // The family grids keep each row's person in column 2.
    const auto* g = Grid(grid.ToUtf8());
    // Rows count from 0 here. The result can be true with person 0, for a row whose number cell
    // holds none.
    if (!g || g->ColCount() < 3 || row < 0 || row >= g->RowCount()) return false;
    person = static_cast<uint32_t>(g->Ints(2, row));
    return true;
  }
  if (grid == u"GrdLevensloop") {
    const std::vector<Verwanten::LevensloopRegel>& lines = kinship_.LevensloopRegels();
    if (!line(static_cast<uint32_t>(lines.size()))) return false;
    person = lines[static_cast<size_t>(row - 1)].Persoon;
    return true;
  }
  if (grid == u"GrdVerwanten") {
    objVerwantenLijst& relatives = kinship_.Lijst();
    if (!line(relatives.Count())) return false;
    person = relatives.GetPersoon(static_cast<uint32_t>(row - 1)).Number;
    return true;
  }
  if (grid == u"GrdVerwantenLeft" || grid == u"GrdVerwantenRight") {
    const AscentList& path = grid == u"GrdVerwantenLeft" ? kinship_.LeftPath() : kinship_.RightPath();
    if (!line(path.Count())) return false;
    // The path is shown in reverse: with 5 persons, row 1 is index 4 and row 5 is index 0.
    person = path.GetPersoonNr(path.Count() - static_cast<uint32_t>(row));
    return true;
  }
  const PERSOON_RELATIE* witnesses = grid == u"GrdGetuigen"      ? &persoon->GetuigenGeboorte
                                     : grid == u"GrdHuwGetuigen" ? &persoon->GetRelatieGetuigen()
                                     : grid == u"GrdOvlGetuigen" ? &persoon->GetuigenOverlijden
                                                                 : nullptr;
  // The witness grids have no header, so row 0 is the first witness.
  if (!witnesses || row < 0 || static_cast<uint32_t>(row) >= witnesses->Count()) return false;
  person = OtherOf(*witnesses, row);
  return true;
}

// Reads tree_ without a test, so it may run only after AppIdle has found an open tree.
void PersoonRelativeGrids::SetFamilyGridHint() {
  int row = -1;
  TAdvStringGrid* grid = GridUnderCursor({"GrdPartner", "GrdKind", "GrdOuder"}, row);
  if (!grid || !persoon) return;
  const UnicodeString name = grid->Name();
  // A person marked as without relation or childless has nobody to unlink in that grid, so the
  // hint is emptied.
  if ((name == u"GrdPartner" && persoon->Persoon.GetFlag(PersoonFlag::WithoutRelation)) ||
      (name == u"GrdKind" && persoon->Persoon.GetFlag(PersoonFlag::Childless))) {
    grid->SetHint(UnicodeString());
    return;
  }
  uint32_t person = 0;
  if (row < 0 || row >= grid->RowCount() || !HoverPerson(name, row, person)) {
    grid->SetHint(u"|4");
    return;
  }
  // Number 0 or a person not found in the list also leaves the hint empty.
  const PERSOON_REC* record = person ? tree_->Personen().FindPersoonInLijst(person) : nullptr;
  grid->SetHint(record ? Tr(u"Gebruik rechtermuisknop voor het ontkoppelen van ") +
                             tree_->Personen().GetPersoonNaam(*record, false) + u"|3"
                       : UnicodeString());
}

void PersoonRelativeGrids::AppIdle(TObject*, bool&) {
  // While a clean-up or repair owns the record files it changes the indexes and links that the
  // queue and the cards read: nothing here may read the tree meanwhile.
  if (ExclusiveAccess && ExclusiveOwnerThread != 0) return EndHover();
  // The matching steps come before the key and card tests, so the returns below do not hold them
  // up.
  if (tree_) tree_->Matches().ProcessMatchWachtrij();
  matching_.MatchIdleStep();
  const bool shift = KeyState::IsKeyDown(VK_SHIFT);
  const bool ctrl = KeyState::IsKeyDown(VK_CONTROL);
  if (!tree_ || !tree_->IsOpen() || tree_->Personen().List().Count() == 0) return EndHover();
  if (FrmSamenvatting && FrmSamenvatting->Visible() && FrmSamenvatting->IdleFlag == 0) return;
  if (!ctrl && !shift) {
    SetFamilyGridHint();
    return EndHover();
  }
  if (!ctrl) return EndHover();
  if (!lastCtrl) lastPoint = {0, 0};
  lastCtrl = true;
  const TPoint at = Screen->CursorPos();
  // Once a separate card is made nothing more happens until EndHover clears lastShift, for
  // instance when Ctrl is released; otherwise each idle call would make another card. With Ctrl
  // alone an unmoved mouse returns here, but pressing Shift at the same spot goes on.
  if ((at.x == lastPoint.x && at.y == lastPoint.y && (lastShift || !shift)) || lastShift) return;
  lastShift = shift;
  lastPoint = at;
  int row = -1;
  TAdvStringGrid* grid = GridUnderCursor({"GrdOuder", "GrdPartner", "GrdKind", "GrdGezin", "GrdLevensloop",
                                          "GrdVerwanten", "GrdVerwantenLeft", "GrdVerwantenRight", "GrdGetuigen",
                                          "GrdHuwGetuigen", "GrdOvlGetuigen"},
                                         row);
  uint32_t person = 0;
  if (!grid || !HoverPerson(grid->Name(), row, person)) return EndHover();
  const TIdleEvent handler = [this](TObject* s, bool& d) { AppIdle(s, d); };
  if (lastShift) {
    // This card is a new form owned by the window, so hiding the shared card, here or in EndHover,
    // leaves it open.
    auto* card = CreateForm<TFrmSamenvatting>(host_.PartOwner(), true);
    card->ShowPersoon(at.x + kCardOffset, at.y + kCardOffset, person, 1, handler, tree_);
    if (FrmSamenvatting) FrmSamenvatting->Hide();
    return;
  }
  if (FrmSamenvatting)
    FrmSamenvatting->ShowPersoonDefault(at.x + kCardOffset, at.y + kCardOffset, person, handler, tree_);
}

void PersoonRelativeGrids::EndHover() {
  if (FrmSamenvatting && FrmSamenvatting->Visible()) FrmSamenvatting->Hide();
  if (FrmHint && FrmHint->Visible()) FrmHint->Hide();
  // Clearing the state makes the next Ctrl press look at the cursor afresh, even if the mouse has
  // not moved.
  lastCtrl = false;
  lastShift = false;
  lastPoint = {0, 0};
}

void PersoonRelativeGrids::InstallAppIdle() {
  // The application may still call this handler after the window is gone; the life token is tested
  // before this object is touched.
  Application->OnIdle = [this, alive = host_.lifeToken()](TObject* s, bool& d) {
    if (!alive.expired()) AppIdle(s, d);
  };
}
