#pragma once

#include <cstdint>

#include "game/time_source.h"
#include "timers/clock.h"

namespace mf {

// The handheld's own time of day on a virtual clock: the local time of day at the clock's
// zero, moved on by the clock. A libretro state run again shows the same digits and seeds the
// same coins; a tab hidden for a while comes back with the clock where running would have put
// it.
class DeviceTimeOfDay : public TimeSource {
 public:
  DeviceTimeOfDay(const Clock& clock, std::int64_t start_ms_of_day)
      : clock_(clock), start_ms_(start_ms_of_day) {}

  // The time of day, in milliseconds, at the clock's zero.
  void SetStart(std::int64_t ms_of_day) { start_ms_ = ms_of_day; }
  std::int64_t Start() const { return start_ms_; }

  TimeOfDay Now() const override;

 private:
  const Clock& clock_;
  std::int64_t start_ms_;
};

// The local time of day now, in milliseconds, from the system clock.
std::int64_t LocalMsOfDay();

}  // namespace mf
