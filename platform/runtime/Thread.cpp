#include "platform/runtime/Thread.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/ThreadId.h"

namespace {

// A synchronous call, living on the stack of the worker that waits for it.
struct SyncCall {
  const std::function<void()>* call;
  std::exception_ptr error;
  bool done = false;
};

// Work that nobody waits for: the deferred free of a finished thread, tagged with its owner so that
// the owner can withdraw it.
struct PostedCall {
  const void* owner;
  std::function<void()> call;
};

// One lock and one condition for every hand-over between threads: queued calls, their completion
// and the end of threads. Never destroyed, so that threads still running at exit find it intact.
struct Dispatcher {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<SyncCall*> calls;
  std::deque<PostedCall> posted;
  const void* runningOwner = nullptr;  // owner of the posted call being run now
};

Dispatcher& TheDispatcher() {
  static Dispatcher* dispatcher = new Dispatcher;
  return *dispatcher;
}

std::atomic<uint32_t> g_mainThreadId{0};

bool Pending(const Dispatcher& d) { return !d.calls.empty() || !d.posted.empty(); }

// Asks the event loop, when there is one, to run the pending calls. One event per queued item: a
// spare event finds nothing to do.
void SendWake() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(app, [] { MainThread::ProcessPendingCalls(); }, Qt::QueuedConnection);
}

void RunSyncCall(Dispatcher& d, std::unique_lock<std::mutex>& lock, SyncCall* sync) {
  lock.unlock();
  try {
    (*sync->call)();
  } catch (...) {
    sync->error = std::current_exception();
  }
  lock.lock();
  sync->done = true;
  d.changed.notify_all();
}

void RunPostedCall(Dispatcher& d, std::unique_lock<std::mutex>& lock, PostedCall posted) {
  d.runningOwner = posted.owner;
  lock.unlock();
  posted.call();
  lock.lock();
  d.runningOwner = nullptr;
  d.changed.notify_all();
}

// Wakes the event loop again for whatever stays queued: the call about to run may open a nested
// event loop (a modal box), which must still see the calls behind it.
void WakeForRest(Dispatcher& d, std::unique_lock<std::mutex>& lock) {
  if (!Pending(d) || !QCoreApplication::instance()) return;
  lock.unlock();
  SendWake();
  lock.lock();
}

// Takes one queued item and runs it; false when nothing was queued.
bool RunOne(Dispatcher& d, std::unique_lock<std::mutex>& lock, bool withPosted) {
  if (!d.calls.empty()) {
    SyncCall* sync = d.calls.front();
    d.calls.pop_front();
    WakeForRest(d, lock);
    RunSyncCall(d, lock, sync);
    return true;
  }
  if (!withPosted || d.posted.empty()) return false;
  PostedCall posted = std::move(d.posted.front());
  d.posted.pop_front();
  WakeForRest(d, lock);
  RunPostedCall(d, lock, std::move(posted));
  return true;
}

void Post(const void* owner, std::function<void()> call) {
  Dispatcher& d = TheDispatcher();
  {
    std::lock_guard lock(d.mutex);
    d.posted.push_back({owner, std::move(call)});
  }
  SendWake();
}

// Withdraws the owner's posted calls, and waits for one that another thread is running right now.
void CancelPosted(const void* owner) {
  Dispatcher& d = TheDispatcher();
  std::unique_lock lock(d.mutex);
  std::erase_if(d.posted, [owner](const PostedCall& p) { return p.owner == owner; });
  if (IsMainThread()) return;  // posted calls only run here, so none is running
  d.changed.wait(lock, [&] { return d.runningOwner != owner; });
}

}  // namespace

namespace MainThread {

void Init() { g_mainThreadId = CurrentThreadId(); }

void ProcessPendingCalls() {
  if (!IsMainThread()) return;
  Dispatcher& d = TheDispatcher();
  std::unique_lock lock(d.mutex);
  while (RunOne(d, lock, true)) {
  }
}

}  // namespace MainThread

uint32_t MainThreadId() { return g_mainThreadId; }

bool IsMainThread() {
  const uint32_t main = g_mainThreadId;
  return main != 0 && main == CurrentThreadId();
}

