#pragma once

#include <chrono>

#include "timers/clock.h"

namespace mf {

// The program's clock for the game timers: monotonic, unaffected by changes of the time of day.
class SteadyClock final : public Clock {
 public:
  TimePoint Now() const override {
    return std::chrono::duration_cast<TimePoint>(std::chrono::steady_clock::now() - start_);
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace mf
