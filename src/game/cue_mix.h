#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace mf {

// How the cues share the output, the one rule every player of the cues mixes by. Each cue
// plays at its file's own level; only when the loudest samples of the cues sounding together
// would add up past full scale are they all turned down alike, just enough that the sum
// cannot clip. Seven cues at once therefore never clip, and one cue alone is as loud as its
// file.
inline constexpr double kFullScale = 32767.0;

// The loudest 16-bit sample of a cue, at least 1.
inline int CuePeak(std::span<const std::int16_t> samples) {
  int peak = 1;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
  return peak;
}

// The gain, at most 1, of every cue sounding while the loudest samples of those cues add up
// to `peak_sum` (16-bit sample units).
constexpr double MixGain(double peak_sum) {
  return peak_sum <= kFullScale ? 1.0 : kFullScale / peak_sum;
}

}  // namespace mf
