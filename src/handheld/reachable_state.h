#pragma once

#include <string>

#include "handheld/handheld_state.h"
#include "timers/timer_set.h"

namespace mf {

// Why the device could never be in this state, or empty if it could: every variable within
// what the game's handlers can give it, the flags in agreement, every one of the device's
// timers present once under its name with an interval its handlers can set and a schedule
// on its own phase, every element holding a picture it can be given. `timers` is the
// device's own set, for the names.
std::string WhyUnreachable(const HandheldState& state, const TimerSet& timers);

}  // namespace mf
