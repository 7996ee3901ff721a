#pragma once

#include <QPoint>

class QKeyEvent;

namespace mf {

// The face's right-click menu and its shortcuts, as the face window sees them. The splash
// window owns the menu; the face only asks it to match a key and to open at the mouse.
class FacePopup {
 public:
  virtual ~FacePopup() = default;
  // A key going down while the face is the active window: true when it matched a menu
  // shortcut (the item's handler has run and the key goes no further).
  virtual bool MatchShortcut(const QKeyEvent& key) = 0;
  // Opens the menu at a point on the screen (after the element's own release handler ran).
  virtual void Popup(const QPoint& global_pos) = 0;
};

}  // namespace mf
