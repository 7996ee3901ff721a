// How fast the device core runs in virtual time: the player bot plays whole games, through
// bonus games, to game over, and the figure is virtual seconds simulated per real second.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "game/pseudo_random.h"
#include "handheld/handheld.h"
#include "support/fake_ports.h"
#include "support/player_bot.h"
#include "support/virtual_time_of_day.h"

namespace mf {
namespace {

struct Totals {
  int games = 0;
  int bonus_games = 0;
  int best_level = 0;
  int best_score = 0;
  long long ticks = 0;
};

struct Run {
  const char* name;
  testing::Skill skill;
  int games;
};

void Measure(const Run& run) {
  Handheld h;
  testing::FakeCues cues;
  cues.keep_log = false;  // counted only
  testing::FakeStore store;
  testing::VirtualTimeOfDay time(h.DeviceClock());
  PseudoRandom random;
  testing::RecordingErrors errors;
  testing::PlayerBot bot(run.skill, 12345);
  Totals totals;

  const auto real_start = std::chrono::steady_clock::now();
  h.PowerOn(DevicePorts{cues, store, time, random, errors});
  const DeviceVariables& d = h.Variables();
  const GameTimer& entering_bonus = h.Timer("TimerProc_Slot");
  bool was_entering = false;

  for (int game = 0; game < run.games; ++game) {
    // Games A and B in turn.
    testing::PlayerBot::StartGame(h, game % 2 + 1);
    while (d.Game_On) {
      // Wake at the next tick, or within 50 ms when nothing ticks (the bonus lever waits).
      const TimePoint poll = h.Now() + std::chrono::milliseconds(50);
      const TimePoint wake = std::min(h.NextDue().value_or(poll), poll);
      h.AdvanceTo(wake);
      ++totals.ticks;
      const bool entering = entering_bonus.Enabled();
      if (entering && !was_entering) ++totals.bonus_games;
      was_entering = entering;
      totals.best_level = std::max(totals.best_level, d.Level);
      totals.best_score = std::max(totals.best_score, d.Score);
      bot.Act(h, static_cast<int>(wake.count() / 1000));
    }
    ++totals.games;
  }

  const double real_s =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - real_start).count();
  const double virtual_s = static_cast<double>(h.Now().count()) / 1e6;
  std::printf(
      "%-8s games %4d  bonus games %5d  best level %2d  best score %5d  virtual %9.0f s  "
      "real %6.3f s  speed %9.0fx real time  (wake-ups %lld, cue calls %ld, errors %d)\n",
      run.name, totals.games, totals.bonus_games, totals.best_level, totals.best_score, virtual_s,
      real_s, virtual_s / real_s, totals.ticks, cues.calls, static_cast<int>(errors.shown.size()));
  if (!errors.shown.empty()) std::printf("  last error: %s\n", errors.shown.back().c_str());
}

}  // namespace
}  // namespace mf

int main() {
  mf::Measure({"idle", mf::testing::Skill::Idle, 2000});
  mf::Measure({"casual", mf::testing::Skill::Casual, 200});
  mf::Measure({"expert", mf::testing::Skill::Expert, 50});
  return 0;
}
