#pragma once

#include <QObject>

#include "app/face_screenshot.h"
#include "app/face_window.h"
#include "app/state_keys.h"
#include "app/state_slots.h"
#include "game/device_error.h"

namespace mf {

// The keys of save states and screenshots on the face (kStateKeys): each acts once per press,
// taken before the face's own key handling, and says over the face what it did; a save, a
// load or a screenshot that fails is told in the error box, and changes nothing.
class StateShortcuts : public QObject {
 public:
  StateShortcuts(FaceWindow& face, StateSlots& states, FaceScreenshots screenshots,
                 ErrorSink& errors);

  void Act(const StateKeyPress& press);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FaceWindow& face_;
  StateSlots& slots_;
  FaceScreenshots screenshots_;
  ErrorSink& errors_;
};

}  // namespace mf
