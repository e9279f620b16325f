#include "recordfiles/abcFile.h"

#include "core/ExclusiveAccess.h"
#include "platform/runtime/ThreadId.h"

bool RecordFilesMayChange() { return !ExclusiveAccess || CurrentThreadId() == ExclusiveOwnerThread; }

bool RecordFileSizesVisible() {
  if (!ExclusiveAccess) return true;
  const uint32_t owner = ExclusiveOwnerThread;
  return owner == 0 || CurrentThreadId() == owner;
}
