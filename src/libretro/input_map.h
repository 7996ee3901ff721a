#pragma once

#include <bitset>
#include <optional>

#include "controls/pad_layout.h"
#include "handheld/handheld.h"
#include "handheld/state_serializer.h"

namespace mf::libretro {

// The pad's buttons held this frame, by the standard pad's places (PadButton).
using PadButtons = std::bitset<kPadButtonCount>;

// The RetroPad's button (RETRO_DEVICE_ID_JOYPAD_*) at each of the standard pad's places: the
// RetroPad names its face buttons by a Super Nintendo's letters, B at the bottom, A on the
// right, Y on the left and X on top.
struct RetroPadButton {
  unsigned id;
  PadButton button;
};
extern const std::array<RetroPadButton, kPadButtonCount> kRetroPadButtons;

// The pointer (mouse or touch screen) in face pixels, and whether it is pressed.
struct PointerState {
  bool pressed = false;
  int x = -1;
  int y = -1;
};

// Whether the core works a control from the pad. PLAY is not one (the core has no splash
// window), nor pause: RetroArch pauses a core itself, stopping its frames, and the handheld's
// clock is the frames'.
constexpr bool CoreTakes(Control control) {
  return control != Control::Play && control != Control::Pause;
}

// Turns the frame's pad and pointer into the handheld's controls: each pad button works the
// controls the default pad layout gives it (PLAY aside: the core has no splash window), a
// press on a pictured control works that control until the release, any other press of the
// pointer is the left mouse button's. A control is pressed when the first of its buttons goes
// down and released when the last lets go; a held arrow presses again as a held keyboard key
// repeats, which matters to the device: another key's release clears its latch, and the held
// arrow's next repeat acts again.
class InputMap {
 public:
  void Frame(Handheld& handheld, PadButtons pad, const PointerState& pointer, TimePoint now);

  // What the map remembers between frames. Reading refuses a repeat due further ahead than a
  // held key's first repeat from `now`, and a press on a picture that holds nothing. Once
  // applied, the handheld is told which controls are held (HoldWithoutActing).
  void Serialize(StateSerializer& s, Handheld& handheld, TimePoint now);

 private:
  using Controls = std::bitset<kControlCount>;
  void Repeat(Handheld& handheld, Control arrow, TimePoint now);

  Controls held_;
  bool pointer_pressed_ = false;
  // The control a pointer press on its picture holds until the release.
  std::optional<Control> touched_;
  // When each arrow's held key repeats next (Left, Right).
  std::array<TimePoint, 2> next_repeat_{TimePoint{0}, TimePoint{0}};
};

}  // namespace mf::libretro
