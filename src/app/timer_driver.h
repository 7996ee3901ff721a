#pragma once

#include <QObject>
#include <functional>

#include "app/precise_wake.h"
#include "timers/timer_set.h"

namespace mf {

// Runs the game timers on the real clock: one precise single-shot wake-up armed for the next
// due tick. When it fires, every tick due by then is delivered (in time order, one per
// timer) and the timer is armed again for whatever is due next.
class TimerDriver : public QObject {
 public:
  explicit TimerDriver(TimerSet& timers, QObject* parent = nullptr);

  // For measurements: called before each delivery with how late the earliest due tick is.
  using LatenessProbe = std::function<void(std::chrono::microseconds late)>;
  void SetLatenessProbe(LatenessProbe probe) { probe_ = std::move(probe); }

 private:
  void Arm();
  void Fire();

  TimerSet& timers_;
  PreciseWake wake_;
  LatenessProbe probe_;
};

}  // namespace mf
