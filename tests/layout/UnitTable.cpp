/*
 * Reads the table's rows and holds them against the headers on disk in both directions.
 * ParseUnitTable cuts a line into cells and strips them down to names; UnitTableMismatches looks
 * each row up by its unit, compares the main class with what DefinedClasses finds, and ends with
 * the headers that no row named. A unit is the header's relative path without ".h", so the table
 * has to spell that path exactly.
 */
#include "UnitTable.h"

#include <map>
#include <set>

#include "HouseRules.h"

namespace fs = std::filesystem;

namespace layout {

namespace {

constexpr const char* kDash = "\xE2\x80\x94";  // the table's em dash: no main class

std::string Trimmed(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  // A carriage return that getline leaves at the end of a line is cut off too.
  return text.substr(begin, text.find_last_not_of(" \t\r") + 1 - begin);
}

// The cell's text without its backticks.
std::string CellName(const std::string& cell) {
  std::string name = Trimmed(cell);
  if (name.size() >= 2 && name.front() == '`' && name.back() == '`') name = name.substr(1, name.size() - 2);
  return name;
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  // Starts after the first bar, and a cell counts only once its closing bar is found: "| `a/B` |
  // `B` | |" gives three cells, and text after the last bar is dropped.
  size_t from = line.find('|') + 1;
  for (size_t bar = line.find('|', from); bar != std::string::npos; bar = line.find('|', from)) {
    cells.push_back(line.substr(from, bar - from));
    from = bar + 1;
  }
  return cells;
}

// The classes and structs the header defines at its own level (nested ones are not a unit's class).
std::set<std::string> DefinedClasses(const fs::path& header) {
  std::set<std::string> names;
  for (const auto& [name, count] : MemberFunctionCounts(CodeOnly(ReadText(header)))) {
    if (name.find("::") == std::string::npos) names.insert(name);
  }
  return names;
}

std::string ClassMismatch(const std::string& mainClass, const std::set<std::string>& defined) {
  // One top-level class is enough to refute a dash; the set is sorted, so the message names the
  // first in order.
  if (mainClass.empty()) return defined.empty() ? "" : "a dash, but the header defines " + *defined.begin();
  return defined.count(mainClass) ? "" : "the header does not define " + mainClass;
}

}  // namespace

std::vector<UnitRow> ParseUnitTable(std::istream& in) {
  std::vector<UnitRow> rows;
  for (std::string line; std::getline(in, line);) {
    if (Trimmed(line).rfind("| `", 0) != 0) continue;
    const auto cells = Cells(Trimmed(line));
    if (cells.size() < 2) continue;
    const std::string mainClass = CellName(cells[1]);
    // An empty second cell reads the same as a dash: a unit without a class.
    rows.push_back({CellName(cells[0]), mainClass == kDash ? "" : mainClass});
  }
  return rows;
}

std::vector<std::string> UnitTableMismatches(const fs::path& root, const Layers& layers,
                                             const std::vector<UnitRow>& rows) {
  std::map<std::string, fs::path> headers;
  for (const SourceFile& file : LibraryFiles(root, layers)) {
    if (file.path.extension() == ".h") headers[file.relative.substr(0, file.relative.size() - 2)] = file.path;
  }
  std::vector<std::string> found;
  std::set<std::string> listed;
  for (const UnitRow& row : rows) {
    // A second row is reported and not checked further, so only the first one's class is compared.
    if (!listed.insert(row.unit).second) {
      found.push_back(row.unit + ": listed twice");
      continue;
    }
    const auto header = headers.find(row.unit);
    if (header == headers.end()) {
      found.push_back(row.unit + ": no such header");
      continue;
    }
    const std::string mismatch = ClassMismatch(row.mainClass, DefinedClasses(header->second));
    if (!mismatch.empty()) found.push_back(row.unit + ": " + mismatch);
  }
  for (const auto& [unit, path] : headers) {
    if (!listed.count(unit)) found.push_back(unit + ": not in the table");
  }
  return found;
}

}  // namespace layout
