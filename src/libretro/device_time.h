#pragma once

#include <cstdint>

#include "game/time_source.h"
#include "timers/clock.h"

namespace mf::libretro {

// The device's time of day: the local time read when the core started, moved on by the
// virtual time the frames have run since. It is part of the saved state, so the clock digits
// and the generator's seeds come out the same when a state is run again.
class DeviceTime final : public TimeSource {
 public:
  explicit DeviceTime(const Clock& clock) : clock_(clock) {}

  // The time of day, in milliseconds, at virtual time zero.
  void SetStart(std::int64_t ms_of_day) { start_ms_ = ms_of_day; }
  std::int64_t Start() const { return start_ms_; }

  TimeOfDay Now() const override;

  // The local time of day now, from the system clock.
  static std::int64_t LocalMsOfDay();

 private:
  const Clock& clock_;
  std::int64_t start_ms_ = 0;
};

}  // namespace mf::libretro
