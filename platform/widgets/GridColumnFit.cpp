#include "platform/widgets/GridColumnFit.h"

#include <algorithm>
#include <numeric>

namespace {

bool Movable(const GridColumn& c) { return !c.Kept && c.Width > 0; }

// What column `c` can give up and still show its own texts; a column without any text keeps its
// width (it may draw what cannot be measured).
int Spare(const GridColumn& c, int width) {
  if (!Movable(c)) return 0;
  if (c.Blank) return width;
  return c.Need > 0 ? std::max(0, width - c.Need) : 0;
}

}  // namespace

std::vector<int> FittedColumnWidths(const std::vector<GridColumn>& columns, int room) {
  std::vector<int> widths;
  widths.reserve(columns.size());
  for (const GridColumn& c : columns) widths.push_back(c.Width);
  int unused = room - std::accumulate(widths.begin(), widths.end(), 0);
  for (size_t i = 0; i < columns.size(); ++i) {
    const GridColumn& c = columns[i];
    if (!Movable(c)) continue;
    int lack = c.Need - widths[i];
    if (lack <= 0) continue;
    const int fromUnused = std::clamp(unused, 0, lack);
    widths[i] += fromUnused;
    unused -= fromUnused;
    lack -= fromUnused;
    while (lack > 0) {
      size_t donor = columns.size();
      int best = 0;
      for (size_t j = 0; j < columns.size(); ++j) {
        const int spare = j == i ? 0 : Spare(columns[j], widths[j]);
        if (spare > best) {
          best = spare;
          donor = j;
        }
      }
      if (donor == columns.size()) break;
      const int take = std::min(best, lack);
      widths[donor] -= take;
      widths[i] += take;
      lack -= take;
    }
  }
  return widths;
}
