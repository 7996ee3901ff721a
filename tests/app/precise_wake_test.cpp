// The precise wake: once, never before its time, the last Start counting, nothing after Stop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>

#include "app/precise_wake.h"

namespace mf {
namespace {

using std::chrono::microseconds;
using Clock = std::chrono::steady_clock;

// Runs the event loop for `ms` milliseconds.
void RunFor(int ms) {
  // processEvents is called in a busy loop, so the wake's callback runs from inside this loop.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < ms) QCoreApplication::processEvents();
}

TEST(PreciseWake, WakesOnceAndNeverBeforeItsTime) {
  std::vector<Clock::time_point> wakes;
  PreciseWake wake([&] { wakes.push_back(Clock::now()); });
  // A zero wait must still wake, exactly once.
  for (const microseconds wait : {microseconds(2300), microseconds(700), microseconds(0)}) {
    SCOPED_TRACE(wait.count());
    wakes.clear();
    const auto started = Clock::now();
    wake.Start(wait);
    RunFor(40);
    ASSERT_EQ(wakes.size(), 1u);
#if defined(__linux__)
    // Only the lower bound is checked, and only on Linux; elsewhere the test checks only that one
    // wake came within 40 ms.
    EXPECT_GE(wakes.front() - started, wait);
#endif
  }
}

TEST(PreciseWake, ALaterStartReplacesTheWaitAndStopCancelsIt) {
  int woken = 0;
  PreciseWake wake([&] { ++woken; });
  wake.Start(microseconds(30000));
  // This replaces the 30 ms wait: one wake after 20 ms, and still one at 50 ms, shows the 30 ms
  // wait never fired.
  wake.Start(microseconds(1000));
  RunFor(20);
  EXPECT_EQ(woken, 1) << "the later, shorter wait did not count";
  RunFor(30);
  EXPECT_EQ(woken, 1) << "the replaced wait still woke";

  wake.Start(microseconds(1000));
  // Stop comes before the 1 ms wait is due, so the count stays at one.
  wake.Stop();
  RunFor(20);
  EXPECT_EQ(woken, 1);
}

}  // namespace
}  // namespace mf
