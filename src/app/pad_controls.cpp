#include "app/pad_controls.h"

#include <algorithm>

namespace mf {

namespace {

// What each of the pad's buttons is in each window (none where it does nothing).
struct PadRole {
  MoneyfallPadButton button;
  std::optional<Control> on_splash;
  std::optional<Control> on_face;
};
constexpr std::array kPadRoles{
    PadRole{MONEYFALL_PAD_LEFT, std::nullopt, Control::Left},
    PadRole{MONEYFALL_PAD_RIGHT, std::nullopt, Control::Right},
    PadRole{MONEYFALL_PAD_MODE, std::nullopt, Control::Mode},
    PadRole{MONEYFALL_PAD_ACL, std::nullopt, Control::Acl},
    PadRole{MONEYFALL_PAD_SOUND_SWITCH, std::nullopt, Control::SoundSwitch},
    PadRole{MONEYFALL_PAD_START, Control::Play, Control::Pause},
    PadRole{MONEYFALL_PAD_ACCEPT, Control::Play, std::nullopt},
};

std::optional<Control> ControlOf(MoneyfallPadButton button, PadWindow window) {
  for (const PadRole& role : kPadRoles) {
    if (role.button != button) continue;
    if (window == PadWindow::Splash) return role.on_splash;
    if (window == PadWindow::Face) return role.on_face;
  }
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
  const bool already = std::find(held_.begin(), held_.end(), control) != held_.end();
  held_[button] = control;
  if (!already) sink_.Press(control);
}

void PadControls::LetGo(MoneyfallPadButton button) {
  const auto control = held_[button];
  if (!control) return;
  held_[button].reset();
  if (std::find(held_.begin(), held_.end(), control) == held_.end()) sink_.Release(*control);
}

}  // namespace mf
