#pragma once
// One worker thread at a time, owned and joined by its holder: the holder never lets a thread free
// itself, so no pointer to a gone thread is ever kept. The body runs on the worker; its completion
// runs on the user-interface thread once the body has ended, and the holder counts as stopped
// before the completion runs, whatever the completion does (it may start the next worker).
//
// A cooperative stop asks the body to end and lets it complete normally. A forced stop asks the
// same, calls the canceller (which ends a blocking call, for example HttpSession::Cancel), drops the
// completion and joins the thread; on the user-interface thread the synchronous calls of the worker
// keep being served meanwhile, so a worker blocked in Synchronize still ends.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// What the body sees of its holder.
class WorkerContext {
 public:
  bool StopRequested() const;
  // Waits `duration`, or less when a stop is asked; true when the whole time passed.
  bool Wait(std::chrono::milliseconds duration);
  void RequestStop();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stop_ = false;
};

class WorkerHolder {
 public:
  using Body = std::function<void(WorkerContext& context)>;
  using Completion = std::function<void()>;
  using Canceller = std::function<void()>;

  WorkerHolder();
  // Stops a running worker by force and joins every thread.
  ~WorkerHolder();
  WorkerHolder(const WorkerHolder&) = delete;
  WorkerHolder& operator=(const WorkerHolder&) = delete;

  // Starts `body` on a new thread; false (nothing started) while a worker runs. Call on the
  // user-interface thread, as every other member.
  bool Start(Body body, Completion completion = {}, Canceller canceller = {});
  // True from Start until the worker's completion begins, or a forced stop.
  bool IsRunning() const { return running_; }
  // Asks the running worker to end; its completion still runs.
  void RequestStop();
  // Ends the running worker now: stop asked, canceller called, completion dropped, thread joined.
  void Stop();
  // The operating-system id of the running worker; 0 when none runs.
  uint32_t ThreadId() const;

 private:
  class Worker;
  void OnEnded(Worker* worker);
  void ReapEnded();

  std::unique_ptr<Worker> current_;
  // Threads whose completion has run; joined at the next start or stop.
  std::vector<std::unique_ptr<Worker>> ended_;
  // A thread whose completion is running now (it cannot be joined from inside it).
  std::vector<std::unique_ptr<Worker>> completing_;
  bool running_ = false;
};
