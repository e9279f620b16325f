// Imports into one tree kept in memory and put back to its empty state after each, as the reader's
// fuzz target runs them: each gives what an import into a fresh tree gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Memory.h"
#include "core/libTextFile.h"
#include "gedcom/Gedcom.h"
#include "tests/gedcom/TreeDump.h"
#include "tests/support/TestSupport.h"
#include "tests/tree/RecordTreeFixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/TreeMemoryReset.h"

namespace {

void Import(Stamboom& tree, const std::filesystem::path& file) {
  uint32_t count = 0;
  int encoding = -1;
  std::unique_ptr<char16_t, void (*)(void*)> text(
      ReadTextFileInBuffer(UnicodeString::FromUtf8(file.string()), count, encoding), MemFree);
  ASSERT_TRUE(text);
  Gedcom reader;
  reader.SetText(text.get(), count, encoding);
  reader.UnknownToNote = true;
  EXPECT_TRUE(reader.Import(&tree, nullptr, nullptr, nullptr, 1)) << file;
}

// The dump with the counts that would show records left over from an earlier import.
std::string Contents(Stamboom& tree) {
  return gedcomtest::DumpTree(tree) + "persons " + std::to_string(tree.Personen().List().Count()) + " slots " +
         std::to_string(tree.Personen().PersonRecords().Count()) + " facts " +
         std::to_string(tree.Feiten().List().Count()) + " links " + std::to_string(tree.Relaties().Links().Count());
}

// An import stamps the moment it runs: both trees are filled at the same one.
TEST(GedcomImportReset, EachImportAfterAResetEqualsAnImportIntoAFreshTree) {
  const testsupport::FixedNow now;
  const std::filesystem::path samples = std::filesystem::path(ORVELIN_GEDCOM_SAMPLES) / "samples";
  if (!std::filesystem::exists(samples / "kennedy.ged")) GTEST_SKIP() << "no samples";
  recordtest::TreeScope tree(false);
  TreeMemoryReset empty(*tree);
  for (const char* name : {"kennedy.ged", "bronte.ged", "kennedy.ged"}) {
    Import(*tree, samples / name);
    recordtest::TreeScope fresh(false);
    Import(*fresh, samples / name);
    EXPECT_EQ(Contents(*tree), Contents(*fresh)) << name;
    ASSERT_TRUE(empty.Restore());
    EXPECT_EQ(tree->Personen().List().Count(), 0u);
    EXPECT_EQ(tree->Relaties().Links().Count(), 0u);
    EXPECT_FALSE(tree->IsModified());
  }
}

}  // namespace
