#include "app/pad_controls.h"

namespace mf {

namespace {

// What each of the pad's buttons is on the face.
struct PadRole {
  MoneyfallPadButton button;
  Control control;
};
constexpr std::array kPadRoles{
    PadRole{MONEYFALL_PAD_LEFT, Control::Left},
    PadRole{MONEYFALL_PAD_RIGHT, Control::Right},
    PadRole{MONEYFALL_PAD_MODE, Control::Mode},
    PadRole{MONEYFALL_PAD_ACL, Control::Acl},
    PadRole{MONEYFALL_PAD_SOUND_SWITCH, Control::SoundSwitch},
    PadRole{MONEYFALL_PAD_START, Control::Pause},
};

std::optional<Control> ControlOf(MoneyfallPadButton button, PadWindow window) {
  if (window != PadWindow::Face) return std::nullopt;
  for (const PadRole& role : kPadRoles)
    if (role.button == button) return role.control;
  return std::nullopt;
}

bool IsButton(MoneyfallPadButton button) { return button >= 0 && button < MONEYFALL_PAD_BUTTONS; }

}  // namespace

void PadControls::Press(MoneyfallPadButton button) {
  if (!IsButton(button) || held_[button]) return;
  if (const auto control = ControlOf(button, active_window_())) Hold(button, *control);
}

void PadControls::Release(MoneyfallPadButton button) {
  if (IsButton(button)) LetGo(button);
}

void PadControls::WindowChanged() {
  for (int button = 0; button < MONEYFALL_PAD_BUTTONS; ++button)
    LetGo(static_cast<MoneyfallPadButton>(button));
}

void PadControls::Hold(MoneyfallPadButton button, Control control) {
  held_[button] = control;
  sink_.Press(control);
}

void PadControls::LetGo(MoneyfallPadButton button) {
  const auto control = held_[button];
  if (!control) return;
  held_[button].reset();
  sink_.Release(*control);
}

}  // namespace mf
