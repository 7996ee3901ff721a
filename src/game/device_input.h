#pragma once

#include <cstdint>

namespace mf {

// A key as the device tells keys apart: the two arrow keys work the game, and the release
// of any key, another one included, clears the latch against auto-repeat. Every front end
// maps its own keys to these.
enum class Key : std::uint8_t { Left, Right, Other };

// The mouse button of a press or release, as the device tells them apart: the pictured
// buttons answer the left one only; the right one also opens the face's menu.
enum class MouseButton : std::uint8_t { Left, Right, Other };

}  // namespace mf
