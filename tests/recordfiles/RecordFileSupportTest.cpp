#include "recordfiles/RecordFileSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/runtime/AtomicFileSet.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/ThreadId.h"
#include "recordfiles/IndexFile.h"
#include "recordfiles/TxtFile.h"
#include "tests/recordfiles/IndexFileTesting.h"
#include "tests/recordfiles/SideBySideFlushes.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using indextest::U;
using RecordFileSupport::FileFlush;
using RecordFileSupport::RunFlushes;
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

using SideBySide = testsupport::SideBySideFlushes;

// Only a staged save of enough bytes goes side by side; there every flush is staged and acts for
// the saving thread. Two flushes that wait for each other can only end when they run at once.
TEST(RunFlushes, RunsSideBySideOnlyInALargeStagedSave) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core";
  const std::string folder = testsupport::ScratchFolder("flushes");
  const uint32_t saver = CurrentThreadId();
  std::vector<std::pair<int, uint32_t>> ran;  // which flush, on which thread
  const std::vector<FileFlush> inOrder = {{[&] { ran.emplace_back(1, CurrentThreadId()); }, 10},
                                          {[&] { ran.emplace_back(2, CurrentThreadId()); }, 20}};
  {
    const SideBySide all;
    RunFlushes(inOrder);  // no set: not staged
  }
  AtomicFileSet set(U(folder), u"mark");
  const StagedReplacements staged(set);
  RunFlushes(inOrder);  // below the threshold
  EXPECT_EQ(ran, (std::vector<std::pair<int, uint32_t>>{{1, saver}, {2, saver}, {1, saver}, {2, saver}}));

  const SideBySide all;
  std::latch bothRunning(2);
  std::atomic<int> sawTheSave{0};
  const auto meet = [&] {
    bothRunning.arrive_and_wait();
    sawTheSave += RecordFileSupport::IsStaged(U(folder + "/x")) && RecordFilesThreadId() == saver;
  };
  RunFlushes({{meet, 1}, {meet, 2}});
  EXPECT_EQ(sawTheSave.load(), 2);
}

// After failures every flush has still run, and what is thrown is the first failure in the list's
// order, as it was thrown, though a later one failed first.
TEST(RunFlushes, AFailureIsThrownAfterAllFlushesAsTheFirstInTheListsOrder) {
  const std::string folder = testsupport::ScratchFolder("flushes-fail");
  AtomicFileSet set(U(folder), u"mark");
  const StagedReplacements staged(set);
  const SideBySide all;
  std::atomic<int> ran{0};
  const std::vector<FileFlush> flushes = {
      {[&] { ++ran; }, 1},
      {[&] { ++ran; throw EWriteError(u"eerste"); }, 2},
      {[&] { ++ran; }, 3},
      {[&] { ++ran; throw Exception(u"tweede"); }, 400},  // the largest: it runs first
  };
  try {
    RunFlushes(flushes);
    ADD_FAILURE() << "nothing thrown";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message, u"eerste");
  }
  EXPECT_EQ(ran.load(), 4);
}
