#pragma once
// The string grid with cells in the small HTML of MiniHtml.h.
//
// Cells hold text only where it was set; an owner with many rows leaves them empty and answers
// each cell's text in OnGetDisplText when the grid needs it (above all while painting), so a list
// of 100,000 rows stores nothing per row. Only the rows in view are painted and asked for.
//
// Rows and columns count from 0; the first FixedRows rows and FixedCols columns are headers, which
// never scroll and cannot become current. The grid scrolls by whole rows and columns (TopRow,
// LeftCol). Pixel positions (MouseToCell, CellRect) are in the control's own coordinates, the same
// as those of its mouse events.
//
// Events follow the platform the window code was written for:
// - OnSelectCell asks before a cell becomes current, whether the user or code (Row, Col) moves
//   it; a handler that clears CanSelect keeps the current cell. Setting Row to the current row
//   raises nothing, and nothing is asked while SetSelectCellSuspended(true) is in force.
// - OnClickCell follows a click (press and release) on a cell, header cells included;
//   OnDblClickCell a double click; OnRightClickCell a right press, with -1 for a point outside the
//   cells (the handler may switch PopupMenu before the menu shows).
// - OnSelectionChanged follows selection changes made by the user (mouse and keys) only.
// - OnGetDisplText is asked with the stored text (usually empty) and may replace it; it may also
//   set the height of the row being painted. An exception it throws is shown once the paint is
//   over, and the grid shows its stored texts until it is next changed.
// - OnAnchorClick follows a click on a link; when the handler leaves AutoHandle set, the grid
//   opens the target itself if it is a web address (anything else is left alone).
// - OnColumnMoved follows a column dragged to another place (the columns' texts and widths have
//   moved with it); OnEndColumnSize follows the release after the user sized a column.
// The generic control events (OnKeyDown, OnMouseDown, OnClick, OnDblClick, ...) are the control's:
// OnClick follows a click of the mouse (keys that move the current cell raise none), OnMouseDown
// comes after the press has moved the current cell, and a key handler that clears the key keeps
// the grid from acting on it.
//
// Keys: the arrows, Page Up and Page Down move the current cell (with Shift and range selection
// they stretch the selection), Home and End go to the first and last row, Space toggles the
// current cell's check box. The mouse: a click makes the cell current (Shift stretches, Ctrl with
// DisjunctRowSelect adds or removes a row), a drag selects a range, a header edge sizes its
// column (goColSizing), a header dragged sideways moves its column (goColMoving).
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Geometry.h"
#include "platform/runtime/GridSink.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridGeometry.h"
#include "platform/widgets/StdCtrls.h"

class GridView;
class QFont;
class TImageList;

enum TGridOption : unsigned {
  goFixedVertLine = 1 << 0,
  goFixedHorzLine = 1 << 1,
  goVertLine = 1 << 2,
  goHorzLine = 1 << 3,
  goRangeSelect = 1 << 4,
  goColSizing = 1 << 5,
  goColMoving = 1 << 6,
  goRowSelect = 1 << 7,
  goThumbTracking = 1 << 8,
};
using TGridOptions = unsigned;

enum TVAlignment { vtaTop, vtaCenter, vtaBottom };

// A block of cells, edges included.
struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TClickCellEvent = std::function<void(TObject* Sender, int ARow, int ACol)>;
using TGetDisplTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, UnicodeString& Value)>;
using TAnchorClickEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, const UnicodeString& Anchor, bool& AutoHandle)>;
using TAnchorEvent = std::function<void(TObject* Sender, int ARow, int ACol, const UnicodeString& Anchor)>;
using TGridHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, UnicodeString& HintStr)>;
using TColumnSizeEvent = std::function<void(TObject* Sender, int ACol)>;
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;
using TSelectionChangedEvent = std::function<void(TObject* Sender, int ALeft, int ATop, int ARight, int ABottom)>;
using TCheckBoxClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool State)>;
using TCheckBoxMouseEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TMouseButton Button, TShiftState Shift)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;

class TAdvStringGrid : public TWinControl, public IGridSink {
 public:
  explicit TAdvStringGrid(TComponent* owner);
  ~TAdvStringGrid() override;

