#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace mf {

// Where a window of a given size stands when centred on a screen: half the spare width and
// height, rounded towards zero, never above or left of the screen's top-left corner.
QPoint CentreOnScreen(const QRect& screen, const QSize& window);

// The geometry of the primary screen; a 640 x 480 screen when there is none.
QRect PrimaryScreenGeometry();

// The device pixel ratio of the primary screen; 1 when there is none.
qreal PrimaryScreenPixelRatio();

// On Wayland the compositor places every window and moves it on the user's behalf: a window
// can neither put itself somewhere nor move itself. On X11 the program places its windows.
bool CompositorPlacesWindows();

}  // namespace mf
