#pragma once

#include <optional>

#include "app/zoom_step.h"

namespace mf {

// How the face window is shown, as chosen on the command line or remembered in the settings
// file; what is not chosen keeps the window as it was last left (or as the device shows it:
// 1x, in a window, not above others).
struct ViewChoices {
  std::optional<ZoomStep> zoom;
  std::optional<bool> full_screen;
  std::optional<bool> on_top;
};

}  // namespace mf
