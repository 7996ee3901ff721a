#include "support/player_bot.h"

#include "game/bonus_tables.h"

namespace mf::testing {

namespace {
constexpr int kSevenCode = 3;
}  // namespace

bool PlayerBot::PullLever(const Handheld& h, int now_ms) {
  if (!reels_) {
    reels_ = &h.Timer("Timer_Slot777");
    lever_ = &h.Timer("Timer_Braccio777");
  }
  const bool spinning = reels_->Enabled();
  const bool arm_down = lever_->Enabled();
  if (skill_ == Skill::Expert && spins_ < 2) {
    // A new spin once the arm is up; a stop whenever the spinning reels show the 7.
    if (!spinning && !arm_down) {
      ++spins_;
      return true;
    }
    return spinning && kReelStrip[static_cast<std::size_t>(h.Variables().Reel_Step)] == kSevenCode;
  }
  if (now_ms < next_pull_) return false;
  if (!spinning && !arm_down) ++spins_;
  next_pull_ = now_ms + std::uniform_int_distribution<int>(60, 700)(rng_);
  return true;
}

void PlayerBot::StartGame(Handheld& h, int mode) {
  // The mode button passes through the clock between game B and game A: three presses at most.
  for (int press = 0; press < 3 && (h.Variables().Mode != mode || !h.Variables().Keys_Armed);
       ++press) {
    h.ButtonDown(El::Puls_Modo);
    h.ButtonUp(El::Puls_Modo);
  }
  h.KeyDown(Key::Left);
  h.KeyUp(Key::Left);
}

}  // namespace mf::testing
