#pragma once

#include <optional>
#include <string>

namespace mf {

// Picks the window system the program runs on and makes sure it can be reached. Qt ends the
// process with an abort when its platform cannot start; the program asks first and says so
// in one sentence instead.
//
// With no platform chosen by the user (QT_QPA_PLATFORM), an X display that answers is
// preferred, XWayland included: there the face places and moves itself as the device does.
// A Wayland session without a usable X display runs natively, where the compositor places
// the windows. Sets QT_QPA_PLATFORM to the choice; returns the sentence when no display
// can be used. A chosen platform is checked alike: xcb needs its X display to answer, wayland
// its socket and Qt's plugin, and any other (offscreen for tests) an installed plugin. Qt's
// command-line options never reach the toolkit (see RunProgram), so these are all it uses.
std::optional<std::string> ChooseDisplay();

// Whether the X display named as in $DISPLAY accepts a connection and has the screen it
// names, tried the way the toolkit will connect.
bool X11DisplayAnswers(const std::string& display);

}  // namespace mf
