#include "platform/runtime/FileChanges.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace FileChanges {

namespace {

std::atomic<uint64_t> g_count{0};
std::atomic<uint64_t> g_killAt{0};  // the change that is not to happen; 0: none
std::atomic<bool> g_syncs{true};

}  // namespace

uint64_t Count() { return g_count.load(std::memory_order_relaxed); }

void KillBefore(uint64_t n) { g_killAt.store(n == 0 ? 0 : Count() + n, std::memory_order_relaxed); }

void Note() {
  const uint64_t n = g_count.fetch_add(1, std::memory_order_relaxed) + 1;
  const uint64_t at = g_killAt.load(std::memory_order_relaxed);
  if (at == 0 || n < at) return;
  for (;;) ::kill(::getpid(), SIGKILL);
}

void SetSyncsToDisk(bool on) { g_syncs.store(on, std::memory_order_relaxed); }

bool SyncsToDisk() { return g_syncs.load(std::memory_order_relaxed); }

}  // namespace FileChanges
