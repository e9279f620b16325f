#include "recordfiles/abcFile.h"

#include "core/ExclusiveAccess.h"
#include "platform/runtime/ThreadId.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// The change count is kept per writing thread: a change then costs a plain add to a counter of its
// own thread, where one shared counter took a locked add on every record written (a full barrier,
// waiting for the record's own stores). The count is the sum of all counters; each counter only
// grows, so the sum read by any thread never goes back and takes in every change made before it.
struct alignas(64) ChangeCounter {
  std::atomic<uint64_t> Count{0};
  ChangeCounter* Next = nullptr;  // the counter made before this one
};

// Every counter ever made, newest first. A counter is never freed: the changes it counted stay in
// the sum, and the counter of a thread that ended passes to the next thread that writes.
std::atomic<ChangeCounter*> allCounters{nullptr};

struct SpareCounters {
  std::mutex Lock;
  std::vector<ChangeCounter*> Counters;
};
// Made once and never destroyed, so that threads ending after the program's statics are gone can
// still hand their counter back.
SpareCounters& Spares() {
  static SpareCounters* spares = new SpareCounters;
  return *spares;
}

thread_local ChangeCounter* ownCounter = nullptr;

// Hands the thread's counter back when the thread ends.
struct CounterReturn {
  ~CounterReturn() {
    if (!ownCounter) return;
    SpareCounters& spares = Spares();
    std::lock_guard lock(spares.Lock);
    spares.Counters.push_back(ownCounter);
    ownCounter = nullptr;
  }
};

ChangeCounter* TakeCounter() {
  thread_local CounterReturn handBack;
  SpareCounters& spares = Spares();
  {
    std::lock_guard lock(spares.Lock);
    if (!spares.Counters.empty()) {
      ownCounter = spares.Counters.back();
      spares.Counters.pop_back();
      return ownCounter;
    }
  }
  auto* made = new ChangeCounter;
  made->Next = allCounters.load(std::memory_order_relaxed);
  while (!allCounters.compare_exchange_weak(made->Next, made, std::memory_order_release, std::memory_order_relaxed)) {
  }
  ownCounter = made;
  return made;
}

}  // namespace

uint64_t RecordFilesChangeCount() {
  uint64_t sum = 0;
  for (const ChangeCounter* counter = allCounters.load(std::memory_order_acquire); counter; counter = counter->Next) {
    sum += counter->Count.load(std::memory_order_relaxed);
  }
  return sum;
}

void NoteRecordFileChange() {
  ChangeCounter* counter = ownCounter ? ownCounter : TakeCounter();
  // Only this thread writes its counter: no locked add is needed.
  counter->Count.store(counter->Count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

namespace {
thread_local uint32_t actingFor = 0;
}  // namespace

uint32_t RecordFilesThreadId() { return actingFor != 0 ? actingFor : CurrentThreadId(); }

ActingForThread::ActingForThread(uint32_t threadId) : outer_(actingFor) { actingFor = threadId; }

ActingForThread::~ActingForThread() { actingFor = outer_; }

bool RecordFilesMayChange() { return !ExclusiveAccess || RecordFilesThreadId() == ExclusiveOwnerThread; }

bool RecordFileSizesVisible() {
  if (!ExclusiveAccess) return true;
  const uint32_t owner = ExclusiveOwnerThread;
  return owner == 0 || RecordFilesThreadId() == owner;
}
