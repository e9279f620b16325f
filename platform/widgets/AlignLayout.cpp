#include "platform/widgets/AlignLayout.h"

#include <algorithm>
#include <array>

namespace {

// The free area, edges exclusive on the right and bottom.
struct FreeArea {
  int left;
  int top;
  int right;
  int bottom;

  int Width() const { return std::max(0, right - left); }
  int Height() const { return std::max(0, bottom - top); }
};

TBounds Place(FreeArea& free, TAlign align, const TBounds& current) {
  switch (align) {
    case alTop: {
      const int h = std::clamp(current.Height, 0, free.Height());
      const TBounds b{free.left, free.top, free.Width(), h};
      free.top += h;
      return b;
    }
    case alBottom: {
      const int h = std::clamp(current.Height, 0, free.Height());
      free.bottom -= h;
      return {free.left, free.bottom, free.Width(), h};
    }
    case alLeft: {
      const int w = std::clamp(current.Width, 0, free.Width());
      const TBounds b{free.left, free.top, w, free.Height()};
      free.left += w;
      return b;
    }
    case alRight: {
      const int w = std::clamp(current.Width, 0, free.Width());
      free.right -= w;
      return {free.right, free.top, w, free.Height()};
    }
    case alClient:
      return {free.left, free.top, free.Width(), free.Height()};
    case alNone:
      break;
  }
  return current;
}

}  // namespace

std::vector<TBounds> AlignBounds(const TBounds& area, const std::vector<AlignItem>& items) {
  std::vector<TBounds> result;
  result.reserve(items.size());
  for (const AlignItem& item : items) result.push_back(item.Bounds);
  FreeArea free{area.Left, area.Top, area.Left + std::max(0, area.Width), area.Top + std::max(0, area.Height)};
  constexpr std::array<TAlign, 5> kOrder{alTop, alBottom, alLeft, alRight, alClient};
  for (const TAlign align : kOrder) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].Align != align || !items[i].Visible) continue;
      result[i] = Place(free, align, items[i].Bounds);
    }
  }
  return result;
}
