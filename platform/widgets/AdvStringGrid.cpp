/*
 * Shows a scrolling table of text cells with check boxes, links and per-cell scroll bars, and
 * turns mouse, wheel and keys into selection, sizing and scrolling. The grid keeps cell data in a
 * sparse map and row and column measures in geometry_; GridView receives the Qt events and calls
 * back into the grid, GridPainter draws the rows in view, and GridCellText lays out one cell for
 * painting, measuring and hit tests alike. Changes of size pass through MetricsChanged, changes of
 * scroll position through TopLeftChanged. User handlers run inside many of these paths and may
 * change the grid meanwhile.
 */
#include "platform/widgets/AdvStringGrid.h"

#include <cmath>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/GridColumnFit.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/KeyMapping.h"
#include "platform/widgets/LayerInternals.h"
#include "platform/widgets/MiniHtml.h"
#include "platform/widgets/QtBridge.h"

namespace {

constexpr int kMargin = 2;          // between a cell's edge and its text
constexpr int kSizeGrip = 3;        // pixels either side of a column edge where sizing starts
constexpr int kDragStart = 4;       // pixels a header press moves before it drags the column
constexpr int kCheckSize = 13;      // the check box square
constexpr int kCellScrollWidth = 8; // the scroll bar of a cell whose text is taller than the row
constexpr int kWheelNotch = 120;


Qt::Alignment QtAlignmentOf(TAlignment alignment) {
  switch (alignment) {
    case taCenter: return Qt::AlignHCenter;
    case taRightJustify: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

TGridRect Normalized(int col1, int row1, int col2, int row2) {
  return {std::min(col1, col2), std::min(row1, row2), std::max(col1, col2), std::max(row1, row2)};
}

// The text colour of a selected cell: the palette's highlighted text belongs to the palette's
// highlight; on a colour of the user's the cell's own text colour stays where it reads, else black
// or white, whichever stands out more.
TColor SelectedTextColor(TColor background, TColor selectionText, TColor cellText) {
  if (selectionText != clHighlightText || background == clHighlight) return selectionText;
  const auto lightness = [](TColor c) { return ToQColor(c).lightnessF(); };
  const double back = lightness(background);
  // On a background of lightness 0.8, a text at 0.2 differs by 0.6 and stays; one at 0.5 differs
  // by 0.3 and gives way to black, as 0.8 is above 0.5.
  if (std::abs(lightness(cellText) - back) >= 0.45) return cellText;
  return back > 0.5 ? clBlack : clWhite;
}

}  // namespace

// Where and how the text of one cell is drawn: inside the cell's margins, right of its check
// box, left of its own scroll bar when its text is taller than the row, aligned as the grid says.
class GridCellText {
 public:
  GridCellText(const TAdvStringGrid& grid, int col, int row, const QRect& cell, const UnicodeString& text,
               const QFont& font, const QColor& color)
      : images_(grid.gridImages_),
        html_(grid.enableHtml_ ? MiniHtml::Parse(Q(text)) : MiniHtml::FromPlainText(Q(text))),
        box_(TextBox(grid.Find(col, row), cell)),
        layout_(html_, Settings(grid, col, font, color)) {
    const TAdvStringGrid::CellData* data = grid.Find(col, row);
    // The first layout has the full box. If it is too tall, the scroll bar takes its strip and the
    // text is wrapped again in the narrower box, which can add lines; the scroll range must
    // therefore come from the second layout.
    if (data && data->ScrollBar && layout_.Size().height() > box_.height()) {
      scrollBar_ = true;
      box_.setRight(box_.right() - kCellScrollWidth);
      Relayout(grid, col, font, color);
      maxScroll_ = std::max(0, layout_.Size().height() - box_.height());
      // The stored offset may date from a longer text or a lower row, so it is brought into the
      // present range here instead of at each change.
      scrollTop_ = std::clamp(data->ScrollTop, 0, maxScroll_);
    }
    top_ = box_.top();
    const int height = layout_.Size().height();
    // Vertical alignment applies to a text lower than its box; a taller one starts at the top, so
    // that its first line can be seen.
    if (height < box_.height() && grid.vAlignment_ == vtaCenter) top_ += (box_.height() - height) / 2;
    // QRect::bottom() is the last row of pixels inside the box, so + 1 gives the edge from which
    // the height is counted back.
    if (height < box_.height() && grid.vAlignment_ == vtaBottom) top_ = box_.bottom() + 1 - height;
    top_ -= scrollTop_;
  }
  // The layout points at images_.
  GridCellText(const GridCellText&) = delete;
  GridCellText& operator=(const GridCellText&) = delete;

  const MiniHtml& Html() const { return html_; }
  const MiniHtmlLayout& Layout() const { return layout_; }
  const QRect& Box() const { return box_; }
  bool ScrollBar() const { return scrollBar_; }
  int ScrollTop() const { return scrollTop_; }
  int MaxScroll() const { return maxScroll_; }
  // The cell's own scroll bar, right of the text box.
  QRect ScrollTrack() const { return {box_.right() + kMargin, box_.top(), kCellScrollWidth - 1, box_.height()}; }

  // A line wider than the cell ends in an ellipsis, so that a cut text never looks whole.
  void Draw(QPainter& painter) const { layout_.DrawElided(painter, QPoint(box_.left(), top_), box_.width()); }
  bool Elided() const { return layout_.Overflows(box_.width()); }

  // The link under a point (viewport coordinates), or -1.
  int AnchorAt(QPoint p) const {
    if (!box_.contains(p)) return -1;
    // The scroll offset is already taken off top_, so this subtraction finds the right link in a
    // scrolled text too.
    return layout_.AnchorAt(p - QPoint(box_.left(), top_));
  }

 private:
  static QRect TextBox(const TAdvStringGrid::CellData* data, const QRect& cell) {
    // A cell at x 0 that is 100 wide gives a box from 2 to 97; with a check box it starts at 17,
    // which is 2 + 13 + 2.
    QRect box = cell.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    if (data && data->Box != TAdvStringGrid::Check::None) box.setLeft(box.left() + kCheckSize + kMargin);
    return box;
  }

  MiniHtmlSettings Settings(const TAdvStringGrid& grid, int col, const QFont& font, const QColor& color) const {
    MiniHtmlSettings settings;
    settings.Font = font;
    settings.TextColor = color;
    // With clNone the anchor colour that the settings start with stays in force.
    if (grid.urlColor_ != clNone) settings.AnchorColor = ToQColor(grid.urlColor_);
    settings.AnchorUnderline = grid.urlShow_;
    settings.Images = &images_;
    settings.Width = std::max(1, box_.width());
    settings.WordWrap = grid.wordWrap_;
    settings.Alignment = QtAlignmentOf(grid.ColAlignment(col));
    return settings;
  }

  void Relayout(const TAdvStringGrid& grid, int col, const QFont& font, const QColor& color) {
    layout_ = MiniHtmlLayout(html_, Settings(grid, col, font, color));
  }

  // Members are initialised in this order, and the order counts: Settings takes the address of
  // images_ and the width of box_, and the layout is made from html_, so layout_ has to come after
  // all three.
  ImageListImages images_;
  MiniHtml html_;
  QRect box_;
  MiniHtmlLayout layout_;
  bool scrollBar_ = false;
  int scrollTop_ = 0;
  int maxScroll_ = 0;
  int top_ = 0;
};

// The widget: paints the rows in view and turns mouse, keys and wheel into the grid's moves.
class GridView : public QAbstractScrollArea {
 public:
  GridView() {
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);  // every paint fills what it is given: scrolls can blit
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
  }

  // Set by the grid's constructor and cleared by its destructor. Events can reach the widget
  // outside that span, which is why the event handlers test it first.
  TAdvStringGrid* grid = nullptr;
  // True while UpdateScrollBars sets the bars, so that scrollContentsBy does not take those values
  // for a scroll by the user.
  bool syncingScrollBars = false;

  // Viewport coordinates against the control's own.
  QPoint ToControl(QPoint p) const { return viewport()->mapTo(this, p); }
  QPoint ToViewport(QPoint p) const { return viewport()->mapFrom(this, p); }
  // The link under a point (viewport coordinates) of cell (col, row), or -1.
  int AnchorAt(QPoint p, int col, int row, UnicodeString& href) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int, int) override;
  // An ignored event goes on to the parent widget, where a context menu can still be handled.
  void contextMenuEvent(QContextMenuEvent* event) override { event->ignore(); }
  bool viewportEvent(QEvent* event) override;

 private:
  // What the left button is doing between press and release. MovePending becomes Move once the
  // mouse has gone kDragStart pixels; CheckBox and Anchor act on release, and then only over the
  // cell that was pressed.
  enum class Drag { None, Select, Size, MovePending, Move, CheckBox, Anchor };

  bool NearColumnEdge(QPoint p, int& col) const;
  bool CheckBoxAt(QPoint p, int col, int row) const;
  QRect CellBox(int col, int row) const;
  GridCellText CellTextAt(int col, int row) const;
  bool ScrollCell(QPoint p, int lines);
  bool PressCellScrollBar(QPoint p, int col, int row);
  void Hover(QPoint p);
  void LeaveAnchor();
  void ReleaseLeft(QMouseEvent* event, QPoint p, int col, int row);
  // `byMouse`: OnCheckBoxMouseUp follows OnCheckBoxClick.
  void ToggleCheckBox(int col, int row, bool byMouse, TShiftState shift);
  void KeyMove(int key, TShiftState shift);

  Drag drag_ = Drag::None;
  int pressCol_ = -1;
  int pressRow_ = -1;
  int dragCol_ = -1;
  int dragStartX_ = 0;
  int dragStartWidth_ = 0;
  int moveTarget_ = -1;
  bool sized_ = false;
  UnicodeString pressHref_;
  // Wheel travel short of a whole notch, with its sign, kept for the next event.
  int wheelRest_ = 0;
};

