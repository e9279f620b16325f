#pragma once
// How a grid's columns share its width so that their texts show whole: a column whose text needs
// more than it has widens, first into the room the grid leaves unused on the right, then into
// what other columns hold beyond their own texts (the widest spare first). Columns the person sized
// and hidden columns (width 0) keep their widths; a column that still cannot hold its text stays
// as wide as it got, and its cells end in an ellipsis.
#include <vector>

struct GridColumn {
  int Width = 0;
  int Need = 0;        // the width its widest text in view needs; 0 for none
  bool Kept = false;   // sized by the person
  bool Blank = false;  // shows nothing now (an empty text panel): it may give all its width
};

// The widths for `columns` in a grid whose client area is `room` pixels wide. The status bar's
// panels share its width in the same way.
std::vector<int> FittedColumnWidths(const std::vector<GridColumn>& columns, int room);
