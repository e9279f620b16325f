/*
 * Runs a grid whose columns can be sorted, moved and sized, with a row of search fields above it.
 * Column order, widths and sort keys live in tables_ by column kind, and the grid and fields are
 * laid out from them. A change in a field restarts the timer; its tick asks the derived frame for
 * a list position and moves the grid there. Grid row 0 is the header, so list position p is grid
 * row p + 1. Code that changes sort keys, column order or widths has to be followed by
 * LayoutSearchEdits, or the fields no longer stand above their columns.
 */
#include "lists/sFrmGenericStringGrid.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/Timer.h"
#include "settings/nsOrvelinSettings.h"
#include "ui/objStyle.h"

namespace {

// Milliseconds without a further change before a search runs.
constexpr unsigned kSearchDelay = 333;
// Key code of the Clear key, which ZoekKeyUp keeps away from autocompletion.
constexpr uint16_t kVkClear = 12;

// The frame that holds the application's idle slot, so that a frame that goes can free it.
TFrmGenericStringGrid* idleOwner = nullptr;

// The result is cut, not rounded: 15 pixels at a scale of 1.25 gives 18.
int Scaled(int pixels) { return static_cast<int>(pixels * GetFontScale()); }

}  // namespace

TFrmGenericStringGrid::TFrmGenericStringGrid(TComponent* owner, bool chooser, Stamboom* tree,
                                             const GridColumnTables& tables, EnterCallback onEnter)
    : TFrame(owner), tree_(tree), chooser_(chooser), tables_(tables), onEnter_(std::move(onEnter)) {
  PnlTop = new TPanel(this);
  PnlTop->SetName("PnlTop");
  PnlTop->SetParent(this);
  PnlTop->SetAlign(alTop);
  PnlTop->SetBevelOuter(bvNone);
  PnlTop->SetHeight(60);
  Zoek = MakeControl<TEdit>(this, PnlTop, "Zoek", 3, 5, 100, 15);
  Zoek->SetVisible(false);
  PnlCenter = new TPanel(this);
  PnlCenter->SetName("PnlCenter");
  PnlCenter->SetParent(this);
  PnlCenter->SetAlign(alClient);
  PnlCenter->SetBevelOuter(bvNone);
  Grid = new TAdvStringGrid(this);
  Grid->SetName("Grid");
  Grid->SetParent(PnlCenter);
  Grid->SetAlign(alClient);
  Grid->SetFixedCols(0);
  Grid->SetFixedRows(1);
  Grid->SetDefaultRowHeight(18);
  Grid->SetFixedRowHeight(18);
  Grid->SetOptions(goFixedVertLine | goFixedHorzLine | goHorzLine | goRangeSelect | goColSizing | goColMoving |
                   goRowSelect | goThumbTracking);
  Grid->SetActiveRowColor(clMoneyGreen);
  Grid->SetActiveCellBold(true);
  Grid->SetHoverRowColor(clInfoBk);
  // The lambdas capture this and lead to methods of the same name, so hosts and tests can call
  // those methods directly.
  Grid->OnClickCell = [this](TObject* s, int row, int col) { GridClickCell(s, row, col); };
  // A row the person presses wins over a search still due for what was typed before.
  Grid->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
    int col = 0;
    int row = 0;
    Grid->MouseToCell(x, y, col, row);
    if (row >= Grid->FixedRows()) Timer->SetEnabled(false);
  };
  Grid->OnColumnMoved = [this](TObject* s, int from, int to) { GridColumnMoved(s, from, to); };
  Grid->OnEndColumnSize = [this](TObject* s, int col) { GridEndColumnSize(s, col); };
  Grid->OnTopLeftChanged = [this](TObject* s) { GridTopLeftChanged(s); };
  // The wheel events give a position inside the grid, while FrameMouseWheel expects a screen
  // position. Of the 120 only the sign is used there.
  Grid->OnMouseWheelUp = [this](TObject* s, TShiftState shift, TPoint at, bool& handled) {
    FrameMouseWheel(s, shift, 120, Grid->ClientToScreen(at), handled);
  };
  Grid->OnMouseWheelDown = [this](TObject* s, TShiftState shift, TPoint at, bool& handled) {
    FrameMouseWheel(s, shift, -120, Grid->ClientToScreen(at), handled);
  };
  Timer = new TTimer(this);
  Timer->SetEnabled(false);
  Timer->SetInterval(kSearchDelay);
  Timer->OnTimer = [this](TObject* s) { TimerTimer(s); };
  OnResize = [this](TObject*) { ApplyColors(); };
  PnlTop->OnResize = [this](TObject*) { FitSearchFieldsToPane(); };

  ApplyFontSize(owner);
  // Scaling starts from the initial value 10 in fontSize_, so the current font size may be stored
  // there only afterwards.
  ScaleControlBounds(this, fontSize_);
  fontSize_ = GetFontSize();
  TGridOptions options = Grid->Options();
  // A chooser is for picking one row, so range selection is taken away there.
  Grid->SetOptions(chooser_ ? options & ~goRangeSelect : options | goRangeSelect);
}

