#pragma once

// The one player bot of the tests and benches: it reads the handheld as a player reads the
// face and decides what to press. The soak, the core's speed bench and the running
// program's bench all play through it.

#include <array>
#include <cstdlib>
#include <optional>
#include <random>

#include "face/segment_groups.h"
#include "game/device_input.h"
#include "handheld/handheld.h"

namespace mf::testing {

enum class Skill { Idle, Casual, Expert };

// Plays like a person with a reaction time: walks one column at a time towards the coin
// closest to the man's hands and now and then looks away. A casual player pulls the bonus
// lever at random moments; an expert stops every reel on the 7 for the first two spins of
// each bonus game, then pulls at random. An idle player does nothing.
class PlayerBot {
 public:
  PlayerBot(Skill skill, unsigned seed) : skill_(skill), rng_(seed) {}

  // The arrow to tap now, if any.
  std::optional<Key> Decide(const Handheld& h, int now_ms) {
    Key key{};
    return Choose(h, now_ms, key) ? std::optional<Key>(key) : std::nullopt;
  }
  // Taps it.
  void Act(Handheld& h, int now_ms);

  // Brings the handheld to `mode` (1 game A, 2 game B) with the keys armed, through the mode
  // button, and starts a game with the left arrow.
  static void StartGame(Handheld& h, int mode);

  // The column of the lowest coin in the air, the nearer one on a tie; 0 for none.
  static int TargetColumn(const Handheld& h);

 private:
  // Whether to tap an arrow now, and which: a flag and an out value rather than an optional,
  // so that a bench's loop tests one flag on its way back to the next wake.
  bool Choose(const Handheld& h, int now_ms, Key& key);
  // In the bonus game: whether to work the lever (the right arrow) now.
  bool PullLever(const Handheld& h, int now_ms);

  Skill skill_;
  std::mt19937 rng_;
  int next_move_ = 0;
  int next_pull_ = 0;
  int spins_ = 0;
  // The handheld's reel and lever timers, found on the first bonus game.
  const GameTimer* reels_ = nullptr;
  const GameTimer* lever_ = nullptr;
};

// Choose runs at every wake of a bench's loop: it is inline, as the loop's own code would be.
inline bool PlayerBot::Choose(const Handheld& h, int now_ms, Key& key) {
  if (skill_ == Skill::Idle) return false;
  const DeviceVariables& d = h.Variables();
  if (!d.Slot_Mode) spins_ = 0;
  if (!d.Play_Active) return false;
  if (d.Slot_Mode) {
    key = Key::Right;
    return PullLever(h, now_ms);
  }
  if (now_ms < next_move_) return false;
  const int distraction = skill_ == Skill::Expert ? 1 : 3;  // in 100 decisions
  if (std::uniform_int_distribution<int>(0, 99)(rng_) < distraction) {
    next_move_ = now_ms + 600;
    return false;
  }
  const int target = TargetColumn(h);
  if (target == 0 || target == d.Man_Pos) return false;
  next_move_ = now_ms + (skill_ == Skill::Expert ? 60 : 110);
  key = target < d.Man_Pos ? Key::Left : Key::Right;
  return true;
}

inline void PlayerBot::Act(Handheld& h, int now_ms) {
  Key key{};
  if (Choose(h, now_ms, key)) {
    h.KeyDown(key);
    h.KeyUp(key);
  }
}

// The coins' elements by stage and column, looked up once.
inline const std::array<std::array<El, 4>, 5> kCoinAt = [] {
  std::array<std::array<El, 4>, 5> at{};
  for (int stage = 1; stage <= 4; ++stage)
    for (int c = 1; c <= 3; ++c)
      at[static_cast<std::size_t>(stage)][static_cast<std::size_t>(c)] = groups::kCoinIm[c][stage];
  return at;
}();

inline int PlayerBot::TargetColumn(const Handheld& h) {
  const FaceState& face = h.Face();
  const int man = h.Variables().Man_Pos;
  for (int stage = 3; stage >= 1; --stage) {
    const auto& row = kCoinAt[static_cast<std::size_t>(stage)];
    int best = 0;
    for (int c = 1; c <= 3; ++c)
      if (face.Visible(row[static_cast<std::size_t>(c)]) &&
          (best == 0 || std::abs(c - man) < std::abs(best - man)))
        best = c;
    if (best != 0) return best;
  }
  return 0;
}

}  // namespace mf::testing
