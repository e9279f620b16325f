#pragma once
// The cell texts of the relatives grid (one relative per row: its kinship codes, its phrase and
// name) and of the two grids of the kinship line (the path from a person up to the common
// ancestor, the ancestor in the first data row), as the grids' mini-HTML.
#include "kinship/Relation.h"
#include "kinship/objVerwantenLijst.h"
#include "platform/runtime/UnicodeString.h"

class Stamboom;

namespace VerwantenGrid {

// "<IMG src="idx:n">": image n of the window's grid image list.
UnicodeString ImageTag(int index);

// `value` is the cell's stored text, kept for data rows while the list is empty.
UnicodeString VerwantText(Stamboom& tree, objVerwantenLijst& list, int col, int row, bool showReliability,
                          bool longForm, const UnicodeString& value);
UnicodeString PathCellText(Stamboom& tree, const AscentList& path, int col, int row, bool showReliability,
                      const UnicodeString& value);

// The person of a side grid's data row; 0 outside the path.
uint32_t PathRowPerson(const AscentList& path, int row);

}  // namespace VerwantenGrid
