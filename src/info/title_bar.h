#pragma once

class QWidget;

namespace mf {

// Asks the window manager for a title bar with no buttons at all: no system menu and no close,
// minimize or maximize box, and the window can only be moved. The window flags say so on
// Windows; on X11 the window manager reads the Motif hints, which Qt fills with every function
// allowed when no button is asked for, so they are written here. Call it before the window is
// first shown; elsewhere it does nothing.
void WithoutTitleBarButtons(QWidget& window);

}  // namespace mf
