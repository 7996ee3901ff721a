// Pausing the handheld: its clock stands still and its cues are held, so the device is
// frozen as it stands; at the resume the clock moves on from there, every timer as far from
// its tick as it was.
#include <utility>

#include "handheld/handheld.h"

namespace mf {

void Handheld::Pause() {
  CatchUp();
  if (Paused()) return;
  paused_ = true;
  cues_->Pause();
  // The driver's wake-up is for a tick that must not come now.
  if (schedule_listener_) schedule_listener_();
  if (pause_listener_) pause_listener_(true);
}

void Handheld::Resume() {
  CatchUp();
  if (!Paused()) return;
  paused_ = false;
  cues_->Resume();
  for (auto& release : std::exchange(releases_at_resume_, {})) release();
  if (schedule_listener_) schedule_listener_();
  if (pause_listener_) pause_listener_(false);
}

void Handheld::Release(bool device_saw_press, std::function<void()> release) {
  if (!device_saw_press) return;
  if (Paused())
    releases_at_resume_.push_back(std::move(release));
  else
    release();
}

}  // namespace mf
