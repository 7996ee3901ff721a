#include "tick_recorder.h"

#include <algorithm>

namespace mf::bench {

namespace {
double Ms(std::chrono::microseconds us) {
  return static_cast<double>(us.count()) / 1000.0;
}
}  // namespace

TickRecorder::TickRecorder(Handheld& handheld, TimerDriver& driver)
    : handheld_(handheld), driver_(driver), started_(driver.Now()) {
  driver.SetLatenessProbe([this](std::chrono::microseconds late) { Wake(late); });
  // The handheld hands over every tick already under its error guard.
  handheld.SetTickRunner([this](GameTimer& timer, const std::function<void()>& tick) {
    Record(timer);
    tick();
    handler_ms_.push_back(Ms(driver_.Now() - late_at_.back()));
  });
}

void TickRecorder::Wake(std::chrono::microseconds late) {
  // Called just before a delivery: note the due time of every tick about to be delivered,
  // since the timer set moves each one on to its next due time before its handler runs.
  wake_late_ms_.push_back(Ms(late));
  ++wake_;
  const TimePoint now = driver_.Now();
  for (const auto& timer : handheld_.Timers().Timers()) {
    if (!timer.CanTick() || timer.Due() > now) continue;
    Track& track = tracks_[&timer];
    track.seen_due = timer.Due();
    track.seen_at_wake = wake_;
  }
}

void TickRecorder::Record(GameTimer& timer) {
  const TimePoint now = driver_.Now();
  const std::chrono::microseconds interval = std::chrono::milliseconds(timer.Interval());
  Track& track = tracks_[&timer];

  // The timer is already rescheduled: its tick was due at the phase point before its next
  // due time, or earlier still if it fell more than an interval behind (then the wake's
  // record has it, on the same phase).
  TimePoint due = timer.Due() - interval;
  const bool seen = track.seen_at_wake == wake_ && track.seen_due <= due &&
                    (due - track.seen_due) % interval == std::chrono::microseconds(0);
  if (seen)
    due = track.seen_due;
  else
    ++inferred_;
  track.seen_at_wake = 0;

  late_ms_.push_back(Ms(now - due));
  late_timer_.push_back(&timer);
  late_at_.push_back(now);
  ++ticks_by_timer_[timer.Name()];

  // A run goes on while the interval and the phase stay; enabling or retiming starts anew.
  const bool same_run = track.run_ticks > 0 && track.run_interval_ms == timer.Interval() &&
                        due > track.last_due &&
                        (due - track.run_start) % interval == std::chrono::microseconds(0);
  if (!same_run) {
    track.run_interval_ms = timer.Interval();
    track.run_start = due - interval;
    track.run_ticks = 0;
  }
  ++track.run_ticks;
  track.last_due = due;
  if (track.run_ticks > longest_.ticks)
    longest_ = {timer.Name(), timer.Interval(), track.run_ticks, Ms(now - track.run_start) / 1000.0,
                Ms(now - (track.run_start + track.run_ticks * interval))};
}

std::vector<TickRecorder::Notable> TickRecorder::Top(const std::vector<double>& ms,
                                                     std::size_t count) const {
  std::vector<std::size_t> order(ms.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  count = std::min(count, order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count), order.end(),
                    [&ms](std::size_t a, std::size_t b) { return ms[a] > ms[b]; });
  std::vector<Notable> top;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t i = order[k];
    top.push_back({late_timer_[i]->Name(), ms[i], Ms(late_at_[i] - started_) / 1000.0});
  }
  return top;
}

}  // namespace mf::bench
