/*
 * Works on the shared arrays in place: a kind indexes the widths, a display place indexes order.
 * HeaderClick keeps the sort keys packed at the front without gaps, and the key lookups and
 * PlaceSearchFields rely on that, since they stop at the first 0.
 */
#include "lists/GridColumnTables.h"

#include <algorithm>

bool GridColumnTables::IsSortable(int kind) const {
  if (!unsortable) return true;
  // As 0 ends the table, kind 0 cannot be listed in it and always counts as sortable.
  for (const int* k = unsortable; *k != 0; ++k)
    if (*k == kind) return false;
  return true;
}

int GridColumnTables::SortKeyCount() const {
  int n = 0;
  while (n < count && sortKeys[n] != 0) ++n;
  return n;
}

int GridColumnTables::SortKeyPosition(int kind) const {
  const int n = SortKeyCount();
  for (int i = 0; i < n; ++i)
    if (sortKeys[i] == kind + 1) return i + 1;
  return 0;
}

void GridColumnTables::HeaderClick(int kind, bool shift) {
  if (!shift) {
    std::fill(sortKeys, sortKeys + count, 0);
    sortKeys[0] = kind + 1;
    return;
  }
  const int n = SortKeyCount();
  const int position = SortKeyPosition(kind);
  if (position == 0) {
    if (n < count) sortKeys[n] = kind + 1;
    return;
  }
  // The only remaining key stays, so a Shift click never empties the sort keys.
  if (n < 2) return;
  // Closes the gap: for keys 4, 6, 3 and position 1 the copy gives 6, 3, 3, and clearing the last
  // leaves 6, 3.
  std::copy(sortKeys + position, sortKeys + n, sortKeys + position - 1);
  sortKeys[n - 1] = 0;
}

void GridColumnTables::MoveColumn(int from, int to) {
  from = std::clamp(from, 0, count - 1);
  to = std::clamp(to, 0, count - 1);
  if (from == to) return;
  const int kind = order[from];
  // The ranges overlap, so the copy direction depends on the move. Taking place 0 to 2 turns 0, 1,
  // 2, 3 into 1, 2, 0, 3.
  if (from < to) {
    std::copy(order + from + 1, order + to + 1, order + from);
  } else {
    std::copy_backward(order + to, order + from, order + from + 1);
  }
  order[to] = kind;
}

void GridColumnTables::ToggleColumn(int kind) {
  if (kind < 0 || kind >= count) return;
  if (visibleWidths[kind] != 0) {
    widths[kind] = visibleWidths[kind];
    visibleWidths[kind] = 0;
  } else {
    visibleWidths[kind] = widths[kind];
  }
}

std::vector<SearchFieldPlace> PlaceSearchFields(const GridColumnTables& tables, const std::vector<int>& displayWidths,
                                                int firstVisibleColumn) {
  std::vector<SearchFieldPlace> places;
  const int keys = tables.SortKeyCount();
  const int columns = std::min<int>(tables.count, static_cast<int>(displayWidths.size()));
  for (int k = 0; k < keys; ++k) {
    const int kind = tables.sortKeys[k] - 1;
    int left = 3;
    // Columns scrolled out are left out of the sum as well, so left counts from the first column
    // in view.
    for (int column = std::max(firstVisibleColumn, 0); column < columns; ++column) {
      if (tables.order[column] != kind) {
        left += displayWidths[column];
        continue;
      }
      if (tables.IsSortable(kind) && displayWidths[column] > 0) places.push_back({kind, k, left, displayWidths[column]});
      break;
    }
  }
  return places;
}
