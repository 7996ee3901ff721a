#include "player_bot.h"

#include <algorithm>
#include <cstdlib>

#include "face_input.h"

namespace mf::bench {

namespace {
constexpr std::chrono::milliseconds kStep{20};        // a hand on the keys, not a machine
constexpr std::chrono::milliseconds kLeverPace{300};  // between two pulls of the lever
}  // namespace

PlayerBot::PlayerBot(TForm1& device, QWidget& face, PaintLatency& key_paints,
                     std::chrono::seconds give_up_after)
    : device_(device), face_(face), key_paints_(key_paints), give_up_after_(give_up_after) {
  step_.setInterval(kStep);
  QObject::connect(&step_, &QTimer::timeout, [this] { Step(); });
}

void PlayerBot::Step() {
  Follow();
  // Every press is released at the next step: the device acts once per press.
  if (mode_held_) {
    SendClick(face_, El::Puls_Modo, false);
    mode_held_ = false;
    return;
  }
  if (held_key_) {
    SendKey(face_, *held_key_, false);
    held_key_.reset();
    return;
  }

  const auto now = std::chrono::steady_clock::now();
  if (!device_.Game_On) {
    // After game over the keys are disarmed; the mode button arms them (and moves on a mode).
    if (device_.Mode == 0 || !device_.Keys_Armed) {
      SendClick(face_, El::Puls_Modo, true);
      mode_held_ = true;
    } else {
      Press(Qt::Key_Right);
    }
    return;
  }
  if (!device_.Play_Active) return;
  if (device_.Slot_Mode) {
    if (now - last_pull_ < kLeverPace) return;
    last_pull_ = now;
    ++tally_.lever_pulls;
    Press(Qt::Key_Right);
    return;
  }
  if (give_up_after_.count() > 0 && now - game_start_ > give_up_after_) return;
  const int target = TargetColumn();
  if (target == 0 || target == device_.Man_Pos) return;
  ++tally_.moves;
  Press(target < device_.Man_Pos ? Qt::Key_Left : Qt::Key_Right);
}

void PlayerBot::Follow() {
  if (device_.Game_On && !was_on_) {
    ++tally_.games;
    game_start_ = std::chrono::steady_clock::now();
    last_score_ = 0;
  }
  if (!device_.Game_On && was_on_) ++tally_.game_overs;
  was_on_ = device_.Game_On;
  if (device_.Slot_Mode && !was_bonus_) ++tally_.bonus_games;
  was_bonus_ = device_.Slot_Mode;
  // Outside the bonus game the score grows only by caught coins, ten points each.
  if (device_.Game_On && !device_.Slot_Mode && device_.Score > last_score_)
    tally_.coins_caught += (device_.Score - last_score_) / 10;
  last_score_ = device_.Score;
  tally_.best_score = std::max(tally_.best_score, device_.Score);
}

void PlayerBot::Press(Qt::Key key) {
  const El button = key == Qt::Key_Left ? El::Im_Puls_Sx : El::Im_Puls_Dx;
  // The press always hides the arrow button's picture: that is the paint to wait for.
  if (device_.Face().Visible(button)) key_paints_.Expect(RectOf(button));
  SendKey(face_, key, true);
  held_key_ = key;
}

int PlayerBot::TargetColumn() const {
  // The lowest coin still to catch, the nearest of equals; a stage-3 coin already caught is
  // on its way out.
  for (int stage = 3; stage >= 1; --stage) {
    int best = 0;
    for (int column = 1; column <= 3; ++column) {
      if (!device_.Face().Visible(device_.Coin_Im[column][stage])) continue;
      if (stage == 3 && device_.Coin_Caught[static_cast<std::size_t>(column)]) continue;
      if (best == 0 || std::abs(column - device_.Man_Pos) < std::abs(best - device_.Man_Pos))
        best = column;
    }
    if (best != 0) return best;
  }
  return 0;
}

}  // namespace mf::bench
