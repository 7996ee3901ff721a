#pragma once

#include <array>
#include <functional>
#include <optional>

#include "app/controls.h"
#include "gamepad/gamepad_module.h"

namespace mf {

// Whether the face is the active window, as far as the pad is concerned.
enum class PadWindow { None, Face };

// The pads' buttons as the controls they are on the face, sent to the one sink the keyboard
// sends to. As the keyboard, the pad works only while the face is the active window; Start
// pauses. A button pressed while it is not does nothing, nor does its release; a control held
// when the active window changes is released then, so none stays held in a window that no
// longer listens.
class PadControls {
 public:
  PadControls(ControlSink& sink, std::function<PadWindow()> active_window)
      : sink_(sink), active_window_(std::move(active_window)) {}

  void Press(MoneyfallPadButton button);
  void Release(MoneyfallPadButton button);
  void WindowChanged();

 private:
  void Hold(MoneyfallPadButton button, Control control);
  void LetGo(MoneyfallPadButton button);

  ControlSink& sink_;
  std::function<PadWindow()> active_window_;
  // The control each button holds now, if any.
  std::array<std::optional<Control>, MONEYFALL_PAD_BUTTONS> held_{};
};

}  // namespace mf
