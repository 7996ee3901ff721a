/*
 * Implements the timer rules and the scheduler that delivers them. Each GameTimer setter updates
 * its own state, then calls its set's Changed. Changed tells the listener at once or, during
 * DeliverDue, once when delivery ends. DeliverDue reads the clock once and keeps ticking the
 * earliest due timer until none is due, rescheduling each before its handler runs.
 * VirtualClock::AdvanceTo steps the clock to each next due time and delivers there.
 */
#include <algorithm>
#include <utility>

#include "timers/game_timer.h"
#include "timers/timer_set.h"
#include "timers/virtual_clock.h"

namespace mf {

namespace {
std::chrono::microseconds Ms(int ms) {
  return std::chrono::milliseconds(ms);
}
}  // namespace

GameTimer::GameTimer(TimerSet& set, std::string name, int interval_ms, Handler handler)
    : set_(set), name_(std::move(name)), interval_ms_(interval_ms), handler_(std::move(handler)) {}

void GameTimer::SetInterval(int interval_ms) {
  if (interval_ms == interval_ms_) return;
  interval_ms_ = interval_ms;
  if (enabled_) Restart(set_.Now());
  set_.Changed();
}

void GameTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) Restart(set_.Now());
  set_.Changed();
}

// No Restart: a restored timer keeps its saved start and due, so its phase carries over, and a due
// time already past ticks once at the next delivery.
void GameTimer::SetSchedule(const Schedule& schedule) {
  interval_ms_ = schedule.interval_ms;
  enabled_ = schedule.enabled;
  start_ = schedule.start;
  due_ = schedule.due;
  set_.Changed();
}

void GameTimer::Restart(TimePoint now) {
  start_ = now;
  due_ = now + Ms(interval_ms_);
}

void GameTimer::Reschedule(TimePoint now) {
  // Keep the phase: the next tick is the first point start + k x interval after now, so a
  // late delivery neither bursts nor drifts.
  const auto period = Ms(interval_ms_);
  // Integer division counts the whole periods passed: with start 0, interval 100 ms and now 250
  // ms, k is 3 and the timer is due at 300 ms. DeliverDue calls this only for timers that can
  // tick, so the period is never zero.
  const auto k = (now - start_) / period + 1;
  due_ = start_ + k * period;
}

GameTimer& TimerSet::Add(std::string name, int interval_ms, GameTimer::Handler handler) {
  return timers_.emplace_back(*this, std::move(name), interval_ms, std::move(handler));
}

std::optional<TimePoint> TimerSet::NextDue() const {
  std::optional<TimePoint> next;
  for (const auto& t : timers_)
    if (t.CanTick() && (!next || t.Due() < *next)) next = t.Due();
  return next;
}

GameTimer* TimerSet::Find(std::string_view name) {
  const auto t = std::find_if(timers_.begin(), timers_.end(),
                              [name](const GameTimer& timer) { return timer.Name() == name; });
  return t == timers_.end() ? nullptr : &*t;
}

const GameTimer* TimerSet::Find(std::string_view name) const {
  return const_cast<TimerSet*>(this)->Find(name);
}

void TimerSet::DisableAll() {
  bool any = false;
  for (auto& t : timers_) {
    // The flag is set directly rather than through SetEnabled, so the listener hears one change at
    // most, and none if every timer was already off.
    any = any || t.enabled_;
    t.enabled_ = false;
  }
  if (any) Changed();
}

std::vector<GameTimer::Schedule> TimerSet::Schedules() const {
  std::vector<GameTimer::Schedule> schedules;
  for (const auto& t : timers_) schedules.push_back(t.GetSchedule());
  return schedules;
}

bool TimerSet::SetSchedules(const std::vector<GameTimer::Schedule>& schedules) {
  if (schedules.size() != timers_.size()) return false;
  for (std::size_t i = 0; i < schedules.size(); ++i) timers_[i].SetSchedule(schedules[i]);
  return true;
}

int TimerSet::DeliverDue() {
  const TimePoint now = clock_.Now();
  delivering_ = true;
  int delivered = 0;
  // Each timer ticks at most once per delivery; ticks go out earliest first, ties in the
  // order the timers were added. What a handler changes is seen by the ticks after it.
  for (;;) {
    GameTimer* next = nullptr;
    for (auto& t : timers_)
      if (t.CanTick() && t.Due() <= now && (!next || t.Due() < next->Due())) next = &t;
    if (!next) break;
    // This runs before the handler, so a handler that retimes its own timer overrides this step
    // instead of being overwritten by it.
    next->Reschedule(now);
    ++delivered;
    if (tick_runner_)
      tick_runner_(*next, next->handler_);
    else
      next->handler_();
  }
  delivering_ = false;
  if (changed_while_delivering_ || delivered > 0) {
    changed_while_delivering_ = false;
    if (schedule_changed_) schedule_changed_();
  }
  return delivered;
}

void TimerSet::Changed() {
  if (delivering_) {
    changed_while_delivering_ = true;
    return;
  }
  if (schedule_changed_) schedule_changed_();
}

void VirtualClock::AdvanceTo(TimerSet& timers, TimePoint target) {
  while (auto due = timers.NextDue()) {
    if (*due > target) break;
    now_ = std::max(now_, *due);
    timers.DeliverDue();
  }
  now_ = std::max(now_, target);
}

}  // namespace mf