  // --- rows, columns and sizes ---
  int RowCount() const override { return geometry_.RowCount(); }
  // At least 1. Cells, heights and check boxes of rows that go are forgotten; the current row
  // moves up to the last row without raising OnSelectCell.
  void SetRowCount(int rows) override;
  int ColCount() const override { return geometry_.ColCount(); }
  void SetColCount(int cols);
  int FixedRows() const override { return geometry_.FixedRows(); }
  void SetFixedRows(int rows);
  int FixedCols() const { return geometry_.FixedCols(); }
  void SetFixedCols(int cols);
  int DefaultRowHeight() const { return geometry_.DefaultRowHeight(); }
  // Gives every row this height (the fixed rows FixedRowHeight when that is set), except the rows
  // sized to their texts (AutoSizeRow).
  void SetDefaultRowHeight(int height);
  // The height of the header rows; 0 (the start) lets them follow DefaultRowHeight.
  int FixedRowHeight() const { return fixedRowHeight_; }
  void SetFixedRowHeight(int height);
  int DefaultColWidth() const { return geometry_.DefaultColWidth(); }
  void SetDefaultColWidth(int width);
  int RowHeights(int row) const { return geometry_.RowHeight(row); }
  void SetRowHeights(int row, int height);
  int ColWidths(int col) const { return geometry_.ColWidth(col); }
  void SetColWidths(int col, int width);
  // The height the row's shown texts need at their columns' widths, at most `maxHeight` pixels
  // (0: no limit). The row keeps following its texts when the columns' widths or the default row
  // height change, until its height is set otherwise or the row goes.
  void AutoSizeRow(int row, int maxHeight) override;
  // The width the cell's shown text (as drawn, markup and images included) needs on one line,
  // with the cell's margins and check box; 0 for an empty cell.
  int CellTextWidth(int col, int row);
  // Columns follow their texts: after the texts, the rows or the grid's size change, a column too
  // narrow for a text in view widens where the grid has room (GridColumnFit.h). Off for grids
  // that size their columns themselves.
  bool FitColumnsToTexts = true;
  // The texts in view, measured now; the columns take the widths that fit them.
  void FitColumns();
  // Whether the cell's shown text, as drawn at its column's width, is taller than its row by
  // more than half a line, while the cell has no scroll bar of its own: lines are lost.
  bool CellTextCut(int col, int row);
  // The row height, at least the default, that `text` needs drawn in the cell at its column's
  // width: for a display-text handler that sizes its row from the text it gives.
  int RowHeightForText(int col, int row, const UnicodeString& text);

  // --- cells ---
  UnicodeString Cells(int col, int row) const override;
  void SetCells(int col, int row, const UnicodeString& text) override;
  int Ints(int col, int row) const override;
  void SetInts(int col, int row, int value) override;
  // The text the grid shows: the stored text as OnGetDisplText leaves it.
  UnicodeString DisplayText(int col, int row);
  // Cells that hold a text, an integer, a check box or a scroll bar.
  int StoredCellCount() const { return static_cast<int>(cells_.size()); }

  // A check box drawn at the left of the cell (its text follows it), toggled by a click or Space.
  void AddCheckBox(int col, int row, bool state);
  void RemoveCheckBox(int col, int row);
  bool HasCheckBox(int col, int row) const;
  // False when the cell has no check box (State is then false).
  bool GetCheckBoxState(int col, int row, bool& State) const;
  // Changes the box without raising OnCheckBoxClick; false when the cell has none.
  bool SetCheckBoxState(int col, int row, bool state);

  bool HasScrollBar(int col, int row) const override;
  void AddScrollBar(int col, int row) override;

  // --- current cell, scrolling and selection ---
  int Row() const override { return row_; }
  // Throws ERangeError outside 0 .. RowCount - 1; a header row changes nothing.
  void SetRow(int row) override;
  int Col() const { return col_; }
  void SetCol(int col);
  void SetSelectCellSuspended(bool suspended) override { selectCellSuspended_ = suspended; }
  int TopRow() const { return geometry_.TopRow(); }
  // Clamped so that the rows fill the grid; raises OnTopLeftChanged when it moved.
  void SetTopRow(int row);
  int LeftCol() const { return geometry_.LeftCol(); }
  void SetLeftCol(int col);
  int VisibleRowCount() const;
  int VisibleColCount() const;
  // The selected block; with row selection it spans every scrollable column. It always holds the
  // current cell, except after a disjoint row selection (IsRowSelected tells then).
  TGridRect Selection() const;
  // Makes the block the selection, its top left cell current, without raising events.
  void SetSelection(const TGridRect& selection);
  // Selects rows first .. first + count - 1 (a range), the first of them current, without events.
  void SelectRows(int first, int count);
  // Only the current row stays selected.
  void ClearRowSelect();
  bool IsRowSelected(int row) const;
  int SelectedRowCount() const;