void TThread::Synchronize(const std::function<void()>& call) {
  if (IsMainThread()) {
    call();
    return;
  }
  if (MainThreadId() == 0) throw Exception("Synchronize: there is no user-interface thread to run the call");
  Dispatcher& d = TheDispatcher();
  SyncCall sync{&call, nullptr};
  std::unique_lock lock(d.mutex);
  d.calls.push_back(&sync);
  d.changed.notify_all();  // a WaitFor on the user-interface thread runs it
  lock.unlock();
  SendWake();
  lock.lock();
  d.changed.wait(lock, [&] { return sync.done; });
  lock.unlock();
  if (sync.error) std::rethrow_exception(sync.error);
}

TThread::TThread() {
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error& e) {
    throw Exception(UnicodeString("Cannot create a thread: ") + e.what());
  }
  idKnown_.wait();
}

TThread::~TThread() {
  CancelPosted(this);
  if (!started_) {
    abandoned_ = true;
    released_.count_down();
  } else {
    Terminate();
    if (thread_.get_id() != std::this_thread::get_id()) WaitFor();
  }
  if (thread_.get_id() == std::this_thread::get_id()) {
    thread_.detach();  // a thread that frees itself when there is no user-interface thread
  } else if (thread_.joinable()) {
    thread_.join();
  }
}

void TThread::Start() {
  if (started_.exchange(true)) return;
  released_.count_down();
}

bool TThread::Suspended() const { return !started_; }

int TThread::WaitFor() {
  if (thread_.get_id() == std::this_thread::get_id()) throw Exception("TThread::WaitFor: a thread cannot wait for itself");
  if (!started_) throw Exception("TThread::WaitFor: the thread was never started");
  Dispatcher& d = TheDispatcher();
  std::unique_lock lock(d.mutex);
  const bool serve = IsMainThread();
  while (!finished_) {
    if (serve && RunOne(d, lock, false)) continue;
    d.changed.wait(lock);
  }
  return ReturnValue;
}

void TThread::SetOnTerminate(TerminateEvent handler) {
  std::lock_guard lock(handlerMutex_);
  onTerminate_ = std::move(handler);
}

TThread::TerminateEvent TThread::OnTerminate() const {
  std::lock_guard lock(handlerMutex_);
  return onTerminate_;
}

void TThread::Run() {
  threadId_ = CurrentThreadId();
  idKnown_.count_down();
  released_.wait();
  if (abandoned_) return;
  try {
    Execute();
  } catch (...) {
    fatalException_ = std::current_exception();
  }
  CallOnTerminate();
  EndOfLife();
}

// The handler is read on the user-interface thread, where the owner sets and clears it.
void TThread::CallOnTerminate() {
  if (!OnTerminate()) return;
  const auto call = [this] {
    if (TerminateEvent handler = OnTerminate()) handler(this);
  };
  try {
    if (MainThreadId() == 0) {
      call();
    } else {
      Synchronize(call);
    }
  } catch (...) {
    if (!fatalException_) fatalException_ = std::current_exception();
  }
}

// After `finished_` is set the owner may delete the object at once, so nothing here touches it later.
void TThread::EndOfLife() {
  const bool freeItself = freeOnTerminate_;
  const bool deferred = freeItself && MainThreadId() != 0;
  if (deferred) {
    Post(this, [this] {
      if (FreeOnTerminate()) delete this;
    });
  }
  Dispatcher& d = TheDispatcher();
  {
    std::lock_guard lock(d.mutex);
    finished_ = true;
    d.changed.notify_all();
  }
  if (freeItself && !deferred) delete this;
}

void RunOnThreads(size_t most, const std::function<void()>& work) {
  // More threads than cores would only take turns.
  most = std::min<size_t>(most, std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  try {
    if (most > 1) threads.reserve(most - 1);
    for (size_t i = 1; i < most; ++i) threads.emplace_back(work);
  } catch (const std::exception&) {
    // A thread, or the room to hold it, could not be had: the threads there are share the work.
  }
  std::exception_ptr failure;
  try {
    work();
  } catch (...) {
    failure = std::current_exception();
  }
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

void ForEachOnThreads(size_t count, size_t most, const std::function<void(size_t)>& piece) {
  std::atomic<size_t> next{0};
  RunOnThreads(std::min(most, count), [&] {
    for (size_t k = next++; k < count; k = next++) piece(k);
  });
}
