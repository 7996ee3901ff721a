#pragma once

#include "game/time_source.h"
#include "timers/clock.h"

namespace mf::testing {

// The time of day runs with the virtual clock, from 09:00, so the generator's seeds move
// on as in life.
class VirtualTimeOfDay final : public TimeSource {
 public:
  explicit VirtualTimeOfDay(const Clock& clock) : clock_(clock) {}
  TimeOfDay Now() const override {
    return TimeOfDayAt(9L * 3600 * 1000 + clock_.Now().count() / 1000);
  }

 private:
  const Clock& clock_;
};

}  // namespace mf::testing
