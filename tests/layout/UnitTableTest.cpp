// The unit table in docs/ against the tree, and a planted tree that shows each disagreement found.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "UnitTable.h"

namespace fs = std::filesystem;
using namespace layout;

// Holds the real table against the real tree. Both files must open first, since an unreadable one
// would otherwise read as empty.
TEST(UnitTable, ListsEveryUnitWithTheClassItsHeaderDefines) {
  std::ifstream layersFile(ORVELIN_LAYERS_FILE);
  ASSERT_TRUE(layersFile) << ORVELIN_LAYERS_FILE;
  std::ifstream table(fs::path(ORVELIN_SOURCE_ROOT) / "docs/units.md");
  ASSERT_TRUE(table) << "no docs/units.md";
  const auto rows = ParseUnitTable(table);
  // A table and a tree that both came out empty would agree, so the number of rows has a floor of
  // its own.
  EXPECT_GT(rows.size(), 100u);
  const auto found = UnitTableMismatches(ORVELIN_SOURCE_ROOT, ParseLayers(layersFile), rows);
  EXPECT_TRUE(found.empty()) << "docs/units.md and the tree disagree (a new header needs its row, "
                                "\"| `folder/Unit` | `MainClass` | |\", or a dash for no class):\n"
                             << Join(found);
}

// Plants a folder and a table that disagree in four ways, then a second table for a fifth way that
// the first cannot show. ORVELIN_HOME has to be set, as the path is built from it.
TEST(UnitTable, ReportsMissingStaleDoubledAndWrongRows) {
  const fs::path root = fs::path(std::getenv("ORVELIN_HOME")) / "units";
  WriteFile(root / "tree/sFrmBoom.h", "#pragma once\nclass TFrmBoom {\n  struct Inner { void f(); };\n  void g();\n};\n");
  // An enum class, a function and a forward declaration define no class, so the dash for Helpers
  // is right.
  WriteFile(root / "tree/Helpers.h", "#pragma once\nenum class Kind { A, B };\nint Help(int x);\nclass Fwd;\n");
  WriteFile(root / "tree/Records.h", "#pragma once\nstruct REC { int a; };\n");
  WriteFile(root / "tree/Unlisted.h", "#pragma once\n");
  WriteFile(root / "tree/Source.cpp", "class NotAUnit {};\n");
  WriteFile(root / "other/Outside.h", "#pragma once\n");  // not a library folder
  std::istringstream layers("tree:\n");
  std::istringstream table(
      "# Units\n\n| Unit | Main class | Note |\n|---|---|---|\n"
      "| `tree/sFrmBoom` | `TFrmBoom` | |\n"
      "| `tree/Helpers` | — | |\n"
      "| `tree/Records` | — | |\n"
      "| `tree/Gone` | `Gone` | |\n"
      "| `tree/sFrmBoom` | `Inner` | |\n"
      "Text that mentions | `tree/Helpers` | is no row.\n");
  const auto rows = ParseUnitTable(table);
  // The second sFrmBoom row counts; the heading, the rule and the text line do not, as none of
  // them opens with a bar and a backtick.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[1].mainClass, "");
  const auto found = UnitTableMismatches(root, ParseLayers(layers), rows);
  const std::set<std::string> got(found.begin(), found.end());
  const std::set<std::string> want = {"tree/Records: a dash, but the header defines REC",
                                      "tree/Gone: no such header", "tree/sFrmBoom: listed twice",
                                      "tree/Unlisted: not in the table"};
  EXPECT_EQ(got, want);

  // In the first table the row with Inner was the second for its unit, so its class was not
  // compared. Here it is the first, and Inner, nested in TFrmBoom, is not accepted as the main
  // class.
  std::istringstream nested("| `tree/sFrmBoom` | `Inner` | |\n| `tree/Helpers` | — | |\n"
                            "| `tree/Records` | `REC` | |\n| `tree/Unlisted` | — | |\n");
  std::istringstream layersAgain("tree:\n");
  EXPECT_EQ(UnitTableMismatches(root, ParseLayers(layersAgain), ParseUnitTable(nested)),
            std::vector<std::string>{"tree/sFrmBoom: the header does not define Inner"});
}
