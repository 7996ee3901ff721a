#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "controls/control.h"

namespace mf {

// A game pad's buttons by where they are on the standard pad (the names SDL's game controllers
// and the browsers' standard gamepad use): A is the bottom face button, B the right one, X the
// left, Y the top. A RetroPad names the same places by a Super Nintendo's letters (B bottom, A
// right, Y left, X top); a libretro core translates. A front end turns its pad's left stick
// pushed left or right into DpadLeft or DpadRight.
enum class PadButton : std::uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  LeftStick,
  RightStick,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};

struct PadButtonName {
  PadButton button;
  std::string_view name;
};
inline constexpr std::array<PadButtonName, 14> kPadButtonNames{{
    {PadButton::A, "A"},
    {PadButton::B, "B"},
    {PadButton::X, "X"},
    {PadButton::Y, "Y"},
    {PadButton::Back, "Back"},
    {PadButton::Start, "Start"},
    {PadButton::LeftShoulder, "LeftShoulder"},
    {PadButton::RightShoulder, "RightShoulder"},
    {PadButton::LeftStick, "LeftStick"},
    {PadButton::RightStick, "RightStick"},
    {PadButton::DpadUp, "DpadUp"},
    {PadButton::DpadDown, "DpadDown"},
    {PadButton::DpadLeft, "DpadLeft"},
    {PadButton::DpadRight, "DpadRight"},
}};
inline constexpr std::size_t kPadButtonCount = kPadButtonNames.size();

constexpr std::string_view NameOf(PadButton button) {
  for (const PadButtonName& row : kPadButtonNames)
    if (row.button == button) return row.name;
  return {};
}

constexpr std::optional<PadButton> PadButtonNamed(std::string_view name) {
  for (const PadButtonName& row : kPadButtonNames)
    if (row.name == name) return row.button;
  return std::nullopt;
}

// The pad's buttons by default, on every front end. The arrows are the D-pad's; Start, or the
// bottom face button, is the mode button, as Start picks the game on an emulated handheld, and
// on a splash window they are PLAY; Back (Select) is the sound switch; the left shoulder is ACL,
// out of a thumb's way; the top face button pauses. A button with a Play row and another row
// is PLAY where a splash window waits and the other control on the face.
struct DefaultPadButton {
  PadButton button;
  Control control;
};
inline constexpr std::array<DefaultPadButton, 9> kDefaultPad{{
    {PadButton::DpadLeft, Control::Left},
    {PadButton::DpadRight, Control::Right},
    {PadButton::Start, Control::Mode},
    {PadButton::A, Control::Mode},
    {PadButton::Back, Control::SoundSwitch},
    {PadButton::LeftShoulder, Control::Acl},
    {PadButton::Y, Control::Pause},
    {PadButton::Start, Control::Play},
    {PadButton::A, Control::Play},
}};

}  // namespace mf
