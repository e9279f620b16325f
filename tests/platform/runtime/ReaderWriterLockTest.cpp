/*
 * Exercises TReaderWriterLock through its ReadLock and WriteLock guards, first on one thread for
 * nesting and then on several for sharing and exclusion. A writer may nest writes and reads, a
 * reader may nest reads, and a write observer is told about the outermost write alone. Tests with
 * threads join them before the lock and the shared locals go out of scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/ReaderWriterLock.h"

namespace {

TEST(ReaderWriterLock, TheWriterTakesItAgainAndReadsUnderIt) {
  TReaderWriterLock lock;
  EXPECT_FALSE(lock.IsWriting());
  {
    WriteLock outer(lock);
    WriteLock inner(lock);
    ReadLock read(lock);
    EXPECT_TRUE(lock.IsWriting());
  }
  EXPECT_FALSE(lock.IsWriting());
  // Released whole: another thread gets the write at once.
  std::thread other([&] {
    WriteLock write(lock);
    EXPECT_TRUE(lock.IsWriting());
  });
  other.join();
}

// The observer sees one change per outermost write, however deep the writer nests.
TEST(ReaderWriterLock, TheObserverSeesEachOutermostWriteOnce) {
  struct Observer : TWriteObserver {
    std::vector<char> seen;
    TReaderWriterLock* lock = nullptr;
    // Both calls must come while the write is held; a '?' in the record means that the lock was
    // not yet taken or already given up.
    void WriteBegins() override { seen.push_back(lock->IsWriting() ? 'B' : '?'); }
    void WriteEnds() override { seen.push_back(lock->IsWriting() ? 'E' : '?'); }
  } observer;
  TReaderWriterLock lock;
  observer.lock = &lock;
  lock.SetWriteObserver(&observer);
  {
    WriteLock outer(lock);
    WriteLock inner(lock);
    ReadLock read(lock);
  }
  { ReadLock read(lock); }
  { WriteLock again(lock); }
  lock.SetWriteObserver(nullptr);
  { WriteLock unobserved(lock); }
  // The nested write gives one "BE" and the later write another. The read on its own and the write
  // after the observer was taken away add nothing.
  EXPECT_EQ(std::string(observer.seen.begin(), observer.seen.end()), "BEBE");
}

TEST(ReaderWriterLock, AReaderReadsAgainButCannotStartAWrite) {
  TReaderWriterLock lock;
  ReadLock outer(lock);
  { ReadLock inner(lock); }
  // Waiting here would never end, as the write would wait for a read held by its own thread; hence
  // an exception.
  EXPECT_THROW(lock.BeginWrite(), Exception);
  EXPECT_FALSE(lock.IsWriting());
}

TEST(ReaderWriterLock, ReadersShareTheLock) {
  TReaderWriterLock lock;
  std::latch allIn(3);
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i) {
    readers.emplace_back([&] {
      ReadLock read(lock);
      allIn.arrive_and_wait();  // only returns while all three hold their reads at once
    });
  }
  for (std::thread& t : readers) t.join();
}

TEST(ReaderWriterLock, ReadersNeverSeeAChangeHalfWay) {
  TReaderWriterLock lock;
  int first = 0;
  int second = 0;
  std::atomic<bool> torn{false};
  std::atomic<bool> done{false};
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i) {
    readers.emplace_back([&] {
      while (!done) {
        ReadLock read(lock);
        if (first != second) torn = true;
      }
    });
  }
  // Both numbers change under one write lock, so a reader that finds them unequal has looked in
  // the middle of a write.
  for (int i = 0; i < 20000; ++i) {
    WriteLock write(lock);
    ++first;
    ++second;
  }
  done = true;
  for (std::thread& t : readers) t.join();
  EXPECT_FALSE(torn);
  EXPECT_EQ(first, 20000);
}

}  // namespace
