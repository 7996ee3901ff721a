#pragma once

#include <optional>
#include <string>

namespace mf {

// Whether a window can be shown at all. Qt ends the process with an abort when it cannot
// reach a display; the program asks first and says so in words instead.
// Returns the reason when there is no usable display.
std::optional<std::string> DisplayProblem();

// In a Wayland session with XWayland, the face runs on X11 unless the user chose a
// platform: under Wayland a window cannot place or move itself, and the face must.
void PreferX11InWaylandSession();

}  // namespace mf
