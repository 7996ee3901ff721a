#pragma once

#include <functional>

#include "app/controls.h"
#include "handheld/handheld.h"

namespace mf {

// Where the keyboard and the gamepad work the handheld: each control as the mouse or the
// device's own key would. The arrows are the device's arrow keys; the mode button and ACL go
// down at the press and up at the release, looking pressed in between; the sound switch is
// clicked as the mouse clicks it, at the release; pause freezes the handheld or lets it go on;
// PLAY brings the face on from the splash window.
class HandheldControls final : public ControlSink {
 public:
  explicit HandheldControls(Handheld& handheld) : handheld_(handheld) {}

  void Press(Control control) override;
  void Release(Control control) override;

  // What PLAY does (the splash window's own PLAY); nothing until set.
  void SetPlay(std::function<void()> play) { play_ = std::move(play); }
  // Told whether the handheld is paused, whenever that changes.
  void SetPauseListener(std::function<void(bool paused)> listener) {
    pause_listener_ = std::move(listener);
  }
  // Pauses or resumes the handheld (the pause control, a minimised window).
  void SetPaused(bool paused);
  bool Paused() const { return handheld_.Paused(); }

 private:
  Handheld& handheld_;
  std::function<void()> play_;
  std::function<void(bool)> pause_listener_;
};

}  // namespace mf
