#pragma once

#include <cstdint>

#include "handheld/handheld.h"
#include "handheld/state_serializer.h"

namespace mf::libretro {

// The RetroPad's buttons as the device knows them.
struct PadState {
  bool left = false;
  bool right = false;
  bool mode = false;   // the mode button
  bool reset = false;  // the reset button, held as long as the pad button is
  bool sound = false;  // the sound switch, worked at the release
};

// The pointer (mouse or touch screen) in face pixels, and whether it is pressed.
struct PointerState {
  bool pressed = false;
  int x = -1;
  int y = -1;
};

// Turns the frame's pad and pointer into the handheld's events: presses and releases when a
// button changes, a held arrow repeating its key-down as a held keyboard key does, and the
// pointer's presses and releases, which the handheld works as the left mouse button; a press
// on the pictured LEFT or RIGHT key holds that arrow until the release, as a finger on a
// touch screen would.
class InputMap {
 public:
  void Frame(Handheld& handheld, const PadState& pad, const PointerState& pointer, TimePoint now);

  // What the map remembers between frames. Reading refuses a repeat due further ahead than
  // a held key's first repeat from `now`.
  void Serialize(StateSerializer& s, TimePoint now);

 private:
  void Arrow(Handheld& handheld, Key key, bool held, TimePoint now, bool& was_held,
             TimePoint& next_repeat);

  PadState pad_;
  TimePoint next_left_repeat_{0};
  TimePoint next_right_repeat_{0};
  bool pointer_pressed_ = false;
  // The arrow a pointer press on its picture holds until the release.
  bool touch_left_ = false;
  bool touch_right_ = false;
};

}  // namespace mf::libretro
