// The player's controls, once for every front end: which device key or pictured button each
// works and when.
#include <array>
#include <optional>
#include <utility>

#include "handheld/handheld.h"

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

std::optional<Key> ArrowOf(Control control) {
  if (control == Control::Left) return Key::Left;
  if (control == Control::Right) return Key::Right;
  return std::nullopt;
}

}  // namespace

void Handheld::Press(Control control) {
  const auto index = static_cast<std::size_t>(control);
  if (const auto arrow = ArrowOf(control)) {
    held_.set(index);
    KeyDown(*arrow);
    return;
  }
  if (held_.test(index)) return;
  held_.set(index);
  if (control == Control::Pause) {
    Paused() ? Resume() : Pause();
  } else if (const auto button = ButtonOf(control)) {
    ButtonDown(*button);
  }
}

void Handheld::Release(Control control) {
  const auto index = static_cast<std::size_t>(control);
  if (!held_.test(index)) return;
  held_.reset(index);
  if (const auto arrow = ArrowOf(control)) {
    KeyUp(*arrow);
  } else if (const auto button = ButtonOf(control)) {
    // The click needs the press the device saw: a press made in a pause never clicks.
    const bool saw_press = buttons_down_.contains(*button);
    ButtonUp(*button);
    if (saw_press) ButtonClick(*button);
  }
}

void Handheld::HoldAsPressed() {
  const bool pause_held = held_.test(static_cast<std::size_t>(Control::Pause));
  held_.reset();
  held_.set(static_cast<std::size_t>(Control::Pause), pause_held);
  for (const auto& [control, button] : kButtonControls)
    held_.set(static_cast<std::size_t>(control), buttons_down_.contains(button));
  held_.set(static_cast<std::size_t>(Control::Left), keys_down_.contains(Key::Left));
  held_.set(static_cast<std::size_t>(Control::Right), keys_down_.contains(Key::Right));
}

void Handheld::HoldWithoutActing(std::bitset<kControlCount> held) {
  for (const ControlName& row : kControlNames) {
    const auto index = static_cast<std::size_t>(row.control);
    const bool now_held = held.test(index);
    if (now_held == held_.test(index)) continue;
    held_.set(index, now_held);
    if (const auto arrow = ArrowOf(row.control))
      now_held ? void(keys_down_.insert(*arrow)) : void(keys_down_.erase(*arrow));
    else if (const auto button = ButtonOf(row.control))
      now_held ? void(buttons_down_.insert(*button)) : void(buttons_down_.erase(*button));
  }
}

void Handheld::ReleaseAll() {
  for (const ControlName& row : kControlNames) Release(row.control);
}

}  // namespace mf