// One paint of the rows in view.
class GridPainter {
 public:
  GridPainter(TAdvStringGrid& grid, QPainter& painter, QSize area)
      : grid_(grid), painter_(painter), area_(area), font_(ToQFont(grid.Font())), fixedFont_(ToQFont(grid.FixedFont())) {}

  // Paints the rows that meet `exposed`; answers whether a display-text handler changed a row
  // height on the way.
  bool Paint(const QRect& exposed) {
    // The viewport is painted as opaque, so the room right of the last column and below the last
    // row has to be filled here as well.
    painter_.fillRect(exposed, ToQColor(grid_.Color()));
    const GridGeometry& g = grid_.geometry_;
    int y = 0;
    // Fixed rows come first, then the rows from TopRow on. PaintRow answers a height even for a
    // row it skips, which keeps y right for the rows below.
    for (int row = 0; row < g.FixedRows() && y < area_.height(); ++row) y += PaintRow(row, y, exposed);
    for (int row = g.TopRow(); row < g.RowCount() && y < area_.height(); ++row) y += PaintRow(row, y, exposed);
    return heightsChanged_;
  }

 private:
  // The columns in view, left to right.
  std::vector<int> Columns() const {
    const GridGeometry& g = grid_.geometry_;
    std::vector<int> cols;
    int x = 0;
    const auto take = [&](int col) {
      cols.push_back(col);
      x += g.ColWidth(col);
    };
    for (int col = 0; col < g.FixedCols() && x < area_.width(); ++col) take(col);
    for (int col = g.LeftCol(); col < g.ColCount() && x < area_.width(); ++col) take(col);
    return cols;
  }

  int PaintRow(int row, int y, const QRect& exposed) {
    // A row outside the exposed strip is passed over before its texts are asked for, so a small
    // repaint calls the display handler for few rows.
    if (y > exposed.bottom() || y + grid_.RowHeights(row) <= exposed.top()) return grid_.RowHeights(row);
    const std::vector<int> cols = Columns();
    // The texts first: their handler may set this row's height.
    const int before = grid_.RowHeights(row);
    std::vector<UnicodeString> texts;
    texts.reserve(cols.size());
    for (int col : cols) texts.push_back(grid_.DisplayText(col, row));
    // Read again, as the handler may have changed it. This row and those below use the new height
    // at once; the flag lets paintEvent renew the scroll range later.
    const int height = grid_.RowHeights(row);
    if (height != before) heightsChanged_ = true;
    for (size_t i = 0; i < cols.size(); ++i) {
      const int col = cols[i];
      const QRect rect(grid_.geometry_.ColLeft(col), y, grid_.ColWidths(col), height);
      if (rect.width() > 0 && rect.height() > 0) PaintCell(col, row, rect, texts[i]);
    }
    return height;
  }

  void PaintCell(int col, int row, const QRect& rect, const UnicodeString& text) {
    const bool fixed = row < grid_.FixedRows() || col < grid_.FixedCols();
    const bool current = !fixed && row == grid_.row_;
    const bool selected = !fixed && IsSelected(col, row);
    const bool active = current && grid_.activeRowColor_ != clNone;
    const bool hover = !fixed && row == grid_.hoverRow_ && grid_.hoverRowColor_ != clNone;

    TColor background = grid_.Color();
    TColor textColor = grid_.Font().Color();
    // The first case that fits decides: fixed, current row colour, hover colour, selection. A
    // selected row under the mouse thus shows the hover colour and keeps its own text colour,
    // because the selection's text colour belongs to the last case.
    if (fixed) {
      background = grid_.fixedColor_;
      textColor = grid_.FixedFont().Color();
    } else if (active) {
      background = grid_.activeRowColor_;
    } else if (hover) {
      background = grid_.hoverRowColor_;
    } else if (selected) {
      background = grid_.selectionColor_;
      textColor = SelectedTextColor(background, grid_.selectionTextColor_, textColor);
    }
    painter_.save();
    painter_.setClipRect(rect);
    painter_.fillRect(rect, ToQColor(background));

    const TAdvStringGrid::CellData* data = grid_.Find(col, row);
    if (data && data->Box != TAdvStringGrid::Check::None) PaintCheckBox(rect, data->Box == TAdvStringGrid::Check::On);
    QFont font = fixed ? fixedFont_ : font_;
    if (grid_.IsBoldCell(col, row)) font.setBold(true);
    if (!text.IsEmpty()) PaintText(GridCellText(grid_, col, row, rect, text, font, ToQColor(textColor)));
    PaintLines(rect, fixed);
    painter_.restore();
  }

  bool IsSelected(int col, int row) const {
    if (!grid_.IsRowSelected(row)) return false;
    // A set of picked rows and row selection both cover whole rows, so the column needs no test.
    if (grid_.disjoint_ || grid_.options_ & goRowSelect) return true;
    const TGridRect s = grid_.Selection();
    return col >= s.Left && col <= s.Right;
  }

  void PaintCheckBox(const QRect& rect, bool checked) {
    QStyleOptionButton option;
    // Centred in the row's height: in a row 20 high the 13 pixel square starts 3 pixels down.
    option.rect = QRect(rect.left() + kMargin, rect.top() + (rect.height() - kCheckSize) / 2, kCheckSize, kCheckSize);
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter_);
  }

  void PaintText(const GridCellText& cell) {
    // The scroll bar is drawn before the clip is narrowed to the text box, which would cut it off.
    if (cell.ScrollBar()) PaintCellScrollBar(cell);
    painter_.setClipRect(cell.Box().adjusted(-kMargin, -kMargin, kMargin, kMargin), Qt::IntersectClip);
    cell.Draw(painter_);
  }

  void PaintCellScrollBar(const GridCellText& cell) {
    const QRect track = cell.ScrollTrack();
    painter_.fillRect(track, QColor(0xE0, 0xE0, 0xE0));
    const int content = cell.Layout().Size().height();
    // For a track of 40 and a text of 160 the thumb is 40 * 40 / 160 = 10 high. Scrolled by 60 of
    // at most 120, it stands 30 * 60 / 120 = 15 below the top. The floor of 6 keeps it visible for
    // very long texts.
    const int thumb = std::max(6, track.height() * track.height() / std::max(1, content));
    const int offset = (track.height() - thumb) * cell.ScrollTop() / std::max(1, cell.MaxScroll());
    painter_.fillRect(QRect(track.left(), track.top() + offset, track.width(), thumb), QColor(0x90, 0x90, 0x90));
  }

  void PaintLines(const QRect& rect, bool fixed) {
    const int width = grid_.gridLineWidth_;
    if (width <= 0) return;
    const QColor color = ToQColor(grid_.gridLineColor_);
    const TGridOptions o = grid_.options_;
    // Lines lie inside the cell on its right and bottom edges, so neighbouring cells do not draw
    // the same line twice and the widths in geometry_ include them.
    if (o & (fixed ? goFixedVertLine : goVertLine)) {
      painter_.fillRect(QRect(rect.right() + 1 - width, rect.top(), width, rect.height()), color);
    }
    if (o & (fixed ? goFixedHorzLine : goHorzLine)) {
      painter_.fillRect(QRect(rect.left(), rect.bottom() + 1 - width, rect.width(), width), color);
    }
  }

  TAdvStringGrid& grid_;
  QPainter& painter_;
  QSize area_;
  QFont font_;
  QFont fixedFont_;
  bool heightsChanged_ = false;
};

// --- TAdvStringGrid ---

TAdvStringGrid::TAdvStringGrid(TComponent* owner)
    : TWinControl(owner, new GridView), view_(static_cast<GridView*>(Handle())) {
  view_->grid = this;
  SetTabStop(true);
  fixedFont_.OnChange = [this] { Redraw(); };
  // Runs over the default options so that the scroll bars' tracking and the selection agree with
  // them from the start.
  SetOptions(options_);
  UpdateScrollBars();
}

// The widget may still get events after this; a null grid makes its handlers return early.
TAdvStringGrid::~TAdvStringGrid() { view_->grid = nullptr; }

// --- cells ---

const TAdvStringGrid::CellData* TAdvStringGrid::Find(int col, int row) const {
  // Null means that nothing is stored for the cell. The key holds the column in its upper 32 bits
  // and the row in the lower ones; SetRowCount, SetColCount and MoveColumnData take it apart that
  // way.
  const auto it = cells_.find(KeyOf(col, row));
  return it == cells_.end() ? nullptr : &it->second;
}

// Creates the entry when there is none, after the range check. A caller that may leave the entry
// without content follows up with Prune.
TAdvStringGrid::CellData& TAdvStringGrid::Touch(int col, int row) {
  CheckCell(col, row);
  return cells_[KeyOf(col, row)];
}

// Removes an entry that holds nothing any more, so the map grows with the cells in use and not
// with those once touched. A reference from Touch is dead afterwards if the entry went.
void TAdvStringGrid::Prune(int col, int row) {
  const auto it = cells_.find(KeyOf(col, row));
  if (it != cells_.end() && it->second.Empty()) cells_.erase(it);
}

void TAdvStringGrid::CheckCell(int col, int row) const {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) {
    throw ERangeError("Grid index out of range (" + IntToStr(col) + ", " + IntToStr(row) + ")");
  }
}

UnicodeString TAdvStringGrid::Cells(int col, int row) const {
  const CellData* data = Find(col, row);
  return data ? data->Text : UnicodeString();
}

