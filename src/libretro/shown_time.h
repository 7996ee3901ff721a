#pragma once

#include <cstdint>
#include <functional>

#include "game/pseudo_random.h"
#include "game/time_source.h"
#include "ports/device_time_of_day.h"

namespace mf::libretro {

// Which time of day the clock mode shows.
enum class ClockKind : std::uint8_t {
  Local,     // the local time, as a clock on a shelf: right after a pause or a fast-forward
  Emulated,  // the device's own time (DeviceTimeOfDay): a replay shows the very same digits
};

// The time of day the device reads. The generator always seeds from the device's own time,
// whichever time the clock shows, so a state or a run-ahead run again plays the same coins.
class ShownTime final : public TimeSource {
 public:
  // `local_ms_of_day` reads the local time of day now, in milliseconds.
  ShownTime(const DeviceTimeOfDay& device_time, std::function<std::int64_t()> local_ms_of_day)
      : device_time_(device_time), local_ms_of_day_(std::move(local_ms_of_day)) {}

  void SetKind(ClockKind kind) { kind_ = kind; }
  ClockKind Kind() const { return kind_; }

  TimeOfDay Now() const override {
    return kind_ == ClockKind::Local ? TimeOfDayAt(local_ms_of_day_()) : device_time_.Now();
  }

 private:
  const DeviceTimeOfDay& device_time_;
  std::function<std::int64_t()> local_ms_of_day_;
  ClockKind kind_ = ClockKind::Local;
};

// The device's generator, seeded from the device's own time of day: the seed the device asks
// for comes from the time it reads, which may be the local time (see ShownTime).
class DeviceSeededRandom final : public RandomSource {
 public:
  explicit DeviceSeededRandom(const DeviceTimeOfDay& device_time) : device_time_(device_time) {}

  void Seed(std::uint32_t) override { random_.Seed(TimeOfDaySeed(device_time_.Now())); }
  int Draw(int range) override { return random_.Draw(range); }

 private:
  const DeviceTimeOfDay& device_time_;
  PseudoRandom random_;
};

}  // namespace mf::libretro
