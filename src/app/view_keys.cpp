/*
 * Looks a key up in kViewKeys, ignoring the keypad flag, and gives the first entry whose key
 * matches and whose modifiers are exactly Ctrl or none, as the entry asks.
 */
#include "app/view_keys.h"

#include <QKeyEvent>

namespace mf {

std::optional<ViewAction> ViewActionFor(int key, Qt::KeyboardModifiers modifiers) {
  modifiers &= ~Qt::KeyboardModifiers(Qt::KeypadModifier);
  for (const ViewKey& entry : kViewKeys) {
    if (entry.key != key) continue;
    Qt::KeyboardModifiers held = modifiers;
    // Where the entry allows Shift, Shift is dropped before comparing, so Ctrl+Shift+Plus matches
    // as Ctrl+Plus.
    if (entry.any_shift) held &= ~Qt::KeyboardModifiers(Qt::ShiftModifier);
    if (held == (entry.ctrl ? Qt::KeyboardModifiers(Qt::ControlModifier) : Qt::NoModifier))
      return entry.action;
  }
  return std::nullopt;
}

std::optional<ViewAction> ViewActionFor(const QKeyEvent& event) {
  return ViewActionFor(event.key(), event.modifiers());
}

}  // namespace mf
