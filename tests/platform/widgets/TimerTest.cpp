/*
 * Runs timers on a manual clock, so no test has to wait: time moves only through AdvanceClock, and
 * the handlers write their ticks into one list that shows their order. SetUp switches the clock on
 * and TearDown switches it off again, so it does not carry over into other tests.
 */
#include "platform/widgets/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

class TimerTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    TimerTestHooks::UseManualClock(true);
  }
  void TearDown() override {
    TimerTestHooks::UseManualClock(false);
    WidgetTest::TearDown();
  }

  TTimer* Timer(unsigned interval, const char* name) {
    auto* timer = new TTimer(owner.get());
    timer->SetInterval(interval);
    // The handler keeps the bare pointer to name, so the text must outlive the timer; string
    // literals do.
    timer->OnTimer = [this, name](TObject*) { ticks.push_back(name); };
    return timer;
  }

  TOwnedPtr<TComponent> owner{new TComponent(nullptr)};
  std::vector<std::string> ticks;
};

TEST_F(TimerTest, TimersFallDueInOrderOfTime) {
  Timer(300, "slow");
  Timer(200, "fast");
  TimerTestHooks::AdvanceClock(199);
  EXPECT_TRUE(ticks.empty());
  TimerTestHooks::AdvanceClock(401);  // 600 in all: fast at 200, 400, 600; slow at 300, 600
  // At 600 both are due, and slow, created first, is expected ahead of fast.
  EXPECT_EQ(ticks, (std::vector<std::string>{"fast", "slow", "fast", "slow", "fast"}));
}

TEST_F(TimerTest, ChangesRestartTheCountAndATimerMayStopOrFreeItself) {
  TTimer* reminder = Timer(60000, "reminder");
  reminder->OnTimer = [&](TObject* sender) {
    ticks.push_back("reminder");
    static_cast<TTimer*>(sender)->SetEnabled(false);  // stops itself after one round
  };
  TTimer* poll = Timer(1000, "poll");
  TimerTestHooks::AdvanceClock(600);
  poll->SetInterval(1000);  // counts from now: due at 1600
  // Brings the clock to 1599, one short of the restarted interval.
  TimerTestHooks::AdvanceClock(999);
  EXPECT_TRUE(ticks.empty());
  TimerTestHooks::AdvanceClock(1);
  EXPECT_EQ(ticks, (std::vector<std::string>{"poll"}));

  poll->OnTimer = [&](TObject* sender) {
    ticks.push_back("last poll");
    // Freed inside its own handler while the clock is still advancing; the same advance must go on
    // to reach the reminder at 60000.
    static_cast<TTimer*>(sender)->Free();
  };
  TimerTestHooks::AdvanceClock(120000);
  EXPECT_EQ(ticks, (std::vector<std::string>{"poll", "last poll", "reminder"}));
  EXPECT_FALSE(reminder->Enabled());
  EXPECT_EQ(owner->ComponentCount(), 1);

  reminder->SetEnabled(true);
  reminder->SetInterval(0);  // no interval: no ticks
  reminder->OnTimer = [&](TObject*) { ticks.push_back("never"); };
  TimerTestHooks::AdvanceClock(1000000);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(TimerTest, TheManualClockMustBeOnToAdvance) {
  TimerTestHooks::UseManualClock(false);
  EXPECT_THROW(TimerTestHooks::AdvanceClock(10), Exception);
}

}  // namespace
