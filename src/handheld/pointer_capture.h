#pragma once

#include <optional>

#include "face/elements.h"

namespace mf {

// What the handheld remembers of the mouse between its events: the element that took the
// press keeps the mouse until the last button comes up; a left press on a pictured button
// may become a click; where the last press landed on its picture anchors a drag.
struct PointerCapture {
  std::optional<El> captured;
  bool click_armed = false;
  int drag_x = 0;  // the press point relative to the pressed picture's top-left corner
  int drag_y = 0;
};

// What a pointer event asks of the front end beyond the device's own handlers.
struct PointerOutcome {
  // A left press on a drag picture: a window that the window system moves itself may hand
  // it the drag now (and then calls PointerLost: no moves or release follow).
  bool drag_started = false;
  // A move with the left button held on a drag picture: the window follows by this much,
  // first down, then across.
  bool move_window = false;
  int dx = 0;
  int dy = 0;
  // A right-button release on the face: the menu opens now, after the element's own
  // release handler has run.
  bool open_menu = false;
};

// A press is the second of a double click: it does not arm a click (the device counts the
// double click's second press as a press only).
enum class PressKind : bool { Single, SecondOfDouble };

}  // namespace mf
