#include "game/pseudo_random.h"

namespace mf {

std::uint32_t TimeOfDaySeed(const TimeOfDay& time) {
  return static_cast<std::uint32_t>(((time.hour * 60 + time.minute) * 60 + time.second) * 1000 +
                                    time.millisecond);
}

void PseudoRandom::Seed(std::uint32_t seed) {
  // A 32-bit finalizer: every bit of the seed reaches every bit of the state.
  seed ^= seed >> 16;
  seed *= 0x85ebca6bu;
  seed ^= seed >> 13;
  seed *= 0xc2b2ae35u;
  seed ^= seed >> 16;
  seed_ = seed;
}

int PseudoRandom::Draw(int range) {
  if (range <= 0) return 0;
  seed_ = seed_ * 0x08088405u + 1u;
  // The high bits are the well-mixed ones: scale the whole 32-bit state onto the range.
  return static_cast<int>((static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(range)) >>
                          32);
}

}  // namespace mf
