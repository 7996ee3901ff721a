#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/sound_cues.h"

namespace mf {

// How the cues share the output, the one rule every player of the cues mixes by. Seven cues
// sounding at once must not clip: each cue is scaled so that its loudest sample stays within
// a seventh of full scale, less 5 % for the rounding of a mixer's volume steps. Quieter
// files keep their level.
inline constexpr double kCueShareOfFullScale = 0.95 / static_cast<double>(kCueTable.size());

// The loudest 16-bit sample of a cue, at least 1.
inline int CuePeak(std::span<const std::int16_t> samples) {
  int peak = 1;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
  return peak;
}

// The gain, at most 1, that keeps a cue whose loudest sample is `peak` within its share.
constexpr double CueGain(int peak) {
  return std::min(1.0, kCueShareOfFullScale * 32767.0 / std::max(peak, 1));
}

}  // namespace mf
