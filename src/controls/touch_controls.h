#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "controls/control.h"
#include "face/elements.h"

namespace mf {

// A finger on the face works the control of the picture it lands on, held until it lifts: the
// pictured LEFT and RIGHT keys are the arrows (a touch screen has no arrow keys; on the desktop
// the mouse drags the face by these pictures), and the three pictured buttons their own
// controls, so several fingers act at once. Both pictures of the sound switch are the switch.
struct TouchControl {
  El element;
  Control control;
};
inline constexpr std::array<TouchControl, 6> kTouchControls{{
    {El::Im_Puls_Sx, Control::Left},
    {El::Im_Puls_Dx, Control::Right},
    {El::Puls_Modo, Control::Mode},
    {El::Puls_ACL, Control::Acl},
    {El::Puls_SoundOn, Control::SoundSwitch},
    {El::Puls_SoundOff, Control::SoundSwitch},
}};

// The control a finger on `element` works, if any.
inline std::optional<Control> TouchControlOf(std::optional<El> element) {
  const auto row = std::find_if(kTouchControls.begin(), kTouchControls.end(),
                                [&](const TouchControl& t) { return element == t.element; });
  return row == kTouchControls.end() ? std::nullopt : std::optional(row->control);
}

}  // namespace mf
