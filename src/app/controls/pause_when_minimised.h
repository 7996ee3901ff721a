#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "app/controls/handheld_controls.h"
#include "app/controls/key_bindings.h"

namespace mf {

// Pauses the handheld while its window is minimised, and lets it go on when the window comes
// back, unless it was paused already (then it stays paused for the player to resume).
class PauseWhenMinimised : public QObject {
 public:
  PauseWhenMinimised(QObject& window, HandheldControls& controls);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HandheldControls& controls_;
  bool paused_here_ = false;
};

// The settings file's "Pause/WhenMinimised": "true" or "false", false when missing; any other
// text gives `warn` one line and false.
bool ReadPauseWhenMinimised(const SettingReader& read,
                            const std::function<void(const QString&)>& warn);

}  // namespace mf
