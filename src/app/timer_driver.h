#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "app/precise_wake.h"
#include "handheld/handheld.h"
#include "timers/steady_clock.h"
#include "timers/timer_set.h"

namespace mf {

// Runs game timers in real time: one precise single-shot wake-up armed for the next due tick.
//
// A handheld's virtual clock is moved on as the machine's steady clock runs: at each wake-up,
// and before each of its events, it is advanced to the time elapsed, every tick due by then
// delivered at its own due time. While the handheld is paused its clock stands and the time
// passing is not its own; after a pause, or a state loaded, the clock goes on from where the
// handheld has it.
//
// A bare timer set on the steady clock has its due ticks delivered at each wake-up (in time
// order, one per timer).
class TimerDriver : public QObject {
 public:
  explicit TimerDriver(Handheld& handheld, QObject* parent = nullptr);
  explicit TimerDriver(TimerSet& timers, QObject* parent = nullptr);

  // The timers' time now: the handheld's as it follows the steady clock (where advancing
  // would put its clock), or the bare set's clock.
  TimePoint Now() const;

  // For measurements: called before each delivery with how late the earliest due tick is.
  using LatenessProbe = std::function<void(std::chrono::microseconds late)>;
  void SetLatenessProbe(LatenessProbe probe) { probe_ = std::move(probe); }

 private:
  TimerDriver(TimerSet* timers, Handheld* handheld, QObject* parent);
  std::optional<TimePoint> NextDue() const;
  void Arm();
  void Fire();
  // The handheld's clock to the time now, delivering what falls due on the way.
  void CatchUp();
  // Takes the handheld's clock as the time now when something other than the driver set it
  // (a state loaded) or it stood still (paused).
  void Follow();

  TimerSet* timers_;
  Handheld* handheld_;
  SteadyClock steady_;
  // The handheld's time at a moment of the steady clock: its time now follows from them.
  TimePoint anchor_device_{0};
  TimePoint anchor_steady_{0};
  // Where the driver last left the handheld's clock, and whether it was paused then.
  TimePoint left_at_{0};
  bool paused_seen_ = false;
  bool catching_up_ = false;
  bool changed_while_catching_up_ = false;
  PreciseWake wake_;
  LatenessProbe probe_;
};

}  // namespace mf
