/*
 * Wires the Handheld to its device. PowerOn makes TForm1 on the handheld's clock and ports and
 * keeps pointers to its parts; the other methods dereference them, so PowerOn must come first.
 * Listeners set before power-on are kept and given to the device when it is made, while those set
 * after are passed straight on. Key events catch the clock up first and run the device's handler
 * under the guard.
 */
#include "handheld/handheld.h"

#include <stdexcept>
#include <string>

#include "game/tform1.h"

namespace mf {

Handheld::Handheld() = default;

Handheld::~Handheld() = default;

void Handheld::PowerOn(DevicePorts ports) {
  device_ = std::make_unique<TForm1>(DeviceClock(), ports);
  face_ = &device_->Face();
  variables_ = device_.get();
  timers_ = &device_->Timers();
  errors_ = &ports.errors;
  cues_ = &ports.cues;
  if (face_listener_) device_->Face().SetListener(face_listener_);
  if (schedule_listener_) timers_->SetScheduleChanged(schedule_listener_);
  Guarded([this] { device_->FormCreate(); });
}

void Handheld::KeyDown(Key key) {
  CatchUp();
  if (Paused()) return;
  keys_down_.insert(key);
  Guarded([&] { device_->FormKeyDown(key); });
}

void Handheld::KeyUp(Key key) {
  CatchUp();
  // The device clears its latch at the release of any key, one it never saw pressed too.
  Release(!Paused() || keys_down_.contains(key), [this, key] {
    keys_down_.erase(key);
    Guarded([&] { device_->FormKeyUp(key); });
  });
}

void Handheld::AdvanceBefore(TimePoint end) {
  if (Paused()) return;
  // Advancing to one step before end delivers only the ticks due before it; e.g. with end at 100,
  // a tick due at 99 fires and one due at 100 waits. The clock is then put at end, or left where
  // it is if already later.
  AdvanceTo(end - TimePoint(1));
  clock_.Set(std::max(clock_.Now(), end));
}

void Handheld::SetScheduleListener(std::function<void()> listener) {
  schedule_listener_ = std::move(listener);
  if (timers_) timers_->SetScheduleChanged(schedule_listener_);
}

void Handheld::SetTickRunner(TimerSet::TickRunner runner) {
  // The device's own runner puts every tick under the guard; the new one goes around it.
  timers_->SetTickRunner([this, runner = std::move(runner)](
                             GameTimer& timer, const std::function<void()>& tick) {
    // The tick is wrapped in the guard here, so a failing tick still ends at the error port while
    // the runner is around it.
    runner(timer, [&] { Guarded(tick); });
  });
}

void Handheld::SetFaceListener(std::function<void(El)> listener) {
  face_listener_ = std::move(listener);
  if (device_) device_->Face().SetListener(face_listener_);
}

const GameTimer& Handheld::Timer(std::string_view name) const {
  if (const GameTimer* timer = timers_->Find(name)) return *timer;
  throw std::out_of_range("no timer " + std::string(name));
}

}  // namespace mf
