#pragma once

#include <functional>
#include <string>

#include "timers/clock.h"

namespace mf {

class TimerSet;

// One timer of the device: an interval in milliseconds, an enabled flag and one handler.
// The rules it keeps (the game's chains rely on every one of them):
//  1. enabled, it ticks once per interval, the first tick one interval after enabling;
//  2. enabling an enabled timer (or disabling a disabled one) changes nothing;
//  3. setting the interval it already has changes nothing; a new interval restarts an
//     enabled timer's countdown from that moment and is only stored on a disabled one;
//  4. ticks come one at a time in time order; a timer that fell behind ticks once, not
//     a burst, and keeps its phase (tick n at start + n x interval);
//  5. an interval of 1 means "as soon as possible". An interval of 0 or less never ticks.
class GameTimer {
 public:
  using Handler = std::function<void()>;

  GameTimer(TimerSet& set, std::string name, int interval_ms, Handler handler);
  GameTimer(const GameTimer&) = delete;
  GameTimer& operator=(const GameTimer&) = delete;

  const std::string& Name() const { return name_; }
  int Interval() const { return interval_ms_; }
  bool Enabled() const { return enabled_; }

  void SetInterval(int interval_ms);
  void SetEnabled(bool enabled);

  // When the next tick falls due (meaningful only while it can tick).
  TimePoint Due() const { return due_; }
  bool CanTick() const { return enabled_ && interval_ms_ > 0; }

  // Everything that decides when the timer ticks next: what a saved device must keep so that
  // a restored one ticks at the same moments, on the same phase.
  struct Schedule {
    int interval_ms = 0;
    bool enabled = false;
    TimePoint start{0};
    TimePoint due{0};
  };
  Schedule GetSchedule() const { return {interval_ms_, enabled_, start_, due_}; }
  void SetSchedule(const Schedule& schedule);

 private:
  friend class TimerSet;

  void Restart(TimePoint now);
  // Moves the countdown to the first phase point after `now`: the tick about to be delivered
  // is counted, any it fell behind are skipped.
  void Reschedule(TimePoint now);

  TimerSet& set_;
  std::string name_;
  int interval_ms_;
  bool enabled_ = false;
  TimePoint start_{0};
  TimePoint due_{0};
  Handler handler_;
};

}  // namespace mf
