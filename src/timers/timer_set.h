#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "timers/clock.h"
#include "timers/game_timer.h"

namespace mf {

// The one scheduler behind every game timer. It answers "when is the next tick due" and
// delivers the ticks that are due, in time order; timers due at the same moment tick in
// the order they were added. The clock decides what "now" is: a VirtualClock in tests, the
// steady clock in the program, so what the tests prove is what runs.
class TimerSet {
 public:
  explicit TimerSet(const Clock& clock) : clock_(clock) {}
  TimerSet(const TimerSet&) = delete;
  TimerSet& operator=(const TimerSet&) = delete;

  // Timers live as long as the set; references stay valid.
  GameTimer& Add(std::string name, int interval_ms, GameTimer::Handler handler);

  TimePoint Now() const { return clock_.Now(); }

  // The earliest due time of all timers that can tick, if any.
  std::optional<TimePoint> NextDue() const;

  // Delivers every tick due at the clock's present time, one per timer, earliest first.
  // A handler may enable, disable or retime any timer, itself included; a timer it enables
  // falls due one interval later, so a delivery always ends. Returns the ticks delivered.
  int DeliverDue();

  // Called whenever a timer change may have moved the next due time (the program re-arms
  // its wake-up from it). Not called while ticks are being delivered; once after instead.
  void SetScheduleChanged(std::function<void()> listener) {
    schedule_changed_ = std::move(listener);
  }

  // Called around every tick: lets the owner guard handlers (see RunGuarded) or measure.
  using TickRunner = std::function<void(GameTimer&, const std::function<void()>& tick)>;
  void SetTickRunner(TickRunner runner) { tick_runner_ = std::move(runner); }

  // Disables every timer at once (the device's reset).
  void DisableAll();

  const std::deque<GameTimer>& Timers() const { return timers_; }
  // The timer of that name, or nullptr.
  GameTimer* Find(std::string_view name);
  const GameTimer* Find(std::string_view name) const;

  // The schedule of every timer, in the order they were added, and its restore: a saved
  // device brought back ticks at the same moments. A list of another length is refused.
  std::vector<GameTimer::Schedule> Schedules() const;
  bool SetSchedules(const std::vector<GameTimer::Schedule>& schedules);

 private:
  friend class GameTimer;
  void Changed();

  const Clock& clock_;
  std::deque<GameTimer> timers_;
  std::function<void()> schedule_changed_;
  TickRunner tick_runner_;
  bool delivering_ = false;
  bool changed_while_delivering_ = false;
};

}  // namespace mf
