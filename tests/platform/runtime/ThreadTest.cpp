#include "platform/runtime/Thread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <functional>
#include <latch>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/runtime/Exception.h"
#include "platform/runtime/ThreadId.h"

namespace {

// A thread whose body and end are given by the test.
class Worker final : public TThread {
 public:
  using Body = std::function<int(Worker&)>;
  explicit Worker(Body body, std::function<void()> onDestroy = {})
      : body_(std::move(body)), onDestroy_(std::move(onDestroy)) {}
  ~Worker() override {
    if (!Suspended()) WaitFor();  // the body uses this object's members
    if (onDestroy_) onDestroy_();
  }

 private:
  void Execute() override { ReturnValue = body_(*this); }

  Body body_;
  std::function<void()> onDestroy_;
};

class ThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThread::Init(); }
};

TEST_F(ThreadTest, IdKnownBeforeStartAndExitCodeFromWaitFor) {
  std::atomic<uint32_t> ranOn{0};
  Worker worker([&](Worker&) {
    ranOn = CurrentThreadId();
    return 7;
  });
  const uint32_t id = worker.ThreadID();
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, CurrentThreadId());
  EXPECT_TRUE(worker.Suspended());
  EXPECT_EQ(ranOn, 0u);
  worker.Start();
  worker.Start();  // a second start changes nothing
  EXPECT_FALSE(worker.Suspended());
  EXPECT_EQ(worker.WaitFor(), 7);
  EXPECT_EQ(worker.WaitFor(), 7);
  EXPECT_EQ(ranOn, id);
  EXPECT_FALSE(worker.FatalException());
}

TEST_F(ThreadTest, NeverStartedThreadEndsWithoutRunning) {
  bool ran = false;
  { Worker worker([&](Worker&) { return ran = true; }); }
  EXPECT_FALSE(ran);
}

TEST_F(ThreadTest, WaitForRefusesWhatWouldNeverEnd) {
  Worker suspended([](Worker&) { return 0; });
  EXPECT_THROW(suspended.WaitFor(), Exception);

  Worker selfWaiting([](Worker& self) {
    try {
      self.WaitFor();
    } catch (const Exception&) {
      return 1;
    }
    return 0;
  });
  selfWaiting.Start();
  EXPECT_EQ(selfWaiting.WaitFor(), 1);
}

TEST_F(ThreadTest, SynchronizeRunsOnTheUiThreadAndBlocksTheWorker) {
  uint32_t ranOn = 0;
  int value = 0;
  Worker worker([&](Worker&) {
    TThread::Synchronize([&] {
      ranOn = CurrentThreadId();
      value = 42;
    });
    return value;  // the call has run by now
  });
  worker.Start();
  EXPECT_EQ(worker.WaitFor(), 42);
  EXPECT_EQ(ranOn, MainThreadId());

  bool atOnce = false;
  TThread::Synchronize([&] { atOnce = true; });
  EXPECT_TRUE(atOnce);
}

TEST_F(ThreadTest, ExceptionOfASynchronizedCallIsThrownInTheWorker) {
  UnicodeString caught;
  Worker worker([&](Worker&) {
    try {
      TThread::Synchronize([] { throw EConvertError(u"'x' is geen getal"); });
    } catch (const EConvertError& e) {
      caught = e.Message;
      return 1;
    }
    return 0;
  });
  worker.Start();
  EXPECT_EQ(worker.WaitFor(), 1);
  EXPECT_EQ(caught, u"'x' is geen getal");
}

// The owner stops a worker that is blocked in Synchronize: WaitFor on the user-interface thread runs
// the call, the worker sees the request and ends.
TEST_F(ThreadTest, StopWhileSynchronizingDoesNotDeadlock) {
  std::latch synchronizing(1);
  int calls = 0;
  Worker worker([&](Worker& self) {
    synchronizing.count_down();
    // At least one call lands after the owner's Terminate, while the owner waits.
    do {
      TThread::Synchronize([&] { ++calls; });
    } while (!self.Terminated());
    return 3;
  });
  worker.Start();
  synchronizing.wait();
  worker.Terminate();
  EXPECT_EQ(worker.WaitFor(), 3);
  EXPECT_GE(calls, 1);
}

