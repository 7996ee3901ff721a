#pragma once

#include "game/time_source.h"
#include "timers/virtual_clock.h"

namespace mf::testing {

// The time of day runs with the virtual clock, from 09:00, so the generator's seeds move
// on as in life.
class VirtualTimeOfDay final : public TimeSource {
 public:
  explicit VirtualTimeOfDay(const VirtualClock& clock) : clock_(clock) {}
  TimeOfDay Now() const override { return TimeOfDayAt(9L * 3600 * 1000 + clock_.NowMs()); }

 private:
  const VirtualClock& clock_;
};

}  // namespace mf::testing
