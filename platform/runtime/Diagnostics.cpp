/*
 * Carries each report as one text to a single process-wide sink, or drops it while none is
 * installed. Every sending function ends in Deliver, which takes a shared hold on the current sink
 * under the mutex and calls it after unlocking. InstallFileSink builds a sink that owns an open
 * file and hands it to SetSink like any other.
 */
#include "platform/runtime/Diagnostics.h"

#include "platform/runtime/ChangeCalls.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/ThreadId.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <utility>

namespace Diag {
namespace {

// A function-local static is built on first use, so a report made during static initialisation
// still finds a working mutex.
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

namespace {

void Deliver(const UnicodeString& text) {
  // This extra reference keeps the sink alive until the call returns, even when SetSink replaces
  // it meanwhile.
  std::shared_ptr<const Sink> sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = CurrentSink();
  }
  // Called outside the lock: a sink may itself report, or be replaced while it runs.
  if (sink) (*sink)(text);
}

}  // namespace

void SendError(const UnicodeString& text) { Deliver(text); }

void SendMessage(const UnicodeString& text) { Deliver(text); }

void EnterMethod(const UnicodeString& name) { Deliver(u"> " + name); }

void ExitMethod(const UnicodeString& name) { Deliver(u"< " + name); }

void SendException(const UnicodeString& title, const std::exception& e) {
  const auto* own = dynamic_cast<const Exception*>(&e);
  SendError(title + u": " + (own ? own->Message : UnicodeString::FromUtf8(e.what())));
}

bool InstallFileSink(const UnicodeString& path) {
  const std::string native = FileSystem::NativePath(path);
  if (native.empty()) return false;
  const int fd = changing::open(native.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The sink is copyable, so its copies share the descriptor; the deleter closes it when the last
  // copy goes, after any call still running.
  auto file = std::shared_ptr<int>(new int(fd), [](int* p) {
    ::close(*p);
    delete p;
  });
  SetSink([file](const UnicodeString& text) {
    const Clock::DateTime now = Clock::Now();
    const std::string line = Format(u"%04d-%02d-%02d %02d:%02d:%02d [0x%08X] %s\n", now.Year, now.Month,
                                    now.Day, now.Hour, now.Minute, now.Second, CurrentThreadId(), text)
                                 .ToUtf8();
    // One write per line under O_APPEND keeps lines whole across threads.
    [[maybe_unused]] ssize_t written = changing::write(*file, line.data(), line.size());
  });
  return true;
}

}  // namespace Diag
