/*
 * Runs functions on a worker thread through a holder and checks when its completion is called and
 * what the two ways of stopping do to it. The test's own thread plays the user-interface thread:
 * it calls MainThread::Init first, and completions arrive while it serves pending calls. Promises
 * tell it that a worker has really begun before it asks for a stop.
 */
#include "platform/runtime/WorkerHolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "platform/runtime/Thread.h"

namespace {

// Runs the user-interface thread's pending calls until `done` holds.
template <class Condition>
void ServeUntil(Condition done) {
  while (!done()) {
    MainThread::ProcessPendingCalls();
    std::this_thread::yield();
  }
}

}  // namespace

TEST(WorkerHolder, CompletionRunsOnTheUserInterfaceThreadAfterTheHolderStopped) {
  MainThread::Init();
  WorkerHolder holder;
  std::atomic<bool> ran{false};
  bool completed = false;
  bool runningInCompletion = true;
  bool onMainThread = false;
  ASSERT_TRUE(holder.Start([&](WorkerContext&) { ran = true; },
                           [&] {
                             completed = true;
                             // Read inside the completion: the holder must already count as
                             // stopped by then, or a completion could not start the next worker.
                             runningInCompletion = holder.IsRunning();
                             onMainThread = IsMainThread();
                           }));
  EXPECT_TRUE(holder.IsRunning());
  EXPECT_NE(holder.ThreadId(), 0u);
  // Refused even if the first function has already returned, since its completion has not been
  // served yet.
  EXPECT_FALSE(holder.Start([](WorkerContext&) {}));  // one at a time
  ServeUntil([&] { return completed; });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(runningInCompletion);
  EXPECT_TRUE(onMainThread);
  EXPECT_FALSE(holder.IsRunning());
  EXPECT_EQ(holder.ThreadId(), 0u);
}

TEST(WorkerHolder, ACompletionMayStartTheNextWorker) {
  MainThread::Init();
  WorkerHolder holder;
  int rounds = 0;
  // A std::function, because the lambda names itself. Completions 1 and 2 start another worker and
  // the third does not, so three workers run.
  std::function<void()> next = [&] {
    if (++rounds < 3) {
      ASSERT_TRUE(holder.Start([](WorkerContext&) {}, next));
    }
  };
  ASSERT_TRUE(holder.Start([](WorkerContext&) {}, next));
  ServeUntil([&] { return rounds == 3; });
  EXPECT_FALSE(holder.IsRunning());
}

TEST(WorkerHolder, ForcedStopCancelsWakesTheWaitAndDropsTheCompletion) {
  MainThread::Init();
  WorkerHolder holder;
  std::promise<void> waiting;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> waitedFully{true};
  bool completed = false;
  ASSERT_TRUE(holder.Start(
      [&](WorkerContext& context) {
        waiting.set_value();
        // Wait gives false when it is woken before its time is up.
        waitedFully = context.Wait(std::chrono::hours(1));
      },
      [&] { completed = true; }, [&] { cancelled = true; }));
  waiting.get_future().wait();
  holder.Stop();
  EXPECT_FALSE(holder.IsRunning());
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(waitedFully);
  // A completion left in the queue would run here.
  MainThread::ProcessPendingCalls();
  EXPECT_FALSE(completed);
  holder.Stop();  // nothing runs: nothing happens
}

TEST(WorkerHolder, ForcedStopServesAWorkerBlockedInSynchronize) {
  MainThread::Init();
  WorkerHolder holder;
  std::promise<void> started;
  bool synchronized = false;
  ASSERT_TRUE(holder.Start([&](WorkerContext&) {
    started.set_value();
    // Synchronize holds the worker until the user-interface thread has run the call. That thread
    // is inside Stop by then, so Stop has to serve pending calls while it waits, or each would
    // wait for the other.
    TThread::Synchronize([&] { synchronized = true; });
  }));
  started.get_future().wait();
  holder.Stop();
  EXPECT_TRUE(synchronized);
}

TEST(WorkerHolder, CooperativeStopStillCompletesAndTheDestructorJoins) {
  MainThread::Init();
  bool completed = false;
  {
    WorkerHolder holder;
    std::promise<void> waiting;
    ASSERT_TRUE(holder.Start(
        [&](WorkerContext& context) {
          waiting.set_value();
          while (!context.StopRequested()) context.Wait(std::chrono::hours(1));
        },
        [&] { completed = true; }));
    waiting.get_future().wait();
    // Only asks: the worker sees StopRequested and returns by itself, so its completion still
    // runs, unlike after Stop.
    holder.RequestStop();
    ServeUntil([&] { return completed; });
    ASSERT_TRUE(holder.Start([](WorkerContext& context) { context.Wait(std::chrono::hours(1)); }));
  }  // the second worker is stopped and joined here
  EXPECT_TRUE(completed);
}