void TAdvStringGrid::SetCells(int col, int row, const UnicodeString& text) {
  // Clearing a cell without an entry must not create one, but a bad index still has to throw as it
  // does through Touch.
  if (text.IsEmpty() && !Find(col, row)) {
    CheckCell(col, row);
    return;
  }
  Touch(col, row).Text = text;
  Prune(col, row);
  RepaintCell(col, row);
  ScheduleFitColumns();
}

int TAdvStringGrid::Ints(int col, int row) const {
  const CellData* data = Find(col, row);
  return data ? data->Int : 0;
}

void TAdvStringGrid::SetInts(int col, int row, int value) {
  if (value == 0 && !Find(col, row)) {
    CheckCell(col, row);
    return;
  }
  Touch(col, row).Int = value;
  Prune(col, row);
}

UnicodeString TAdvStringGrid::DisplayText(int col, int row) {
  UnicodeString text = Cells(col, row);
  // The stored text stands in when there is no handler, when the handler itself asks for a display
  // text, which would otherwise call it again without end, and while a failed handler rests.
  if (!OnGetDisplText || inDisplayText_ || displayTextFailed_) return text;
  const UnicodeString stored = text;
  inDisplayText_ = true;
  try {
    OnGetDisplText(this, col, row, text);
    inDisplayText_ = false;
    return text;
  } catch (...) {
    inDisplayText_ = false;
    // Shown once the paint is over (no box may open inside it). Painting again (the box closing
    // repaints the grid) must not meet the error again and again: the handler rests, and the
    // stored texts show, until the grid is changed.
    if (!pendingError_) pendingError_ = std::current_exception();
    displayTextFailed_ = true;
    // During a paint, paintEvent reports once the painter is done; outside one, nobody else would,
    // so it is done here.
    if (!painting_) ReportPendingError();
    return stored;
  }
}

void TAdvStringGrid::ReportPendingError() {
  std::exception_ptr error = std::exchange(pendingError_, nullptr);
  if (!error) return;
  // The lambda holds its own copy of the error, as the member is already cleared and the call runs
  // after the present event.
  PostToEventLoop([error] { CallGuarded([&] { std::rethrow_exception(error); }); });
}

void TAdvStringGrid::AddCheckBox(int col, int row, bool state) {
  Touch(col, row).Box = state ? Check::On : Check::Off;
  RepaintCell(col, row);
}

void TAdvStringGrid::RemoveCheckBox(int col, int row) {
  const CellData* data = Find(col, row);
  if (!data || data->Box == Check::None) return;
  Touch(col, row).Box = Check::None;
  Prune(col, row);
  RepaintCell(col, row);
}

bool TAdvStringGrid::HasCheckBox(int col, int row) const {
  const CellData* data = Find(col, row);
  return data && data->Box != Check::None;
}

bool TAdvStringGrid::GetCheckBoxState(int col, int row, bool& State) const {
  const CellData* data = Find(col, row);
  // State is set to false for a cell without a box too; the result tells that case from a box that
  // is off.
  State = data && data->Box == Check::On;
  return data && data->Box != Check::None;
}

bool TAdvStringGrid::SetCheckBoxState(int col, int row, bool state) {
  if (!HasCheckBox(col, row)) return false;
  Touch(col, row).Box = state ? Check::On : Check::Off;
  RepaintCell(col, row);
  return true;
}

bool TAdvStringGrid::HasScrollBar(int col, int row) const {
  const CellData* data = Find(col, row);
  return data && data->ScrollBar;
}

void TAdvStringGrid::AddScrollBar(int col, int row) {
  Touch(col, row).ScrollBar = true;
  RepaintCell(col, row);
}

// --- sizes ---

void TAdvStringGrid::SetRowCount(int rows) {
  geometry_.SetRowCount(rows);
  // The clean-up compares with RowCount() as the geometry now gives it, not with `rows`. Cells,
  // picked rows and automatic heights past the end go, so that they do not come back when rows are
  // added later.
  std::erase_if(cells_, [this](const auto& entry) { return static_cast<int>(entry.first & 0xFFFFFFFFu) >= RowCount(); });
  std::erase_if(disjointRows_, [this](int row) { return row >= RowCount(); });
  std::erase_if(autoSizedRows_, [this](const auto& entry) { return entry.first >= RowCount(); });
  // std::clamp needs its lower bound to be no greater than the upper one, so FirstDataRow() must
  // not exceed RowCount() - 1 here.
  row_ = std::clamp(row_, FirstDataRow(), RowCount() - 1);
  anchorRow_ = std::clamp(anchorRow_, FirstDataRow(), RowCount() - 1);
  if (hoverRow_ >= RowCount()) hoverRow_ = -1;
  ApplyFixedRowHeight();
  MetricsChanged();
  ScheduleFitColumns();
}

void TAdvStringGrid::SetColCount(int cols) {
  geometry_.SetColCount(cols);
  std::erase_if(cells_, [this](const auto& entry) { return static_cast<int>(entry.first >> 32) >= ColCount(); });
  // The vector may be shorter than the column count, since ColAlignment answers left for what is
  // not in it; it is cut when too long and not filled up.
  if (colAlignments_.size() > static_cast<size_t>(ColCount())) colAlignments_.resize(static_cast<size_t>(ColCount()));
  col_ = std::clamp(col_, FirstDataCol(), ColCount() - 1);
  anchorCol_ = std::clamp(anchorCol_, FirstDataCol(), ColCount() - 1);
  MetricsChanged();
}

void TAdvStringGrid::SetFixedRows(int rows) {
  geometry_.SetFixedRows(rows);
  // New fixed rows can swallow the current row or the anchor; both are pushed down to the first
  // data row.
  row_ = std::max(row_, FirstDataRow());
  anchorRow_ = std::max(anchorRow_, FirstDataRow());
  ApplyFixedRowHeight();
  MetricsChanged();
}

void TAdvStringGrid::SetFixedCols(int cols) {
  geometry_.SetFixedCols(cols);
  col_ = std::max(col_, FirstDataCol());
  anchorCol_ = std::max(anchorCol_, FirstDataCol());
  MetricsChanged();
}

void TAdvStringGrid::SetDefaultRowHeight(int height) {
  // The general height goes in first, then the heights of rows sized to their texts, then the
  // fixed rows' own height, so that the more particular setting wins.
  geometry_.SetDefaultRowHeight(height);
  // Rows sized to their texts keep that size: a window made later may set the default again.
  ResizeAutoSizedRows();
  ApplyFixedRowHeight();
  MetricsChanged();
}

void TAdvStringGrid::SetFixedRowHeight(int height) {
  fixedRowHeight_ = std::max(0, height);
  ApplyFixedRowHeight();
  MetricsChanged();
}

void TAdvStringGrid::ApplyFixedRowHeight() {
  if (fixedRowHeight_ <= 0) return;
  for (int row = 0; row < FixedRows(); ++row) geometry_.SetRowHeight(row, fixedRowHeight_);
}

void TAdvStringGrid::SetDefaultColWidth(int width) {
  geometry_.SetDefaultColWidth(width);
  // A new column width changes where texts wrap, and with it the height that automatically sized
  // rows need.
  ResizeAutoSizedRows();
  MetricsChanged();
}

void TAdvStringGrid::SetRowHeights(int row, int height) {
  // A height given by the caller takes the row off the automatic list; otherwise the next change
  // of a column width would overwrite it.
  autoSizedRows_.erase(row);
  if (geometry_.SetRowHeight(row, height)) MetricsChanged();
}

void TAdvStringGrid::SetColWidths(int col, int width) {
  if (!geometry_.SetColWidth(col, width)) return;
  ResizeAutoSizedRows();
  MetricsChanged();
}

void TAdvStringGrid::AutoSizeRow(int row, int maxHeight) {
  if (row < 0 || row >= RowCount()) return;
  const int needed = NeededRowHeight(row, maxHeight);
  if (geometry_.SetRowHeight(row, needed)) MetricsChanged();
  // Entered last: measuring asks the display handler, and if that calls SetRowHeights for this row
  // it would erase an entry made earlier. For the same reason the height goes straight to
  // geometry_.
  autoSizedRows_[row] = maxHeight;
}

int TAdvStringGrid::NeededRowHeight(int row, int maxHeight) {
  const QFont font = ToQFont(row < FixedRows() ? FixedFont() : Font());
  int needed = 0;
  for (int col = 0; col < ColCount(); ++col) {
    if (ColWidths(col) <= 0) continue;
    const int height = CellTextHeight(col, row, font);
    // A text 16 high needs 20 with its margins, and a check box 13 + 4 = 17, so such a row becomes
    // 20 high.
    needed = std::max({needed, height + 2 * kMargin, HasCheckBox(col, row) ? kCheckSize + 2 * kMargin : 0});
  }
  // An empty row stays a plain row.
  if (needed == 0) needed = DefaultRowHeight();
  // The limit holds for the default height of an empty row as well; 0 or less means no limit.
  if (maxHeight > 0) needed = std::min(needed, maxHeight);
  return needed;
}

bool TAdvStringGrid::ResizeAutoSizedRows() {
  bool changed = false;
  // A copy: the texts are asked for, and a handler may set heights of its own.
  const std::map<int, int> rows = autoSizedRows_;
  // SetRowHeight stands left of the ||, so it runs for each listed row even after an earlier one
  // has reported a change.
  for (const auto& [row, maxHeight] : rows)
    if (row < RowCount()) changed = geometry_.SetRowHeight(row, NeededRowHeight(row, maxHeight)) || changed;
  return changed;
}

