#pragma once

#include <cstdint>
#include <optional>

#include "face/elements.h"
#include "libretro/device_adapter.h"
#include "libretro/state_stream.h"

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

// Turns the frame's pad and pointer into the device's events: presses and releases when a
// button changes, a held arrow repeating its key-down as a held keyboard key does, and the
// pointer working the face's buttons exactly as the left mouse button does in the desktop
// program (the element under a press keeps the pointer until the release; the sound switch
// toggles on a press and release over it).
class InputMap {
 public:
  void Frame(DeviceAdapter& device, const PadState& pad, const PointerState& pointer,
             TimePoint now);

  void Save(StateWriter& out) const;
  // False for values that cannot be this map's; nothing changes then.
  bool Load(StateReader& in);

 private:
  void Arrow(DeviceAdapter& device, DeviceKey key, bool held, TimePoint now, bool& was_held,
             TimePoint& next_repeat);
  void Pointer(DeviceAdapter& device, const PointerState& pointer);

  PadState pad_;
  TimePoint next_left_repeat_{0};
  TimePoint next_right_repeat_{0};
  bool pointer_pressed_ = false;
  std::optional<El> captured_;
};

}  // namespace mf::libretro
