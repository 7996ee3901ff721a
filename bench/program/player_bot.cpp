#include "player_bot.h"

#include <algorithm>

#include "face_input.h"

namespace mf::bench {

namespace {
constexpr std::chrono::milliseconds kStep{20};  // a hand on the keys, not a machine
}  // namespace

PlayerBot::PlayerBot(const Handheld& handheld, QWidget& face, PaintLatency& key_paints,
                     std::chrono::seconds give_up_after)
    : handheld_(handheld), face_(face), key_paints_(key_paints), give_up_after_(give_up_after) {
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

  const DeviceVariables& d = handheld_.Variables();
  const auto now = std::chrono::steady_clock::now();
  if (!d.Game_On) {
    // After game over the keys are disarmed; the mode button arms them (and moves on a mode).
    if (d.Mode == 0 || !d.Keys_Armed) {
      SendClick(face_, El::Puls_Modo, true);
      mode_held_ = true;
    } else {
      Press(Qt::Key_Right);
    }
    return;
  }
  if (!d.Slot_Mode && give_up_after_.count() > 0 && now - game_start_ > give_up_after_) return;
  const int now_ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now - started_).count());
  const auto key = player_.Decide(handheld_, now_ms);
  if (!key) return;
  ++(d.Slot_Mode ? tally_.lever_pulls : tally_.moves);
  Press(*key == Key::Left ? Qt::Key_Left : Qt::Key_Right);
}

void PlayerBot::Follow() {
  const DeviceVariables& d = handheld_.Variables();
  if (d.Game_On && !was_on_) {
    ++tally_.games;
    game_start_ = std::chrono::steady_clock::now();
    last_score_ = 0;
  }
  if (!d.Game_On && was_on_) ++tally_.game_overs;
  was_on_ = d.Game_On;
  if (d.Slot_Mode && !was_bonus_) ++tally_.bonus_games;
  was_bonus_ = d.Slot_Mode;
  // Outside the bonus game the score grows only by caught coins, ten points each.
  if (d.Game_On && !d.Slot_Mode && d.Score > last_score_)
    tally_.coins_caught += (d.Score - last_score_) / 10;
  last_score_ = d.Score;
  tally_.best_score = std::max(tally_.best_score, d.Score);
}

void PlayerBot::Press(Qt::Key key) {
  const El button = key == Qt::Key_Left ? El::Im_Puls_Sx : El::Im_Puls_Dx;
  // The press always hides the arrow button's picture: that is the paint to wait for.
  if (handheld_.Face().Visible(button)) key_paints_.Expect(RectOf(button));
  SendKey(face_, key, true);
  held_key_ = key;
}

}  // namespace mf::bench
