#include "recordfiles/abcFile.h"

#include "core/ExclusiveAccess.h"
#include "platform/runtime/ThreadId.h"

#include <atomic>

namespace {
std::atomic<uint64_t> changeCount{0};
}  // namespace

uint64_t RecordFilesChangeCount() { return changeCount.load(std::memory_order_relaxed); }
void NoteRecordFileChange() { changeCount.fetch_add(1, std::memory_order_relaxed); }

bool RecordFilesMayChange() { return !ExclusiveAccess || CurrentThreadId() == ExclusiveOwnerThread; }

bool RecordFileSizesVisible() {
  if (!ExclusiveAccess) return true;
  const uint32_t owner = ExclusiveOwnerThread;
  return owner == 0 || CurrentThreadId() == owner;
}
