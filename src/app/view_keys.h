#pragma once

#include <Qt>
#include <array>
#include <optional>

class QKeyEvent;

namespace mf {

// What the view's keys do to the face window, and to the volume over its sound.
enum class ViewAction { ZoomIn, ZoomOut, ActualSize, FullScreen, OnTop, VolumeUp, VolumeDown };

struct ViewKey {
  Qt::Key key;
  bool ctrl;        // with Ctrl held (no other modifier), or with none
  bool any_shift;   // Shift may be held too: "+" needs it on many layouts
  ViewAction action;
};

// The view's keys; the keypad's keys count as the main keyboard's. Every other key, and these
// with other modifiers, are not the view's.
inline constexpr std::array<ViewKey, 8> kViewKeys{{
    {Qt::Key_Plus, true, true, ViewAction::ZoomIn},
    {Qt::Key_Equal, true, false, ViewAction::ZoomIn},
    {Qt::Key_Minus, true, false, ViewAction::ZoomOut},
    {Qt::Key_0, true, false, ViewAction::ActualSize},
    {Qt::Key_F11, false, false, ViewAction::FullScreen},
    {Qt::Key_T, true, false, ViewAction::OnTop},
    {Qt::Key_Up, true, false, ViewAction::VolumeUp},
    {Qt::Key_Down, true, false, ViewAction::VolumeDown},
}};

std::optional<ViewAction> ViewActionFor(int key, Qt::KeyboardModifiers modifiers);
std::optional<ViewAction> ViewActionFor(const QKeyEvent& event);

}  // namespace mf
