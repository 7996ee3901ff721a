#include "app/timer_driver.h"

namespace mf {

TimerDriver::TimerDriver(Handheld& handheld, QObject* parent)
    : TimerDriver(Schedule{[&handheld] { return handheld.NextDue(); },
                           [&handheld] { return handheld.Now(); },
                           [&handheld] { return handheld.DeliverDue(); }},
                  parent) {
  handheld.SetScheduleListener([this] { Arm(); });
  Arm();
}

TimerDriver::TimerDriver(TimerSet& timers, QObject* parent)
    : TimerDriver(Schedule{[&timers] { return timers.NextDue(); }, [&timers] { return timers.Now(); },
                           [&timers] { return timers.DeliverDue(); }},
                  parent) {
  timers.SetScheduleChanged([this] { Arm(); });
  Arm();
}

TimerDriver::TimerDriver(Schedule schedule, QObject* parent)
    : QObject(parent), schedule_(std::move(schedule)), wake_([this] { Fire(); }) {}

void TimerDriver::Arm() {
  const auto next = schedule_.next_due();
  if (!next) {
    wake_.Stop();
    return;
  }
  wake_.Start(*next - schedule_.now());
}

void TimerDriver::Fire() {
  if (const auto next = schedule_.next_due(); next && probe_) {
    const auto late = schedule_.now() - *next;
    if (late.count() >= 0) probe_(late);
  }
  // A delivery re-arms through the schedule listener; woken a fraction early (where the
  // wake counts whole milliseconds), nothing was due and the wait is armed again here.
  if (schedule_.deliver_due() == 0) Arm();
}

}  // namespace mf
