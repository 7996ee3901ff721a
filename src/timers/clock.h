#pragma once

#include <chrono>

namespace mf {

// Time as the game timers see it: microseconds on a monotonic scale.
using TimePoint = std::chrono::microseconds;

// Where the timer set reads "now". Tests use a VirtualClock that only moves when told;
// the program uses the steady clock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
};

}  // namespace mf
