#pragma once

#include <cstdint>

#include "game/time_source.h"

namespace mf {

// The seed the device takes at every generator tick: the time of day in milliseconds.
std::uint32_t TimeOfDaySeed(const TimeOfDay& time);

// The platform's classic generator: a 32-bit linear congruential sequence whose high bits
// scale a draw onto its range.
class PseudoRandom final : public RandomSource {
 public:
  void Seed(std::uint32_t seed) override { seed_ = seed; }
  int Draw(int range) override;

 private:
  std::uint32_t seed_ = 0;
};

}  // namespace mf
