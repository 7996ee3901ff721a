#pragma once

#include "ports/device_time_of_day.h"
#include "timers/clock.h"

namespace mf::testing {

// The time of day runs with the virtual clock, from 09:00, so the generator's seeds move
// on as in life.
class VirtualTimeOfDay final : public DeviceTimeOfDay {
 public:
  explicit VirtualTimeOfDay(const Clock& clock) : DeviceTimeOfDay(clock, 9L * 3600 * 1000) {}
};

}  // namespace mf::testing
