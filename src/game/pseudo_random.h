#pragma once

#include <cstdint>

#include "game/time_source.h"

namespace mf {

// The seed the device takes at every generator tick: the time of day in milliseconds.
std::uint32_t TimeOfDaySeed(const TimeOfDay& time);

// The platform's classic generator: a 32-bit linear congruential sequence whose high bits
// scale a draw onto its range. The seed is mixed first: the device seeds afresh at every
// generator tick from the time of day, so consecutive seeds lie almost exactly one drop
// period apart, and one step of the sequence from such seeds moves the draw by a nearly
// fixed amount, a sweep across the machines that a player learns in one game. Mixed, seeds
// a few milliseconds apart give unrelated draws.
class PseudoRandom final : public RandomSource {
 public:
  void Seed(std::uint32_t seed) override;
  int Draw(int range) override;

 private:
  std::uint32_t seed_ = 0;
};

}  // namespace mf
