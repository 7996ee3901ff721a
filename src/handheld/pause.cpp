// Pausing the handheld: the device is frozen by holding its timers and its cues, and brought
// back by moving every timer's schedule on by the time it stood still.
#include <utility>
#include <vector>

#include "handheld/handheld.h"

namespace mf {

void Handheld::Pause() {
  if (Paused()) return;
  paused_at_ = Now();
  cues_->Pause();
  // The driver's wake-up is for a tick that must not come now.
  if (schedule_listener_) schedule_listener_();
  if (pause_listener_) pause_listener_(true);
}

void Handheld::Resume() {
  if (!Paused()) return;
  const TimePoint paused_for = Now() - *paused_at_;
  paused_at_.reset();
  // Start and due move alike, so each timer keeps its phase (tick n at start + n x interval).
  std::vector<GameTimer::Schedule> schedules = timers_->Schedules();
  for (GameTimer::Schedule& s : schedules) {
    s.start += paused_for;
    s.due += paused_for;
  }
  timers_->SetSchedules(schedules);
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
