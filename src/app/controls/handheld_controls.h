#pragma once

#include <functional>

#include "app/controls.h"
#include "handheld/handheld.h"

namespace mf {

// Where the keyboard and the gamepad work the handheld: every control is the handheld's own
// (Handheld::Press and Release), but PLAY, which brings the face on from the splash window.
class HandheldControls final : public ControlSink {
 public:
  explicit HandheldControls(Handheld& handheld) : handheld_(handheld) {}

  void Press(Control control) override;
  void Release(Control control) override;

  // What PLAY does (the splash window's own PLAY); nothing until set.
  void SetPlay(std::function<void()> play) { play_ = std::move(play); }
  // Told whether the handheld is paused, whenever that changes.
  void SetPauseListener(std::function<void(bool paused)> listener) {
    handheld_.SetPauseListener(std::move(listener));
  }
  // Pauses or resumes the handheld (the pause control, a minimised window).
  void SetPaused(bool paused);
  bool Paused() const { return handheld_.Paused(); }

 private:
  Handheld& handheld_;
  std::function<void()> play_;
};

}  // namespace mf
