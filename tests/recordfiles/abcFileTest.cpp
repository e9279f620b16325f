#include "recordfiles/abcFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/runtime/ThreadId.h"
#include "tests/recordfiles/IndexFileTesting.h"

namespace {

// The change count is the number of changes noted by all threads, ended ones included, and a
// reader never sees it go back while others write.
TEST(RecordFilesChangeCountTest, CountsEveryChangeOfEveryThreadAndNeverGoesBack) {
  const uint64_t start = RecordFilesChangeCount();
  NoteRecordFileChange();
  EXPECT_EQ(RecordFilesChangeCount(), start + 1);

  constexpr int kThreads = 8;
  constexpr int kChanges = 20000;
  // Two rounds: the threads of the second take over the counters of the first, which have ended.
  for (int round = 0; round < 2; ++round) {
    const uint64_t before = RecordFilesChangeCount();
    std::atomic<int> running{kThreads};
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
      writers.emplace_back([&] {
        for (int k = 0; k < kChanges; ++k) NoteRecordFileChange();
        running.fetch_sub(1);
      });
    }
    uint64_t seen = before;
    bool wentBack = false;
    while (running.load() > 0) {
      const uint64_t now = RecordFilesChangeCount();
      wentBack = wentBack || now < seen;
      seen = now;
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_FALSE(wentBack) << round;
    EXPECT_EQ(RecordFilesChangeCount(), before + uint64_t{kThreads} * kChanges) << round;
  }
}

// A thread acting for the owner of exclusive access is allowed what the owner is, for exactly the
// scope's time; acting for a thread is no way around the read-only mode, which has no owner.
TEST(ActingForThreadTest, AllowsWhatTheThreadActedForMayAndNoMore) {
  struct Seen {
    bool mayChange = false;
    bool sizesVisible = false;
  };
  const auto seenOnAnotherThread = [](uint32_t actFor) {
    Seen before, during, after;
    std::thread([&] {
      before = {RecordFilesMayChange(), RecordFileSizesVisible()};
      {
        const ActingForThread acting(actFor);
        during = {RecordFilesMayChange(), RecordFileSizesVisible()};
        EXPECT_EQ(RecordFilesThreadId(), actFor);
      }
      after = {RecordFilesMayChange(), RecordFileSizesVisible()};
      EXPECT_EQ(RecordFilesThreadId(), CurrentThreadId());
    }).join();
    return std::vector<Seen>{before, during, after};
  };
  const uint32_t self = CurrentThreadId();
  {
    const indextest::ExclusiveScope exclusive(self);
    const std::vector<Seen> seen = seenOnAnotherThread(self);
    EXPECT_FALSE(seen[0].mayChange || seen[0].sizesVisible);
    EXPECT_TRUE(seen[1].mayChange && seen[1].sizesVisible);
    EXPECT_FALSE(seen[2].mayChange || seen[2].sizesVisible);
  }
  {
    const indextest::ExclusiveScope readOnly(0);
    for (const Seen& s : seenOnAnotherThread(self)) {
      EXPECT_FALSE(s.mayChange);
      EXPECT_TRUE(s.sizesVisible);
    }
  }
}

}  // namespace
