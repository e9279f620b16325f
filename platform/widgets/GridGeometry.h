#pragma once
// The sizes and scroll position of a string grid, without any window.
//
// Rows and columns count from 0; the first FixedRows rows and FixedCols columns are fixed (headers)
// and never scroll. The grid scrolls by whole rows and whole columns: TopRow is the first scrollable
// row shown below the fixed rows, LeftCol the first scrollable column shown right of the fixed
// columns. Only rows whose height differs from the default are stored, so a grid of any number of
// rows costs nothing per row.
//
// Pixel positions are relative to the grid's client area (its top left corner is 0, 0).
#include <map>
#include <vector>

class GridGeometry {
 public:
  GridGeometry();

  int RowCount() const { return rowCount_; }
  // At least 1; FixedRows shrinks below the new count when needed, heights of rows that went
  // are forgotten, and TopRow stays in range.
  void SetRowCount(int rows);
  int ColCount() const { return static_cast<int>(widths_.size()); }
  // At least 1; new columns get the default width.
  void SetColCount(int cols);
  int FixedRows() const { return fixedRows_; }
  // Between 0 and RowCount() - 1.
  void SetFixedRows(int rows);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int cols);

  int DefaultRowHeight() const { return defaultRowHeight_; }
  // Gives every row this height.
  void SetDefaultRowHeight(int height);
  int DefaultColWidth() const { return defaultColWidth_; }
  // Gives every column this width.
  void SetDefaultColWidth(int width);

  // A row or column outside the grid answers the default.
  int RowHeight(int row) const;
  // False when nothing changed; negative heights count as 0. Rows outside the grid are ignored.
  bool SetRowHeight(int row, int height);
  int ColWidth(int col) const;
  bool SetColWidth(int col, int width);
  // Moves column `from` to position `to`, the columns between shifting by one toward `from`.
  void MoveColumn(int from, int to);

  int FixedHeight() const;
  int FixedWidth() const;

  // Scrolling. The setters clamp to the range the client size allows and answer whether the
  // value changed.
  int TopRow() const { return topRow_; }
  bool SetTopRow(int row, int clientHeight);
  int LeftCol() const { return leftCol_; }
  bool SetLeftCol(int col, int clientWidth);
  // The largest top row that still fills the client height from the bottom: with it, the last
  // row is fully in view.
  int MaxTopRow(int clientHeight) const;
  int MaxLeftCol(int clientWidth) const;
  // The scrollable rows (columns) fully in view from TopRow (LeftCol); can be 0.
  int VisibleRowCount(int clientHeight) const;
  int VisibleColCount(int clientWidth) const;
  // Brings the scroll position back into range after a change of sizes or counts.
  bool Clamp(int clientWidth, int clientHeight);
  // Scrolls the least amount that shows `row` fully (as far as it fits).
  bool ScrollRowIntoView(int row, int clientHeight);
  bool ScrollColIntoView(int col, int clientWidth);

  // The top of a fixed row or of a row from TopRow on; rows above TopRow (scrolled out) answer
  // a negative number that says nothing more.
  int RowTop(int row) const;
  // The top of a row that starts inside the client height, else -1; it walks no further than the
  // rows in view, whichever row is asked.
  int RowTopInView(int row, int clientHeight) const;
  // The left edge of a column; a scrollable column left of LeftCol lies at a negative position
  // (its distance to the left of LeftCol's edge).
  int ColLeft(int col) const;
  // The row and column at a point of the client area, -1 where there is none (past the last
  // row or column).
  int RowAt(int y) const;
  int ColAt(int x) const;

 private:
  int rowCount_ = 5;
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  int defaultRowHeight_ = 24;
  int defaultColWidth_ = 64;
  int topRow_ = 1;
  int leftCol_ = 1;
  std::vector<int> widths_;
  std::map<int, int> heights_;  // only heights other than the default
};
