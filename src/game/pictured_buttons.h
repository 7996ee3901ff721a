#pragma once

#include <algorithm>
#include <array>

#include "core_private.h"
#include "face/elements.h"
#include "game/tform1.h"

namespace mf {

// What the mouse works on each pictured button of the face: the handlers a press and a
// release call, or the handler a click calls (the sound switch's two pictures). The element
// table marks these four as buttons with handlers of their own; every other picture a press
// lands on drags the face.
struct PicturedButton {
  El element;
  void (TForm1::*mouse_down)(MouseButton);
  void (TForm1::*mouse_up)(MouseButton);
  void (TForm1::*click)();
};

inline constexpr std::array<PicturedButton, 4> kPicturedButtons{{
    {El::Puls_SoundOff, nullptr, nullptr, &TForm1::Puls_SoundOnClick},
    {El::Puls_SoundOn, nullptr, nullptr, &TForm1::Puls_SoundOnClick},
    {El::Puls_Modo, &TForm1::Puls_ModoMouseDown, &TForm1::Puls_ModoMouseUp, nullptr},
    {El::Puls_ACL, &TForm1::Puls_ACLMouseDown, &TForm1::Puls_ACLMouseUp, nullptr},
}};

// The element's row, or nullptr for a picture that is not a button.
inline const PicturedButton* PicturedButtonOf(El e) {
  const auto row = std::find_if(kPicturedButtons.begin(), kPicturedButtons.end(),
                                [e](const PicturedButton& b) { return b.element == e; });
  return row == kPicturedButtons.end() ? nullptr : &*row;
}

}  // namespace mf
