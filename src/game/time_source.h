#pragma once

#include <cstdint>

namespace mf {

struct TimeOfDay {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
  int millisecond = 0;
};

inline constexpr std::int64_t kMsPerDay = 86'400'000;

// The time of day `ms` milliseconds after a midnight, whole days wrapping either way.
constexpr TimeOfDay TimeOfDayAt(std::int64_t ms) {
  ms = (ms % kMsPerDay + kMsPerDay) % kMsPerDay;
  return TimeOfDay{static_cast<int>(ms / 3'600'000), static_cast<int>(ms / 60'000 % 60),
                   static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

// The local time of day: the clock mode shows it and the generator seeds from it.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual TimeOfDay Now() const = 0;
};

// The device's pseudo-random generator: seeded, then drawn from.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Seed(std::uint32_t seed) = 0;
  // Uniform over 0 .. range-1.
  virtual int Draw(int range) = 0;
};

}  // namespace mf
