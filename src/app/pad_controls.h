#pragma once

#include <array>
#include <functional>
#include <vector>

#include "app/controls.h"
#include "app/controls/pad_bindings.h"
#include "gamepad/gamepad_module.h"

namespace mf {

// The active window, as far as the pad is concerned: the splash window takes PLAY, the face
// the handheld's controls.
enum class PadWindow { None, Splash, Face };

// The pads' buttons as the controls the pad map gives them in the active window, sent to the
// one sink the keyboard sends to. As the keyboard, the pad works only the active window: a
// button pressed while no window of the pad's is active does nothing, nor does its release; a
// control held when the active window changes is released then, so none stays held in a
// window that no longer listens. Two buttons of one control hold it until both let go.
class PadControls {
 public:
  PadControls(ControlSink& sink, std::function<PadWindow()> active_window, PadMap map = {})
      : sink_(sink), active_window_(std::move(active_window)), map_(std::move(map)) {}

  // The buttons work as `map` says from now on; what they hold is let go first.
  void SetMap(PadMap map) {
    WindowChanged();
    map_ = std::move(map);
  }

  void Press(MoneyfallPadButton button);
  void Release(MoneyfallPadButton button);
  void WindowChanged();

 private:
  void LetGo(MoneyfallPadButton button);

  ControlSink& sink_;
  std::function<PadWindow()> active_window_;
  PadMap map_;
  // The controls each button holds now.
  std::array<std::vector<Control>, MONEYFALL_PAD_BUTTONS> held_{};
  // How many buttons hold each control.
  std::array<int, kControlCount> holders_{};
};

}  // namespace mf
