/*
 * Turns a window's key events into control presses and releases for a sink through the key map;
 * bound keys are swallowed and the rest pass on.
 */
#include "app/controls/key_controls.h"

#include <QKeyEvent>

namespace mf {

KeyControls::KeyControls(QObject& window, const KeyMap& keys, ControlSink& sink,
                         std::set<Control> controls)
    : QObject(&window), keys_(keys), sink_(sink), controls_(std::move(controls)) {
  // The filter is the window's child and is installed on the window itself, so it sees keys before
  // the window's own handlers and goes away with the window.
  window.installEventFilter(this);
}

bool KeyControls::eventFilter(QObject*, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  const auto control = keys_.ControlOf(key);
  if (!control || !controls_.contains(*control)) return false;
  if (key.isAutoRepeat()) {
    // X11 sends a held key's repeats as release and press pairs: only the arrows' presses go on.
    const bool arrow = *control == Control::Left || *control == Control::Right;
    if (type == QEvent::KeyPress && arrow) sink_.Press(*control);
    // A repeat is swallowed even when nothing is passed on, so the window never sees a bound key.
    return true;
  }
  if (type == QEvent::KeyPress)
    sink_.Press(*control);
  else
    sink_.Release(*control);
  return true;
}

}  // namespace mf