TFrmGenericStringGrid::~TFrmGenericStringGrid() {
  // The fields go with the frame's other parts, in no order the pane's resizes could rely on.
  PnlTop->OnResize = nullptr;
  // A frame activated later may have taken the slot over; its handler must survive this frame. The
  // handler captures this, so leaving our own in place would call into a destroyed frame.
  if (idleOwner == this) {
    idleOwner = nullptr;
    if (Application) Application->OnIdle = nullptr;
  }
}

// There is one idle slot for the application, so the frame that was activated last receives the
// idle calls.
void TFrmGenericStringGrid::InstallIdleHandler() {
  if (!Application) return;
  idleOwner = this;
  Application->OnIdle = [this](TObject* sender, bool& done) { IdleHandler(sender, done); };
}

void TFrmGenericStringGrid::IdleHandler(TObject*, bool&) { IdleProcess(); }

void TFrmGenericStringGrid::Activate() {
  InstallIdleHandler();
  // Fields are built only when there are none, so texts typed before the window lost the focus are
  // still there.
  LayoutSearchEdits(fields_.empty());
  if (!fields_.empty() && fields_.front().edit->CanFocus()) fields_.front().edit->SetFocus();
}

void TFrmGenericStringGrid::Deactivate() {
  DeleteSearchFields();
  CopyWidthsToTables();
}

void TFrmGenericStringGrid::ApplyColors() {
  const auto& screen = nsOrvelinSettings::PreferencesScreen;
  Grid->SetSelectionColor(static_cast<TColor>(screen.ColorSelection));
  Grid->SetSelectionTextColor(clBlack);
  Grid->SetGridLineColor(static_cast<TColor>(screen.ColorFrame));
  Grid->Repaint();
}

void TFrmGenericStringGrid::ApplyColorsLocked() {
  Grid->BeginUpdate();
  ApplyColors();
  Grid->EndUpdate();
}

// A shown column is no narrower than its header as drawn (the stored widths were made for
// narrower fonts); a hidden one keeps its width 0.
void TFrmGenericStringGrid::ApplyColumnWidths() {
  Grid->SetColCount(tables_.count);
  for (int i = 0; i < tables_.count; ++i) {
    // tables_.order turns a display position into a column kind, and the width is stored by kind.
    // If order[0] is 3, grid column 0 takes visibleWidths[3].
    const int width = tables_.visibleWidths[tables_.order[i]];
    Grid->SetColWidths(i, width > 0 ? std::max(width, Grid->CellTextWidth(i, 0)) : width);
  }
}

int TFrmGenericStringGrid::RowAfterKey(uint16_t key) const {
  const int page = Grid->VisibleRowCount();
  const int step = key == VK_UP ? -1 : key == VK_DOWN ? 1 : key == VK_PRIOR ? -page : page;
  // An unlisted key counts as Page Down. With 20 visible rows, Page Up from row 5 gives -15 and
  // ends at row 1. The inner max keeps the upper bound at 1 for a grid with just a header, since
  // clamp needs its bounds in order.
  return std::clamp(Grid->Row() + step, 1, std::max(1, Grid->RowCount() - 1));
}

// The reverse of ApplyColumnWidths. A column that was widened to fit its header is stored with
// that larger width.
void TFrmGenericStringGrid::CopyWidthsToTables() {
  const int columns = std::min(Grid->ColCount(), tables_.count);
  for (int i = 0; i < columns; ++i) tables_.visibleWidths[tables_.order[i]] = Grid->ColWidths(i);
}

void TFrmGenericStringGrid::GridClickCell(TObject*, int row, int col) {
  if (row != 0 || !tree_ || col < 0 || col >= tables_.count) return;
  if (!IsSortAllowed()) {
    ShowInformation(Tr(u"De sortering is vastgezet."));
    return;
  }
  const int kind = tables_.order[col];
  if (!IsSortable(kind)) {
    ShowInformation(Tr(u"Deze kolom kan niet gesorteerd worden."));
    return;
  }
  // The derived frame has to note its place before the sort, because a row number means another
  // item afterwards. RestorePosition comes last, when the rows and fields are in their new state.
  SavePosition();
  Screen->SetCursor(crHourGlass);
  tables_.HeaderClick(kind, KeyState::Modifiers().Contains(ssShift));
  Grid->BeginUpdate();
  SortRows();
  Grid->Repaint();
  Grid->EndUpdate();
  // The fields belong to the sort keys, which have just changed, so they are rebuilt and their
  // texts are dropped.
  LayoutSearchEdits(true);
  Screen->SetCursor(crDefault);
  RestorePosition();
}

