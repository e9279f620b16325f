#pragma once
// The column tables of a list frame, addressed by column kind: the display order, the widths as
// shown (0 hidden) and as remembered, the sort keys (kind + 1, in priority order, ended by the
// first 0) and the kinds that cannot be sorted (ended by 0). The tables are shared settings that
// every frame of one kind points at; the operations here change them and touch no window.
#include <vector>

struct GridColumnTables {
  int count = 0;
  int* order = nullptr;
  int* visibleWidths = nullptr;
  int* widths = nullptr;
  int* sortKeys = nullptr;
  const int* unsortable = nullptr;

  bool IsSortable(int kind) const;
  // The 1-based place of the kind among the sort keys; 0 when it is not one.
  int SortKeyPosition(int kind) const;
  int SortKeyCount() const;
  // A header click on a column of `kind`: with Shift the kind is added as the last key, or taken
  // out when it is one of several keys; without Shift it becomes the only key.
  void HeaderClick(int kind, bool shift);
  // A column dragged from display place `from` to `to`: the kinds between shift toward `from`.
  void MoveColumn(int from, int to);
  // Hides a shown kind (its width remembered) or shows a hidden one at its remembered width.
  void ToggleColumn(int kind);
};

// Where the search field of one sort key goes above the grid.
struct SearchFieldPlace {
  int kind = 0;
  int keyIndex = 0;  // its place among the sort keys, from 0
  int left = 0;
  int width = 0;
};

// The fields of the sort keys whose columns are in view, from the widths of the display columns
// and the first display column in view. A key whose column is unsortable, scrolled out to the
// left or absent gets no field; every field keeps its own key.
std::vector<SearchFieldPlace> PlaceSearchFields(const GridColumnTables& tables, const std::vector<int>& displayWidths,
                                                int firstVisibleColumn);
