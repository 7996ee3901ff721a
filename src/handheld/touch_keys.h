#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "face/elements.h"
#include "game/device_input.h"

namespace mf {

// A touch screen has no arrow keys: a finger on the pictured LEFT or RIGHT key holds that
// arrow key down until it lifts. (On the desktop the mouse drags the face by these pictures.)
struct TouchKey {
  El element;
  Key key;
};
inline constexpr std::array<TouchKey, 2> kTouchKeys{{
    {El::Im_Puls_Sx, Key::Left},
    {El::Im_Puls_Dx, Key::Right},
}};

// The arrow key a finger on `element` holds, if any.
inline std::optional<Key> TouchKeyOf(std::optional<El> element) {
  const auto row = std::find_if(kTouchKeys.begin(), kTouchKeys.end(),
                                [&](const TouchKey& t) { return element == t.element; });
  return row == kTouchKeys.end() ? std::nullopt : std::optional<Key>(row->key);
}

}  // namespace mf
