/*
 * Numbers the announced changes and decides for each whether it goes ahead, fails or kills the
 * process. Note and NoteData both pass through Noted, which compares the new number with the armed
 * points; these are stored as absolute numbers, counted from the moment of arming.
 */
#include "platform/runtime/FileChanges.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace FileChanges {

namespace {

std::atomic<uint64_t> g_count{0};
std::atomic<uint64_t> g_killAt{0};  // the change that is not to happen; 0: none
std::atomic<bool> g_syncs{true};
std::atomic<uint64_t> g_failAt{0};  // the change that fails; 0: none
std::atomic<int> g_failError{0};
std::atomic<bool> g_failLasting{false};
std::atomic<bool> g_failWrites{false};

}  // namespace

uint64_t Count() { return g_count.load(std::memory_order_relaxed); }

// After 10 changes, KillBefore(1) stores 11, so the next change is the one that never happens.
void KillBefore(uint64_t n) { g_killAt.store(n == 0 ? 0 : Count() + n, std::memory_order_relaxed); }

void FailBefore(uint64_t n, int error, bool lasting) {
  g_failError.store(error, std::memory_order_relaxed);
  g_failLasting.store(n != 0 && lasting, std::memory_order_relaxed);
  g_failWrites.store(false, std::memory_order_relaxed);
  g_failAt.store(n == 0 ? 0 : Count() + n, std::memory_order_relaxed);
}

void FailWritesFrom(uint64_t n, int error) {
  // Must come first: FailBefore clears g_failWrites, which the next line sets.
  FailBefore(n, error);
  g_failWrites.store(n != 0, std::memory_order_relaxed);
}

namespace {

bool Noted(bool ofFolder, bool ofData) {
  // Failed changes are counted too, so the numbering runs on.
  const uint64_t n = g_count.fetch_add(1, std::memory_order_relaxed) + 1;
  const uint64_t at = g_killAt.load(std::memory_order_relaxed);
  if (at != 0 && n >= at) {
    for (;;) ::kill(::getpid(), SIGKILL);
  }
  const uint64_t failAt = g_failAt.load(std::memory_order_relaxed);
  if (failAt == 0 || n < failAt) return true;
  const bool lasting = (ofFolder && g_failLasting.load(std::memory_order_relaxed)) ||
                       (ofData && g_failWrites.load(std::memory_order_relaxed));
  // With failAt 13, change 13 fails whatever its kind; from 14 on, only folder changes under
  // g_failLasting or data writes under g_failWrites still fail.
  if (n > failAt && !lasting) return true;
  errno = g_failError.load(std::memory_order_relaxed);
  return false;
}

}  // namespace

bool Note(bool ofFolder) { return Noted(ofFolder, false); }

bool NoteData() { return Noted(false, true); }

void SetSyncsToDisk(bool on) { g_syncs.store(on, std::memory_order_relaxed); }

bool SyncsToDisk() { return g_syncs.load(std::memory_order_relaxed); }

}  // namespace FileChanges
