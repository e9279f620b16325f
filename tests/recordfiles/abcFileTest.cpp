#include "recordfiles/abcFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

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

}  // namespace
