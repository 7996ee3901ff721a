// The mouse on the face, once for every front end: which element takes a press, what a
// press, a release and a click call, and when the face is dragged. The handlers a pictured
// button calls come from its row in kPicturedButtons; every other picture drags the face.
#include "game/pictured_buttons.h"
#include "game/tform1.h"
#include "handheld/handheld.h"

namespace mf {

PointerOutcome Handheld::PointerDown(int x, int y, MouseButton button, PressKind kind) {
  CatchUp();
  PointerOutcome out;
  // A second button pressed while one is held goes to the element that has the mouse.
  if (!pointer_.captured) pointer_.captured = ElementAt(x, y);
  if (!pointer_.captured) return out;
  const El e = *pointer_.captured;
  if (button == MouseButton::Left) pointer_.click_armed = kind == PressKind::Single;
  if (PicturedButtonOf(e)) {
    MouseDown(e, button);
    return out;
  }
  // Any button's press on a picture anchors the drag; only the left one drags.
  pointer_.drag_x = x - Info(e).left;
  pointer_.drag_y = y - Info(e).top;
  out.drag_started = button == MouseButton::Left;
  return out;
}

PointerOutcome Handheld::PointerMove(int x, int y, bool left_held) {
  CatchUp();
  PointerOutcome out;
  // Without a press the picture under the mouse gets the move, as the device's pictures
  // each get their own.
  const std::optional<El> e = pointer_.captured ? pointer_.captured : ElementAt(x, y);
  if (!left_held || !e || Info(*e).mouse != MouseRole::Drag) return out;
  out.move_window = true;
  out.dx = x - Info(*e).left - pointer_.drag_x;
  out.dy = y - Info(*e).top - pointer_.drag_y;
  return out;
}

PointerOutcome Handheld::PointerUp(int x, int y, MouseButton button, bool buttons_still_held) {
  CatchUp();
  PointerOutcome out;
  if (!pointer_.captured) return out;
  const El e = *pointer_.captured;
  if (!buttons_still_held) pointer_.captured.reset();
  if (const PicturedButton* own = PicturedButtonOf(e)) {
    MouseUp(e, button);
    // A click: a left press and release on the same picture, the release over it.
    if (own->click && button == MouseButton::Left && pointer_.click_armed &&
        Info(e).Contains(x, y))
      Click(e);
  }
  if (button == MouseButton::Left) pointer_.click_armed = false;
  out.open_menu = button == MouseButton::Right;
  return out;
}

void Handheld::ButtonDown(El button) {
  CatchUp();
  MouseDown(button, MouseButton::Left);
}

void Handheld::ButtonUp(El button) {
  CatchUp();
  MouseUp(button, MouseButton::Left);
}

void Handheld::ButtonClick(El button) {
  CatchUp();
  Click(button);
}

// Paused, the device sees no press and no click (the pointer rule still captures, drags and
// opens the menu). A left release reaches the device only after a press it saw (at the resume
// when it comes in the pause): a press dropped in the pause must not end in a release after
// it, which for ACL would bring the clock back in the middle of a game.
void Handheld::MouseDown(El button, MouseButton mouse) {
  if (Paused()) return;
  if (mouse == MouseButton::Left) buttons_down_.insert(button);
  if (const PicturedButton* row = PicturedButtonOf(button); row && row->mouse_down)
    Guarded([&] { (device_.get()->*row->mouse_down)(mouse); });
}

void Handheld::MouseUp(El button, MouseButton mouse) {
  const bool saw_press = mouse == MouseButton::Left ? buttons_down_.contains(button) : !Paused();
  Release(saw_press, [this, button, mouse] {
    if (mouse == MouseButton::Left) buttons_down_.erase(button);
    if (const PicturedButton* row = PicturedButtonOf(button); row && row->mouse_up)
      Guarded([&] { (device_.get()->*row->mouse_up)(mouse); });
  });
}

void Handheld::Click(El button) {
  if (Paused()) return;
  if (const PicturedButton* row = PicturedButtonOf(button); row && row->click)
    Guarded([&] { (device_.get()->*row->click)(); });
}

}  // namespace mf