  // The cell at a point, -1 for each coordinate that hits none.
  void MouseToCell(int X, int Y, int& ACol, int& ARow) const;
  // The cell's rectangle (edges included); empty (Right < Left) for a cell out of view.
  TRect CellRect(int col, int row) const;
  // The width of the vertical scroll bar, for column arithmetic.
  int ScrollWidth() const;
  int ClientWidth() const override;
  int ClientHeight() const override;
  // Per cell: the grid's hint, the link's target over a link while AnchorHint is on, as OnGridHint
  // leaves it; it goes when the pointer leaves the cell.
  UnicodeString ToolTipAt(TPoint point, TRect& area) override;
  // The whole text of a cell drawn cut short (with an ellipsis), shown whether hints are on or not.
  UnicodeString CutTextAt(TPoint point, TRect& area) override;

  // Nested; the grid is redrawn (and its scroll range renewed) once at the outer EndUpdate.
  void BeginUpdate() override;
  void EndUpdate() override;
  void RepaintRow(int row);
  void RepaintCell(int col, int row);

  // --- look ---
  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions options);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle scrollBars);
  // The vertical scroll bar shows even when every row fits.
  bool ScrollBarAlways() const { return scrollBarAlways_; }
  void SetScrollBarAlways(bool always);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  TImageList* GridImages() const { return gridImages_; }
  void SetGridImages(TImageList* images);
  // Off: cells show their text as it stands, each line feed a line.
  bool EnableHTML() const { return enableHtml_; }
  void SetEnableHTML(bool enable);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  TVAlignment VAlignment() const { return vAlignment_; }
  void SetVAlignment(TVAlignment alignment);
  TAlignment ColAlignment(int col) const;
  void SetColAlignment(int col, TAlignment alignment);
  TFont& FixedFont() { return fixedFont_; }
  const TFont& FixedFont() const { return fixedFont_; }

  // Colours; clNone switches the active-row and hover colouring off.
  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor color);
  TColor SelectionColor() const { return selectionColor_; }
  void SetSelectionColor(TColor color);
  TColor SelectionTextColor() const { return selectionTextColor_; }
  void SetSelectionTextColor(TColor color);
  TColor GridLineColor() const { return gridLineColor_; }
  void SetGridLineColor(TColor color);
  int GridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(int width);
  // The current row's background (instead of the selection colour).
  TColor ActiveRowColor() const { return activeRowColor_; }
  void SetActiveRowColor(TColor color);
  // The current cell (with row selection the current row) in bold.
  bool ActiveCellBold() const { return activeCellBold_; }
  void SetActiveCellBold(bool bold);
  // The background of the data row under the mouse.
  TColor HoverRowColor() const { return hoverRowColor_; }
  void SetHoverRowColor(TColor color);
  TColor URLColor() const { return urlColor_; }
  void SetURLColor(TColor color);
  // Links underlined.
  bool URLShow() const { return urlShow_; }
  void SetURLShow(bool show);
  // Over a link the tool tip is the link's target.
  bool AnchorHint = false;
  // A right press makes the row under the mouse current first.
  bool RightClickSelect = false;
  // Ctrl+click adds rows to the selection or takes them out (with range selection on).
  bool DisjunctRowSelect = false;
  // The wheel scrolls the rows by one per notch (the current row stays); off, it is left to the
  // parent.
  bool WheelScroll = true;

  TSelectCellEvent OnSelectCell;
  TClickCellEvent OnClickCell;
  TClickCellEvent OnDblClickCell;
  TClickCellEvent OnRightClickCell;
  TGetDisplTextEvent OnGetDisplText;
  TAnchorClickEvent OnAnchorClick;
  TAnchorEvent OnAnchorEnter;
  TAnchorEvent OnAnchorExit;
  TGridHintEvent OnGridHint;
  TColumnSizeEvent OnEndColumnSize;
  TMovedEvent OnColumnMoved;
  TNotifyEvent OnTopLeftChanged;
  TSelectionChangedEvent OnSelectionChanged;
  TCheckBoxClickEvent OnCheckBoxClick;
  TCheckBoxMouseEvent OnCheckBoxMouseUp;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;

 protected:
  TColor DefaultColor() const override { return clWindow; }
  void ApplyFont() override;
  void ApplyColor() override;

 private:
  friend class GridView;
  friend class GridPainter;
  friend class GridCellText;

  enum class Check : int8_t { None, Off, On };
  struct CellData {
    UnicodeString Text;
    int Int = 0;
    Check Box = Check::None;
    bool ScrollBar = false;
    int ScrollTop = 0;  // pixels the content of a cell with a scroll bar is scrolled up
    bool Empty() const { return Text.IsEmpty() && Int == 0 && Box == Check::None && !ScrollBar; }
  };
  struct Anchor {
    int Col = -1;
    int Row = -1;
    UnicodeString Href;
    friend bool operator==(const Anchor&, const Anchor&) = default;
  };

  static uint64_t KeyOf(int col, int row) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(col)) << 32) | static_cast<uint32_t>(row);
  }
  const CellData* Find(int col, int row) const;
  CellData& Touch(int col, int row);
  void Prune(int col, int row);
  void CheckCell(int col, int row) const;

  // Moves the current cell as the user or code asks; false when OnSelectCell refused.
  bool MoveCurrent(int col, int row, bool moveAnchor, bool byUser);
  void MoveAnchor(int col, int row, bool byUser);
  void ToggleDisjointRow(int row);
  TGridRect SelectionRect() const;
  void SelectionChangedBy(const TGridRect& before, bool disjointBefore, bool byUser);
  int FirstDataRow() const { return FixedRows(); }
  int FirstDataCol() const { return FixedCols(); }

  // Scrolling, painting and the scroll bars.
  void ScrollTo(int topRow, int leftCol);
  // Renews the scroll bars and raises OnTopLeftChanged when the position moved since last time.
  void TopLeftChanged();
  void ScrollRows(int oldTop);
  void MetricsChanged();
  void UpdateScrollBars();
  void ApplyFixedRowHeight();
  void Redraw();
  void MoveColumnData(int from, int to);
  int CellTextHeight(int col, int row, const QFont& font);
  int TextHeightInCell(int col, int row, const UnicodeString& text, const QFont& font);
  // The font the cell's text is drawn in.
  QFont CellFont(int col, int row) const;
  int NeededRowHeight(int row, int maxHeight);
  // The current cell (the row with row selection) is drawn bold when ActiveCellFontBold asks.
  bool IsBoldCell(int col, int row) const;
  // Sizes the rows that follow their texts again; true when a height changed.
  bool ResizeAutoSizedRows();
  void ReportPendingError();
  // FitColumns once the events queued now are handled (many cells change at a time).
  void ScheduleFitColumns();

  GridView* view_;
  GridGeometry geometry_;
  std::unordered_map<uint64_t, CellData> cells_;
  int row_ = 1;
  int col_ = 1;
  int anchorRow_ = 1;
  int anchorCol_ = 1;
  bool disjoint_ = false;      // the selection is the set below, not the block
  std::set<int> disjointRows_;
  bool selectCellSuspended_ = false;
  int updateCount_ = 0;
  int fixedRowHeight_ = 0;
  std::map<int, int> autoSizedRows_;  // row -> its height limit
  int reportedTop_ = 1;
  int reportedLeft_ = 1;
  bool painting_ = false;
  bool inMetrics_ = false;
  bool metricsAgain_ = false;
  bool fitPosted_ = false;
  std::set<int> personSizedCols_;  // columns whose width the person dragged

  TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
  TScrollStyle scrollBars_ = ssBoth;
  bool scrollBarAlways_ = false;
  TBorderStyle borderStyle_ = bsSingle;
  TImageList* gridImages_ = nullptr;
  bool enableHtml_ = true;
  bool wordWrap_ = false;
  TVAlignment vAlignment_ = vtaTop;
  std::vector<TAlignment> colAlignments_;
  TFont fixedFont_;
  TColor fixedColor_ = clBtnFace;
  TColor selectionColor_ = clHighlight;
  TColor selectionTextColor_ = clHighlightText;
  TColor gridLineColor_ = clSilver;
  int gridLineWidth_ = 1;
  TColor activeRowColor_ = clNone;
  bool activeCellBold_ = false;
  TColor hoverRowColor_ = clNone;
  TColor urlColor_ = clBlue;
  bool urlShow_ = true;

  int hoverRow_ = -1;
  Anchor hoverAnchor_;
  bool inDisplayText_ = false;
  bool displayTextFailed_ = false;  // OnGetDisplText threw: it rests until the grid changes
  std::exception_ptr pendingError_;  // thrown by OnGetDisplText, to be shown
};

// The selected row counted from the first data row; -1 for none or no grid.
inline int DataRow(const TAdvStringGrid* grid) { return grid ? grid->Row() - grid->FixedRows() : -1; }
