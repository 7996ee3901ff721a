/*
 * Drives one simulated device through a random session in virtual time and checks its state after
 * every event. Event draws a number from 0 to 9999 and maps ranges of it to key presses, mode,
 * reset and sound clicks, an idle run, a scripted player move or plain waiting. After each event
 * it updates the session figures, keeps a trace line and calls Check. Check tests value ranges and
 * whether the game flags agree with what the face shows, and Fail records the breaches. The held
 * keys, the reset button and the last bonus flag carry over from one event to the next.
 */
#include "soak.h"

#include <optional>
#include <sstream>

namespace mf::testing {

namespace {

bool Visible(const TForm1& d, El e) {
  return d.Face().Visible(e);
}

int ShownMen(const TForm1& d) {
  int n = 0;
  // Columns run from 1 to 3, so the count is between 0 and 3.
  for (int c = 1; c <= 3; ++c) n += Visible(d, groups::kManIm[c]) ? 1 : 0;
  return n;
}

bool AnyCoin(const TForm1& d) {
  // Columns 1 to 3 and stages 1 to 4; the first visible coin ends the search.
  for (int c = 1; c <= 3; ++c)
    for (int s = 1; s <= 4; ++s)
      if (Visible(d, groups::kCoinIm[c][s])) return true;
  return false;
}

}  // namespace

Soak::Soak(std::uint32_t seed) : rng_(seed) {
  // FormCreate runs through RunGuarded with errors_, the same list Check reads reported errors
  // from.
  dev_ = std::make_unique<TForm1>(clock_, DevicePorts{cues_, store_, time_, random_, errors_});
  RunGuarded(errors_, [this] { dev_->FormCreate(); });
}

void Soak::Fail(const std::string& what) {
  // Only the first ten failures are kept; later ones are dropped without a count.
  if (figures_.failures.size() < 10) {
    std::ostringstream out;
    out << "event " << figures_.events << " at " << clock_.NowMs() << " ms: " << what << " (Mode "
        << dev_->Mode << ", Game_On " << dev_->Game_On << ", Play_Active " << dev_->Play_Active
        << ", Slot_Mode " << dev_->Slot_Mode << ", Keys_Armed " << dev_->Keys_Armed << ", Score "
        << dev_->Score << ", Reel_Index " << dev_->Reel_Index << ", Bags " << dev_->Bags
        << ", timers:";
    for (const auto& t : dev_->Timers().Timers())
      if (t.Enabled()) out << " " << t.Name();
    out << ")";
    // Only the first failure carries the trace lines that led to it, at most 25.
    if (figures_.failures.empty()) {
      out << "\n    the events before it:";
      for (const auto& e : recent_) out << "\n      " << e;
    }
    figures_.failures.push_back(out.str());
  }
}

bool Soak::AnyTimerEnabled() const {
  for (const auto& t : dev_->Timers().Timers())
    if (t.Enabled()) return true;
  return false;
}

void Soak::Check(const char* after) {
  const TForm1& d = *dev_;
  const std::string when = std::string(" after ") + after;
  // Only the first reported error is named, and the list is cleared so it is not reported again
  // after the next event.
  if (!errors_.shown.empty()) {
    Fail("error reported: " + errors_.shown.front() + when);
    errors_.shown.clear();
  }
  if (d.Mode < 0 || d.Mode > 2) Fail("Mode out of range" + when);
  // For example, 19990 passes, while 15 or 20000 fail.
  if (d.Score % 10 != 0 || d.Score < 0 || d.Score > 19999)
    Fail("score not a multiple of 10 in range" + when);
  if (d.Miss_Count < 0 || d.Miss_Count > 3) Fail("Miss_Count out of range" + when);
  if (d.Bags < 0) Fail("negative bags" + when);
  // Returning here skips every flag check while reset is held.
  if (reset_held_) {
    // The reset button held: the LCD shows nothing and nothing runs.
    if (AnyTimerEnabled()) Fail("a timer runs while reset is held" + when);
    if (ShownMen(d) || AnyCoin(d) || Visible(d, El::Im_Time) || Visible(d, El::Im_Gioc1) ||
        Visible(d, El::Im_Man4))
      Fail("LCD not blank while reset is held" + when);
    return;
  }
  // The flags agree with one of the device's states.
  if (!d.Game_On && (d.Play_Active || d.Slot_Mode)) Fail("play without a game" + when);
  if (d.Game_On && d.Mode == 0) Fail("a game in clock mode" + when);
  if (!d.Game_On) {
    if (ShownMen(d) > 1) Fail("several men without a game" + when);
    if (Visible(d, El::Im_Man4) || Visible(d, El::Im_Girl))
      Fail("bonus scene without a game" + when);
    if (d.Mode == 0) {
      if (!Visible(d, El::Im_Time) || Visible(d, El::Im_Game1) || Visible(d, El::Im_Game2))
        Fail("clock without its mark" + when);
      if (ShownMen(d) || AnyCoin(d)) Fail("play field shown in the clock" + when);
      if (!d.TimerOrologio.Enabled()) Fail("clock not running" + when);
    } else if (!d.Keys_Armed) {
      // Game over: everything stands still.
      if (AnyTimerEnabled()) Fail("a timer runs after game over" + when);
      if (d.Miss_Count != 3) Fail("game over before the third miss" + when);
    }
  } else {
    // A game always has something to wait for: a timer, or the player (Play_Active).
    if (!d.Play_Active && !AnyTimerEnabled()) Fail("the game is stuck" + when);
    if (d.Slot_Mode) {
      if (ShownMen(d) || AnyCoin(d) || Visible(d, El::Im_Gioc1))
        Fail("coin game shown in the bonus game" + when);
      if (!Visible(d, El::Im_Man4)) Fail("bonus game without its man" + when);
      if (d.Timer_Genera.Enabled() || d.Timer_Moneta.Enabled())
        Fail("coins fall in the bonus game" + when);
    } else if (d.Play_Active) {
      if (ShownMen(d) != 1 || !Visible(d, groups::kManIm[d.Man_Pos]))
        Fail("not exactly one man, at Man_Pos" + when);
      if (Visible(d, El::Im_Man4)) Fail("bonus man shown in play" + when);
    }
  }
}

void Soak::IdleUntilOver() {
  // With no input a game always ends in game over, unless the bonus game waits for its lever.
  ++figures_.idle_runs;
  // At most 3600 one-second steps, one virtual hour, stopping as soon as the game ends.
  for (int s = 0; s < 3600 && dev_->Game_On; ++s) {
    Advance(1000);
    Check("idling");
    // A bonus game waiting for its lever may wait forever, so it ends the run without a failure.
    if (dev_->Slot_Mode && dev_->Play_Active) return;
  }
  if (dev_->Game_On) Fail("a game without input did not end within an hour");
}

void Soak::PlayerMove() {
  // What a player does: walk towards the lowest falling coin, pull the lever in the bonus game.
  Guarded([&] {
    // Keys left down by random events are released first, so the move starts with nothing held.
    if (left_down_) dev_->FormKeyUp(Key::Left);
    if (right_down_) dev_->FormKeyUp(Key::Right);
  });
  left_down_ = right_down_ = false;
  std::optional<Key> key;
  if (dev_->Game_On && dev_->Slot_Mode && dev_->Play_Active) {
    key = Key::Right;
  } else if (dev_->Game_On && dev_->Play_Active) {
    // Stages are scanned from 3 down to 1 and stage 4 is never scanned. With the man in column 2
    // and coins at column 3 stage 3 and column 1 stage 2, stage 3 is seen first, so the key is
    // Right.
    for (int stage = 3; stage >= 1 && !key; --stage)
      for (int c = 1; c <= 3 && !key; ++c)
        if (dev_->Face().Visible(groups::kCoinIm[c][stage]) && c != dev_->Man_Pos)
          key = c < dev_->Man_Pos ? Key::Left : Key::Right;
  } else if (!dev_->Game_On && dev_->Mode != 0 && dev_->Keys_Armed) {
    key = Key::Right;  // start a game
  }
  if (key)
    Guarded([&] {
      dev_->FormKeyDown(*key);
      dev_->FormKeyUp(*key);
    });
  // Each move is followed by 5 to 120 ms of waiting.
  Advance(std::uniform_int_distribution<int>(5, 120)(rng_));
}

void Soak::Event() {
  ++figures_.events;
  const bool was_on = dev_->Game_On;
  const int score = dev_->Score;
  std::uniform_int_distribution<int> pick(0, 9999);
  const int r = pick(rng_);
  // Without a held reset every draw is free. While reset is held, only 1080 to 1082, the reset
  // button itself, may reach the mouse.
  const bool mouse_free = !reset_held_ || (r >= 1080 && r < 1083);  // the reset button holds it
  const char* what = "";
  if (r < 500) {
    what = right_down_ ? "right up" : "right down";
    Guarded([&] { right_down_ ? dev_->FormKeyUp(Key::Right) : dev_->FormKeyDown(Key::Right); });
    right_down_ = !right_down_;
  } else if (r < 900) {
    what = left_down_ ? "left up" : "left down";
    Guarded([&] { left_down_ ? dev_->FormKeyUp(Key::Left) : dev_->FormKeyDown(Key::Left); });
    left_down_ = !left_down_;
  } else if (r < 950) {
    what = "other key";
    Guarded([&] {
      dev_->FormKeyDown(Key::Other);
      dev_->FormKeyUp(Key::Other);
    });
  } else if (r < 1141 && !mouse_free) {
    what = "time passes, reset held";
    Advance(50);
  } else if (r < 1050) {
    what = "mode click";
    Guarded([&] {
      dev_->Puls_ModoMouseDown(MouseButton::Left);
      dev_->Puls_ModoMouseUp(MouseButton::Left);
    });
  } else if (r < 1080) {
    what = "right click on mode";
    Guarded([&] {
      dev_->Puls_ModoMouseDown(MouseButton::Right);
      dev_->Puls_ModoMouseUp(MouseButton::Right);
    });
  } else if (r < 1083) {
    what = reset_held_ ? "reset up" : "reset down";
    Guarded([&] {
      reset_held_ ? dev_->Puls_ACLMouseUp(MouseButton::Left)
                  : dev_->Puls_ACLMouseDown(MouseButton::Left);
    });
    reset_held_ = !reset_held_;
    // On release, Check runs at once, and the device must be in clock mode with the clock timer
    // running.
    if (!reset_held_) {
      ++figures_.resets;
      Check(what);
      if (dev_->Mode != 0 || dev_->Game_On || !dev_->TimerOrologio.Enabled())
        Fail("reset did not lead back to the clock");
    }
  } else if (r < 1140) {
    what = "sound click";
    Guarded([&] { dev_->Puls_SoundOnClick(); });
  } else if (r < 1141 && dev_->Game_On && !reset_held_) {
    what = "idle run";
    IdleUntilOver();
  } else if (r < 8500) {
    what = "a player's move";
    PlayerMove();
  } else {
    what = "time passes";
    // Draws from 9900 up wait up to 3000 ms, the rest up to 300 ms.
    std::uniform_int_distribution<int> ms(1, r < 9900 ? 300 : 3000);
    Advance(ms(rng_));
  }
  if (!was_on && dev_->Game_On) ++figures_.games_started;
  // Only games that end on their own are counted: not with reset held, and not back in clock mode.
  if (was_on && !dev_->Game_On && !reset_held_ && dev_->Mode != 0) ++figures_.game_overs;
  // A bonus game is counted when Slot_Mode turns from true to false between events.
  if (was_slot_ && !dev_->Slot_Mode) ++figures_.bonus_games;
  was_slot_ = dev_->Slot_Mode;
  // The score from before the event also counts, so a score cleared during the event is not lost.
  figures_.best_score = std::max({figures_.best_score, score, dev_->Score});
  std::ostringstream trace;
  trace << clock_.NowMs() << " ms " << what << ": Play_Active " << dev_->Play_Active
        << " Slot_Mode " << dev_->Slot_Mode << " Reel_Index " << dev_->Reel_Index << " Bags "
        << dev_->Bags << " Score " << dev_->Score;
  recent_.push_back(trace.str());
  if (recent_.size() > 25) recent_.pop_front();
  Check(what);
}

SoakFigures Soak::Run(double virtual_hours) {
  // For example, 2.0 hours gives 7,200,000 ms; the last event may pass that mark.
  const long end_ms = static_cast<long>(virtual_hours * 3600.0 * 1000.0);
  while (clock_.NowMs() < end_ms) Event();
  return figures_;
}

}  // namespace mf::testing
