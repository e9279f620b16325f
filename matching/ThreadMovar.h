#pragma once
// The holder of the one exchange with the relay or the matching service at a time. It owns the
// worker (joinable, never self-freeing) and the rate-limit record. A normal end hands the finished
// exchange to the starter's handler on the user-interface thread; a forced stop cancels the
// connection and the waits, joins the worker and calls no handler; an abort (the tree closes) does
// the same and marks the holder as aborting until a tree is opened again.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "matching/MatchRecords.h"
#include "matching/thrMovar.h"
#include "platform/runtime/WorkerHolder.h"

class ThreadMovar {
 public:
  using Terminate = std::function<void(Movar& ended)>;
  // How the worker waits: the real one waits on its stop signal; tests record and skip waits.
  using Waiter = std::function<bool(WorkerContext& context, std::chrono::milliseconds duration)>;
  using MonitorSink = std::function<void(const UnicodeString& line)>;

  ThreadMovar();
  ~ThreadMovar();
  ThreadMovar(const ThreadMovar&) = delete;
  ThreadMovar& operator=(const ThreadMovar&) = delete;

  bool IsStopped() const { return !worker_.IsRunning(); }
  bool IsAborting() const { return aborting_; }
  // Clears (or sets) the aborting mark: a tree that opens lets matching run again.
  void SetStopping(bool stopping) { aborting_ = stopping; }
  const MyHeritageRateLimiting& GetRateLimiting() const { return limits_; }
  MyHeritageRateLimiting& GetRateLimiting() { return limits_; }
  ThreadMovarData GetData() const { return data_; }

  // Starts the exchange; false (nothing started) while one runs.
  bool Start(MovarRequest request, const ThreadMovarData& data, Terminate onTerminate);
  // normal: called from the terminate handler, only the log line. Otherwise ends a running
  // exchange by force.
  void Stop(bool normal);
  // The tree closes: a running exchange is cut off and no handler is called.
  void Abort();

  void SetWaiter(Waiter waiter) { waiter_ = std::move(waiter); }
  // Where the worker's monitor lines go (on the user-interface thread).
  void SetMonitorSink(MonitorSink sink) { monitor_ = std::move(sink); }

 private:
  WorkerHolder worker_;
  MyHeritageRateLimiting limits_;
  ThreadMovarData data_;
  bool aborting_ = false;
  uint32_t threadId_ = 0;
  uint64_t startTick_ = 0;
  Waiter waiter_;
  MonitorSink monitor_;
};
