/*
 * Keeps row heights, column widths and a scroll position, and turns them into pixel positions and
 * back by adding up sizes. The setters of counts, fixed parts and sizes don't know the client
 * size, so they can leave topRow_ and leftCol_ further on than it allows; Clamp, called afterwards
 * with that size, brings them back. Scrolling goes through SetTopRow and SetLeftCol, limited by
 * MaxTopRow and MaxLeftCol. At least one row and one column stay scrollable, and topRow_ and
 * leftCol_ don't fall below the fixed counts.
 */
#include "platform/widgets/GridGeometry.h"

#include <algorithm>

// widths_ is declared after defaultColWidth_, so the default already holds 64 when the five
// columns are made from it.
GridGeometry::GridGeometry() : widths_(5, defaultColWidth_) {}

void GridGeometry::SetRowCount(int rows) {
  rowCount_ = std::max(1, rows);
  // The fixed rows shrink first because topRow_ is clamped against them: going from 5 rows to 1
  // gives fixedRows_ 0, then topRow_ 0.
  fixedRows_ = std::min(fixedRows_, rowCount_ - 1);
  heights_.erase(heights_.lower_bound(rowCount_), heights_.end());
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
}

void GridGeometry::SetColCount(int cols) {
  widths_.resize(static_cast<size_t>(std::max(1, cols)), defaultColWidth_);
  fixedCols_ = std::min(fixedCols_, ColCount() - 1);
  leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, ColCount() - 1));
}

void GridGeometry::SetFixedRows(int rows) {
  fixedRows_ = std::clamp(rows, 0, rowCount_ - 1);
  topRow_ = std::max(topRow_, fixedRows_);
}

void GridGeometry::SetFixedCols(int cols) {
  fixedCols_ = std::clamp(cols, 0, ColCount() - 1);
  leftCol_ = std::max(leftCol_, fixedCols_);
}

void GridGeometry::SetDefaultRowHeight(int height) {
  defaultRowHeight_ = std::max(0, height);
  heights_.clear();
}

void GridGeometry::SetDefaultColWidth(int width) {
  defaultColWidth_ = std::max(0, width);
  std::fill(widths_.begin(), widths_.end(), defaultColWidth_);
}

int GridGeometry::RowHeight(int row) const {
  const auto it = heights_.find(row);
  return it == heights_.end() ? defaultRowHeight_ : it->second;
}

bool GridGeometry::SetRowHeight(int row, int height) {
  if (row < 0 || row >= rowCount_) return false;
  height = std::max(0, height);
  if (RowHeight(row) == height) return false;
  if (height == defaultRowHeight_) {
    heights_.erase(row);
  } else {
    heights_[row] = height;
  }
  return true;
}

int GridGeometry::ColWidth(int col) const {
  return col >= 0 && col < ColCount() ? widths_[static_cast<size_t>(col)] : defaultColWidth_;
}

bool GridGeometry::SetColWidth(int col, int width) {
  if (col < 0 || col >= ColCount()) return false;
  width = std::max(0, width);
  int& stored = widths_[static_cast<size_t>(col)];
  if (stored == width) return false;
  stored = width;
  return true;
}

