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

TEST(TimerDriver, DeliversTheHandheldsTicksNoEarlierThanDue) {
  testing::FakePorts fakes;
  Handheld handheld(Handheld::Time::Steady);
  handheld.PowerOn(fakes.Ports());
  const auto due = handheld.NextDue();
  ASSERT_TRUE(due.has_value()) << "the creation handler starts the clock";
  std::optional<TimePoint> first_tick;
  handheld.SetTickRunner([&](GameTimer&, const std::function<void()>& tick) {
    if (!first_tick) first_tick = handheld.Now();
    tick();
  });
  TimerDriver driver(handheld);
  ASSERT_TRUE(RunUntil([&] { return first_tick.has_value(); }));
  EXPECT_GE(*first_tick, *due);
  EXPECT_TRUE(fakes.errors.shown.empty());
}

TEST(TimerDriver, DeliversNothingWhileTheHandheldIsPausedAndGoesOnAtTheResume) {
  testing::FakePorts fakes;
  Handheld handheld(Handheld::Time::Steady);
  handheld.PowerOn(fakes.Ports());
  std::optional<TimePoint> first_tick;
  handheld.SetTickRunner([&](GameTimer&, const std::function<void()>& tick) {
    if (!first_tick) first_tick = handheld.Now();
    tick();
  });
  TimerDriver driver(handheld);
  const TimePoint paused_at = handheld.Now();
  const TimePoint due = *handheld.NextDue();
  handheld.Pause();
  // Past the tick's due time, and some: the driver's wake-up was withdrawn.
  const TimePoint wait_until = due + std::chrono::milliseconds(100);
  RunUntil([&] { return handheld.Now() >= wait_until; });
  EXPECT_FALSE(first_tick.has_value());
  const TimePoint resumed_at = handheld.Now();
  handheld.Resume();
  ASSERT_TRUE(RunUntil([&] { return first_tick.has_value(); }));
  EXPECT_GE(*first_tick - resumed_at, due - paused_at);
}

}  // namespace
}  // namespace mf
