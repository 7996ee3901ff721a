#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/timer_driver.h"
#include "handheld/handheld.h"

namespace mf::bench {

// Records, for every game timer tick the program delivers, how late it ran: the time its
// handler started minus the time it was due on its timer's schedule (start + n x interval).
// It also follows each timer's uninterrupted runs to show drift: the last tick of the
// longest run against start + n x interval, n counted here tick by tick.
class TickRecorder {
 public:
  TickRecorder(Handheld& handheld, TimerDriver& driver);

  struct Run {
    std::string timer;
    int interval_ms = 0;
    long ticks = 0;
    double seconds = 0;
    double last_late_ms = 0;
  };

  const std::vector<double>& LateMs() const { return late_ms_; }
  // How long each tick's handler ran.
  const std::vector<double>& HandlerMs() const { return handler_ms_; }
  // At each wake of the driver: how late the earliest due tick was.
  const std::vector<double>& WakeLateMs() const { return wake_late_ms_; }
  const std::map<std::string, long>& TicksByTimer() const { return ticks_by_timer_; }
  const Run& LongestRun() const { return longest_; }
  // The latest ticks, or the longest-running handlers: timer name, milliseconds (late or
  // running), and seconds since the recorder started.
  struct Notable {
    std::string timer;
    double ms;
    double at_s;
  };
  std::vector<Notable> Latest(std::size_t count) const { return Top(late_ms_, count); }
  std::vector<Notable> Slowest(std::size_t count) const { return Top(handler_ms_, count); }
  // Ticks whose due time came from the phase rule rather than from the wake's record (see
  // Record): exact unless such a tick was more than one interval late.
  long Inferred() const { return inferred_; }

 private:
  struct Track {
    TimePoint seen_due{0};
    unsigned long seen_at_wake = 0;
    int run_interval_ms = 0;
    TimePoint run_start{0};
    TimePoint last_due{0};
    long run_ticks = 0;
  };

  std::vector<Notable> Top(const std::vector<double>& ms, std::size_t count) const;
  void Wake(std::chrono::microseconds late);
  void Record(GameTimer& timer);

  const Handheld& handheld_;
  // The time the handheld follows: its ticks are delivered each at its own due time, so the
  // lateness is read off the driver's time.
  const TimerDriver& driver_;
  std::unordered_map<const GameTimer*, Track> tracks_;
  unsigned long wake_ = 0;
  std::vector<double> late_ms_;
  std::vector<double> handler_ms_;
  std::vector<const GameTimer*> late_timer_;
  std::vector<TimePoint> late_at_;
  TimePoint started_{0};
  std::vector<double> wake_late_ms_;
  std::map<std::string, long> ticks_by_timer_;
  Run longest_;
  long inferred_ = 0;
};

}  // namespace mf::bench
