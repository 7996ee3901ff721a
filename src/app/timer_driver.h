#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "app/precise_wake.h"
#include "handheld/handheld.h"
#include "timers/timer_set.h"

namespace mf {

// Runs the game timers on the real clock: one precise single-shot wake-up armed for the next
// due tick. When it fires, every tick due by then is delivered (in time order, one per
// timer) and the timer is armed again for whatever is due next.
class TimerDriver : public QObject {
 public:
  // The handheld's timers, through its next-due and deliver entry points.
  explicit TimerDriver(Handheld& handheld, QObject* parent = nullptr);
  // A bare timer set of the same rules.
  explicit TimerDriver(TimerSet& timers, QObject* parent = nullptr);

  // For measurements: called before each delivery with how late the earliest due tick is.
  using LatenessProbe = std::function<void(std::chrono::microseconds late)>;
  void SetLatenessProbe(LatenessProbe probe) { probe_ = std::move(probe); }

 private:
  // What the driver needs of the timers it runs.
  struct Schedule {
    std::function<std::optional<TimePoint>()> next_due;
    std::function<TimePoint()> now;
    std::function<int()> deliver_due;
  };
  TimerDriver(Schedule schedule, QObject* parent);
  void Arm();
  void Fire();

  Schedule schedule_;
  PreciseWake wake_;
  LatenessProbe probe_;
};

}  // namespace mf
