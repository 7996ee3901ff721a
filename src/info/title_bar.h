#pragma once

#include <QMargins>
#include <QPoint>
#include <optional>

class QWidget;

namespace mf {

// Asks the window manager for a title bar with no buttons at all: no system menu and no close,
// minimize or maximize box, and the window can only be moved. The window flags say so on
// Windows; on X11 the window manager reads the Motif hints, which Qt fills with every function
// allowed when no button is asked for, so they are written here. Call it before the window is
// first shown; elsewhere it does nothing.
void WithoutTitleBarButtons(QWidget& window);

// The extents of the frame an X11 window manager has put around a shown window, as the
// manager itself tells them, in the window's own pixels; nothing while it has not (or elsewhere
// than on X11).
std::optional<QMargins> FrameExtents(QWidget& window);

// Asks the X11 window manager to put the window's frame with its top-left corner at a point
// of the screen, in the window's own pixels and in the terms the window's gravity hint gives.
// Qt's own idea of a reparented window's place can lag behind the manager's, so the request
// does not go through Qt.
void PlaceFrameAt(QWidget& window, QPoint frame_top_left, const QMargins& extents);

}  // namespace mf