int TAdvStringGrid::CellTextWidth(int col, int row) {
  const UnicodeString text = DisplayText(col, row);
  if (text.IsEmpty()) return 0;
  const QFont font = ToQFont(row < FixedRows() ? FixedFont() : Font());
  // A box this large leaves nothing to wrap for lack of width and gives no cell its own scroll
  // bar, so the layout shows the text's natural width.
  const QRect wide(0, 0, 1 << 20, 1 << 20);
  const GridCellText cell(*this, col, row, wide, text, font, Qt::black);
  // Adds back what the margins and a check box take from the cell: a text 50 wide needs 54, or 69
  // beside a check box.
  return cell.Layout().Size().width() + wide.width() - cell.Box().width();
}

void TAdvStringGrid::ScheduleFitColumns() {
  // One fit is posted at a time, so filling a thousand cells in a loop measures the columns once,
  // after the loop.
  if (fitPosted_ || !FitColumnsToTexts) return;
  fitPosted_ = true;
  const QPointer<GridView> view(view_);
  QTimer::singleShot(0, view_, [view] {
    if (!view || !view->grid) return;
    // Cleared before the fit runs, so a change made by a handler during it can post another.
    view->grid->fitPosted_ = false;
    CallGuarded([&] { view->grid->FitColumns(); });
  });
}

void TAdvStringGrid::FitColumns() {
  // Wrapped cells take the room they are given; a hidden grid has none to share.
  if (!FitColumnsToTexts || wordWrap_ || !view_->isVisible() || ClientWidth() <= 0) return;
  // The rows in view: a grid of many rows asks for no other texts (scrolling asks only for the
  // rows that come into view, and a text cut there shows whole in its tip).
  const int first = std::max(FixedRows(), TopRow());
  // One row more than the visible count, held to the last row of the grid.
  const int last = std::min(RowCount() - 1, first + VisibleRowCount());
  std::vector<GridColumn> columns(static_cast<size_t>(ColCount()));
  for (int col = 0; col < ColCount(); ++col) {
    GridColumn& c = columns[static_cast<size_t>(col)];
    c.Width = ColWidths(col);
    // Columns that the user has sized are marked, so the fit can tell them from the others.
    c.Kept = personSizedCols_.count(col) > 0;
    if (c.Width <= 0) continue;
    for (int row = 0; row < FixedRows(); ++row) c.Need = std::max(c.Need, CellTextWidth(col, row));
    // A cell with a scroll bar of its own does not widen its column, because its text can be
    // scrolled instead.
    for (int row = first; row <= last; ++row)
      if (!HasScrollBar(col, row)) c.Need = std::max(c.Need, CellTextWidth(col, row));
  }
  const std::vector<int> widths = FittedColumnWidths(columns, ClientWidth());
  bool changed = false;
  for (int col = 0; col < ColCount(); ++col)
    changed = geometry_.SetColWidth(col, widths[static_cast<size_t>(col)]) || changed;
  // Ending here matters: new widths can change the viewport through the scroll bars, and its
  // resize schedules another fit. The round stops when a fit changes nothing.
  if (!changed) return;
  ResizeAutoSizedRows();
  MetricsChanged();
}

QFont TAdvStringGrid::CellFont(int col, int row) const {
  QFont font = ToQFont(row < FixedRows() || col < FixedCols() ? FixedFont() : Font());
  if (IsBoldCell(col, row)) font.setBold(true);
  return font;
}

bool TAdvStringGrid::CellTextCut(int col, int row) {
  if (HasScrollBar(col, row) || ColWidths(col) <= 0) return false;
  const QFont font = CellFont(col, row);
  // The text first: its handler may set the row's height.
  const int height = CellTextHeight(col, row, font);
  // Half a line is let pass. In a row 20 high 16 are left for text; with a line spacing of 16, a
  // text 24 high exceeds that by 8 and counts as whole, while two lines of 32 exceed it by 16 and
  // are cut.
  return height - (RowHeights(row) - 2 * kMargin) > QFontMetrics(font).lineSpacing() / 2;
}

// The height the cell's text takes at its column's width (without a scroll bar of its own).
int TAdvStringGrid::CellTextHeight(int col, int row, const QFont& font) {
  return TextHeightInCell(col, row, DisplayText(col, row), font);
}

int TAdvStringGrid::TextHeightInCell(int col, int row, const UnicodeString& text, const QFont& font) {
  if (text.IsEmpty()) return 0;
  // The column's real width with almost unlimited height: the text wraps as on screen, yet no cell
  // scroll bar narrows it.
  const QRect tall(0, 0, ColWidths(col), 1 << 20);
  return GridCellText(*this, col, row, tall, text, font, Qt::black).Layout().Size().height();
}

int TAdvStringGrid::RowHeightForText(int col, int row, const UnicodeString& text) {
  if (ColWidths(col) <= 0) return DefaultRowHeight();
  const int height = TextHeightInCell(col, row, text, CellFont(col, row));
  return std::max(DefaultRowHeight(), height + 2 * kMargin);
}

// --- current cell and selection ---

void TAdvStringGrid::SetRow(int row) {
  CheckCell(0, row);
  // A row outside the grid throws, while a fixed row, which cannot be current, is passed over
  // silently.
  if (row == row_ || row < FirstDataRow()) return;
  MoveCurrent(col_, row, true, false);
}

void TAdvStringGrid::SetCol(int col) {
  CheckCell(col, 0);
  if (col == col_ || col < FirstDataCol()) return;
  MoveCurrent(col, row_, true, false);
}

bool TAdvStringGrid::MoveCurrent(int col, int row, bool moveAnchor, bool byUser) {
  if (options_ & goRowSelect) col = FirstDataCol();
  if (OnSelectCell && !selectCellSuspended_) {
    bool canSelect = true;
    // Asked before anything is changed here, so a refusal leaves the current cell and the
    // selection as they were, and the false result tells the caller.
    OnSelectCell(this, col, row, canSelect);
    if (!canSelect) return false;
  }
  const TGridRect before = Selection();
  const bool disjointBefore = disjoint_;
  col_ = col;
  row_ = row;
  // Without goRangeSelect the anchor follows in any case, which keeps the selection to one cell or
  // one row.
  if (moveAnchor || !(options_ & goRangeSelect)) {
    anchorCol_ = col;
    anchorRow_ = row;
    disjoint_ = false;
    disjointRows_.clear();
  }
  geometry_.ScrollRowIntoView(row_, ClientHeight());
  // With row selection the column is just the first data column; scrolling to it would undo a
  // sideways scroll at each move.
  if (!(options_ & goRowSelect)) geometry_.ScrollColIntoView(col_, ClientWidth());
  TopLeftChanged();
  SelectionChangedBy(before, disjointBefore, byUser);
  Redraw();
  return true;
}

// Shift+click and dragging move the far end of the block; the current cell stays.
void TAdvStringGrid::MoveAnchor(int col, int row, bool byUser) {
  if (!(options_ & goRangeSelect)) {
    MoveCurrent(col, row, true, byUser);
    return;
  }
  const TGridRect before = Selection();
  const bool disjointBefore = disjoint_;
  anchorCol_ = options_ & goRowSelect ? FirstDataCol() : col;
  anchorRow_ = row;
  disjoint_ = false;
  disjointRows_.clear();
  // Scrolls to the moving end and not to row_, so a drag past the edge brings further rows into
  // view.
  geometry_.ScrollRowIntoView(row, ClientHeight());
  TopLeftChanged();
  SelectionChangedBy(before, disjointBefore, byUser);
  Redraw();
}

// Ctrl+click: the row joins or leaves the selection and becomes current.
void TAdvStringGrid::ToggleDisjointRow(int row) {
  const TGridRect before = Selection();
  // The first Ctrl+click turns the present block into a set of rows, so those rows stay selected
  // when single rows join or leave.
  if (!disjoint_) {
    const TGridRect block = SelectionRect();
    disjointRows_.clear();
    for (int r = block.Top; r <= block.Bottom; ++r) disjointRows_.insert(r);
  }
  const bool wasSelected = disjointRows_.count(row) != 0;
  const int keepAnchorRow = anchorRow_;
  const int keepAnchorCol = anchorCol_;
  // Taken out beforehand because MoveCurrent clears disjointRows_ and moves the anchor; on a
  // refusal both are put back.
  std::set<int> rows = std::move(disjointRows_);
  // Passed as not by the user, so that the change is reported once, below, with the finished set.
  if (!MoveCurrent(col_, row, true, false)) {
    disjointRows_ = std::move(rows);
    anchorRow_ = keepAnchorRow;
    anchorCol_ = keepAnchorCol;
    return;
  }
  // From the block 2 to 4, a click on 6 gives {2, 3, 4, 6}; a further click on 3 gives {2, 4, 6},
  // with row 3 current but not selected.
  if (wasSelected) {
    rows.erase(row);
  } else {
    rows.insert(row);
  }
  disjointRows_ = std::move(rows);
  disjoint_ = true;
  SelectionChangedBy(before, false, true);
  Redraw();
}

TGridRect TAdvStringGrid::SelectionRect() const {
  if (options_ & goRowSelect) {
    return {FirstDataCol(), std::min(row_, anchorRow_), ColCount() - 1, std::max(row_, anchorRow_)};
  }
  return Normalized(col_, row_, anchorCol_, anchorRow_);
}

TGridRect TAdvStringGrid::Selection() const {
  if (!disjoint_) return SelectionRect();
  // When the last picked row has been taken out, the current row stands in, so that callers get a
  // usable rectangle; SelectedRowCount still gives 0.
  if (disjointRows_.empty()) return {FirstDataCol(), row_, ColCount() - 1, row_};
  // This spans the picked rows and the gaps between them: for {2, 6} it runs from 2 to 6.
  // IsRowSelected tells which rows are really in.
  return {FirstDataCol(), *disjointRows_.begin(), ColCount() - 1, *disjointRows_.rbegin()};
}

