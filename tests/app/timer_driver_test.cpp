// The timer driver runs the same timer set on the real clock through the Qt event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <string>
#include <vector>

#include "timers/steady_clock.h"
#include "app/timer_driver.h"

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

}  // namespace
}  // namespace mf
