#pragma once

#include <QKeyCombination>
#include <Qt>
#include <array>
#include <optional>

class QKeyEvent;

namespace mf {

// What the keys of save states and screenshots do, as emulators have them.
enum class StateAction { Save, Load, Screenshot, Slot };

struct StateKey {
  Qt::Key key;
  StateAction action;
};

// The keys without a modifier. Shift with a digit of the top row, 1 to 9, chooses the slot.
inline constexpr std::array<StateKey, 3> kStateKeys{{
    {Qt::Key_F5, StateAction::Save},
    {Qt::Key_F7, StateAction::Load},
    {Qt::Key_F12, StateAction::Screenshot},
}};

struct StateKeyPress {
  StateAction action;
  int slot = 0;  // for StateAction::Slot, 1 to 9
};

// The action of a key. Shift with a digit is told by the digit (a layout whose top row gives
// digits with Shift) or by the key's place on the keyboard (one that gives "!" or "&" there):
// `native_scan_code` as the window system numbers keys, 0 when unknown.
std::optional<StateKeyPress> StateKeyFor(int key, Qt::KeyboardModifiers modifiers,
                                         quint32 native_scan_code = 0);
std::optional<StateKeyPress> StateKeyFor(const QKeyEvent& event);

// Whether a key is one of these, so no control can be given it.
bool IsStateKey(QKeyCombination key);

}  // namespace mf
