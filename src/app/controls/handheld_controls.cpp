/*
 * Passes every control to the handheld except PLAY, which runs the play callback if one is set,
 * and turns pause requests into the handheld's Pause or Resume.
 */
#include "app/controls/handheld_controls.h"

namespace mf {

void HandheldControls::Press(Control control) {
  if (control == Control::Play) {
    if (play_) play_();
    return;
  }
  handheld_.Press(control);
}

void HandheldControls::Release(Control control) {
  handheld_.Release(control);
}

void HandheldControls::SetPaused(bool paused) {
  if (paused)
    handheld_.Pause();
  else
    handheld_.Resume();
}

}  // namespace mf