void TFrmGenericStringGrid::DeleteSearchFields() {
  for (SearchField& field : fields_) delete field.edit;
  fields_.clear();
  // A timer may still be running for a deleted field. With null here FieldIndex gives -1 and the
  // tick does nothing.
  changedField_ = nullptr;
}

TEdit* TFrmGenericStringGrid::MakeSearchField(int index) {
  auto* edit = new TEdit(this);
  edit->SetParent(PnlTop);
  edit->SetBorderStyle(bsNone);
  edit->SetTabStop(true);
  edit->Tag = index;
  ConnectChange(edit);
  edit->OnKeyUp = [this](TObject* s, uint16_t& key, TShiftState shift) { ZoekKeyUp(s, key, shift); };
  edit->OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) { ZoekKeyDown(s, key, shift); };
  return edit;
}

void TFrmGenericStringGrid::ConnectChange(TEdit* field) {
  field->OnChange = [this, field](TObject*) { StartSearchTimer(field); };
}

void TFrmGenericStringGrid::LayoutSearchEdits(bool rebuild) {
  // With rebuild the fields are made anew, empty, and just the first is shown. Without it the
  // existing ones are moved to their columns and keep their text and visibility.
  if (rebuild) DeleteSearchFields();
  std::vector<int> widths;
  for (int i = 0; i < Grid->ColCount(); ++i) widths.push_back(Grid->ColWidths(i));
  const std::vector<SearchFieldPlace> places = PlaceSearchFields(tables_, widths, Grid->LeftCol());
  const int top = Scaled(HasToolbar() ? 35 : 5);
  const int height = Scaled(15);
  for (size_t i = 0; i < places.size(); ++i) {
    const SearchFieldPlace& place = places[i];
    if (rebuild) {
      fields_.push_back({MakeSearchField(static_cast<int>(i)), place.kind, place.keyIndex});
      fields_.back().edit->SetEnabled(i == 0);
      fields_.back().edit->SetVisible(i == 0);
    } else if (i >= fields_.size()) {
      break;
    }
    TEdit* edit = fields_[i].edit;
    // Three pixels stay free at the right: a place 100 wide gives a field of 97.
    edit->SetBounds(place.left, top, place.width - 3, height);
    edit->SetTabOrder(static_cast<int>(i));
    edit->Tag = static_cast<int>(i);
    fields_[i].kind = place.kind;
    fields_[i].keyIndex = place.keyIndex;
    // The uncut width is kept, so that FitSearchFieldsToPane can widen the field again when the
    // pane grows.
    fields_[i].width = place.width - 3;
  }
  FitSearchFieldsToPane();
  Grid->RepaintRow(0);
}

void TFrmGenericStringGrid::FitSearchFieldsToPane() {
  // A column wider than the pane it scrolls in would carry its field past the pane's edge.
  for (const SearchField& field : fields_)
    field.edit->SetWidth(std::max(0, std::min(field.width, PnlTop->ClientWidth() - field.edit->Left())));
}

void TFrmGenericStringGrid::RestoreSearchEdits() {
  // Fields are filled from the left, so the first empty one ends the texts to keep. With "a" in
  // the first of three fields, the first is refilled, the second is shown empty and the third
  // stays hidden.
  std::vector<UnicodeString> texts;
  for (const SearchField& field : fields_) {
    if (field.edit->Text().IsEmpty()) break;
    texts.push_back(field.edit->Text());
  }
  LayoutSearchEdits(true);
  for (size_t i = 0; i < fields_.size(); ++i) {
    TEdit* edit = fields_[i].edit;
    if (i < texts.size()) {
      // Refilling must not search again; the next key press reconnects the field.
      edit->OnChange = nullptr;
      edit->SetText(texts[i]);
    } else if (i > texts.size()) {
      break;
    }
    edit->SetEnabled(true);
    edit->SetVisible(true);
  }
  if (!fields_.empty()) return;
  const int row = Grid->Row();
  const int visible = Grid->VisibleRowCount();
  if (row < Grid->TopRow()) {
    Grid->SetTopRow(row);
  } else if (Grid->TopRow() + visible < row) {
    Grid->SetTopRow(row - visible + 1);
  }
}

void TFrmGenericStringGrid::StartSearchTimer(TEdit* field) {
  if (!tree_) return;
  changedField_ = field;
  // Switching the timer off and on restarts the wait. Changes at 0, 200 and 400 ms lead to one
  // search, at about 733 ms.
  Timer->SetEnabled(false);
  Timer->SetInterval(kSearchDelay);
  Timer->SetEnabled(true);
}

