#pragma once

#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>

#include "handheld/handheld.h"
#include "paint_latency.h"
#include "support/player_bot.h"

namespace mf::bench {

// Plays the handheld through its face window: arms game A with the mode button and starts it
// with the right arrow, then taps the arrows the tests' expert player chooses (the man walks
// under the lowest falling coin, the lever stops the reels on the 7), and after game over
// presses the mode button again (game A, game B, clock, ...) and starts the next game. Once a
// game has lasted `give_up_after`, it stops moving so that the game ends and a new one
// starts (zero: never).
class PlayerBot {
 public:
  PlayerBot(const Handheld& handheld, QWidget& face, PaintLatency& key_paints,
            std::chrono::seconds give_up_after);

  void Start() { step_.start(); }

  struct Tally {
    int games = 0;
    int game_overs = 0;
    int coins_caught = 0;
    int bonus_games = 0;
    int lever_pulls = 0;
    int moves = 0;
    int best_score = 0;
  };
  const Tally& Counts() const { return tally_; }

 private:
  using Instant = std::chrono::steady_clock::time_point;

  void Step();
  void Follow();
  void Press(Qt::Key key);

  const Handheld& handheld_;
  testing::PlayerBot player_{testing::Skill::Expert, 1};
  QWidget& face_;
  PaintLatency& key_paints_;
  std::chrono::seconds give_up_after_;
  QTimer step_;
  std::optional<Qt::Key> held_key_;
  bool mode_held_ = false;
  bool was_on_ = false;
  bool was_bonus_ = false;
  int last_score_ = 0;
  Instant started_ = std::chrono::steady_clock::now();
  Instant game_start_{};
  Tally tally_;
};

}  // namespace mf::bench
