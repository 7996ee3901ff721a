#pragma once

#include <chrono>

#include "timers/clock.h"
#include "timers/timer_set.h"

namespace mf {

// A clock that moves only when told. Advance() walks through every due tick in time order,
// setting the clock to each tick's due time before delivering it, so handlers see exact
// times and whole games run in microseconds of real time.
class VirtualClock final : public Clock {
 public:
  TimePoint Now() const override { return now_; }

  // Moves time forward by `ms`, delivering every tick that falls due on the way.
  void Advance(TimerSet& timers, int ms) {
    AdvanceTo(timers, now_ + std::chrono::milliseconds(ms));
  }
  void AdvanceTo(TimerSet& timers, TimePoint target);

  // Puts the clock at `now` without delivering anything: a restored device's time.
  void Set(TimePoint now) { now_ = now; }

  int NowMs() const { return static_cast<int>(now_.count() / 1000); }

 private:
  TimePoint now_{0};
};

}  // namespace mf
