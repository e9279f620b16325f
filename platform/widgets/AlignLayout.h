#pragma once
// The alignment of controls inside their parent, as a pure function.
//
// Aligned controls take their places in the order alTop, alBottom, alLeft, alRight, alClient, and
// within one kind in creation order. Each takes a strip off the area still free: alTop the top
// strip of its own height across the free width, alBottom the bottom strip, alLeft and alRight a
// strip of their own width down the free height; alClient fills what is left (several alClient
// controls share the same place). Hidden controls take no place. A strip never extends past the
// free area: what does not fit gets no room.
#include <vector>

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TBounds&, const TBounds&) = default;
};

struct AlignItem {
  TAlign Align = alNone;
  bool Visible = true;
  TBounds Bounds;  // the control's place now; alNone and hidden controls keep it
};

// The places of `items` (in creation order) inside `area`.
std::vector<TBounds> AlignBounds(const TBounds& area, const std::vector<AlignItem>& items);