TEST_F(ThreadTest, OnTerminateRunsOnTheUiThreadUnlessCleared) {
  uint32_t ranOn = 0;
  TThread* sender = nullptr;
  Worker worker([](Worker&) { return 0; });
  worker.SetOnTerminate([&](TThread* s) {
    ranOn = CurrentThreadId();
    sender = s;
  });
  worker.Start();
  worker.WaitFor();
  EXPECT_EQ(ranOn, MainThreadId());
  EXPECT_EQ(sender, &worker);

  bool called = false;
  Worker cleared([](Worker&) { return 0; });
  cleared.SetOnTerminate([&](TThread*) { called = true; });
  cleared.SetOnTerminate(nullptr);
  cleared.Start();
  cleared.WaitFor();
  EXPECT_FALSE(called);
}

TEST_F(ThreadTest, ExceptionOfTheBodyEndsTheThreadAndIsKept) {
  bool terminated = false;
  Worker worker([](Worker&) -> int { throw Exception(u"Bestand kan niet worden gelezen"); });
  worker.SetOnTerminate([&](TThread*) { terminated = true; });
  worker.Start();
  EXPECT_EQ(worker.WaitFor(), 0);
  EXPECT_TRUE(terminated);
  ASSERT_TRUE(worker.FatalException());
  try {
    std::rethrow_exception(worker.FatalException());
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, u"Bestand kan niet worden gelezen");
  }
}

// A thread that frees itself is deleted on the user-interface thread by the pump, never inside
// WaitFor; an owner that turns the free off after the end deletes it itself, once.
TEST_F(ThreadTest, FreeOnTerminateDeletesOnTheUiThread) {
  for (const bool ownerTakesOver : {false, true}) {
    SCOPED_TRACE(ownerTakesOver);
    int destroyed = 0;
    uint32_t destroyedOn = 0;
    auto* worker = new Worker([](Worker&) { return 0; }, [&] {
      ++destroyed;
      destroyedOn = CurrentThreadId();
    });
    worker->SetFreeOnTerminate(true);
    worker->Start();
    worker->WaitFor();
    EXPECT_EQ(destroyed, 0);
    if (ownerTakesOver) worker->SetFreeOnTerminate(false);
    MainThread::ProcessPendingCalls();
    EXPECT_EQ(destroyed, ownerTakesOver ? 0 : 1);
    if (ownerTakesOver) delete worker;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(destroyedOn, MainThreadId());
  }
}

// With an application object the event loop runs the synchronous calls and the deferred free.
TEST_F(ThreadTest, EventLoopRunsPendingCalls) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  uint32_t synchronizedOn = 0;
  uint32_t destroyedOn = 0;
  auto* worker = new Worker(
      [&](Worker&) {
        TThread::Synchronize([&] { synchronizedOn = CurrentThreadId(); });
        return 0;
      },
      [&] {
        destroyedOn = CurrentThreadId();
        QCoreApplication::exit(0);
      });
  worker->SetFreeOnTerminate(true);
  worker->Start();
  QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(1); });  // fails the test instead of hanging
  EXPECT_EQ(app.exec(), 0);
  EXPECT_EQ(synchronizedOn, MainThreadId());
  EXPECT_EQ(destroyedOn, MainThreadId());
}

// The work runs on as many threads at once as asked, the calling thread among them.
TEST_F(ThreadTest, RunOnThreadsRunsTheWorkSideBySideOnTheCallingThreadToo) {
  if (std::thread::hardware_concurrency() < 4) GTEST_SKIP() << "fewer than four cores";
  std::latch together(4);
  std::mutex mutex;
  std::set<uint32_t> ids;
  RunOnThreads(4, [&] {
    together.arrive_and_wait();
    const std::lock_guard lock(mutex);
    ids.insert(CurrentThreadId());
  });
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids.count(CurrentThreadId()), 1u);
}

// A failure of the calling thread's part is thrown once the other threads have ended.
TEST_F(ThreadTest, RunOnThreadsThrowsTheCallersFailureAfterTheOthersEnded) {
  if (std::thread::hardware_concurrency() < 3) GTEST_SKIP() << "fewer than three cores";
  const uint32_t caller = CurrentThreadId();
  std::latch together(3);
  std::atomic<int> ended{0};
  EXPECT_THROW(RunOnThreads(3,
                            [&] {
                              together.arrive_and_wait();
                              if (CurrentThreadId() == caller) throw std::runtime_error("failed");
                              ++ended;
                            }),
               std::runtime_error);
  EXPECT_EQ(ended.load(), 2);
}

}  // namespace
