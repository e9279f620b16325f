#include "platform/runtime/Diagnostics.h"

#include <memory>
#include <mutex>
#include <utility>

namespace Diag {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const Sink>& CurrentSink() {
  static std::shared_ptr<const Sink> sink;
  return sink;
}

}  // namespace

void SetSink(Sink sink) {
  auto installed = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
  std::lock_guard lock(SinkMutex());
  CurrentSink() = std::move(installed);
}

void SendError(const UnicodeString& text) {
  std::shared_ptr<const Sink> sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = CurrentSink();
  }
  // Called outside the lock: a sink may itself report, or be replaced while it runs.
  if (sink) (*sink)(text);
}

}  // namespace Diag
