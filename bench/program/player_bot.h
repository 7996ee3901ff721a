#pragma once

#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>

#include "game/tform1.h"
#include "paint_latency.h"

namespace mf::bench {

// Plays the device through its face window as a quick player would: arms game A with the
// mode button and starts it with the right arrow, walks the man under the lowest falling
// coin, pulls the lever in the bonus game, and after game over presses the mode button
// again (game A, game B, clock, ...) and starts the next game. Once a game has lasted
// `give_up_after`, it stops moving so that the game ends and a new one starts (zero: never).
class PlayerBot {
 public:
  PlayerBot(TForm1& device, QWidget& face, PaintLatency& key_paints,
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
  int TargetColumn() const;

  TForm1& device_;
  QWidget& face_;
  PaintLatency& key_paints_;
  std::chrono::seconds give_up_after_;
  QTimer step_;
  std::optional<Qt::Key> held_key_;
  bool mode_held_ = false;
  bool was_on_ = false;
  bool was_bonus_ = false;
  int last_score_ = 0;
  Instant game_start_{};
  Instant last_pull_{};
  Tally tally_;
};

}  // namespace mf::bench
