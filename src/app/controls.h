#pragma once

namespace mf {

// What the player can work on the handheld and the program from a keyboard or a gamepad:
// the two arrows, the three pictured buttons, pause, and PLAY on the splash. A control is
// pressed and later released; a pictured button looks pressed in between, as under the mouse.
enum class Control { Left, Right, Mode, Acl, SoundSwitch, Pause, Play };

// Where the keyboard and the gamepad send their controls.
class ControlSink {
 public:
  virtual ~ControlSink() = default;
  virtual void Press(Control control) = 0;
  virtual void Release(Control control) = 0;
};

}  // namespace mf