void TAdvStringGrid::SelectionChangedBy(const TGridRect& before, bool disjointBefore, bool byUser) {
  if (!byUser || !OnSelectionChanged) return;
  const TGridRect now = Selection();
  // Equal rectangles prove nothing for picked rows: {2, 4, 6} without 4 still spans 2 to 6. Such
  // changes are therefore reported in every case.
  if (now == before && !disjoint_ && !disjointBefore) return;
  OnSelectionChanged(this, now.Left, now.Top, now.Right, now.Bottom);
}

void TAdvStringGrid::SetSelection(const TGridRect& selection) {
  const TGridRect s = Normalized(selection.Left, selection.Top, selection.Right, selection.Bottom);
  CheckCell(s.Left, s.Top);
  CheckCell(s.Right, s.Bottom);
  disjoint_ = false;
  disjointRows_.clear();
  // The current cell goes to the top left and the anchor to the bottom right, both moved out of
  // the fixed part. Neither OnSelectCell nor OnSelectionChanged is called on this path.
  col_ = std::max(s.Left, FirstDataCol());
  row_ = std::max(s.Top, FirstDataRow());
  anchorCol_ = std::max(s.Right, FirstDataCol());
  anchorRow_ = std::max(s.Bottom, FirstDataRow());
  if (options_ & goRowSelect) col_ = anchorCol_ = FirstDataCol();
  Redraw();
}

void TAdvStringGrid::SelectRows(int first, int count) {
  if (count <= 0) return;
  // Rows 5 to 7 come from first 5 and count 3. SetSelection checks both ends and throws when the
  // span leaves the grid.
  SetSelection({FirstDataCol(), first, ColCount() - 1, first + count - 1});
}

void TAdvStringGrid::ClearRowSelect() {
  disjoint_ = false;
  disjointRows_.clear();
  anchorRow_ = row_;
  anchorCol_ = col_;
  Redraw();
}

bool TAdvStringGrid::IsRowSelected(int row) const {
  if (disjoint_) return disjointRows_.count(row) != 0;
  const TGridRect s = SelectionRect();
  return row >= s.Top && row <= s.Bottom;
}

int TAdvStringGrid::SelectedRowCount() const {
  if (disjoint_) return static_cast<int>(disjointRows_.size());
  const TGridRect s = SelectionRect();
  return s.Bottom - s.Top + 1;
}

// --- scrolling ---

void TAdvStringGrid::SetTopRow(int row) { ScrollTo(row, LeftCol()); }

void TAdvStringGrid::SetLeftCol(int col) { ScrollTo(TopRow(), col); }

void TAdvStringGrid::ScrollTo(int topRow, int leftCol) {
  geometry_.SetTopRow(topRow, ClientHeight());
  geometry_.SetLeftCol(leftCol, ClientWidth());
  TopLeftChanged();
}

void TAdvStringGrid::TopLeftChanged() {
  // The reported pair holds the position last announced, so whichever path scrolled, bars, screen
  // and handler follow once for each real change.
  if (TopRow() == reportedTop_ && LeftCol() == reportedLeft_) return;
  const int oldTop = std::exchange(reportedTop_, TopRow());
  // The exchange gives the old left column; if it equals the new one, the move was purely vertical
  // and the pixels can be shifted instead of painted again.
  const bool onlyRows = std::exchange(reportedLeft_, LeftCol()) == LeftCol();
  UpdateScrollBars();
  if (onlyRows) {
    ScrollRows(oldTop);
  } else {
    Redraw();
  }
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

// The rows in view moved from `oldTop` to TopRow: the rows still in view move along on screen,
// and only the rows that came into view are painted.
void TAdvStringGrid::ScrollRows(int oldTop) {
  if (updateCount_ > 0) return;
  // The fixed rows stay where they are, so just the strip below them takes part in the shift.
  const int room = ClientHeight() - geometry_.FixedHeight();
  const int first = std::min(oldTop, TopRow());
  const int last = std::max(oldTop, TopRow());
  int distance = 0;
  // Stops adding once the distance fills the strip, so a jump over many thousand rows costs a few
  // steps and ends in a full repaint.
  for (int row = first; row < last && distance < room; ++row) distance += RowHeights(row);
  if (distance >= room) {
    Redraw();
    return;
  }
  const QRect rows(0, geometry_.FixedHeight(), ClientWidth(), room);
  // With rows 20 high, going from top row 5 to 8 shifts the picture up by 60, and Qt asks for a
  // paint of the 60 pixels uncovered at the bottom.
  view_->viewport()->scroll(0, TopRow() > oldTop ? -distance : distance, rows);
}

int TAdvStringGrid::VisibleRowCount() const { return geometry_.VisibleRowCount(ClientHeight()); }

int TAdvStringGrid::VisibleColCount() const { return geometry_.VisibleColCount(ClientWidth()); }

void TAdvStringGrid::MetricsChanged() {
  // Inside a paint the row heights may change under the painter; the paint renews the range after.
  if (updateCount_ > 0 || painting_) return;
  // A scroll bar that appears or goes resizes the client area, which comes back here.
  if (inMetrics_) {
    metricsAgain_ = true;
    return;
  }
  inMetrics_ = true;
  // Each round can show or hide a scroll bar and so change the client area again. The limit of
  // four ends a case in which two sizes keep bringing each other back.
  for (int round = 0; round < 4; ++round) {
    metricsAgain_ = false;
    geometry_.Clamp(ClientWidth(), ClientHeight());
    UpdateScrollBars();
    if (!metricsAgain_) break;
  }
  inMetrics_ = false;
  Redraw();
  // Clamp may have moved the top row or left column, which still has to be announced.
  TopLeftChanged();
}

void TAdvStringGrid::UpdateScrollBars() {
  const bool vertical = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
  const bool horizontal = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
  view_->setVerticalScrollBarPolicy(!vertical       ? Qt::ScrollBarAlwaysOff
                                    : scrollBarAlways_ ? Qt::ScrollBarAlwaysOn
                                                       : Qt::ScrollBarAsNeeded);
  view_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // Setting range and value makes Qt call scrollContentsBy; without the flag a half-updated pair
  // of bars would scroll the grid.
  view_->syncingScrollBars = true;
  QScrollBar* v = view_->verticalScrollBar();
  // The bars count rows and columns, not pixels, and start behind the fixed ones: with one fixed
  // row and a last top row of 81 the bar runs from 1 to 81.
  v->setRange(FixedRows(), geometry_.MaxTopRow(ClientHeight()));
  v->setPageStep(std::max(1, VisibleRowCount()));
  v->setValue(TopRow());
  QScrollBar* h = view_->horizontalScrollBar();
  h->setRange(FixedCols(), geometry_.MaxLeftCol(ClientWidth()));
  h->setPageStep(std::max(1, VisibleColCount()));
  h->setValue(LeftCol());
  view_->syncingScrollBars = false;
}

void TAdvStringGrid::BeginUpdate() {
  // Calls nest: the first one stops the painting, and the EndUpdate that matches it starts it
  // again.
  if (updateCount_++ == 0) view_->viewport()->setUpdatesEnabled(false);
}

void TAdvStringGrid::EndUpdate() {
  if (updateCount_ == 0) return;
  if (--updateCount_ > 0) return;
  view_->viewport()->setUpdatesEnabled(true);
  // MetricsChanged does nothing while updates are held, so scroll range and painting are caught up
  // here.
  MetricsChanged();
  ScheduleFitColumns();
}

void TAdvStringGrid::Redraw() {
  // Lets a display handler that rests after an error be asked again at the next paint.
  displayTextFailed_ = false;
  if (updateCount_ == 0) view_->viewport()->update();
}

void TAdvStringGrid::RepaintRow(int row) {
  displayTextFailed_ = false;
  if (updateCount_ > 0 || row < 0 || row >= RowCount()) return;
  const int top = geometry_.RowTopInView(row, ClientHeight());
  if (top < 0) return;
  view_->viewport()->update(QRect(0, top, view_->viewport()->width(), RowHeights(row)));
}

void TAdvStringGrid::RepaintCell(int col, int row) {
  displayTextFailed_ = false;
  if (updateCount_ > 0) return;
  const TRect r = CellRect(col, row);
  // CellRect answers a right edge left of the left one for a cell out of view, which then needs no
  // paint.
  if (r.Right < r.Left) return;
  const QPoint topLeft = view_->ToViewport({r.Left, r.Top});
  view_->viewport()->update(QRect(topLeft, QSize(r.Right - r.Left + 1, r.Bottom - r.Top + 1)));
}

void TAdvStringGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
  const QPoint p = view_->ToViewport({X, Y});
  const bool inside = view_->viewport()->rect().contains(p);
  // Points over the scroll bars or the frame lie outside the viewport and give -1 for both.
  ACol = inside ? geometry_.ColAt(p.x()) : -1;
  ARow = inside ? geometry_.RowAt(p.y()) : -1;
}

TRect TAdvStringGrid::CellRect(int col, int row) const {
  const bool colShown = col >= 0 && col < ColCount() && (col < FixedCols() || col >= LeftCol());
  const int top = geometry_.RowTopInView(row, ClientHeight());
  if (top < 0 || !colShown || geometry_.ColLeft(col) >= ClientWidth()) return {0, 0, -1, -1};
  // The geometry counts from the viewport's corner, callers from the control's, frame included.
  // The right and bottom edges belong to the cell: one that starts at 50 and is 30 wide ends at
  // 79.
  const QPoint p = view_->ToControl({geometry_.ColLeft(col), top});
  return {p.x(), p.y(), p.x() + ColWidths(col) - 1, p.y() + RowHeights(row) - 1};
}

