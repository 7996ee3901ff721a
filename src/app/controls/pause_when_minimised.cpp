/*
 * Pauses the handheld when its window is minimised and resumes it on restore, and reads from the
 * settings whether this is wanted.
 */
#include "app/controls/pause_when_minimised.h"

#include <QEvent>
#include <QWidget>

namespace mf {

PauseWhenMinimised::PauseWhenMinimised(QObject& window, HandheldControls& controls)
    : QObject(&window), controls_(controls) {
  window.installEventFilter(this);
}

bool PauseWhenMinimised::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::WindowStateChange) return false;
  const bool minimised = static_cast<QWidget*>(watched)->isMinimized();
  // paused_here_ records that this filter made the pause, so a pause the player made before
  // minimising is not undone on restore.
  if (minimised && !controls_.Paused()) {
    controls_.SetPaused(true);
    paused_here_ = true;
  } else if (!minimised && paused_here_) {
    controls_.SetPaused(false);
    paused_here_ = false;
  }
  // Returns false so the window still handles its own state change.
  return false;
}

bool ReadPauseWhenMinimised(const SettingReader& read,
                            const std::function<void(const QString&)>& warn) {
  return ReadTrueOrFalse(read, QStringLiteral("Pause/WhenMinimised"), warn);
}

}  // namespace mf
