#pragma once
// The unit table (docs/units.md): every unit of the library folders with its main class, read back
// and held against the tree.
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "SourceTree.h"

namespace layout {

struct UnitRow {
  std::string unit;       // the header's path below the root, without ".h"
  std::string mainClass;  // empty for a unit without a class (a dash in the table)
};

// The rows of the table: the lines that open with a unit in backticks.
std::vector<UnitRow> ParseUnitTable(std::istream& in);

// "unit: what disagrees" for every header of the library folders without a row, every row without
// a header or with a second row, and every main class its header does not define (or a dash where
// the header defines a class).
std::vector<std::string> UnitTableMismatches(const std::filesystem::path& root, const Layers& layers,
                                             const std::vector<UnitRow>& rows);

}  // namespace layout
