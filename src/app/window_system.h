#pragma once

#include <QGuiApplication>

namespace mf {

// On Wayland the compositor places every window and moves it on the user's behalf: a window
// can neither put itself somewhere nor move itself. On X11 the program places its windows.
inline bool CompositorPlacesWindows() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace mf
