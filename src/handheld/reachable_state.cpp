#include "handheld/reachable_state.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "face/segment_groups.h"
#include "game/bonus_tables.h"
#include "game/speed_table.h"
#include "game/timer_table.h"

namespace mf {

namespace {

// What play can give the variables. The score moves in steps of 10 and 100 from 0 and rolls
// over past 19999; the level is the score's thousands plus one; a bag takes a win of three
// 7s, more than 3.6 s of payout, so a million is beyond any session.
constexpr int kHighestScore = 19990;
constexpr int kHighestLevel = kHighestScore / 1000 + 1;
constexpr int kMostBags = 1'000'000;
constexpr int kLastBlinkStep = 6;  // the pause after the third miss count
constexpr int kAllReelsStopped = 4;
// Microseconds since power-on: past this a state is not one of this world.
constexpr std::int64_t kLatestUs = std::int64_t{1} << 52;
// Face pixels from a picture's corner to the mouse: beyond any screen.
constexpr int kFarthestAnchor = 1'000'000;

bool In(int value, int low, int high) {
  return value >= low && value <= high;
}

// Every coin-cycle speed the handlers can set: the design intervals before any game, and
// what the mode button stores and every chain of resumes then sets, in either game mode.
const std::set<CoinSpeed>& ReachableSpeeds() {
  static const std::set<CoinSpeed> speeds = [] {
    std::set<CoinSpeed> all{{kAtOnceMs, kAtOnceMs, kAtOnceMs}};
    std::set<std::pair<int, CoinSpeed>> seen;
    std::vector<std::pair<int, CoinSpeed>> to_step{{1, kGameASpeed}, {2, kGameBSpeed}};
    while (!to_step.empty()) {
      const auto [mode, speed] = to_step.back();
      to_step.pop_back();
      if (!seen.insert({mode, speed}).second) continue;
      all.insert(speed);
      for (int level = 1; level <= kHighestLevel; ++level)
        to_step.push_back({mode, SpeedAtResume(level, mode, speed)});
    }
    return all;
  }();
  return speeds;
}

// The state's timers in the device's order, found by their names; each present once.
using Schedules = std::array<GameTimer::Schedule, kTimerCount>;

std::string OrderTimers(const HandheldState& s, Schedules& out) {
  if (s.timers.size() != kTimerCount) return "the number of timers";
  std::array<bool, kTimerCount> seen{};
  for (const auto& named : s.timers) {
    const auto row = std::find_if(kTimerTable.begin(), kTimerTable.end(),
                                  [&](const TimerRow& r) { return r.name == named.name; });
    if (row == kTimerTable.end()) return "timer " + named.name + " unknown";
    const auto i = static_cast<std::size_t>(row->id);
    if (std::exchange(seen[i], true)) return "timer " + named.name + " twice";
    out[i] = named.schedule;
  }
  return {};
}

// The parts of a state, checked together.
struct View {
  const HandheldState& s;
  const DeviceVariables& v;
  Schedules t;

