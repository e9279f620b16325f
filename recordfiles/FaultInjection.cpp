#include "recordfiles/FaultInjection.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/runtime/Environment.h"

namespace {

std::mutex g_mutex;
bool g_read = false;
std::string g_armed;

}  // namespace

void ArmFaultPoint(const char* step) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_read = true;
  g_armed = step ? step : "";
}

void FaultPoint(const char* step) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_read) {
    g_read = true;
    g_armed = Environment::GetVariable(u"ORVELIN_FAULT").ToUtf8();
  }
  if (!g_armed.empty() && g_armed == step) std::_Exit(kFaultExitCode);
}
