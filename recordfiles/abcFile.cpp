#include "recordfiles/abcFile.h"

#include "core/ExclusiveAccess.h"
#include "platform/runtime/ThreadId.h"

#include <atomic>

namespace {
std::atomic<uint64_t> changeCount{0};
}  // namespace

uint64_t RecordFilesChangeCount() { return changeCount.load(std::memory_order_relaxed); }
// Every record write calls this: a plain load and store costs less than a locked increment, and the
// count only has to move. Two threads that raise it at once may raise it by one between them, which
// still moves it past every value read before.
void NoteRecordFileChange() {
  changeCount.store(changeCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

bool RecordFilesMayChange() { return !ExclusiveAccess || CurrentThreadId() == ExclusiveOwnerThread; }

bool RecordFileSizesVisible() {
  if (!ExclusiveAccess) return true;
  const uint32_t owner = ExclusiveOwnerThread;
  return owner == 0 || CurrentThreadId() == owner;
}
