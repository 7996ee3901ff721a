#pragma once

#include <string>

#include "handheld/handheld_state.h"

namespace mf {

// Why the device could never be in this state, or empty if it could: every variable within
// what the game's handlers can give it, the flags in agreement with each other and with the
// timers that run, every one of the device's timers present once under its name with an
// interval its handlers can set and a schedule on its own phase, every element showing and
// holding what the variables and timers allow, the mouse's capture on an element that takes
// it.
std::string WhyUnreachable(const HandheldState& state);

}  // namespace mf
