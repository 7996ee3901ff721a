#include "app/controls/handheld_controls.h"

#include <array>
#include <optional>
#include <utility>

namespace mf {

namespace {

// The pictured button a control works. The sound switch is two pictures with the one click
// handler; the upper one stands for both.
constexpr std::array<std::pair<Control, El>, 3> kButtonControls{{
    {Control::Mode, El::Puls_Modo},
    {Control::Acl, El::Puls_ACL},
    {Control::SoundSwitch, El::Puls_SoundOn},
}};

std::optional<El> ButtonOf(Control control) {
  for (const auto& [c, button] : kButtonControls)
    if (c == control) return button;
  return std::nullopt;
}

}  // namespace

void HandheldControls::Press(Control control) {
  switch (control) {
    case Control::Left:
      handheld_.KeyDown(Key::Left);
      return;
    case Control::Right:
      handheld_.KeyDown(Key::Right);
      return;
    case Control::Pause:
      SetPaused(!handheld_.Paused());
      return;
    case Control::Play:
      if (play_) play_();
      return;
    default:
      if (const auto button = ButtonOf(control)) handheld_.ButtonDown(*button);
  }
}

void HandheldControls::Release(Control control) {
  switch (control) {
    case Control::Left:
      handheld_.KeyUp(Key::Left);
      return;
    case Control::Right:
      handheld_.KeyUp(Key::Right);
      return;
    case Control::Pause:
    case Control::Play:
      return;
    default:
      if (const auto button = ButtonOf(control)) {
        handheld_.ButtonUp(*button);
        handheld_.ButtonClick(*button);
      }
  }
}

void HandheldControls::SetPaused(bool paused) {
  if (paused == handheld_.Paused()) return;
  if (paused)
    handheld_.Pause();
  else
    handheld_.Resume();
  if (pause_listener_) pause_listener_(paused);
}

}  // namespace mf