void TFrmGenericStringGrid::TimerTimer(TObject*) {
  Timer->SetEnabled(false);
  // The fields may have been deleted since the change, so the pointer is looked up in the list
  // before it is used.
  const int changed = FieldIndex(changedField_);
  if (changed < 0 || !tree_) return;
  const bool hasText = !fields_[changed].edit->Text().IsEmpty();
  // The fields to the right refine what was typed here, so they are emptied. OnChange is off
  // during Clear, or each would start a search of its own. The next field appears once this one
  // has text.
  for (size_t i = changed + 1; i < fields_.size(); ++i) {
    TEdit* edit = fields_[i].edit;
    edit->OnChange = nullptr;
    edit->Clear();
    ConnectChange(edit);
    const bool shown = i == static_cast<size_t>(changed + 1) && hasText;
    edit->SetEnabled(shown);
    edit->SetVisible(shown);
  }
  const int position = FindSearchRow(fields_);
  // An empty view has no row to go to; the header row must not become current.
  if (position >= 0 && position + 1 < Grid->RowCount()) {
    Grid->BeginUpdate();
    Grid->SetRow(position + 1);
    Grid->SetTopRow(position + 1);
    Grid->EndUpdate();
  }
  // Called also when nothing was found, with the position as FindSearchRow gave it.
  SearchCompleted(position, fields_);
}

int TFrmGenericStringGrid::FieldIndex(TObject* sender) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].edit == sender) return static_cast<int>(i);
  return -1;
}

void TFrmGenericStringGrid::ZoekKeyDown(TObject* sender, uint16_t& key, TShiftState) {
  const int index = FieldIndex(sender);
  // RestoreSearchEdits leaves refilled fields without OnChange. Connecting on key down puts it
  // back before the key changes the text.
  if (index >= 0) ConnectChange(fields_[index].edit);
  if (key == VK_RETURN && onEnter_) onEnter_(tree_);
}

void TFrmGenericStringGrid::ZoekKeyUp(TObject* sender, uint16_t& key, TShiftState shift) {
  if (!tree_ || chooser_) return;
  const int index = FieldIndex(sender);
  if (index < 0) return;
  TEdit* edit = fields_[index].edit;
  if (shift.Contains(ssCtrl) && key == 'V') {
    edit->PasteFromClipboard();
  } else if (shift.Contains(ssCtrl) && key == 'X') {
    edit->CutToClipboard();
  } else if (shift.Contains(ssCtrl) && key == 'C') {
    edit->CopyToClipboard();
  } else if (shift.Contains(ssCtrl) && key == 'Z') {
    edit->Undo();
  } else if (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT) {
    NavigationKey(key);
  }
  // After a key that deletes, completion could put back what was just removed.
  if (key != VK_BACK && key != kVkClear && key != VK_DELETE && key != VK_END) AttachAutoComplete(edit, fields_[index].kind);
}

void TFrmGenericStringGrid::GridColumnMoved(TObject*, int from, int to) {
  // The tables must know the new order before the fields are laid out, because their places are
  // worked out from it.
  tables_.MoveColumn(from, to);
  Grid->RepaintRow(0);
  LayoutSearchEdits(true);
  ColumnOrderChanged();
}

void TFrmGenericStringGrid::GridEndColumnSize(TObject*, int) {
  CopyWidthsToTables();
  LayoutSearchEdits(false);
}

void TFrmGenericStringGrid::GridTopLeftChanged(TObject*) {
  // Vertical scrolling also fires this event but does not move the columns. The initial -1 makes
  // the first call lay out the fields.
  if (Grid->LeftCol() == lastLeftCol_) return;
  lastLeftCol_ = Grid->LeftCol();
  LayoutSearchEdits(false);
  Grid->Repaint();
}

void TFrmGenericStringGrid::FrameMouseWheel(TObject*, TShiftState, int wheelDelta, TPoint mousePos, bool& handled) {
  if (!tree_) return;
  const TPoint local = Grid->ScreenToClient(mousePos);
  if (local.x < 0 || local.y < 0 || local.x >= Grid->Width() || local.y >= Grid->Height()) return;
  handled = true;
  const int visible = Grid->VisibleRowCount();
  const int top = Grid->TopRow();
  if (Grid->RowCount() - Grid->FixedRows() <= visible) return;
  if (wheelDelta > 0) {
    if (top - 1 >= Grid->FixedRows()) Grid->SetTopRow(top - 1);
  } else if (top < Grid->RowCount() - visible) {
    Grid->SetTopRow(top + 1);
  }
}
