#pragma once

// A long random session with the handheld: keys, buttons, resets, sound switching and mode
// changes at random moments, with the device's invariants checked after every event. The
// player's moves come from the player bot. The test runs a short session; bench/soak runs a
// long one.

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "handheld/handheld.h"
#include "support/handheld_rig.h"
#include "support/player_bot.h"

namespace mf::testing {

struct SoakFigures {
  long events = 0;
  long games_started = 0;
  long game_overs = 0;
  long bonus_games = 0;
  long idle_runs = 0;
  long resets = 0;
  int best_score = 0;
  std::vector<std::string> failures;  // the first few broken invariants, with the event number
};

class Soak {
 public:
  explicit Soak(std::uint32_t seed);
  // Plays until the virtual clock has run `virtual_hours`.
  SoakFigures Run(double virtual_hours);

 private:
  void Event();
  void PlayerMove();
  void Check(const char* after);
  void IdleUntilOver();
  void Fail(const std::string& what);
  bool AnyTimerEnabled() const;
  long NowMs() const { return static_cast<long>(rig_.h.Now().count() / 1000); }
  void Advance(int ms) { rig_.Advance(ms); }
  // A press and release of the mouse at the middle of a pictured button.
  void Press(El button, MouseButton mouse);
  void Release(El button, MouseButton mouse);

  std::mt19937 rng_;
  HandheldRig rig_;
  PlayerBot bot_;
  bool reset_held_ = false;
  bool left_down_ = false;
  bool right_down_ = false;
  bool was_slot_ = false;
  SoakFigures figures_;
  std::deque<std::string> recent_;  // the last events, told with the first failure
};

}  // namespace mf::testing
