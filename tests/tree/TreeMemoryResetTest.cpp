// Putting a tree in memory mode back to a copy of its state: the tree that comes back equals a
// freshly opened one in every file, list and mark, and it is reached without a file call.
#include "tree/StamboomMateriaal.h"
#include "tree/TreeMemoryReset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/runtime/Exception.h"
#include "tests/support/TestSupport.h"
#include "tests/tree/RecordTreeFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

template <class T>
std::string Bytes(const std::vector<T>& entries) {
  std::string bytes(entries.size() * sizeof(T), '\0');
  if (!entries.empty()) std::memcpy(bytes.data(), entries.data(), bytes.size());
  return bytes;
}

// Every record file the tree keeps in memory as bytes, by kind or visit order: the images of the data files and
// pools (with the case rule of a pool), the entries of the link and index files.
std::map<std::string, std::string> Images(Stamboom& tree) {
  std::map<std::string, std::string> images;
  for (const auto& [kind, file] : TestRepairFiles(tree).Registry()) {
    if (kind <= orvfValueAdd) {
      auto* data = static_cast<DataFileBase*>(file);
      if (!data->IsDirect()) {
        EXPECT_TRUE(data->ReadImage(images["file " + std::to_string(kind)]));
      }
    } else if (kind >= kFirstTextPool) {
      auto* pool = static_cast<TxtFile<char16_t>*>(file);
      const auto* bytes = reinterpret_cast<const char*>(pool->GetBuffer());
      images["file " + std::to_string(kind)] = std::string(bytes ? bytes : "", bytes ? pool->Size() : 0) + (pool->IsCaseSensitive() ? "S" : "I");
    }
  }
  int next = 0;
  const auto entries = [&](auto& file) { images["entries " + std::to_string(next++)] = Bytes(file.Entries()); };
  TestRepairFiles(tree).ForEachIndexFile(entries);
  TestRepairFiles(tree).ForEachJoinFile(entries);
  return images;
}

// What an import leaves in a tree: persons with texts, a relation between them, a birth, facts and
// their links, the tree's reference person, and the case rule of an empty pool switched.
void Fill(recordtest::TreeScope& tree) {
  const uint32_t jan = tree.Persoon(u"Jansen", u"Jan");
  const uint32_t piet = tree.Persoon(u"de Vries", u"Piet");
  RELATIE_IDX link(jan);
  link.Verwant = piet;
  link.Type = RelatieType::Kind;
  ASSERT_TRUE(tree->Relaties().AddRelatieKoppeling(&link, false));
  ASSERT_TRUE(tree->Personen().AddGeboorte(GEBOORTE(jan)));
  tree->Feiten().BeginAddingFacts();
  for (int32_t kind : {FeitSoort::Beroep, FeitSoort::Religie}) {
    FEIT feit;
    feit.Kind = kind;
    feit.Note = tree.Text(orvfNotitie, u"Bakker te Delft");
    ASSERT_NE(tree->Feiten().AddFeit(piet, ObjectSoort::Persoon, feit, false), 0u);
  }
  tree->Feiten().EndAddingFacts();
  tree->GetSettings().Reference = jan;
  tree->GetTextPool(orvfBeroep)->SetCaseSensitive(true);
}

void ExpectEmpty(Stamboom& tree) {
  EXPECT_EQ(tree.Personen().List().Count(), 0u);
  EXPECT_EQ(tree.Personen().GetPersonCount(), 0u);
  EXPECT_EQ(tree.Feiten().List().Count(), 0u);
  EXPECT_EQ(tree.Feiten().Sources().Count(), 0u);
  EXPECT_EQ(tree.Materiaal().List().Count(), 0u);
  EXPECT_EQ(tree.Relaties().Links().Count(), 0u);
  EXPECT_EQ(tree.Personen().PersonRecords().Count(), 0u);
  EXPECT_EQ(tree.GetTextPool(orvfAchternaam)->getCount(), 0u);
  EXPECT_EQ(tree.Personen().List().GetNieuwNummer(), 1u);
  EXPECT_EQ(tree.Feiten().List().NewId(), 1u);
  EXPECT_EQ(tree.GetSettings().Reference, 0u);
  EXPECT_FALSE(tree.IsModified());
}

// The working folder moved away for as long as it lives: a reset that read or wrote a file would
// fail or throw. It comes back whatever the test's outcome, before the trees close.
class FolderAway {
 public:
  explicit FolderAway(std::string folder) : folder_(std::move(folder)) { std::filesystem::rename(folder_, folder_ + ".weg"); }
  ~FolderAway() { std::filesystem::rename(folder_ + ".weg", folder_); }
  FolderAway(const FolderAway&) = delete;
  FolderAway& operator=(const FolderAway&) = delete;

 private:
  std::string folder_;
};

TEST(TreeMemoryReset, AFilledTreeComesBackEqualToAFreshOneWithoutAFileCall) {
  // Persons carry the moment of their change: both trees are filled at the same one.
  const testsupport::FixedNow now;
  recordtest::TreeScope fresh(false);
  recordtest::TreeScope tree(false);
  TreeMemoryReset empty(*tree);
  const std::map<std::string, std::string> freshImages = Images(*fresh);
  const FolderAway away(tree->GetDatamap().ToUtf8());

  Fill(tree);
  ASSERT_EQ(tree->Personen().List().Count(), 2u);
  ASSERT_EQ(tree->Feiten().List().Count(), 2u);
  ASSERT_TRUE(tree->IsModified());
  ASSERT_TRUE(empty.Restore());
  ExpectEmpty(*tree);
  EXPECT_EQ(Images(*tree), freshImages);
  EXPECT_EQ(tree->GetSettings(), fresh->GetSettings());

  // The same work on the restored tree and on the fresh one gives the same files, more than once.
  Fill(fresh);
  for (int round = 0; round < 2; ++round) {
    Fill(tree);
    EXPECT_EQ(Images(*tree), Images(*fresh)) << "round " << round;
    EXPECT_EQ(tree->Personen().List().Count(), fresh->Personen().List().Count());
    ASSERT_TRUE(empty.Restore());
  }
}

TEST(TreeMemoryReset, NeedsATreeInMemoryMode) {
  recordtest::TreeScope direct(true);
  EXPECT_THROW(TreeMemoryReset{*direct}, Exception);
  recordtest::TreeScope memory(false);
  TreeMemoryReset copy(*memory);
  memory->SetDirecteModus(true, false);
  EXPECT_FALSE(copy.Restore());
}

}  // namespace
