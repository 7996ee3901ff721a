#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "face/elements.h"
#include "game/device_variables.h"
#include "handheld/pointer_capture.h"
#include "timers/game_timer.h"

namespace mf {

// Everything a save state holds of the handheld, as plain values: what is saved, and what
// a state being loaded is checked as before any of it is taken.
struct HandheldState {
  struct NamedSchedule {
    std::string name;
    GameTimer::Schedule schedule;
  };
  struct Look {
    bool visible = false;
    std::optional<El> picture;
  };

  TimePoint now{0};
  DeviceVariables variables;
  std::vector<NamedSchedule> timers;  // in the device's order, each under its name
  std::array<Look, kElementCount> face;
  PointerCapture pointer;
};

}  // namespace mf