UnicodeString TAdvStringGrid::ToolTipAt(TPoint point, TRect& area) {
  UnicodeString tip = TWinControl::ToolTipAt(point, area);
  int col = -1;
  int row = -1;
  MouseToCell(point.x, point.y, col, row);
  if (col < 0 || row < 0) return tip;
  area = CellRect(col, row);
  UnicodeString href;
  // Later steps win: the control's own hint, then the address of a link under the point, and last
  // whatever OnGridHint makes of it.
  if (AnchorHint && view_->AnchorAt(view_->ToViewport({point.x, point.y}), col, row, href) >= 0) tip = href;
  if (OnGridHint) OnGridHint(this, row, col, tip);
  return tip;
}

bool TAdvStringGrid::IsBoldCell(int col, int row) const {
  if (!activeCellBold_ || row != row_ || row < FixedRows() || col < FixedCols()) return false;
  return (options_ & goRowSelect) != 0 || col == col_;
}

UnicodeString TAdvStringGrid::CutTextAt(TPoint point, TRect& area) {
  int col = -1;
  int row = -1;
  MouseToCell(point.x, point.y, col, row);
  if (col < 0 || row < 0) return UnicodeString();
  const UnicodeString text = DisplayText(col, row);
  if (text.IsEmpty()) return UnicodeString();
  area = CellRect(col, row);
  // Its corner can be 0, 0 because only the size decides whether a line is too wide. It is read
  // after DisplayText, whose handler may set the row's height.
  const QRect rect(0, 0, ColWidths(col), RowHeights(row));
  QFont font = ToQFont(row < FixedRows() || col < FixedCols() ? FixedFont() : Font());
  // Bold text is wider, so the test has to use the same weight as the paint.
  if (IsBoldCell(col, row)) font.setBold(true);
  const GridCellText cell(*this, col, row, rect, text, font, Qt::black);
  return cell.Elided() ? UnicodeString(cell.Html().PlainText()) : UnicodeString();
}

int TAdvStringGrid::ScrollWidth() const { return view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_); }

// A grid that has not shown since its last resize has its viewport laid out only when it shows:
// its room is counted from the frame then, less the scroll bars it shows.
int TAdvStringGrid::ClientWidth() const {
  if (view_->isVisible()) return view_->viewport()->width();
  const QScrollBar* bar = view_->verticalScrollBar();
  return view_->contentsRect().width() - (bar->isVisibleTo(view_) ? bar->sizeHint().width() : 0);
}

int TAdvStringGrid::ClientHeight() const {
  if (view_->isVisible()) return view_->viewport()->height();
  const QScrollBar* bar = view_->horizontalScrollBar();
  return view_->contentsRect().height() - (bar->isVisibleTo(view_) ? bar->sizeHint().height() : 0);
}

void TAdvStringGrid::MoveColumnData(int from, int to) {
  if (from == to) return;
  // Column c moves to the place it takes once `from` is taken out and put back at `to`.
  const auto moved = [from, to](int c) {
    // Moving column 1 to 3 sends 1 to 3, 2 to 1 and 3 to 2. Each column gets a place of its own,
    // so nothing is overwritten while the data is carried over.
    if (c == from) return to;
    if (from < to && c > from && c <= to) return c - 1;
    if (to < from && c >= to && c < from) return c + 1;
    return c;
  };
  std::set<int> personSized;
  for (int c : personSizedCols_) personSized.insert(moved(c));
  personSizedCols_ = std::move(personSized);
  std::unordered_map<uint64_t, CellData> cells;
  cells.reserve(cells_.size());
  for (auto& [key, data] : cells_) {
    cells.emplace(KeyOf(moved(static_cast<int>(key >> 32)), static_cast<int>(key & 0xFFFFFFFFu)), std::move(data));
  }
  cells_ = std::move(cells);
  if (!colAlignments_.empty()) {
    // Filled up to the full column count first, since a column with a stored alignment may move to
    // a place beyond the vector's present end.
    colAlignments_.resize(static_cast<size_t>(ColCount()), taLeftJustify);
    std::vector<TAlignment> alignments(colAlignments_.size());
    for (int c = 0; c < ColCount(); ++c) alignments[static_cast<size_t>(moved(c))] = colAlignments_[static_cast<size_t>(c)];
    colAlignments_ = std::move(alignments);
  }
  geometry_.MoveColumn(from, to);
  MetricsChanged();
}

// --- look ---

void TAdvStringGrid::SetOptions(TGridOptions options) {
  options_ = options;
  view_->verticalScrollBar()->setTracking(options_ & goThumbTracking);
  view_->horizontalScrollBar()->setTracking(options_ & goThumbTracking);
  // Row selection keeps the current column on the first data column; MoveCurrent and SetSelection
  // hold to the same rule.
  if (options_ & goRowSelect) col_ = anchorCol_ = FirstDataCol();
  // A block or a set of picked rows cannot stay once ranges are off, so the selection shrinks to
  // the current cell.
  if (!(options_ & goRangeSelect)) ClearRowSelect();
  Redraw();
}

void TAdvStringGrid::SetScrollBars(TScrollStyle scrollBars) {
  scrollBars_ = scrollBars;
  MetricsChanged();
}

void TAdvStringGrid::SetScrollBarAlways(bool always) {
  scrollBarAlways_ = always;
  MetricsChanged();
}

void TAdvStringGrid::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  view_->setFrameShape(style == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
  MetricsChanged();
}

void TAdvStringGrid::SetGridImages(TImageList* images) {
  gridImages_ = images;
  Redraw();
}

void TAdvStringGrid::SetEnableHTML(bool enable) {
  enableHtml_ = enable;
  Redraw();
}

void TAdvStringGrid::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  Redraw();
}

void TAdvStringGrid::SetVAlignment(TVAlignment alignment) {
  vAlignment_ = alignment;
  Redraw();
}

TAlignment TAdvStringGrid::ColAlignment(int col) const {
  return col >= 0 && col < static_cast<int>(colAlignments_.size()) ? colAlignments_[static_cast<size_t>(col)]
                                                                    : taLeftJustify;
}

void TAdvStringGrid::SetColAlignment(int col, TAlignment alignment) {
  CheckCell(col, 0);
  // Grows just as far as this column, with the columns before it set to the left alignment they
  // already had.
  if (colAlignments_.size() <= static_cast<size_t>(col)) colAlignments_.resize(static_cast<size_t>(col) + 1, taLeftJustify);
  colAlignments_[static_cast<size_t>(col)] = alignment;
  Redraw();
}

void TAdvStringGrid::SetFixedColor(TColor color) {
  fixedColor_ = color;
  Redraw();
}

void TAdvStringGrid::SetSelectionColor(TColor color) {
  selectionColor_ = color;
  Redraw();
}

void TAdvStringGrid::SetSelectionTextColor(TColor color) {
  selectionTextColor_ = color;
  Redraw();
}

void TAdvStringGrid::SetGridLineColor(TColor color) {
  gridLineColor_ = color;
  Redraw();
}

void TAdvStringGrid::SetGridLineWidth(int width) {
  gridLineWidth_ = std::max(0, width);
  Redraw();
}

void TAdvStringGrid::SetActiveRowColor(TColor color) {
  activeRowColor_ = color;
  Redraw();
}

void TAdvStringGrid::SetActiveCellBold(bool bold) {
  activeCellBold_ = bold;
  Redraw();
}

void TAdvStringGrid::SetHoverRowColor(TColor color) {
  hoverRowColor_ = color;
  Redraw();
}

void TAdvStringGrid::SetURLColor(TColor color) {
  urlColor_ = color;
  Redraw();
}

void TAdvStringGrid::SetURLShow(bool show) {
  urlShow_ = show;
  Redraw();
}

void TAdvStringGrid::ApplyFont() {
  TWinControl::ApplyFont();
  Redraw();
}

void TAdvStringGrid::ApplyColor() { Redraw(); }

// --- GridView ---

void GridView::paintEvent(QPaintEvent* event) {
  if (!grid) return;
  QPainter painter(viewport());
  // While this is set, MetricsChanged holds back and DisplayText leaves a handler's error for the
  // report after the paint.
  grid->painting_ = true;
  const bool resized = GridPainter(*grid, painter, viewport()->size()).Paint(event->rect());
  grid->painting_ = false;
  grid->ReportPendingError();
  if (!resized) return;
  // A display-text handler sized rows while they were painted: the scroll range follows after.
  const QPointer<GridView> self(this);
  // Put off to the event loop, because MetricsChanged moves scroll bars and asks for repaints,
  // which should not happen inside a paint. Widget or grid may be gone by then, hence both tests.
  QTimer::singleShot(0, this, [self] {
    if (self && self->grid) self->grid->MetricsChanged();
  });
}

void GridView::scrollContentsBy(int, int) {
  if (!grid || syncingScrollBars) return;
  // The grid moves the picture itself through TopLeftChanged, so the distances that Qt passes are
  // not used.
  CallGuarded([this] { grid->ScrollTo(verticalScrollBar()->value(), horizontalScrollBar()->value()); });
}

bool GridView::viewportEvent(QEvent* event) {
  if (grid && event->type() == QEvent::Resize) CallGuarded([this] {
      grid->MetricsChanged();
      grid->ScheduleFitColumns();
    });
  // FitColumns skips a hidden grid, so a fit that was due before the grid appeared is asked for
  // again here.
  if (grid && event->type() == QEvent::Show) grid->ScheduleFitColumns();
  if (grid && event->type() == QEvent::Leave) {
    LeaveAnchor();
    if (grid->hoverRow_ >= 0) {
      const int old = grid->hoverRow_;
      grid->hoverRow_ = -1;
      grid->RepaintRow(old);
    }
  }
  return QAbstractScrollArea::viewportEvent(event);
}

