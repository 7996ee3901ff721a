#pragma once

#include <array>
#include <string_view>

#include "controls/control.h"

namespace mf {

// The keyboard's keys by default, the same on every front end that has a keyboard. A key is
// named as Qt's portable key text names it ("Left", "M", "Return"); a front end turns its own
// key codes into these names. A control may have several keys, a row each.
struct DefaultKey {
  std::string_view key;
  Control control;
};
inline constexpr std::array<DefaultKey, 10> kDefaultKeys{{
    {"Left", Control::Left},
    {"Right", Control::Right},
    {"M", Control::Mode},
    {"A", Control::Acl},
    {"S", Control::SoundSwitch},
    {"P", Control::Pause},
    {"Pause", Control::Pause},
    {"Return", Control::Play},
    {"Enter", Control::Play},
    {"Space", Control::Play},
}};

}  // namespace mf
