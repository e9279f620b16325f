/*
 * Runs one Movar at a time on a worker thread and hands it to the starter's handler when it ends.
 * Start gives the worker three callables that share the session and the exchange through shared
 * pointers: the body that runs the exchange, the completion, and the cancel that Stop relies on to
 * break a connection. The log lines, and the start tick they measure from, exist only when
 * TestDiagnostics is on.
 */
#include "matching/ThreadMovar.h"

#include <cstdio>

#include "core/sFrmLog.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Thread.h"
#include "settings/nsOrvelin.h"

namespace {

UnicodeString HexId(uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", id);
  return UnicodeString::FromUtf8(text);
}

// Hours, minutes, seconds and hundredths since the tick: 3725450 ms gives "01:02:05:45". Tick 0
// means no traced start and gives an empty text.
UnicodeString Elapsed(uint64_t startTick) {
  if (startTick == 0) return UnicodeString();
  const uint64_t ms = Clock::TickCount() - startTick;
  char text[32];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u:%02u", static_cast<unsigned>(ms / 3600000 % 100),
                static_cast<unsigned>(ms / 60000 % 60), static_cast<unsigned>(ms / 1000 % 60),
                static_cast<unsigned>(ms / 10 % 100));
  return UnicodeString::FromUtf8(text);
}

}  // namespace

ThreadMovar::ThreadMovar()
    : waiter_([](WorkerContext& context, std::chrono::milliseconds duration) { return context.Wait(duration); }) {}

// The body uses limits_ through `this`. worker_ is declared first and so destroyed last, which is
// why the worker must be stopped here, before limits_ goes.
ThreadMovar::~ThreadMovar() { worker_.Stop(); }

bool ThreadMovar::Start(MovarRequest request, const ThreadMovarData& data, Terminate onTerminate) {
  data_ = data;
  const bool tracing = nsOrvelin::TestDiagnostics;
  if (!IsStopped()) {
    if (tracing) {
      FrmLog->Write(u"");
      FrmLog->Write(u"00:00:00:00 start movar-thread [" + HexId(worker_.ThreadId()) + u"]: [FOUT] thread loopt nog");
    }
    return false;
  }
  auto session = std::make_shared<HttpSession>();
  // An empty slot that the body fills on the worker and the completion reads afterwards; it stays
  // empty when the body never got as far as making the Movar.
  auto exchange = std::make_shared<std::unique_ptr<Movar>>();
  MyHeritageAccessToken* token = data.AccessToken;
  // Copies, so a later SetWaiter or SetMonitorSink affects the next start and not the running
  // worker.
  const Waiter waiter = waiter_;
  const MonitorSink monitor = monitor_;
  const auto body = [this, session, exchange, token, waiter, monitor, request = std::move(request)](
                        WorkerContext& context) mutable {
    Movar::Hooks hooks;
    hooks.Wait = [&context, waiter](std::chrono::milliseconds d) { return waiter(context, d); };
    hooks.StopRequested = [&context] { return context.StopRequested(); };
    hooks.Monitor = [monitor](const UnicodeString& line) {
      if (monitor) TThread::Synchronize([&] { monitor(line); });
    };
    *exchange = std::make_unique<Movar>(std::move(request), limits_, token, *session, std::move(hooks));
    (*exchange)->Run();
  };
  const auto completion = [exchange, onTerminate = std::move(onTerminate)] {
    if (*exchange && onTerminate) onTerminate(**exchange);
  };
  const bool started = worker_.Start(body, completion, [session] { session->Cancel(); });
  threadId_ = worker_.ThreadId();
  if (started && tracing) {
    FrmLog->Write(u"");
    FrmLog->Write(u"00:00:00:00 start movar-thread [" + HexId(threadId_) + u"]");
    startTick_ = Clock::TickCount();
  }
  return started;
}

void ThreadMovar::Stop(bool normal) {
  if (nsOrvelin::TestDiagnostics) {
    const char16_t* ending = normal ? u"]: normaal gestopt" : IsStopped() ? u"]: thread was niet gestart" : u"]: afgebroken";
    FrmLog->Write(Elapsed(startTick_) + u" stop movar-thread [" + HexId(threadId_) + ending);
  }
  if (normal) return;  // the worker has ended; its holder already counts as stopped
  worker_.Stop();
}

void ThreadMovar::Abort() {
  if (IsStopped() || aborting_) return;
  aborting_ = true;
  Stop(false);
}
