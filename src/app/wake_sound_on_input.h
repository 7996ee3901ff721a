#pragma once

#include <QEvent>
#include <QObject>

#include "game/sound_cues.h"

namespace mf {

// Wakes the sound cues at every key or mouse press on a window, before the window handles it:
// a closed audio device starts opening while the press is still on its way to the game, and
// the player's touches keep it from closing.
class WakeSoundOnInput : public QObject {
 public:
  WakeSoundOnInput(QObject& window, SoundCues& cues) : QObject(&window), cues_(cues) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
        type == QEvent::MouseButtonDblClick)
      cues_.Wake();
    return false;
  }

 private:
  SoundCues& cues_;
};

}  // namespace mf
