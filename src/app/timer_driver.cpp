#include "app/timer_driver.h"

namespace mf {

TimerDriver::TimerDriver(TimerSet& timers, QObject* parent)
    : QObject(parent), timers_(timers), wake_([this] { Fire(); }) {
  timers_.SetScheduleChanged([this] { Arm(); });
  Arm();
}

void TimerDriver::Arm() {
  const auto next = timers_.NextDue();
  if (!next) {
    wake_.Stop();
    return;
  }
  wake_.Start(*next - timers_.Now());
}

void TimerDriver::Fire() {
  if (const auto next = timers_.NextDue(); next && probe_) {
    const auto late = timers_.Now() - *next;
    if (late.count() >= 0) probe_(late);
  }
  // A delivery re-arms through the schedule listener; woken a fraction early (where the
  // wake counts whole milliseconds), nothing was due and the wait is armed again here.
  if (timers_.DeliverDue() == 0) Arm();
}

}  // namespace mf
