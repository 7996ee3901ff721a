/*
 * Plays a handheld rig for hours of virtual time with random events drawn from one seeded
 * generator and an expert bot for the player's moves, checking the device's variables and face
 * against its states after every event. Run calls Event until the virtual clock passes the end.
 * Event draws one number to choose an action, updates the figures, keeps a trace of the last 25
 * events, calls Check, and every 64th event loads back the device's own save state. Fail keeps at
 * most ten failure texts, the first with the trace. The held reset button, held arrows and last
 * bonus flag carry from one event to the next.
 */
#include "support/soak.h"

#include "face/segment_groups.h"

#include <optional>
#include <sstream>

namespace mf::testing {

namespace {

// The save state check runs on events 64, 128, 192 and so on, counted by figures_.events.
constexpr long kStateCheckEvery = 64;

bool Visible(const Handheld& d, El e) {
  return d.Face().Visible(e);
}

// From 0 to 3: how many of the three columns show their man picture.
int ShownMen(const Handheld& d) {
  int n = 0;
  for (int c = 1; c <= 3; ++c) n += Visible(d, groups::kManIm[c]) ? 1 : 0;
  return n;
}

// Looks through every column 1 to 3 at every stage 1 to 4.
bool AnyCoin(const Handheld& d) {
  for (int c = 1; c <= 3; ++c)
    for (int s = 1; s <= 4; ++s)
      if (Visible(d, groups::kCoinIm[c][s])) return true;
  return false;
}

}  // namespace

// One seed drives both the event draws and the bot's own decisions.
Soak::Soak(std::uint32_t seed) : rng_(seed), bot_(Skill::Expert, seed) {
  // Hours of play: the cues' calls are counted, not kept.
  rig_.cues.keep_log = false;
  // The rig powered on while the log was still kept, so the cues' opens are already in it;
  // clearing drops them.
  rig_.cues.log.clear();
}

// A press lands on the middle of the element, as a player's click would.
void Soak::Press(El button, MouseButton mouse) {
  const ElementInfo& info = Info(button);
  rig_.h.PointerDown(info.left + info.width / 2, info.top + info.height / 2, mouse);
}

void Soak::Release(El button, MouseButton mouse) {
  const ElementInfo& info = Info(button);
  rig_.h.PointerUp(info.left + info.width / 2, info.top + info.height / 2, mouse);
}

// Failures past the tenth are dropped. Only the first carries the recent events, up to 25 of them.
void Soak::Fail(const std::string& what) {
  if (figures_.failures.size() < 10) {
    std::ostringstream out;
    const DeviceVariables& d = rig_.h.Variables();
    out << "event " << figures_.events << " at " << NowMs() << " ms: " << what << " (Mode "
        << d.Mode << ", Game_On " << d.Game_On << ", Play_Active " << d.Play_Active
        << ", Slot_Mode " << d.Slot_Mode << ", Keys_Armed " << d.Keys_Armed << ", Score "
        << d.Score << ", Reel_Index " << d.Reel_Index << ", Bags " << d.Bags
        << ", timers:";
    for (const auto& t : rig_.h.Timers().Timers())
      if (t.Enabled()) out << " " << t.Name();
    out << ")";
    if (figures_.failures.empty()) {
      out << "\n    the events before it:";
      for (const auto& e : recent_) out << "\n      " << e;
    }
    figures_.failures.push_back(out.str());
  }
}

bool Soak::AnyTimerEnabled() const {
  for (const auto& t : rig_.h.Timers().Timers())
    if (t.Enabled()) return true;
  return false;
}

// Each shown error is reported once: the list is cleared, so the next Check does not report it
// again.
void Soak::Check(const char* after) {
  const Handheld& h = rig_.h;
  const DeviceVariables& d = h.Variables();
  const std::string when = std::string(" after ") + after;
  if (!rig_.errors.shown.empty()) {
    Fail("error reported: " + rig_.errors.shown.front() + when);
    rig_.errors.shown.clear();
  }
  if (d.Mode < 0 || d.Mode > 2) Fail("Mode out of range" + when);
  if (d.Score % 10 != 0 || d.Score < 0 || d.Score > 19999)
    Fail("score not a multiple of 10 in range" + when);
  if (d.Miss_Count < 0 || d.Miss_Count > 3) Fail("Miss_Count out of range" + when);
  if (d.Bags < 0) Fail("negative bags" + when);
  // With reset held, only the checks above run; the state checks below are skipped.
  if (reset_held_) {
    // The reset button held: the LCD shows nothing and nothing runs.
    if (AnyTimerEnabled()) Fail("a timer runs while reset is held" + when);
    if (ShownMen(h) || AnyCoin(h) || Visible(h, El::Im_Time) || Visible(h, El::Im_Gioc1) ||
        Visible(h, El::Im_Man4))
      Fail("LCD not blank while reset is held" + when);
    return;
  }
  // The flags agree with one of the device's states.
  if (!d.Game_On && (d.Play_Active || d.Slot_Mode)) Fail("play without a game" + when);
  if (d.Game_On && d.Mode == 0) Fail("a game in clock mode" + when);
  if (!d.Game_On) {
    if (ShownMen(h) > 1) Fail("several men without a game" + when);
    if (Visible(h, El::Im_Man4) || Visible(h, El::Im_Girl))
      Fail("bonus scene without a game" + when);
    if (d.Mode == 0) {
      if (!Visible(h, El::Im_Time) || Visible(h, El::Im_Game1) || Visible(h, El::Im_Game2))
        Fail("clock without its mark" + when);
      if (ShownMen(h) || AnyCoin(h)) Fail("play field shown in the clock" + when);
      if (!h.Timer("TimerOrologio").Enabled()) Fail("clock not running" + when);
    } else if (!d.Keys_Armed) {
      // Game over: everything stands still.
      if (AnyTimerEnabled()) Fail("a timer runs after game over" + when);
      // Game over is only reached on the third miss.
      if (d.Miss_Count != 3) Fail("game over before the third miss" + when);
    }
  } else {
    // A game always has something to wait for: a timer, or the player (Play_Active).
    if (!d.Play_Active && !AnyTimerEnabled()) Fail("the game is stuck" + when);
    // In the bonus game only the bonus man shows, and the coin timers stand still.
    if (d.Slot_Mode) {
      if (ShownMen(h) || AnyCoin(h) || Visible(h, El::Im_Gioc1))
        Fail("coin game shown in the bonus game" + when);
      if (!Visible(h, El::Im_Man4)) Fail("bonus game without its man" + when);
      if (h.Timer("Timer_Genera").Enabled() || h.Timer("Timer_Moneta").Enabled())
        Fail("coins fall in the bonus game" + when);
    } else if (d.Play_Active) {
      // Exactly one man shows, and it is the one in Man_Pos's column.
      if (ShownMen(h) != 1 || !Visible(h, groups::kManIm[d.Man_Pos]))
        Fail("not exactly one man, at Man_Pos" + when);
      if (Visible(h, El::Im_Man4)) Fail("bonus man shown in play" + when);
    }
  }
}

// Advances in one-second steps, for at most 3600 steps (one virtual hour). It returns early when
// the bonus game waits for its lever, since that wait never ends without input.
void Soak::IdleUntilOver() {
  // With no input a game always ends in game over, unless the bonus game waits for its lever.
  ++figures_.idle_runs;
  for (int s = 0; s < 3600 && rig_.h.Variables().Game_On; ++s) {
    Advance(1000);
    Check("idling");
    if (rig_.h.Variables().Slot_Mode && rig_.h.Variables().Play_Active) return;
  }
  if (rig_.h.Variables().Game_On) Fail("a game without input did not end within an hour");
}

// Arrows left down by Event are released first, so the bot's tap is a full press and release.
void Soak::PlayerMove() {
  // What a player does: the bot's move in a game, a new game once the keys are armed.
  if (left_down_) rig_.h.KeyUp(Key::Left);
  if (right_down_) rig_.h.KeyUp(Key::Right);
  left_down_ = right_down_ = false;
  const DeviceVariables& d = rig_.h.Variables();
  std::optional<Key> key = bot_.Decide(rig_.h, static_cast<int>(NowMs()));
  // When the bot has no move, the keys are armed and no game runs outside the clock, the right
  // arrow starts a game.
  if (!key && !d.Game_On && d.Mode != 0 && d.Keys_Armed) key = Key::Right;  // start a game
  if (key) {
    rig_.h.KeyDown(*key);
    rig_.h.KeyUp(*key);
  }
  Advance(std::uniform_int_distribution<int>(5, 120)(rng_));
}

void Soak::Event() {
  ++figures_.events;
  const DeviceVariables& d = rig_.h.Variables();
  const bool was_on = d.Game_On;
  const int score = d.Score;
  std::uniform_int_distribution<int> pick(0, 9999);
  const int r = pick(rng_);
  // While reset is held, the mouse is busy on it: only the draws 1080 to 1082, which release it,
  // may click.
  const bool mouse_free = !reset_held_ || (r >= 1080 && r < 1083);  // the reset button holds it
  const char* what = "";
  if (r < 500) {
    what = right_down_ ? "right up" : "right down";
    right_down_ ? rig_.h.KeyUp(Key::Right) : rig_.h.KeyDown(Key::Right);
    right_down_ = !right_down_;
  } else if (r < 900) {
    what = left_down_ ? "left up" : "left down";
    left_down_ ? rig_.h.KeyUp(Key::Left) : rig_.h.KeyDown(Key::Left);
    left_down_ = !left_down_;
  } else if (r < 950) {
    what = "other key";
    rig_.h.KeyDown(Key::Other);
    rig_.h.KeyUp(Key::Other);
  } else if (r < 1141 && !mouse_free) {
    what = "time passes, reset held";
    Advance(50);
  } else if (r < 1050) {
    what = "mode click";
    Press(El::Puls_Modo, MouseButton::Left);
    Release(El::Puls_Modo, MouseButton::Left);
  } else if (r < 1080) {
    what = "right click on mode";
    Press(El::Puls_Modo, MouseButton::Right);
    Release(El::Puls_Modo, MouseButton::Right);
  } else if (r < 1083) {
    what = reset_held_ ? "reset up" : "reset down";
    reset_held_ ? Release(El::Puls_ACL, MouseButton::Left) : Press(El::Puls_ACL, MouseButton::Left);
    reset_held_ = !reset_held_;
    // Each release of reset is counted and must leave the device in the clock with its timer
    // running.
    if (!reset_held_) {
      ++figures_.resets;
      Check(what);
      if (d.Mode != 0 || d.Game_On || !rig_.h.Timer("TimerOrologio").Enabled())
        Fail("reset did not lead back to the clock");
    }
  } else if (r < 1140) {
    what = "sound click";
    Press(El::Puls_SoundOn, MouseButton::Left);
    Release(El::Puls_SoundOn, MouseButton::Left);
  } else if (r < 1141 && d.Game_On && !reset_held_) {
    what = "idle run";
    IdleUntilOver();
  } else if (r < 8500) {
    what = "a player's move";
    PlayerMove();
  } else {
    what = "time passes";
    // Draws 8500 to 9899 wait 1 to 300 ms; draws 9900 to 9999 wait 1 to 3000 ms.
    std::uniform_int_distribution<int> ms(1, r < 9900 ? 300 : 3000);
    Advance(ms(rng_));
  }
  if (!was_on && d.Game_On) ++figures_.games_started;
  // A reset lands in the clock (Mode 0), so a game it ends is not counted as a game over.
  if (was_on && !d.Game_On && !reset_held_ && d.Mode != 0) ++figures_.game_overs;
  // A bonus game counts once, when Slot_Mode goes from set to clear between events.
  if (was_slot_ && !d.Slot_Mode) ++figures_.bonus_games;
  was_slot_ = d.Slot_Mode;
  // The score taken before the event counts too, so a score that the event wipes is still seen.
  figures_.best_score = std::max({figures_.best_score, score, d.Score});
  std::ostringstream trace;
  trace << NowMs() << " ms " << what << ": Play_Active " << d.Play_Active << " Slot_Mode "
        << d.Slot_Mode << " Reel_Index " << d.Reel_Index << " Bags " << d.Bags << " Score "
        << d.Score;
  recent_.push_back(trace.str());
  if (recent_.size() > 25) recent_.pop_front();
  Check(what);
  // Every state play reaches is one a save state may hold: its own state loads back.
  if (figures_.events % kStateCheckEvery == 0) {
    std::string why;
    if (!rig_.h.LoadState(rig_.h.SaveState(), &why)) Fail("its own save state refused: " + why);
  }
}

// For example, 0.5 hours gives 1,800,000 ms. The last event may run past the end, by up to an hour
// in an idle run.
SoakFigures Soak::Run(double virtual_hours) {
  const long end_ms = static_cast<long>(virtual_hours * 3600.0 * 1000.0);
  while (NowMs() < end_ms) Event();
  return figures_;
}

}  // namespace mf::testing
