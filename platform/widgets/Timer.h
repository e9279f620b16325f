#pragma once
// Timers: OnTimer every Interval milliseconds while Enabled, on the user-interface thread.
//
// Setting Interval or Enabled starts the count again; Interval 0 stops the timer. A timer raises
// nothing while it has no OnTimer. An exception from OnTimer is shown by the application.
//
// Tests drive timers without waiting: while the manual clock is on (TimerTestHooks), no real time
// counts for any timer, and AdvanceClock moves the timers' clock forward, raising on the way every
// OnTimer that falls due, in order of time (timers due at the same moment in creation order).
#include <cstdint>

#include "platform/widgets/Component.h"

class QTimer;

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  TNotifyEvent OnTimer;

 private:
  friend struct TimerClock;
  bool Running() const { return enabled_ && interval_ > 0; }
  void Restart();
  void Tick();

  QTimer* timer_;
  unsigned interval_ = 1000;
  bool enabled_ = true;
  uint64_t dueAt_ = 0;  // on the manual clock
};

namespace TimerTestHooks {
// Switches every timer to the manual clock (on) or back to real time (off); either way the
// running timers start their count again.
void UseManualClock(bool on);
// Moves the manual clock forward by `milliseconds`. Throws when the manual clock is off.
void AdvanceClock(uint64_t milliseconds);
}  // namespace TimerTestHooks
