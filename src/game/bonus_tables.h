#pragma once

#include <array>

#include "core_private.h"

namespace mf {

// The bonus game's tables.

// The reel strip: the symbol code at each place the spinning reels show (`Reel_Step` 1..5;
// code 1 shows 1, 2 shows 3, 3 shows 7). Entry 0 is never shown.
inline constexpr std::array<int, 6> kReelStrip{0, 1, 2, 1, 2, 3};

// Payout steps (100 points each) owed by the symbol code of three of a kind: 1s, 3s, 7s.
// Three 7s also give a bag.
inline constexpr int kSevensPayoutSteps = 5;
inline constexpr std::array<int, 4> kPayoutSteps{0, 1, 2, kSevensPayoutSteps};

}  // namespace mf
