/*
 * Turns pad buttons into controls for the active window, tracking which controls each button holds
 * and how many buttons hold each control. Only the first holder of a control presses it, and only
 * the last holder to let go releases it. As a result, two buttons that overlap on one control send
 * a single press and a single release. WindowChanged and SetMap let every button go through the
 * same counting path.
 */
#include "app/pad_controls.h"

#include <algorithm>

namespace mf {

// The module tells the standard pad's buttons in the program's own order.
static_assert(static_cast<int>(PadButton::A) == MONEYFALL_PAD_A &&
              static_cast<int>(PadButton::Back) == MONEYFALL_PAD_BACK &&
              static_cast<int>(PadButton::LeftShoulder) == MONEYFALL_PAD_LEFT_SHOULDER &&
              static_cast<int>(PadButton::DpadRight) == MONEYFALL_PAD_DPAD_RIGHT &&
              kPadButtonCount == MONEYFALL_PAD_BUTTONS);

namespace {

bool IsButton(MoneyfallPadButton button) {
  return button >= 0 && button < MONEYFALL_PAD_BUTTONS;
}

// Whether the window takes the control: the splash window PLAY, the face the rest.
bool Takes(PadWindow window, Control control) {
  if (window == PadWindow::None) return false;
  // In the splash window only Play passes; in the face window every control but Play passes.
  return (control == Control::Play) == (window == PadWindow::Splash);
}

std::size_t Index(Control control) {
  return static_cast<std::size_t>(control);
}

}  // namespace

void PadControls::Press(MoneyfallPadButton button) {
  // A button that already holds controls ignores a repeated press, so its controls are not counted
  // twice.
  if (!IsButton(button) || !held_[button].empty()) return;
  const PadWindow window = active_window_();
  for (const Control control : map_.ControlsOf(static_cast<PadButton>(button))) {
    if (!Takes(window, control)) continue;
    held_[button].push_back(control);
    if (holders_[Index(control)]++ == 0) sink_.Press(control);
  }
}

void PadControls::Release(MoneyfallPadButton button) {
  if (IsButton(button)) LetGo(button);
}

void PadControls::WindowChanged() {
  for (int button = 0; button < MONEYFALL_PAD_BUTTONS; ++button)
    LetGo(static_cast<MoneyfallPadButton>(button));
}

void PadControls::LetGo(MoneyfallPadButton button) {
  // std::exchange empties the button's list as it is read, so a second release of the same button
  // finds nothing to let go.
  for (const Control control : std::exchange(held_[button], {}))
    if (--holders_[Index(control)] == 0) sink_.Release(control);
}

}  // namespace mf
