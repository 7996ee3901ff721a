#pragma once

#include "game/device_input.h"

class QKeyEvent;

namespace mf {

// The key as the device tells keys apart: the left and right arrows, or another key.
Key DeviceKey(const QKeyEvent& event);

}  // namespace mf
