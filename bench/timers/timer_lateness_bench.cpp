// How late the game timers tick on the real clock, against their ideal schedule
// (tick n at start + n x interval): a 440 ms timer (the coin step of game A) and a 15 ms
// timer (the caught coin's hide), run together for a while, idle and with one core busy.
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "timers/steady_clock.h"
#include "app/timer_driver.h"

namespace {

struct Series {
  const char* name;
  int interval_ms;
  mf::GameTimer* timer = nullptr;
  mf::TimePoint start{};
  long ticks = 0;
  std::vector<double> late_ms;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

void Run(int seconds, bool busy) {
  mf::SteadyClock clock;
  mf::TimerSet timers(clock);
  Series series[] = {{"440 ms", 440, nullptr, {}, 0, {}}, {"15 ms", 15, nullptr, {}, 0, {}}};
  for (auto& s : series) {
    auto* sp = &s;
    s.timer = &timers.Add(s.name, s.interval_ms, [sp, &clock] {
      // Late against the tick's own due time on the schedule start + n x interval (a stall
      // that skips ticks is one late tick, not a shift of every later one).
      ++sp->ticks;
      const auto since_start = clock.Now() - sp->start;
      const auto period =
          std::chrono::duration_cast<mf::TimePoint>(std::chrono::milliseconds(sp->interval_ms));
      sp->late_ms.push_back(static_cast<double>((since_start % period).count()) / 1000.0);
    });
  }
  mf::TimerDriver driver(timers);
  std::atomic<bool> stop{false};
  std::thread burner;
  if (busy)
    burner = std::thread([&] {
      volatile unsigned long x = 0;
      while (!stop.load(std::memory_order_relaxed)) x = x + 1;
    });
  for (auto& s : series) {
    s.start = clock.Now();
    s.timer->SetEnabled(true);
  }
  QTimer::singleShot(seconds * 1000, [] { QCoreApplication::quit(); });
  QCoreApplication::exec();
  stop = true;
  if (burner.joinable()) burner.join();

  std::printf("%s, %d s:\n", busy ? "one core busy" : "idle", seconds);
  for (auto& s : series) {
    const double drift = s.late_ms.empty() ? 0 : s.late_ms.back();
    std::printf(
        "  %-6s ticks %5ld  late median %.3f ms  p99 %.3f ms  max %.3f ms  last tick %.3f ms\n",
        s.name, s.ticks, Percentile(s.late_ms, 0.5), Percentile(s.late_ms, 0.99),
        Percentile(s.late_ms, 1.0), drift);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int seconds = 10;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atoi(argv[++i]);
  std::printf(
      "Game timer lateness against the ideal schedule (goal: p99 <= 1.5 ms idle, "
      "<= 2 ms with one core busy, no drift)\n");
  Run(seconds, false);
  Run(seconds, true);
  return 0;
}
