#include "app/timer_driver.h"

namespace mf {

TimerDriver::TimerDriver(TimerSet& timers, QObject* parent) : QObject(parent), timers_(timers) {
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &TimerDriver::Fire);
  timers_.SetScheduleChanged([this] { Arm(); });
  Arm();
}

void TimerDriver::Arm() {
  const auto next = timers_.NextDue();
  if (!next) {
    wake_.stop();
    return;
  }
  // QTimer counts whole milliseconds: sleep for the whole ones and, if woken a fraction
  // early, go round once more with a zero wait rather than deliver late.
  const auto wait = *next - timers_.Now();
  const auto ms = wait.count() <= 0 ? 0 : static_cast<int>(wait.count() / 1000);
  wake_.start(ms);
}

void TimerDriver::Fire() {
  if (const auto next = timers_.NextDue(); next && probe_) {
    const auto late = timers_.Now() - *next;
    if (late.count() >= 0) probe_(late);
  }
  // A delivery re-arms through the schedule listener; woken a fraction early, nothing
  // was due and the wait is armed again here.
  if (timers_.DeliverDue() == 0) Arm();
}

}  // namespace mf