  const GameTimer::Schedule& operator[](TimerId id) const {
    return t[static_cast<std::size_t>(id)];
  }
  bool On(TimerId id) const { return (*this)[id].enabled; }
  bool Shown(El e) const { return s.face[static_cast<std::size_t>(Index(e))].visible; }
  std::optional<El> Picture(El e) const {
    return s.face[static_cast<std::size_t>(Index(e))].picture;
  }
  // The reset button held: its picture hidden, the pressed look.
  bool ResetHeld() const { return !Shown(El::Puls_ACL); }
  // The large machine's scene: from its setting up until the resume takes it away.
  bool BonusScene() const { return v.Slot_Mode || On(TimerId::Riprendi); }
};

std::string WhyVariables(const DeviceVariables& v) {
  if (!In(v.Mode, 0, 2)) return "Mode";
  if (!In(v.Score, 0, kHighestScore) || v.Score % 10 != 0) return "Score";
  if (!In(v.Level, 0, kHighestLevel)) return "Level";
  if (v.Slot_Threshold != (v.Level == 0 ? 0 : v.Level * 1000 - 1)) return "Slot_Threshold";
  if (!In(v.Man_Pos, 0, 3)) return "Man_Pos";
  if (!In(v.Last_Pattern, 0, 3)) return "Last_Pattern";
  if (v.Coin_Caught[0]) return "Coin_Caught[0]";
  if (!In(v.Miss_Count, 0, 3)) return "Miss_Count";
  if (!In(v.Miss_Col, 0, 3)) return "Miss_Col";
  if (!In(v.Blink_Count, 0, kLastBlinkStep)) return "Blink_Count";
  if (!In(v.Reel_Step, 0, static_cast<int>(kReelStrip.size()) - 1)) return "Reel_Step";
  if (!In(v.Reel_Index, 0, kAllReelsStopped)) return "Reel_Index";
  if (v.Reel_Result[0] != 0) return "Reel_Result[0]";
  for (int r = 1; r <= 3; ++r)
    if (!In(v.Reel_Result[static_cast<std::size_t>(r)], 0, 3))
      return "Reel_Result[" + std::to_string(r) + "]";
  if (std::find(kPayoutSteps.begin(), kPayoutSteps.end(), v.Bonus_Target) == kPayoutSteps.end())
    return "Bonus_Target";
  if (!In(v.Bonus_Count, 0, v.Bonus_Target + 1)) return "Bonus_Count";
  if (!In(v.Bags, 0, kMostBags)) return "Bags";
  if ((v.Play_Active || v.Slot_Mode) && !v.Game_On)
    return "Play_Active or Slot_Mode without Game_On";
  if (v.Game_On && v.Mode == 0) return "Game_On in the clock mode";
  // Only a game over disarms the keys, and only the mode button or a reset arms them again.
  if (!v.Keys_Armed && (v.Game_On || v.Mode == 0)) return "Keys_Armed off outside a game over";
  return {};
}

// Every interval first: the phases below divide by them.
std::string WhyIntervals(const View& s) {
  for (const TimerRow& row : kTimerTable) {
    const int interval = s[row.id].interval_ms;
    const bool ok = row.retiming == Retiming::CoinSpeed
                        ? interval > 0
                        : interval == row.design_ms ||
                              (row.retiming == Retiming::Also && interval == row.other_ms);
    if (!ok) return std::string(row.name) + " interval";
  }
  const CoinSpeed speed{s[TimerId::Moneta].interval_ms, s[TimerId::Braccio].interval_ms,
                        s[TimerId::Genera].interval_ms};
  if (!ReachableSpeeds().contains(speed)) return "the coin cycle's intervals";
  return {};
}

// On its own phase: started at a moment past, due a whole number of intervals later and no
// more than one interval ahead. A timer never enabled has both at zero.
std::string WhySchedules(const View& s) {
  for (const TimerRow& row : kTimerTable) {
    const GameTimer::Schedule& t = s[row.id];
    const std::string name(row.name);
    if (t.start.count() < 0 || t.start > s.s.now) return name + " start";
    const TimePoint period = std::chrono::milliseconds(t.interval_ms);
    if (t.enabled) {
      if (t.due <= t.start || (t.due - t.start) % period != TimePoint(0) || t.due < s.s.now ||
          t.due > s.s.now + period)
        return name + " due time";
    } else if (!(t.start.count() == 0 && t.due.count() == 0) &&
               !(t.start < t.due &&
                 t.due <= s.s.now + std::chrono::milliseconds(kLongestIntervalMs))) {
      return name + " due time";
    }
  }
  return {};
}

// What runs in which state of the device, and what the handlers index tables with while a
// timer runs or play is on.
std::string WhyAgreement(const View& s) {
  const DeviceVariables& v = s.v;
  const bool clock = s.On(TimerId::Orologio);
  if (clock && v.Mode != 0) return "the clock running in a game mode";
  // Out of a game only the clock runs, and the end of a game whose high score could not be
  // stored, which ticks once more.
  if (!v.Game_On)
    for (const TimerRow& row : kTimerTable)
      if (s.On(row.id) && row.id != TimerId::Orologio && row.id != TimerId::MusicaOver)
        return std::string(row.name) + " running out of a game";
  if (v.Mode == 0 && !clock && !s.ResetHeld()) return "the clock mode without its clock";
  if (s.On(TimerId::Errore)) {
    if (!In(v.Miss_Col, 1, 3)) return "Miss_Col while a miss blinks";
    const int pace = s[TimerId::Errore].interval_ms;
    if (!(pace == kBlinkStepMs ? In(v.Blink_Count, 1, 5) : v.Blink_Count == kLastBlinkStep))
      return "Blink_Count at the blink's pace";
  }
  if (s.On(TimerId::Slot777) && (!In(v.Reel_Index, 1, 3) || !In(v.Reel_Step, 1, 5)))
    return "the reels while they spin";
  // The lever's return sets the reels not yet stopped spinning again.
  if (s.On(TimerId::Braccio777) && !In(v.Reel_Index, 1, kAllReelsStopped))
    return "the reels after a pull";
  if (s.On(TimerId::TreBeep) &&
      (v.Reel_Index != kAllReelsStopped || !In(v.Reel_Result[1], 1, 3) ||
       v.Reel_Result[2] != v.Reel_Result[1] || v.Reel_Result[3] != v.Reel_Result[1]))
    return "a payout without three of a kind";
  if ((v.Coin_Caught[1] || v.Coin_Caught[2] || v.Coin_Caught[3]) && !s.On(TimerId::MonetaOFF))
    return "a caught coin that is never taken";
  if (v.Game_On && v.Play_Active && !v.Slot_Mode && !In(v.Man_Pos, 1, 3)) return "Man_Pos in play";
  return {};
}

template <int First, int Last>
bool Member(const Group<First, Last>& group, El e) {
  for (int i = First; i <= Last; ++i)
    if (group[i] == e) return true;
  return false;
}

// The digit a position shows, -1 for none.
int DigitAt(const View& s, int position) {
  const auto picture = s.Picture(groups::kDigitPos[position]);
  for (int d = 0; d <= 9; ++d)
    if (picture == groups::kDigitGlyph[d]) return d;
  return -1;
}

// The clock's digits: the hour of a twelve-hour clock (a blank or a 1 before its last
// digit), then the minutes; the last position blank. The digits of a mode left by the mode
// button stay until its first tick, which comes at once.
bool ShowsTheTime(const View& s) {
  if (DigitAt(s, 5) != -1) return false;
  if (s[TimerId::Orologio].interval_ms == kAtOnceMs) return true;
  const int tens = DigitAt(s, 1), hour = DigitAt(s, 2), minute_tens = DigitAt(s, 3);
  if (hour == -1 || minute_tens == -1 || DigitAt(s, 4) == -1 || minute_tens > 5) return false;
  return tens == -1 || (tens == 1 && hour <= 2);
}

std::string WhyPictures(const View& s) {
  for (const auto& info : kElementTable) {
    const auto picture = s.Picture(info.id);
    bool ok;
    if (Member(groups::kDigitPos, info.id))
      ok = !picture || Member(groups::kDigitGlyph, *picture);
    else if (Member(groups::kReelWindow, info.id))
      ok = !picture || Member(groups::kReelSymbol, *picture);
    else
      ok = picture == (info.picture == PictureKind::None ? std::nullopt : std::optional(info.id));
    if (!ok) return std::string(info.name) + " picture";
  }
  return {};
}

// What each element shows, against the variables and the timers. The digits are drawn afresh
// from the variables at a load (TForm1::Restored), but for the time of day, which is checked.
// Left free: the pictured buttons' pressed looks (the presses the state holds), the coins,
// arms and machines' symbols of the coin cycle, and the reel windows' blink.
std::string WhyLooks(const View& s) {
  const DeviceVariables& v = s.v;
  for (const auto& info : kElementTable) {
    // The picture sources are never shown; the photo, the lower sound-switch picture under
    // the upper one and the digit positions always are.
    if (info.mouse == MouseRole::None && s.Shown(info.id)) return std::string(info.name) + " shown";
    const bool always = info.id == El::Im_Base || info.id == El::Im_Base2 ||
                        info.id == El::Puls_SoundOff || Member(groups::kDigitPos, info.id);
    if (always && !s.Shown(info.id)) return std::string(info.name) + " hidden";
  }
  if (s.Shown(El::Puls_SoundOn) != v.Sound_On) return "the sound switch against Sound_On";

  const bool clock = s.On(TimerId::Orologio);
  if (s.Shown(El::Im_Time) != clock || s.Shown(El::Im_NumPosPP) != clock)
    return "TIME and the colon against the clock";
  if (s.Shown(El::Im_Game1) != (v.Mode == 1) || s.Shown(El::Im_Game2) != (v.Mode == 2))
    return "the mode marks against Mode";
  if (clock && !ShowsTheTime(s)) return "the clock's digits";

  int men = 0;
  for (int c = 1; c <= 3; ++c) {
    if (!s.Shown(groups::kManIm[c])) continue;
    ++men;
    if (c != v.Man_Pos) return "the man shown elsewhere than Man_Pos";
  }
  if (men > 1) return "two men";
  if (v.Game_On && v.Play_Active && !v.Slot_Mode && men != 1) return "no man in play";

  const bool gamblers = s.Shown(El::Im_Gioc1);
  if (s.Shown(El::Im_Gioc2) != gamblers || s.Shown(El::Im_Gioc3) != gamblers)
    return "the gamblers apart";
  // Away in the bonus game's scene, and while the reset button holds the LCD dark.
  if (gamblers ? s.BonusScene() : !s.BonusScene() && !s.ResetHeld())
    return "the gamblers against the scene";

  // The miss marks: the misses of the game on or just over, none before a game.
  const bool marks_of_game = v.Game_On || !v.Keys_Armed;
  for (int m = 1; m <= 3; ++m) {
    const El mark = m == 1 ? El::Im_Miss1 : m == 2 ? El::Im_Miss2 : El::Im_Miss3;
    if (s.Shown(mark) != (marks_of_game && v.Miss_Count >= m)) return "the miss marks";
  }

  // The large machine's man stands there through the scene, his arm down for a pull's 160 ms.
  const bool scene = s.BonusScene();
  const bool pulled = scene && s.On(TimerId::Braccio777);
  if (s.Shown(El::Im_Man4) != scene || s.Shown(El::Im_Man4C) != pulled ||
      s.Shown(El::Im_Man4B) != (scene && !pulled))
    return "the large machine's man";
  if (scene) {
    for (int c = 1; c <= 3; ++c) {
      if (s.Shown(groups::kGiocBIm[c]) || s.Shown(groups::kSlotIm[c]))
        return "the small machines in the bonus game";
      for (int stage = 1; stage <= 4; ++stage)
        if (s.Shown(groups::kCoinIm[c][stage])) return "a coin in the bonus game";
    }
  }
  if (s.Shown(El::Im_Girl) && !s.On(TimerId::Ragazza)) return "the girl";

  // The bags show what Bags held at the last showing: all of it once shown, and a row from
  // the left while a change waits to be shown.
  const bool b1 = s.Shown(El::Im_Sacco1), b2 = s.Shown(El::Im_Sacco2), b3 = s.Shown(El::Im_Sacco3);
  if ((b2 && !b1) || (b3 && !b2)) return "the bags";
  if (!scene && (b1 || b2 || b3)) return "the bags out of the bonus game";
  if (scene && !s.On(TimerId::Sacchetto) &&
      (b1 != (v.Bags >= 1) || b2 != (v.Bags >= 2) || b3 != (v.Bags >= 3)))
    return "the bags against Bags";
  if (!scene)
    for (int r = 1; r <= 3; ++r)
      if (s.Picture(groups::kReelWindow[r])) return "a reel symbol out of the bonus game";
  return {};
}

std::string WhyPointer(const PointerCapture& p) {
  if (p.captured && Info(*p.captured).mouse == MouseRole::None) return "the mouse's element";
  // A press of a second button anchors where the mouse is, on the face or off it.
  if (!In(p.drag_x, -kFarthestAnchor, kFarthestAnchor) ||
      !In(p.drag_y, -kFarthestAnchor, kFarthestAnchor))
    return "the drag anchor";
  return {};
}

}  // namespace

std::string WhyUnreachable(const HandheldState& state) {
  if (state.now.count() < 0 || state.now.count() > kLatestUs) return "the time";
  View view{state, state.variables, {}};
  for (auto why : {OrderTimers(state, view.t), WhyVariables(state.variables)})
    if (!why.empty()) return why;
  for (auto check : {WhyIntervals, WhySchedules, WhyAgreement, WhyPictures, WhyLooks})
    if (auto why = check(view); !why.empty()) return why;
  return WhyPointer(state.pointer);
}

}  // namespace mf
