#include "recordfiles/FaultInjection.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

#include "platform/runtime/Environment.h"

namespace {

std::mutex g_mutex;
bool g_read = false;
std::string g_armed;
// Set with g_armed: the text files pass a step on every text they append, and nearly always no
// step is armed, which is then known without the lock.
std::atomic<bool> g_nothingArmed{false};

void SetArmed(std::string step) {
  g_read = true;
  g_armed = std::move(step);
  g_nothingArmed.store(g_armed.empty(), std::memory_order_release);
}

}  // namespace

void ArmFaultPoint(const char* step) {
  std::lock_guard<std::mutex> lock(g_mutex);
  SetArmed(step ? step : "");
}

void FaultPoint(const char* step) {
  if (g_nothingArmed.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_read) SetArmed(Environment::GetVariable(u"ORVELIN_FAULT").ToUtf8());
  if (!g_armed.empty() && g_armed == step) std::_Exit(kFaultExitCode);
}
