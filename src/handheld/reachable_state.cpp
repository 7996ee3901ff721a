#include "handheld/reachable_state.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "face/segment_groups.h"
#include "game/bonus_tables.h"
#include "game/speed_table.h"
#include "game/timer_intervals.h"

namespace mf {

namespace {

// What play can give the variables. The score moves in steps of 10 and 100 from 0 and rolls
// over past 19999; the level is the score's thousands plus one; a bag takes a win of three
// 7s, more than 3.6 s of payout, so a million is beyond any session.
constexpr int kHighestScore = 19990;
constexpr int kHighestLevel = kHighestScore / 1000 + 1;
constexpr int kMostBags = 1'000'000;
constexpr int kLastBlinkStep = 6;   // the pause after the third miss count
constexpr int kAllReelsStopped = 4;
// Microseconds since power-on: past this a state is not one of this world.
constexpr std::int64_t kLatestUs = std::int64_t{1} << 52;

// Timers whose handlers give them another interval than the design one; every other timer
// keeps its design interval for good. The coin cycle's three are checked together.
struct Retimed {
  std::string_view name;
  std::array<int, 2> intervals;
};
constexpr std::array<Retimed, 3> kRetimed{{
    {"TimerOrologio", {kAtOnceMs, kClockTickMs}},
    {"Timer_Errore", {kBlinkStepMs, kGameOverPauseMs}},
    {"Timer_Bonus", {kAtOnceMs, kPayoutStepMs}},
}};

struct Speed {
  int moneta, braccio, genera;
  auto operator<=>(const Speed&) const = default;
};

Speed ArmedSpeed(int moneta, int genera) {
  return {moneta, moneta - kArmBeforeStep, genera};
}

// Every coin-cycle speed the handlers can set: the design intervals before any game, the
// two start speeds, the rows of the speed table (game A), and game B's head start taken off
// a row or, at level 1, off whatever it had, as often as play allows, down to the floor.
const std::set<Speed>& ReachableSpeeds() {
  static const std::set<Speed> speeds = [] {
    std::set<Speed> all{{kAtOnceMs, kAtOnceMs, kAtOnceMs},
                        {kGameASpeed.moneta, kGameASpeed.braccio, kGameASpeed.genera},
                        {kGameBSpeed.moneta, kGameBSpeed.braccio, kGameBSpeed.genera}};
    std::vector<Speed> to_step{ArmedSpeed(kGameBSpeed.moneta, kGameBSpeed.genera)};
    for (const LevelSpeed& row : kSpeedTable) {
      all.insert(ArmedSpeed(row.moneta, row.genera));
      to_step.push_back(ArmedSpeed(row.moneta, row.genera));
    }
    while (!to_step.empty()) {
      const Speed s = to_step.back();
      to_step.pop_back();
      const Speed next = ArmedSpeed(std::max(s.moneta - kGameBHeadStart, kFastestMoneta),
                                    std::max(s.genera - kGameBHeadStart, kFastestGenera));
      if (all.insert(next).second) to_step.push_back(next);
    }
    return all;
  }();
  return speeds;
}

constexpr int kLongestIntervalMs = 1000;

bool In(int value, int low, int high) {
  return value >= low && value <= high;
}

const GameTimer::Schedule* ScheduleOf(const HandheldState& s, std::string_view name) {
  for (const auto& t : s.timers)
    if (t.name == name) return &t.schedule;
  return nullptr;
}

bool Enabled(const HandheldState& s, std::string_view name) {
  const GameTimer::Schedule* t = ScheduleOf(s, name);
  return t && t->enabled;
}

std::string WhyVariables(const DeviceVariables& v) {
  if (!In(v.Mode, 0, 2)) return "Mode";
  if (!In(v.Score, 0, kHighestScore) || v.Score % 10 != 0) return "Score";
  if (!In(v.Level, 0, kHighestLevel)) return "Level";
  if (v.Slot_Threshold != (v.Level == 0 ? 0 : v.Level * 1000 - 1)) return "Slot_Threshold";
  if (!In(v.Man_Pos, 0, 3)) return "Man_Pos";
  if (!In(v.Last_Pattern, 0, 3)) return "Last_Pattern";
  if (v.Coin_Caught[0]) return "Coin_Caught[0]";
  if (!In(v.Miss_Count, 0, 3)) return "Miss_Count";
  if (!In(v.Miss_Col, 0, 3)) return "Miss_Col";
  if (!In(v.Blink_Count, 0, kLastBlinkStep)) return "Blink_Count";
  if (!In(v.Reel_Step, 0, static_cast<int>(kReelStrip.size()) - 1)) return "Reel_Step";
  if (!In(v.Reel_Index, 0, kAllReelsStopped)) return "Reel_Index";
  if (v.Reel_Result[0] != 0) return "Reel_Result[0]";
  for (int r = 1; r <= 3; ++r)
    if (!In(v.Reel_Result[static_cast<std::size_t>(r)], 0, 3))
      return "Reel_Result[" + std::to_string(r) + "]";
  if (std::find(kPayoutSteps.begin(), kPayoutSteps.end(), v.Bonus_Target) == kPayoutSteps.end())
    return "Bonus_Target";
  if (!In(v.Bonus_Count, 0, v.Bonus_Target + 1)) return "Bonus_Count";
  if (!In(v.Bags, 0, kMostBags)) return "Bags";
  // The high scores come from the store, which may hold any number.
  if ((v.Play_Active || v.Slot_Mode) && !v.Game_On) return "Play_Active or Slot_Mode without Game_On";
  if (v.Game_On && v.Mode == 0) return "Game_On in the clock mode";
  return {};
}

std::string WhyTimers(const HandheldState& s, const TimerSet& device) {
  if (s.timers.size() != device.Timers().size()) return "the number of timers";
  std::set<std::string_view> seen;
  // Not a structured binding: the lambda below names it, which clang before 16 (Emscripten's)
  // refuses.
  for (const auto& named : s.timers) {
    const std::string& name = named.name;
    const GameTimer::Schedule& t = named.schedule;
    const GameTimer* own = device.Find(name);
    if (!own || !seen.insert(name).second) return "timer " + name + " unknown or twice";
    const auto retimed = std::find_if(kRetimed.begin(), kRetimed.end(),
                                      [&](const Retimed& r) { return r.name == name; });
    const bool coin_cycle =
        name == "Timer_Moneta" || name == "Timer_Braccio" || name == "Timer_Genera";
    if (retimed != kRetimed.end()) {
      if (std::find(retimed->intervals.begin(), retimed->intervals.end(), t.interval_ms) ==
          retimed->intervals.end())
        return name + " interval";
    } else if (!coin_cycle && t.interval_ms != own->Interval()) {
      return name + " interval";
    }
    // On its own phase: started at a moment past, due a whole number of intervals later and
    // no more than one interval ahead. A timer never enabled has both at zero.
    if (t.start.count() < 0 || t.start > s.now) return name + " start";
    const TimePoint period = std::chrono::milliseconds(t.interval_ms);
    if (t.enabled) {
      if (t.due <= t.start || (t.due - t.start) % period != TimePoint(0) || t.due < s.now ||
          t.due > s.now + period)
        return name + " due time";
    } else if (!(t.start.count() == 0 && t.due.count() == 0) &&
               !(t.start < t.due &&
                 t.due <= s.now + std::chrono::milliseconds(kLongestIntervalMs))) {
      return name + " due time";
    }
  }
  const Speed speed{ScheduleOf(s, "Timer_Moneta")->interval_ms,
                    ScheduleOf(s, "Timer_Braccio")->interval_ms,
                    ScheduleOf(s, "Timer_Genera")->interval_ms};
  if (!ReachableSpeeds().contains(speed)) return "the coin cycle's intervals";
  return {};
}

// What the handlers index tables with while a timer runs or play is on.
std::string WhyAgreement(const HandheldState& s) {
  const DeviceVariables& v = s.variables;
  if (Enabled(s, "Timer_Errore") && !In(v.Miss_Col, 1, 3)) return "Miss_Col while a miss blinks";
  if (Enabled(s, "Timer_Slot777") && (!In(v.Reel_Index, 1, 3) || !In(v.Reel_Step, 1, 5)))
    return "the reels while they spin";
  if ((v.Coin_Caught[1] || v.Coin_Caught[2] || v.Coin_Caught[3]) &&
      !Enabled(s, "Timer_MonetaOFF"))
    return "a caught coin that is never taken";
  if (v.Game_On && v.Play_Active && !v.Slot_Mode) {
    if (!In(v.Man_Pos, 1, 3)) return "Man_Pos in play";
    for (int c = 1; c <= 3; ++c)
      if (s.face[static_cast<std::size_t>(Index(groups::kManIm[c]))].visible != (c == v.Man_Pos))
        return "the man shown elsewhere than Man_Pos";
  }
  return {};
}

// The digit positions take a digit's picture or none, the reel windows a symbol's or none;
// every other element keeps its own.
template <int First, int Last>
bool Member(const Group<First, Last>& group, El e) {
  for (int i = First; i <= Last; ++i)
    if (group[i] == e) return true;
  return false;
}

std::string WhyFace(const HandheldState& s) {
  for (const auto& info : kElementTable) {
    const auto picture = s.face[static_cast<std::size_t>(Index(info.id))].picture;
    bool ok;
    if (Member(groups::kDigitPos, info.id))
      ok = !picture || Member(groups::kDigitGlyph, *picture);
    else if (Member(groups::kReelWindow, info.id))
      ok = !picture || Member(groups::kReelSymbol, *picture);
    else
      ok = picture == (info.picture == PictureKind::None ? std::nullopt : std::optional(info.id));
    if (!ok) return std::string(info.name) + " picture";
  }
  return {};
}

std::string WhyPointer(const PointerCapture& p) {
  if (p.captured && Info(*p.captured).mouse == MouseRole::None) return "the mouse's element";
  if (!In(p.drag_x, 0, kFaceWidth - 1) || !In(p.drag_y, 0, kFaceHeight - 1))
    return "the drag anchor";
  return {};
}

}  // namespace

std::string WhyUnreachable(const HandheldState& state, const TimerSet& timers) {
  if (state.now.count() < 0 || state.now.count() > kLatestUs) return "the time";
  for (auto why : {WhyVariables(state.variables), WhyTimers(state, timers), WhyFace(state),
                   WhyPointer(state.pointer)})
    if (!why.empty()) return why;
  return WhyAgreement(state);
}

}  // namespace mf