void GridGeometry::MoveColumn(int from, int to) {
  if (from < 0 || to < 0 || from >= ColCount() || to >= ColCount() || from == to) return;
  const auto first = widths_.begin();
  if (from < to) {
    // With widths 10, 20, 30, 40, moving 0 to 2 gives 20, 30, 10, 40; the other branch, moving 3
    // to 1, gives 10, 40, 20, 30.
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else {
    std::rotate(first + to, first + from, first + from + 1);
  }
}

int GridGeometry::FixedHeight() const {
  int height = 0;
  for (int row = 0; row < fixedRows_; ++row) height += RowHeight(row);
  return height;
}

int GridGeometry::FixedWidth() const {
  int width = 0;
  for (int col = 0; col < fixedCols_; ++col) width += ColWidth(col);
  return width;
}

// Walks up from the last row while rows still fit. Ten rows of 24 with one fixed in a client
// height of 100 leave a room of 76: rows 9, 8 and 7 take 72, a fourth would make 96, so the answer
// is 7.
int GridGeometry::MaxTopRow(int clientHeight) const {
  const int room = clientHeight - FixedHeight();
  int used = 0;
  int top = rowCount_;
  while (top > fixedRows_) {
    const int height = RowHeight(top - 1);
    // The second test lets the last row in even when it is taller than the room.
    if (used + height > room && top < rowCount_) break;
    used += height;
    --top;
  }
  return std::min(std::max(top, fixedRows_), std::max(fixedRows_, rowCount_ - 1));
}

int GridGeometry::MaxLeftCol(int clientWidth) const {
  const int room = clientWidth - FixedWidth();
  int used = 0;
  int left = ColCount();
  while (left > fixedCols_) {
    const int width = ColWidth(left - 1);
    if (used + width > room && left < ColCount()) break;
    used += width;
    --left;
  }
  return std::min(std::max(left, fixedCols_), std::max(fixedCols_, ColCount() - 1));
}

int GridGeometry::VisibleRowCount(int clientHeight) const {
  const int room = clientHeight - FixedHeight();
  int used = 0;
  int count = 0;
  for (int row = topRow_; row < rowCount_; ++row) {
    used += RowHeight(row);
    if (used > room) break;
    ++count;
  }
  return count;
}

int GridGeometry::VisibleColCount(int clientWidth) const {
  const int room = clientWidth - FixedWidth();
  int used = 0;
  int count = 0;
  for (int col = leftCol_; col < ColCount(); ++col) {
    used += ColWidth(col);
    if (used > room) break;
    ++count;
  }
  return count;
}

bool GridGeometry::SetTopRow(int row, int clientHeight) {
  // std::clamp needs a lower bound not above the upper one; MaxTopRow never answers less than
  // fixedRows_, even for a client height of 0.
  const int clamped = std::clamp(row, fixedRows_, MaxTopRow(clientHeight));
  if (clamped == topRow_) return false;
  topRow_ = clamped;
  return true;
}

bool GridGeometry::SetLeftCol(int col, int clientWidth) {
  const int clamped = std::clamp(col, fixedCols_, MaxLeftCol(clientWidth));
  if (clamped == leftCol_) return false;
  leftCol_ = clamped;
  return true;
}

bool GridGeometry::Clamp(int clientWidth, int clientHeight) {
  // Both calls are made before the || so that a changed row doesn't short-circuit the column.
  const bool rows = SetTopRow(topRow_, clientHeight);
  const bool cols = SetLeftCol(leftCol_, clientWidth);
  return rows || cols;
}

bool GridGeometry::ScrollRowIntoView(int row, int clientHeight) {
  if (row < fixedRows_ || row >= rowCount_) return false;
  if (row < topRow_) return SetTopRow(row, clientHeight);
  // The highest top row from which `row` is still fully in view.
  const int room = clientHeight - FixedHeight();
  // `row` counts even if it doesn't fit alone. With rows of 24, a room of 76 and topRow_ 1, row 6
  // takes in 5 and 4 (72) and stops, so the top row becomes 4.
  int used = RowHeight(row);
  int top = row;
  while (top > topRow_ && used + RowHeight(top - 1) <= room) used += RowHeight(--top);
  return top > topRow_ ? SetTopRow(top, clientHeight) : false;
}

bool GridGeometry::ScrollColIntoView(int col, int clientWidth) {
  if (col < fixedCols_ || col >= ColCount()) return false;
  if (col < leftCol_) return SetLeftCol(col, clientWidth);
  const int room = clientWidth - FixedWidth();
  int used = ColWidth(col);
  int left = col;
  while (left > leftCol_ && used + ColWidth(left - 1) <= room) used += ColWidth(--left);
  return left > leftCol_ ? SetLeftCol(left, clientWidth) : false;
}

int GridGeometry::RowTop(int row) const {
  if (row < fixedRows_) {
    int top = 0;
    for (int r = 0; r < row; ++r) top += RowHeight(r);
    return top;
  }
  if (row < topRow_) return -1;
  int top = FixedHeight();
  for (int r = topRow_; r < row; ++r) top += RowHeight(r);
  return top;
}

int GridGeometry::RowTopInView(int row, int clientHeight) const {
  if (row < 0 || row >= rowCount_ || (row >= fixedRows_ && row < topRow_)) return -1;
  if (row < fixedRows_) return RowTop(row);
  int top = FixedHeight();
  for (int r = topRow_; r < row; ++r) {
    top += RowHeight(r);
    if (top >= clientHeight) return -1;
  }
  return top < clientHeight ? top : -1;
}

int GridGeometry::ColLeft(int col) const {
  if (col < fixedCols_) {
    int left = 0;
    for (int c = 0; c < col; ++c) left += ColWidth(c);
    return left;
  }
  int left = FixedWidth();
  // At most one of the two loops runs. With columns of 64, one fixed and leftCol_ 3, column 4
  // starts at 128 and column 1 at 64 - 128 = -64.
  for (int c = leftCol_; c < col; ++c) left += ColWidth(c);
  for (int c = col; c < leftCol_; ++c) left -= ColWidth(c);
  return left;
}

int GridGeometry::RowAt(int y) const {
  if (y < 0) return -1;
  int bottom = 0;
  for (int row = 0; row < fixedRows_; ++row) {
    bottom += RowHeight(row);
    if (y < bottom) return row;
  }
  // `bottom` carries on from the fixed rows, and rows scrolled out above topRow_ are skipped. A
  // row of height 0 is never hit, since `bottom` doesn't move for it.
  for (int row = topRow_; row < rowCount_; ++row) {
    bottom += RowHeight(row);
    if (y < bottom) return row;
  }
  return -1;
}

int GridGeometry::ColAt(int x) const {
  if (x < 0) return -1;
  int right = 0;
  for (int col = 0; col < fixedCols_; ++col) {
    right += ColWidth(col);
    if (x < right) return col;
  }
  for (int col = leftCol_; col < ColCount(); ++col) {
    right += ColWidth(col);
    if (x < right) return col;
  }
  return -1;
}