bool GridView::NearColumnEdge(QPoint p, int& col) const {
  if (!(grid->options_ & goColSizing)) return false;
  const int row = grid->geometry_.RowAt(p.y());
  // With fixed rows the columns are sized in the header alone; a grid without them lets every
  // height of the edge serve.
  if (grid->FixedRows() > 0 && (row < 0 || row >= grid->FixedRows())) return false;
  // The rightmost column with a width whose right edge is near: hidden columns stay hidden.
  for (int c = grid->ColCount() - 1; c >= 0; --c) {
    // Columns scrolled away behind the fixed ones have no edge on screen.
    if (c >= grid->FixedCols() && c < grid->LeftCol()) continue;
    const int width = grid->ColWidths(c);
    if (width <= 0) continue;
    const int edge = grid->geometry_.ColLeft(c) + width;
    // An edge at x 100 answers from 97 to 103. When two edges are that close together, the right
    // one wins because the search starts there.
    if (std::abs(p.x() - edge) <= kSizeGrip) {
      col = c;
      return true;
    }
  }
  return false;
}

bool GridView::CheckBoxAt(QPoint p, int col, int row) const {
  if (!grid->HasCheckBox(col, row)) return false;
  const int left = grid->geometry_.ColLeft(col) + kMargin;
  // Only x is tested, so the strip above and below the square counts too. For a column at 50 the
  // box starts at 52, and 51 to 65 are taken.
  return p.x() >= left - 1 && p.x() <= left + kCheckSize;
}

QRect GridView::CellBox(int col, int row) const {
  const GridGeometry& g = grid->geometry_;
  return {g.ColLeft(col), g.RowTop(row), grid->ColWidths(col), grid->RowHeights(row)};
}

GridCellText GridView::CellTextAt(int col, int row) const {
  const bool fixed = row < grid->FixedRows() || col < grid->FixedCols();
  const QFont font = ToQFont(fixed ? grid->FixedFont() : grid->Font());
  // GridCellText cannot be copied. Returned like this it is built directly in the caller's object,
  // so the layout's pointer to images_ stays right.
  return GridCellText(*grid, col, row, CellBox(col, row), grid->DisplayText(col, row), font, Qt::black);
}

int GridView::AnchorAt(QPoint p, int col, int row, UnicodeString& href) const {
  if (col < 0 || row < 0 || !grid->enableHtml_) return -1;
  const GridCellText cell = CellTextAt(col, row);
  const int index = cell.AnchorAt(p);
  if (index >= 0) href = U(cell.Html().Anchors()[static_cast<size_t>(index)]);
  return index;
}

// The wheel over a cell whose text scrolls of its own moves that text by `lines` lines (up for a
// positive count); false when the point is over no such cell or the text is at its end.
bool GridView::ScrollCell(QPoint p, int lines) {
  const int row = grid->geometry_.RowAt(p.y());
  const int col = grid->geometry_.ColAt(p.x());
  if (row < 0 || col < 0 || !grid->HasScrollBar(col, row)) return false;
  const GridCellText cell = CellTextAt(col, row);
  if (!cell.ScrollBar()) return false;
  const int line = QFontMetrics(ToQFont(grid->Font())).height();
  // Wheel up has a positive count and lowers the offset: from 40, one line of 16 gives 24.
  const int top = std::clamp(cell.ScrollTop() - lines * line, 0, cell.MaxScroll());
  // At either end the answer is false, and the wheel goes on to scroll the grid.
  if (top == cell.ScrollTop()) return false;
  grid->Touch(col, row).ScrollTop = top;
  grid->RepaintCell(col, row);
  return true;
}

// A press on a cell's own scroll bar moves its text a box up or down; false elsewhere.
bool GridView::PressCellScrollBar(QPoint p, int col, int row) {
  if (!grid->HasScrollBar(col, row)) return false;
  const GridCellText cell = CellTextAt(col, row);
  // The track is one pixel narrower than the room kept for it; the press test takes that pixel in.
  if (!cell.ScrollBar() || !cell.ScrollTrack().adjusted(0, 0, 1, 0).contains(p)) return false;
  const int page = std::max(1, cell.Box().height());
  // The half of the track that was pressed decides the direction, not the position of the thumb.
  const int step = p.y() < cell.ScrollTrack().center().y() ? -page : page;
  grid->Touch(col, row).ScrollTop = std::clamp(cell.ScrollTop() + step, 0, cell.MaxScroll());
  grid->RepaintCell(col, row);
  return true;
}

void GridView::LeaveAnchor() {
  if (grid->hoverAnchor_.Row < 0) return;
  // Copied and reset before the handler runs, so a handler that leads back here finds no link left
  // to leave.
  const TAdvStringGrid::Anchor left = grid->hoverAnchor_;
  grid->hoverAnchor_ = {};
  viewport()->unsetCursor();
  if (grid->OnAnchorExit) CallGuarded([&] { grid->OnAnchorExit(grid, left.Row, left.Col, left.Href); });
}

void GridView::Hover(QPoint p) {
  const int row = grid->geometry_.RowAt(p.y());
  const int col = grid->geometry_.ColAt(p.x());
  const int hoverRow = row >= grid->FixedRows() ? row : -1;
  if (hoverRow != grid->hoverRow_) {
    const int old = grid->hoverRow_;
    grid->hoverRow_ = hoverRow;
    // The row is remembered even without a hover colour, so the state is right when a colour is
    // set later; the repaint is spared.
    if (grid->hoverRowColor_ != clNone) {
      grid->RepaintRow(old);
      grid->RepaintRow(hoverRow);
    }
  }
  TAdvStringGrid::Anchor anchor;
  UnicodeString href;
  if (AnchorAt(p, col, row, href) >= 0) anchor = {col, row, href};
  if (!(anchor == grid->hoverAnchor_)) {
    // The old link is left before the new one is entered, so handlers get exit and enter in
    // matching pairs.
    LeaveAnchor();
    if (anchor.Row >= 0) {
      grid->hoverAnchor_ = anchor;
      viewport()->setCursor(Qt::PointingHandCursor);
      if (grid->OnAnchorEnter) CallGuarded([&] { grid->OnAnchorEnter(grid, anchor.Row, anchor.Col, anchor.Href); });
    }
  }
  int edge = -1;
  // Over a link the pointing hand stays, even where a column edge is near.
  if (grid->hoverAnchor_.Row < 0) {
    if (NearColumnEdge(p, edge)) {
      viewport()->setCursor(Qt::SplitHCursor);
    } else {
      viewport()->unsetCursor();
    }
  }
}

