/*
 * Runs a body on its own thread and keeps the thread object until it can be joined. Start puts it
 * in current_; when the body has ended, the terminate handler moves it to completing_, runs the
 * completion and passes it on to ended_, which the next Start or Stop clears. WorkerContext
 * carries the stop flag between the threads under its mutex, while the holder's own fields have no
 * lock.
 */
#include "platform/runtime/WorkerHolder.h"

#include <algorithm>

#include "platform/runtime/Thread.h"

bool WorkerContext::StopRequested() const {
  std::lock_guard lock(mutex_);
  return stop_;
}

bool WorkerContext::Wait(std::chrono::milliseconds duration) {
  std::unique_lock lock(mutex_);
  // The flag is tested before sleeping too, so a stop asked earlier ends the wait at once, and a
  // spurious wake-up does not end it.
  return !changed_.wait_for(lock, duration, [this] { return stop_; });
}

void WorkerContext::RequestStop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
}

class WorkerHolder::Worker final : public TThread {
 public:
  Worker(Body body, Canceller canceller) : body_(std::move(body)), canceller_(std::move(canceller)) {}
  ~Worker() override {
    // The body must be gone before the base part waits: stop and join here.
    context_.RequestStop();
    if (!Suspended()) WaitFor();
  }

  WorkerContext& Context() { return context_; }
  void Cancel() {
    if (canceller_) canceller_();
  }

 protected:
  void Execute() override { body_(context_); }

 private:
  Body body_;
  Canceller canceller_;
  WorkerContext context_;
};

WorkerHolder::WorkerHolder() = default;

WorkerHolder::~WorkerHolder() {
  Stop();
  ended_.clear();
}

bool WorkerHolder::Start(Body body, Completion completion, Canceller canceller) {
  if (running_) return false;
  ReapEnded();
  auto worker = std::make_unique<Worker>(std::move(body), std::move(canceller));
  Worker* raw = worker.get();
  worker->SetOnTerminate([this, raw, completion = std::move(completion)](TThread*) {
    OnEnded(raw);
    // The thread is still inside this call; it is joined only after the completion has returned.
    const auto done = [&] {
      auto it = std::find_if(completing_.begin(), completing_.end(), [&](const auto& w) { return w.get() == raw; });
      if (it == completing_.end()) return;
      ended_.push_back(std::move(*it));
      completing_.erase(it);
    };
    try {
      if (completion) completion();
    } catch (...) {
      // A completion that throws must not leave its thread behind in completing_.
      done();
      throw;
    }
    done();
  });
  // Set before Start(): a body that ends at once must be found in current_, or OnEnded would pass
  // it over.
  current_ = std::move(worker);
  running_ = true;
  current_->Start();
  return true;
}

void WorkerHolder::OnEnded(Worker* worker) {
  if (current_.get() != worker) return;
  running_ = false;
  completing_.push_back(std::move(current_));
}

void WorkerHolder::RequestStop() {
  if (current_) current_->Context().RequestStop();
}

void WorkerHolder::Stop() {
  if (current_) {
    std::unique_ptr<Worker> worker = std::move(current_);
    running_ = false;
    worker->SetOnTerminate({});
    worker->Context().RequestStop();
    worker->Cancel();
    worker.reset();  // joins
  }
  ReapEnded();
}

void WorkerHolder::ReapEnded() { ended_.clear(); }

uint32_t WorkerHolder::ThreadId() const { return current_ ? current_->ThreadID() : 0; }
