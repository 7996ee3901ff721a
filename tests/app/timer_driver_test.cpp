// The timer driver runs the same timer set on the real clock through the Qt event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/timer_driver.h"
#include "support/fake_ports.h"
#include "timers/steady_clock.h"

namespace mf {
namespace {

// Runs the event loop until `done` holds; the limit only guards against a hang.
bool RunUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 10000) QCoreApplication::processEvents();
  return done();
}

TEST(TimerDriver, RunsAChainOfOneShotTimersInOrderThenSleeps) {
  SteadyClock clock;
  TimerSet timers(clock);
  std::vector<std::string> order;
  GameTimer *a = nullptr, *b = nullptr, *c = nullptr;
  a = &timers.Add("a", 5, [&] {
    order.push_back("a");
    a->SetEnabled(false);
    b->SetEnabled(true);
  });
  b = &timers.Add("b", 1, [&] {
    order.push_back("b");
    b->SetEnabled(false);
    c->SetEnabled(true);
  });
  c = &timers.Add("c", 10, [&] {
    order.push_back("c");
    c->SetEnabled(false);
  });
  TimerDriver driver(timers);
  a->SetEnabled(true);
  ASSERT_TRUE(RunUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(timers.NextDue().has_value());
}

TEST(TimerDriver, APeriodicTimerKeepsTicking) {
  SteadyClock clock;
  TimerSet timers(clock);
  int ticks = 0;
  auto& t = timers.Add("t", 2, [&] { ++ticks; });
  TimerDriver driver(timers);
  t.SetEnabled(true);
  EXPECT_TRUE(RunUntil([&] { return ticks >= 5; }));
}

// The handheld's clock follows the steady one: each tick comes no earlier than its due time
// on the driver's time, and is delivered at that due time on the handheld's own clock.
TEST(TimerDriver, DeliversTheHandheldsTicksNoEarlierThanDue) {
  testing::FakePorts fakes;
  Handheld handheld;
  handheld.PowerOn(fakes.Ports());
  TimerDriver driver(handheld);
  const auto due = handheld.NextDue();
  ASSERT_TRUE(due.has_value()) << "the creation handler starts the clock";
  std::optional<TimePoint> first_tick, clock_at_tick;
  handheld.SetTickRunner([&](GameTimer&, const std::function<void()>& tick) {
    if (!first_tick) {
      first_tick = driver.Now();
      clock_at_tick = handheld.Now();
    }
    tick();
  });
  ASSERT_TRUE(RunUntil([&] { return first_tick.has_value(); }));
  EXPECT_GE(*first_tick, *due);
  EXPECT_EQ(*clock_at_tick, *due);
  EXPECT_TRUE(fakes.errors.shown.empty());
}

// An event finds the clock where the steady time puts it, though no timer woke the driver
// meanwhile: the timer it starts counts from the event's moment.
TEST(TimerDriver, AnEventFirstBringsTheHandheldsClockUpToTheTimeNow) {
  testing::FakePorts fakes;
  Handheld handheld;
  handheld.PowerOn(fakes.Ports());
  TimerDriver driver(handheld);
  handheld.ButtonDown(El::Puls_Modo);
  handheld.ButtonUp(El::Puls_Modo);
  ASSERT_EQ(handheld.Variables().Mode, 1);
  ASSERT_FALSE(handheld.NextDue()) << "game A chosen, nothing runs: no wake-up moves the clock";
  QElapsedTimer waited;
  waited.start();
  RunUntil([&] { return waited.elapsed() >= 300; });
  const TimePoint before = driver.Now();
  handheld.KeyDown(Key::Right);
  const TimePoint after = driver.Now();
  const GameTimer::Schedule start = handheld.Timer("Timer_MusicaAvvio").GetSchedule();
  ASSERT_TRUE(start.enabled);
  EXPECT_GE(start.start, before);
  EXPECT_LE(start.start, after);
  EXPECT_GE(start.start, std::chrono::milliseconds(300));
}

// Paused, the handheld's clock stands: no tick, and at the resume each timer is as far from
// its tick as at the pause.
TEST(TimerDriver, DeliversNothingWhileTheHandheldIsPausedAndGoesOnAtTheResume) {
  testing::FakePorts fakes;
  Handheld handheld;
  handheld.PowerOn(fakes.Ports());
  TimerDriver driver(handheld);
  handheld.Pause();
  std::optional<TimePoint> first_tick;
  handheld.SetTickRunner([&](GameTimer&, const std::function<void()>& tick) {
    if (!first_tick) first_tick = driver.Now();
    tick();
  });
  const TimePoint paused_at = handheld.Now();
  const TimePoint due = *handheld.Timers().NextDue();
  // Past the tick's due time, and some: the driver's wake-up was withdrawn.
  QElapsedTimer real;
  real.start();
  RunUntil([&] { return real.elapsed() > (due - paused_at).count() / 1000 + 100; });
  EXPECT_FALSE(first_tick.has_value());
  EXPECT_EQ(handheld.Now(), paused_at);
  EXPECT_EQ(driver.Now(), paused_at);
  real.restart();
  handheld.Resume();
  ASSERT_TRUE(RunUntil([&] { return first_tick.has_value(); }));
  EXPECT_GE(real.nsecsElapsed() / 1000, (due - paused_at).count());
  EXPECT_GE(*first_tick, due);
  EXPECT_LT(*first_tick - due, std::chrono::milliseconds(100)) << "the pause's time not counted";
}

}  // namespace
}  // namespace mf
