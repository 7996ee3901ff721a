#include "app/state_keys.h"

#include <QKeyEvent>

namespace mf {

namespace {

// The scan code of the top row's 1 as the window system numbers it (X11 and Wayland count
// Linux's key codes from 8, Windows its keyboard's own codes); 2 to 9 follow it.
#ifdef _WIN32
constexpr quint32 kScanCodeOfOne = 2;
#else
constexpr quint32 kScanCodeOfOne = 10;
#endif

}  // namespace

std::optional<StateKeyPress> StateKeyFor(int key, Qt::KeyboardModifiers modifiers,
                                         quint32 native_scan_code) {
  modifiers &= ~Qt::KeyboardModifiers(Qt::KeypadModifier);
  if (modifiers == Qt::NoModifier) {
    for (const StateKey& entry : kStateKeys)
      if (entry.key == key) return StateKeyPress{entry.action};
    return std::nullopt;
  }
  if (modifiers != Qt::ShiftModifier) return std::nullopt;
  if (key >= Qt::Key_1 && key <= Qt::Key_9)
    return StateKeyPress{StateAction::Slot, key - Qt::Key_0};
  if (native_scan_code >= kScanCodeOfOne && native_scan_code < kScanCodeOfOne + 9)
    return StateKeyPress{StateAction::Slot,
                         static_cast<int>(native_scan_code - kScanCodeOfOne) + 1};
  return std::nullopt;
}

std::optional<StateKeyPress> StateKeyFor(const QKeyEvent& event) {
  return StateKeyFor(event.key(), event.modifiers(), event.nativeScanCode());
}

bool IsStateKey(QKeyCombination key) {
  return StateKeyFor(key.key(), key.keyboardModifiers()).has_value();
}

}  // namespace mf
