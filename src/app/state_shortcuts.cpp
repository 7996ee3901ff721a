/*
 * Turns the face's key presses into save-state, load-state, screenshot and slot actions. The
 * filter installed on the face takes each press that StateKeyFor recognises before the face sees
 * it, and Act carries the action out. A success goes to the face's message, a failure to the error
 * sink.
 */
#include "app/state_shortcuts.h"

#include <QKeyEvent>

namespace mf {

StateShortcuts::StateShortcuts(FaceWindow& face, StateSlots& states, FaceScreenshots screenshots,
                               ErrorSink& errors)
    : QObject(&face),
      face_(face),
      slots_(states),
      screenshots_(std::move(screenshots)),
      errors_(errors) {
  face_.installEventFilter(this);
}

void StateShortcuts::Act(const StateKeyPress& press) {
  const auto tell = [this](bool failed, const QString& message) {
    if (failed)
      errors_.ShowError(message.toStdString());
    else
      face_.ShowMessage(message);
  };
  switch (press.action) {
    case StateAction::Save: {
      const auto out = slots_.Save();
      tell(out.failed, out.message);
      return;
    }
    case StateAction::Load: {
      const auto out = slots_.Load();
      tell(out.failed, out.message);
      return;
    }
    case StateAction::Screenshot: {
      const auto out = screenshots_.Write(face_.FacePicture());
      tell(out.failed, out.message);
      return;
    }
    // Choosing a slot cannot fail, so its text always goes to the face's message.
    case StateAction::Slot:
      face_.ShowMessage(slots_.Select(press.slot));
      return;
  }
}

bool StateShortcuts::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const auto press = StateKeyFor(*key);
  if (!press) return false;
  // Auto-repeats are still swallowed, so a held F5 saves once and its repeats never reach the
  // face.
  if (!key->isAutoRepeat()) Act(*press);
  return true;
}

}  // namespace mf
