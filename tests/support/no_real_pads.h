#pragma once

#include <cstdlib>

namespace mf::testing {

// Before SDL starts: the tests' pads are SDL's virtual ones, and SDL is kept from the
// machine's devices as far as its switches allow (no HID devices, no udev; SDL's Linux driver
// still lists /dev/input, where a test machine has no pads).
inline void KeepToVirtualPads() {
  setenv("SDL_JOYSTICK_HIDAPI", "0", 0);
  setenv("SDL_JOYSTICK_DISABLE_UDEV", "1", 0);
}

}  // namespace mf::testing
