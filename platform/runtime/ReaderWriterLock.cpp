/*
 * Adds re-entrance to a shared mutex, which a thread may not lock twice itself. Reads are counted
 * per thread in heldReads, while everything taken inside a write is counted in writeDepth_, so
 * begins and ends must pair up and nest.
 */
#include "platform/runtime/ReaderWriterLock.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/runtime/Exception.h"

namespace {

// The reads the calling thread holds: each lock with its depth. A thread holds few at a time.
struct HeldRead {
  const TReaderWriterLock* Lock;
  int Depth;
};
thread_local std::vector<HeldRead> heldReads;

HeldRead* FindHeld(const TReaderWriterLock* lock) {
  const auto found =
      std::find_if(heldReads.begin(), heldReads.end(), [lock](const HeldRead& held) { return held.Lock == lock; });
  return found == heldReads.end() ? nullptr : &*found;
}

}  // namespace

// Only the calling thread ever stores its own id here, so the answer cannot change under it while
// other threads take or release the lock.
bool TReaderWriterLock::IsWriting() const {
  return writer_.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void TReaderWriterLock::BeginRead() {
  // A read inside the thread's own write needs nothing more.
  if (IsWriting()) {
    ++writeDepth_;
    return;
  }
  if (HeldRead* held = FindHeld(this)) {
    ++held->Depth;
    return;
  }
  mutex_.lock_shared();
  heldReads.push_back({this, 1});
}

void TReaderWriterLock::EndRead() {
  if (IsWriting()) {
    --writeDepth_;
    return;
  }
  HeldRead* held = FindHeld(this);
  if (!held) return;
  if (--held->Depth > 0) return;
  heldReads.erase(heldReads.begin() + (held - heldReads.data()));
  mutex_.unlock_shared();
}

void TReaderWriterLock::BeginWrite() {
  if (IsWriting()) {
    ++writeDepth_;
    return;
  }
  // Waiting here would never end: the exclusive lock needs this thread's own read released first.
  if (FindHeld(this)) throw Exception(u"Een leesvergrendeling kan niet tot een schrijfvergrendeling worden uitgebreid");
  mutex_.lock();
  writer_.store(std::this_thread::get_id(), std::memory_order_release);
  writeDepth_ = 1;
  if (TWriteObserver* observer = observer_.load(std::memory_order_acquire)) observer->WriteBegins();
}

void TReaderWriterLock::EndWrite() {
  if (!IsWriting()) return;
  if (writeDepth_ == 1) {
    // Runs while the depth is still 1 and the writer still set, so the observer can read under the
    // lock.
    if (TWriteObserver* observer = observer_.load(std::memory_order_acquire)) observer->WriteEnds();
  }
  if (--writeDepth_ > 0) return;
  // Cleared before the unlock; afterwards it could wipe out the id of the next writer.
  writer_.store(std::thread::id(), std::memory_order_release);
  mutex_.unlock();
}