void GridView::mousePressEvent(QMouseEvent* event) {
  if (!grid) return;
  const QPoint p = event->position().toPoint();
  const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
  const int row = grid->geometry_.RowAt(p.y());
  const int col = grid->geometry_.ColAt(p.x());
  const bool dataCell = row >= grid->FixedRows() && col >= grid->FixedCols();
  if (event->button() == Qt::RightButton) {
    if (grid->RightClickSelect && dataCell && row != grid->row_) CallGuarded([&] { grid->MoveCurrent(col, row, true, true); });
    // Fires even if the selection was refused, and for fixed cells as well.
    if (grid->OnRightClickCell) CallGuarded([&] { grid->OnRightClickCell(grid, row, col); });
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  pressCol_ = col;
  pressRow_ = row;
  sized_ = false;
  int edge = -1;
  // Tested before the cell, because the grip reaches into both neighbouring headers, and a press
  // there must not start to move a column.
  if (NearColumnEdge(p, edge)) {
    drag_ = Drag::Size;
    dragCol_ = edge;
    dragStartX_ = p.x();
    dragStartWidth_ = grid->ColWidths(edge);
    return;
  }
  if (row < 0 || col < 0) {
    drag_ = Drag::None;
    return;
  }
  if (!dataCell) {
    const bool movable = grid->options_ & goColMoving && row < grid->FixedRows() && col >= grid->FixedCols();
    drag_ = movable ? Drag::MovePending : Drag::None;
    dragCol_ = col;
    dragStartX_ = p.x();
    return;
  }
  const bool range = grid->options_ & goRangeSelect;
  bool moved = true;
  CallGuarded([&] {
    if (range && grid->DisjunctRowSelect && shift.Contains(ssCtrl)) {
      grid->ToggleDisjointRow(row);
    } else if (range && shift.Contains(ssShift)) {
      grid->MoveAnchor(col, row, true);
    } else {
      moved = grid->MoveCurrent(col, row, true, true);
    }
  });
  // When OnSelectCell refuses the cell, its check box, link and scroll bar do not react to this
  // press.
  if (!moved) {
    drag_ = Drag::None;
    return;
  }
  // Looked at after the cell has become current, in this order: scroll bar, check box, link, plain
  // selection. The scroll bar acts at once; box and link wait for the release.
  if (PressCellScrollBar(p, col, row)) {
    drag_ = Drag::None;
  } else if (CheckBoxAt(p, col, row)) {
    drag_ = Drag::CheckBox;
  } else if (AnchorAt(p, col, row, pressHref_) >= 0) {
    drag_ = Drag::Anchor;
  } else {
    drag_ = range ? Drag::Select : Drag::None;
  }
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  if (!grid) return;
  const QPoint p = event->position().toPoint();
  switch (drag_) {
    case Drag::Size: {
      sized_ = true;
      // Counted from the press and not from the last move: a column 80 wide pressed at x 200 is
      // 110 wide at 230, and a pull past zero and back returns to the right width.
      grid->SetColWidths(dragCol_, std::max(0, dragStartWidth_ + p.x() - dragStartX_));
      return;
    }
    case Drag::MovePending:
      if (std::abs(p.x() - dragStartX_) < kDragStart) return;
      drag_ = Drag::Move;
      [[fallthrough]];
    case Drag::Move: {
      const int col = grid->geometry_.ColAt(std::clamp(p.x(), 0, viewport()->width() - 1));
      // Right of the last column means the last place, and over the fixed columns the first data
      // column, so a fixed column is not displaced.
      moveTarget_ = col < 0 ? grid->ColCount() - 1 : std::max(col, grid->FixedCols());
      viewport()->setCursor(Qt::SizeHorCursor);
      return;
    }
    case Drag::Select: {
      const GridGeometry& g = grid->geometry_;
      int row = g.RowAt(std::clamp(p.y(), 0, viewport()->height() - 1));
      // Below the viewport the row after the visible ones is taken. MoveAnchor scrolls it into
      // view, so each further mouse move carries the selection on.
      if (p.y() >= viewport()->height() || row < 0) row = std::min(grid->RowCount() - 1, g.TopRow() + g.VisibleRowCount(viewport()->height()));
      // Above the data rows the row before the top one is taken, which scrolls upwards in the same
      // way; the first data row is the limit.
      if (p.y() < g.FixedHeight()) row = std::max(grid->FixedRows(), g.TopRow() - 1);
      int col = g.ColAt(std::clamp(p.x(), 0, viewport()->width() - 1));
      if (col < grid->FixedCols()) col = grid->FixedCols();
      if (col < 0) col = grid->ColCount() - 1;
      // Moves inside the same cell are dropped, so the handler is not told of a selection that
      // stayed the same.
      const bool changed = row != grid->anchorRow_ || (!(grid->options_ & goRowSelect) && col != grid->anchorCol_);
      if (changed) CallGuarded([&] { grid->MoveAnchor(col, row, true); });
      return;
    }
    default: Hover(p);
  }
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
  if (!grid) return;
  const QPoint p = event->position().toPoint();
  if (event->button() != Qt::LeftButton) return;
  ReleaseLeft(event, p, grid->geometry_.ColAt(p.x()), grid->geometry_.RowAt(p.y()));
  drag_ = Drag::None;
  // Brings cursor, hovered row and link up to date, since moves during a drag do not pass through
  // Hover.
  if (grid) Hover(p);
}

void GridView::ReleaseLeft(QMouseEvent* event, QPoint p, int col, int row) {
  const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
  const QPointer<GridView> alive(this);
  switch (drag_) {
    case Drag::Size:
      // A width pulled by hand is remembered, so later fits to the texts know it; a click on the
      // edge without a move leaves no mark.
      if (sized_) grid->personSizedCols_.insert(dragCol_);
      if (sized_ && grid->OnEndColumnSize) CallGuarded([&] { grid->OnEndColumnSize(grid, dragCol_); });
      return;
    case Drag::Move:
      viewport()->unsetCursor();
      if (moveTarget_ < 0 || moveTarget_ == dragCol_) return;
      CallGuarded([&] {
        grid->MoveColumnData(dragCol_, moveTarget_);
        if (grid->OnColumnMoved) grid->OnColumnMoved(grid, dragCol_, moveTarget_);
      });
      return;
    case Drag::CheckBox:
      // Sliding off the box before letting go leaves it unchanged.
      if (col == pressCol_ && row == pressRow_ && CheckBoxAt(p, col, row)) ToggleCheckBox(col, row, true, shift);
      break;
    case Drag::Anchor: {
      UnicodeString href;
      if (col != pressCol_ || row != pressRow_ || AnchorAt(p, col, row, href) < 0 || href != pressHref_) break;
      bool autoHandle = true;
      // When CallGuarded answers false the handler did not finish, so neither the address is
      // opened nor the click reported.
      if (grid->OnAnchorClick && !CallGuarded([&] { grid->OnAnchorClick(grid, row, col, href, autoHandle); })) return;
      if (autoHandle) Shell::OpenUrl(href);
      break;
    }
    default: break;
  }
  // Sizing and moving have returned above, so a drag of a header is not a click; a press that
  // stayed short of kDragStart still is. The tests for widget and grid come first because a
  // handler may have removed them.
  if (!alive || !grid || col < 0 || row < 0 || col != pressCol_ || row != pressRow_) return;
  if (grid->OnClickCell) CallGuarded([&] { grid->OnClickCell(grid, row, col); });
}

void GridView::ToggleCheckBox(int col, int row, bool byMouse, TShiftState shift) {
  bool state = false;
  grid->GetCheckBoxState(col, row, state);
  state = !state;
  // The new state is stored before the handlers run, so they find it in the grid as well as in
  // their argument.
  grid->SetCheckBoxState(col, row, state);
  if (grid->OnCheckBoxClick && !CallGuarded([&] { grid->OnCheckBoxClick(grid, col, row, state); })) return;
  if (byMouse && grid && grid->OnCheckBoxMouseUp) {
    CallGuarded([&] { grid->OnCheckBoxMouseUp(grid, col, row, mbLeft, shift); });
  }
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!grid || event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  const int row = grid->geometry_.RowAt(p.y());
  const int col = grid->geometry_.ColAt(p.x());
  // A second click on a check box toggles it again, as a first one does.
  if (row >= 0 && col >= 0 && CheckBoxAt(p, col, row)) {
    // Qt sends this event in place of the second press, so the fields of a press are set here and
    // the release that follows toggles the box.
    pressCol_ = col;
    pressRow_ = row;
    drag_ = Drag::CheckBox;
    return;
  }
  if (row < 0 || col < 0) return;
  if (grid->OnDblClickCell) CallGuarded([&] { grid->OnDblClickCell(grid, row, col); });
}

void GridView::keyPressEvent(QKeyEvent* event) {
  if (!grid) return;
  const uint16_t key = VirtualKeyOf(event->key(), event->modifiers() & Qt::KeypadModifier);
  const TShiftState shift = ShiftStateOf(event->modifiers(), Qt::NoButton);
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT: KeyMove(key, shift); return;
    case VK_SPACE: {
      // With row selection there is no current column to go by, so the first check box found in
      // the row is toggled.
      const int first = grid->options_ & goRowSelect ? 0 : grid->col_;
      const int last = grid->options_ & goRowSelect ? grid->ColCount() - 1 : grid->col_;
      for (int col = first; col <= last; ++col) {
        if (!grid->HasCheckBox(col, grid->row_)) continue;
        ToggleCheckBox(col, grid->row_, false, shift);
        return;
      }
      // Without a check box the key goes on to the parent widget.
      event->ignore();
      return;
    }
    default: event->ignore();
  }
}

void GridView::KeyMove(int key, TShiftState shift) {
  const bool rowSelect = grid->options_ & goRowSelect;
  if (rowSelect && (key == VK_LEFT || key == VK_RIGHT)) {
    // The whole row is selected, so sideways keys scroll by one column instead of moving the
    // current cell.
    grid->SetLeftCol(grid->LeftCol() + (key == VK_LEFT ? -1 : 1));
    return;
  }
  const int firstRow = grid->FixedRows();
  const int lastRow = grid->RowCount() - 1;
  const int page = std::max(1, grid->VisibleRowCount());
  int row = grid->row_;
  int col = grid->col_;
  switch (key) {
    case VK_UP: --row; break;
    case VK_DOWN: ++row; break;
    case VK_PRIOR: row -= page; break;
    case VK_NEXT: row += page; break;
    case VK_HOME: row = firstRow; break;
    case VK_END: row = lastRow; break;
    case VK_LEFT: --col; break;
    case VK_RIGHT: ++col; break;
    default: return;
  }
  row = std::clamp(row, firstRow, lastRow);
  col = std::clamp(col, grid->FixedCols(), grid->ColCount() - 1);
  // At the first or last row or column the clamp gives back the present cell, and OnSelectCell is
  // not asked.
  if (row == grid->row_ && col == grid->col_) return;
  // A page moves the rows in view along with the current row.
  if (key == VK_PRIOR || key == VK_NEXT) grid->geometry_.SetTopRow(grid->TopRow() + row - grid->row_, grid->ClientHeight());
  // Shift with a key moves the current cell and keeps the anchor, while Shift with the mouse moves
  // the anchor and keeps the current cell.
  const bool extend = shift.Contains(ssShift) && grid->options_ & goRangeSelect;
  CallGuarded([&] {
    // A page key has already moved the top row in geometry_. If the new cell is refused, that
    // scroll still has to reach the bars and the screen.
    if (!grid->MoveCurrent(col, row, !extend, true)) grid->TopLeftChanged();
  });
}

void GridView::wheelEvent(QWheelEvent* event) {
  if (!grid) return;
  // Fine wheels send small steps: two of 60 make one notch, and -180 gives one notch down with -60
  // kept for the next event.
  wheelRest_ += event->angleDelta().y();
  const int notches = wheelRest_ / kWheelNotch;
  if (notches == 0) {
    event->accept();
    return;
  }
  wheelRest_ -= notches * kWheelNotch;
  // The cell's own text has the first claim on the wheel, then the handlers, then the grid's
  // scrolling.
  if (ScrollCell(event->position().toPoint(), notches)) {
    event->accept();
    return;
  }
  const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
  const QPoint p = ToControl(event->position().toPoint());
  bool handled = false;
  const TMouseWheelUpDownEvent& handler = notches > 0 ? grid->OnMouseWheelUp : grid->OnMouseWheelDown;
  if (handler) CallGuarded([&] { handler(grid, shift, TPoint{p.x(), p.y()}, handled); });
  if (handled || !grid) {
    event->accept();
    return;
  }
  if (!grid->WheelScroll) {
    // With WheelScroll off the event is passed on, so a surrounding scroll area can use it.
    event->ignore();
    return;
  }
  // One notch moves one row: wheel up is positive and lowers the top row.
  CallGuarded([&] { grid->SetTopRow(grid->TopRow() - notches); });
  event->accept();
}
