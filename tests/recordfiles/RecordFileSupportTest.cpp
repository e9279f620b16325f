#include "recordfiles/RecordFileSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/AtomicFileSet.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "recordfiles/IndexFile.h"
#include "recordfiles/TxtFile.h"
#include "tests/recordfiles/IndexFileTesting.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using indextest::U;
using RecordFileSupport::StagedReplacements;
using testsupport::ReadBytes;

// A pool whose save went into a set that is given up holds unsaved texts again: its next save
// writes them, so that nothing is lost because the set was not committed.
TEST(StagedReplacements, APoolStagedInASetThatIsGivenUpIsUnsavedAgain) {
  const std::string folder = testsupport::ScratchFolder("staged-pool");
  const std::string path = folder + "/tree_an.qvf";
  testsupport::WriteBytes(path, "");
  TxtFile<char16_t> pool(U(path), u"Achternaam", false);
  pool.Init(1, false);
  pool.WriteString(u"Jansen", false);
  {
    AtomicFileSet set(U(folder), u"mark");
    const StagedReplacements staged(set);
    pool.flush();
    EXPECT_TRUE(FileSystem::IsReadOnly(U(path + "~~~")));
    EXPECT_EQ(ReadBytes(path), "");
  }
  EXPECT_FALSE(fs::exists(path + "~~~"));
  EXPECT_EQ(ReadBytes(path), "");
  pool.flush();
  EXPECT_NE(ReadBytes(path).find("J\0a\0n\0s\0e\0n\0", 0, 12), std::string::npos);

  pool.WriteString(u"Visser", false);
  {
    AtomicFileSet set(U(folder), u"mark");
    {
      const StagedReplacements staged(set);
      pool.flush();
    }
    pool.WriteString(u"Smit", false);  // after the scope: a change for the next save
    set.Commit();
  }
  TxtFile<char16_t> reread(U(path), u"Achternaam", true);
  reread.Init(1, false);
  EXPECT_NE(reread.FindTextId(u"Visser"), 0u);
  EXPECT_EQ(reread.FindTextId(u"Smit"), 0u);
  EXPECT_TRUE(FileSystem::IsReadOnly(U(path)));
}

// An index write fails on its own without a word beyond the log; inside a set it must fail the set.
TEST(StagedReplacements, AnIndexThatCannotBeStagedFailsTheSet) {
  const std::string folder = testsupport::ScratchFolder("staged-index");
  const std::string path = folder + "/tree_xpi.qvf";
  using Index = IndexFile<indextest::KeyEntry>;
  Index index(KeyComparison{indextest::CompareKeyEntry, nullptr},
              PositionComparison{indextest::CompareKeyPositions, nullptr},
              EntrySwap{indextest::SwapKeyEntries, nullptr}, false);
  ASSERT_TRUE(index.Create(U(path)));
  index.Init(U(path), u"Geboorte index");
  ASSERT_TRUE(index.Read());
  index.Add(indextest::KeyEntry{4, 40});
  fs::create_directory(path + "~~~");  // the copy cannot be made
  AtomicFileSet set(U(folder), u"mark");
  const StagedReplacements staged(set);
  EXPECT_THROW(index.Flush(), Exception);
  EXPECT_EQ(ReadBytes(path), "");
}
