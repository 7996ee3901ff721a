/*
 * Drives either a handheld or a bare timer set from one PreciseWake: Arm sets the wake for the
 * next due time, and Fire delivers what is due and arms it again. For a handheld, its time is
 * derived from an anchor pair of handheld time and steady time. Follow resets that pair whenever
 * the handheld was paused or its clock moved without the driver. CatchUp advances the handheld to
 * the derived time. A schedule change during CatchUp only sets a flag, and the wake is armed once
 * the advance is done.
 */
#include "app/timer_driver.h"

#include <utility>

namespace mf {

TimerDriver::TimerDriver(Handheld& handheld, QObject* parent)
    : TimerDriver(nullptr, &handheld, parent) {
  anchor_device_ = left_at_ = handheld.Now();
  anchor_steady_ = steady_.Now();
  handheld.SetScheduleListener([this] { Arm(); });
  handheld.SetCatchUp([this] { CatchUp(); });
  Arm();
}

TimerDriver::TimerDriver(TimerSet& timers, QObject* parent)
    : TimerDriver(&timers, nullptr, parent) {
  timers.SetScheduleChanged([this] { Arm(); });
  Arm();
}

TimerDriver::TimerDriver(TimerSet* timers, Handheld* handheld, QObject* parent)
    : QObject(parent), timers_(timers), handheld_(handheld), wake_([this] { Fire(); }) {}

TimePoint TimerDriver::Now() const {
  if (!handheld_) return timers_->Now();
  if (handheld_->Paused()) return handheld_->Now();
  // Anchored at handheld 5 s and steady 100 s, a steady reading of 102 s gives 7 s.
  return anchor_device_ + (steady_.Now() - anchor_steady_);
}

std::optional<TimePoint> TimerDriver::NextDue() const {
  return handheld_ ? handheld_->NextDue() : timers_->NextDue();
}

void TimerDriver::Follow() {
  const bool paused = handheld_->Paused();
  // Anchors again when paused, when just out of a pause (paused_seen_), or when the clock is not
  // where the driver left it, as after a state is loaded.
  if (paused || paused_seen_ || handheld_->Now() != left_at_) {
    anchor_device_ = left_at_ = handheld_->Now();
    anchor_steady_ = steady_.Now();
  }
  paused_seen_ = paused;
}

void TimerDriver::CatchUp() {
  Follow();
  if (handheld_->Paused()) return;
  const TimePoint target = Now();
  catching_up_ = true;
  handheld_->AdvanceTo(target);
  catching_up_ = false;
  left_at_ = handheld_->Now();
  // Arm is deferred while AdvanceTo runs, since it would Follow a clock mid-advance; it runs once
  // afterwards if the schedule changed meanwhile.
  if (std::exchange(changed_while_catching_up_, false)) Arm();
}

void TimerDriver::Arm() {
  if (catching_up_) {
    changed_while_catching_up_ = true;
    return;
  }
  if (handheld_) Follow();
  const auto next = NextDue();
  if (!next) {
    wake_.Stop();
    return;
  }
  wake_.Start(*next - Now());
}

void TimerDriver::Fire() {
  if (const auto next = NextDue(); next && probe_) {
    const auto late = Now() - *next;
    if (late.count() >= 0) probe_(late);
  }
  // Woken a fraction early (where the wake counts whole milliseconds), nothing was due and
  // the wait is armed again.
  if (handheld_)
    CatchUp();
  else
    timers_->DeliverDue();
  Arm();
}

}  // namespace mf
