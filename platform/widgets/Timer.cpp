/*
 * Runs timers on one of two clocks over a shared list: a QTimer for each timer in real time, or a
 * counter moved by hand. A change of interval, enabled state or clock goes through Restart, which
 * stops the QTimer and counts afresh from now.
 */
#include "platform/widgets/Timer.h"

#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/widgets/QtBridge.h"

struct TimerClock {
  bool manual = false;
  uint64_t now = 0;
  std::vector<TTimer*> timers;  // creation order

  static TimerClock& Get() {
    static auto* clock = new TimerClock;
    return *clock;
  }

  // The running timer due first up to `until`, or null.
  TTimer* NextDue(uint64_t until) const {
    TTimer* next = nullptr;
    for (TTimer* t : timers) {
      // Strictly less, so of timers due together the one created first wins.
      if (t->Running() && t->dueAt_ <= until && (!next || t->dueAt_ < next->dueAt_)) next = t;
    }
    return next;
  }

  static void UseManual(bool on) {
    TimerClock& clock = Get();
    clock.manual = on;
    for (TTimer* t : std::vector<TTimer*>(clock.timers)) t->Restart();
  }

  static void Advance(uint64_t milliseconds) {
    TimerClock& clock = Get();
    if (!clock.manual) throw Exception("The timers' manual clock is off");
    const uint64_t until = clock.now + milliseconds;
    // Searches again each round, since a handler may change the timers. Timers of 30 and 50 ms
    // started at 0, advanced by 100, tick at 30, 50, 60, 90 and 100.
    while (TTimer* next = clock.NextDue(until)) {
      clock.now = next->dueAt_;
      // Moved on before Tick, so a handler that calls SetInterval has the last word.
      next->dueAt_ += next->interval_;
      CallGuarded([next] { next->Tick(); });
    }
    clock.now = until;
  }
};

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(new QTimer) {
  QObject::connect(timer_, &QTimer::timeout, [this] { CallGuarded([this] { Tick(); }); });
  TimerClock::Get().timers.push_back(this);
  Restart();
}

TTimer::~TTimer() {
  std::erase(TimerClock::Get().timers, this);
  delete timer_;
}

void TTimer::SetInterval(unsigned milliseconds) {
  interval_ = milliseconds;
  Restart();
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Restart();
}

void TTimer::Restart() {
  const TimerClock& clock = TimerClock::Get();
  timer_->stop();
  if (!Running()) return;
  dueAt_ = clock.now + interval_;
  // QTimer takes an int, so longer intervals are capped.
  if (!clock.manual) timer_->start(static_cast<int>(std::min<unsigned>(interval_, INT32_MAX)));
}

void TTimer::Tick() {
  if (OnTimer) OnTimer(this);
}

namespace TimerTestHooks {

void UseManualClock(bool on) { TimerClock::UseManual(on); }

void AdvanceClock(uint64_t milliseconds) { TimerClock::Advance(milliseconds); }

}  // namespace TimerTestHooks
