/*
 * Checks that the lock types let their own thread in again, keep other threads out and are freed
 * when an exception unwinds a LockGuard.
 */
#include "platform/runtime/Mutex.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

TEST(Mutex, ReentrantOnOneThread) {
  TMutex mutex;
  LockGuard outer(mutex);
  mutex.Acquire();  // would block for ever if not re-entrant
  mutex.Release();
}

TEST(Mutex, ExcludesOtherThreadsAndIsReleasedByAnException) {
  TCriticalSection section;
  int counter = 0;
  const auto add = [&] {
    for (int i = 0; i < 20000; ++i) {
      section.Enter();
      // A plain int, so two threads adding 20000 each reach 40000 reliably only if the section
      // keeps their updates apart.
      counter = counter + 1;
      section.Leave();
    }
  };
  std::thread a(add), b(add);
  a.join();
  b.join();
  EXPECT_EQ(counter, 40000);

  try {
    LockGuard guard(section);
    throw std::runtime_error("fout");
  } catch (const std::runtime_error&) {
  }
  std::thread other([&] { LockGuard guard(section); });  // blocks for ever if still held
  other.join();
}
