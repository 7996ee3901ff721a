// How fast the device core runs in virtual time: bots play whole games, through bonus
// games, to game over, and the figure is virtual seconds simulated per real second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "game/pseudo_random.h"
#include "game/tform1.h"
#include "support/fake_ports.h"
#include "support/virtual_time_of_day.h"
#include "timers/virtual_clock.h"

namespace mf {
namespace {

struct Totals {
  int games = 0;
  int bonus_games = 0;
  int best_level = 0;
  int best_score = 0;
  long long ticks = 0;
};

enum class Skill { Idle, Casual, Expert };

// Plays like a person with a reaction time: walks one column at a time towards the coin
// closest to the man's hands and now and then looks away. A casual player pulls the bonus
// lever at random moments; an expert stops every reel on the 7 for the first two spins of
// each bonus game, then pulls at random.
class Bot {
 public:
  Bot(Skill skill, unsigned seed) : skill_(skill), rng_(seed) {}

  void Act(TForm1& d, int now_ms) {
    if (skill_ == Skill::Idle) return;
    if (!d.Slot_Mode) spins_ = 0;
    if (!d.Play_Active) return;
    if (d.Slot_Mode) {
      PlayBonus(d, now_ms);
      return;
    }
    if (now_ms < next_move_) return;
    const int distraction = skill_ == Skill::Expert ? 1 : 3;  // in 100 decisions
    if (std::uniform_int_distribution<int>(0, 99)(rng_) < distraction) {
      next_move_ = now_ms + 600;
      return;
    }
    const int target = TargetColumn(d);
    if (target == 0 || target == d.Man_Pos) return;
    Tap(d, target < d.Man_Pos ? Key::Left : Key::Right);
    next_move_ = now_ms + (skill_ == Skill::Expert ? 60 : 110);
  }

 private:
  void PlayBonus(TForm1& d, int now_ms) {
    const bool spinning = d.Timer_Slot777.Enabled();
    const bool arm_down = d.Timer_Braccio777.Enabled();
    if (skill_ == Skill::Expert && spins_ < 2) {
      // A new spin once the arm is up; a stop whenever the spinning reels show the 7.
      if (!spinning && !arm_down) {
        Tap(d, Key::Right);
        ++spins_;
      } else if (spinning && d.Reel_Strip[d.Reel_Step] == 3) {
        Tap(d, Key::Right);
      }
      return;
    }
    if (now_ms >= next_pull_) {
      if (!spinning && !arm_down) ++spins_;
      Tap(d, Key::Right);
      next_pull_ = now_ms + std::uniform_int_distribution<int>(60, 700)(rng_);
    }
  }

  static void Tap(TForm1& d, Key key) {
    d.FormKeyDown(key);
    d.FormKeyUp(key);
  }
  // The column of the lowest coin in the air; the nearer one on a tie.
  static int TargetColumn(TForm1& d) {
    int best = 0;
    for (int stage = 3; stage >= 1 && best == 0; --stage)
      for (int c = 1; c <= 3; ++c)
        if (d.Face().Visible(d.Coin_Im[c][stage]) &&
            (best == 0 || std::abs(c - d.Man_Pos) < std::abs(best - d.Man_Pos)))
          best = c;
    return best;
  }

  Skill skill_;
  std::mt19937 rng_;
  int next_move_ = 0;
  int next_pull_ = 0;
  int spins_ = 0;
};

struct Run {
  const char* name;
  Skill skill;
  int games;
};

void Measure(const Run& run) {
  VirtualClock clock;
  testing::FakeCues cues;
  cues.keep_log = false;  // counted only
  testing::FakeStore store;
  testing::VirtualTimeOfDay time(clock);
  PseudoRandom random;
  testing::RecordingErrors errors;
  TForm1 dev(clock, DevicePorts{cues, store, time, random, errors});
  TimerSet& timers = dev.Timers();
  Bot bot(run.skill, 12345);
  Totals totals;

  const auto real_start = std::chrono::steady_clock::now();
  RunGuarded(errors, [&] { dev.FormCreate(); });
  bool was_entering = false;

  for (int game = 0; game < run.games; ++game) {
    // Games A and B in turn: the mode button passes through the clock between them.
    const int mode = game % 2 + 1;
    while (dev.Mode != mode || !dev.Keys_Armed) {
      dev.Puls_ModoMouseDown(MouseButton::Left);
      dev.Puls_ModoMouseUp(MouseButton::Left);
    }
    dev.FormKeyDown(Key::Left);
    dev.FormKeyUp(Key::Left);

    while (dev.Game_On) {
      // Wake at the next tick, or within 50 ms when nothing ticks (the bonus lever waits).
      const auto poll = clock.Now() + std::chrono::milliseconds(50);
      const auto next = timers.NextDue();
      clock.AdvanceTo(timers, next ? std::min(*next, poll) : poll);
      ++totals.ticks;
      const bool entering = dev.TimerProc_Slot.Enabled();
      if (entering && !was_entering) ++totals.bonus_games;
      was_entering = entering;
      totals.best_level = std::max(totals.best_level, dev.Level);
      totals.best_score = std::max(totals.best_score, dev.Score);
      bot.Act(dev, clock.NowMs());
    }
    ++totals.games;
  }

  const double real_s =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - real_start).count();
  const double virtual_s = clock.NowMs() / 1000.0;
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
  mf::Measure({"idle", mf::Skill::Idle, 2000});
  mf::Measure({"casual", mf::Skill::Casual, 200});
  mf::Measure({"expert", mf::Skill::Expert, 50});
  return 0;
}
