#pragma once
// Worker threads and the user-interface thread.
//
// The user-interface thread is the one that called MainThread::Init(). Workers never touch a window:
// they hand work to that thread with Synchronize, which blocks until the work has run there. Without
// windows the pending work is run by MainThread::ProcessPendingCalls() or by a WaitFor on the
// user-interface thread; once a QCoreApplication exists its event loop runs it as well.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>

namespace MainThread {
// Makes the calling thread the user-interface thread. Called once at start-up (and by tests).
void Init();
// Runs every synchronous call that workers are waiting on, and the deferred frees of finished
// threads. Does nothing when called on another thread than the user-interface thread.
void ProcessPendingCalls();
}  // namespace MainThread

// Runs `work` on up to `most` threads at once (no more than the machine has cores), the calling thread among them, and returns once all
// have ended. A thread that cannot be had leaves its share to the others, so `work` takes its pieces
// from a supply common to the threads until none is left. An exception from the calling thread's
// run is thrown here after the others have ended; one from another thread ends the program.
void RunOnThreads(size_t most, const std::function<void()>& work);
// Runs `piece(k)` once for every k below `count`, on up to `most` threads (RunOnThreads), each
// thread taking the next piece not yet taken.
void ForEachOnThreads(size_t count, size_t most, const std::function<void(size_t)>& piece);

// The user-interface thread's id; 0 before MainThread::Init().
uint32_t MainThreadId();
bool IsMainThread();

// Accepted and remembered; the kernel lets an ordinary user lower a thread's priority but never
// raise it again, so it is not applied.
enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// A worker thread. The operating-system thread exists from construction, so that ThreadID() is
// valid before the body runs, but Execute() only begins at Start(). A thread is always created
// suspended: a base constructor cannot know when the derived object is complete, so a class that is
// to run at once calls Start() as the last step of its own (final) constructor.
//
// The owner stops a thread with Terminate() and WaitFor(), then deletes it. With FreeOnTerminate the
// finished thread is deleted on the user-interface thread instead, by the next ProcessPendingCalls()
// or event-loop pass (never inside a WaitFor); the owner may still turn that off and delete it itself.
class TThread {
 public:
  using TerminateEvent = std::function<void(TThread* sender)>;

  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;
  // Stops and waits for a running thread; a thread that never started ends without running. By then
  // the derived part is gone, so a body that uses it is stopped first (by the owner or the derived
  // destructor).
  virtual ~TThread();

  // Lets Execute() begin; does nothing once started.
  void Start();
  bool Suspended() const;
  // Asks the body to end; it sees the request through Terminated().
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  // Waits until the thread has ended and answers its ReturnValue. On the user-interface thread the
  // synchronous calls of every worker keep being run meanwhile, so a worker blocked in Synchronize
  // can still finish. Throws when the thread was never started or waits for itself.
  int WaitFor();

  uint32_t ThreadID() const { return threadId_; }
  TThreadPriority Priority() const { return priority_; }
  void SetPriority(TThreadPriority priority) { priority_ = priority; }
  bool FreeOnTerminate() const { return freeOnTerminate_; }
  void SetFreeOnTerminate(bool free) { freeOnTerminate_ = free; }
  // Called on the user-interface thread after Execute() has ended, before WaitFor() returns.
  void SetOnTerminate(TerminateEvent handler);
  TerminateEvent OnTerminate() const;
  // The exception that ended Execute(), if one did.
  std::exception_ptr FatalException() const { return fatalException_; }

  // Runs `call` on the user-interface thread and waits until it has run; an exception it throws is
  // thrown again here. On the user-interface thread it runs at once.
  static void Synchronize(const std::function<void()>& call);

 protected:
  TThread();
  virtual void Execute() = 0;

  int ReturnValue = 0;  // the exit code that WaitFor() answers

 private:
  void Run();
  void CallOnTerminate();
  void EndOfLife();

  std::thread thread_;
  std::latch idKnown_{1};
  std::latch released_{1};
  std::atomic<bool> started_{false};
  std::atomic<bool> abandoned_{false};
  std::atomic<bool> terminated_{false};
  std::atomic<bool> freeOnTerminate_{false};
  bool finished_ = false;  // guarded by the dispatcher's lock
  uint32_t threadId_ = 0;
  std::atomic<TThreadPriority> priority_{tpNormal};
  mutable std::mutex handlerMutex_;
  TerminateEvent onTerminate_;
  std::exception_ptr fatalException_;
};
