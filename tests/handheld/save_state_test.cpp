// Save states at the handheld: one Serialize both ways, timers by name, and a state the
// device cannot be in refused whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/handheld_rig.h"
#include "support/state_bytes.h"

namespace mf::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

template <typename T>
void Put(Bytes& state, std::size_t at, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i)
    state[at + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
}

// A timer's fields after its name: interval (4 bytes), enabled (1), start (8), due (8).
constexpr std::size_t kEnabled = 4, kStart = 5, kDue = 13;

// Plays game A with the bot until `reached`, then returns the rig's state.
template <typename Reached>
Bytes PlayUntil(HandheldRig& r, Reached reached, Skill skill = Skill::Casual) {
  PlayerBot bot(skill, 7);
  PlayerBot::StartGame(r.h, 1);
  for (int i = 0; i < 600000 && !reached(r.h); ++i) {
    r.Advance(10);
    bot.Act(r.h, r.NowMs());
  }
  EXPECT_TRUE(reached(r.h));
  return r.h.SaveState();
}

bool InPlay(const Handheld& h) {
  return h.Variables().Play_Active && !h.Variables().Slot_Mode && h.Variables().Score >= 30;
}

TEST(HandheldSaveState, ALoadedStateLooksTheSameAndPlaysOnTheSame) {
  HandheldRig a;
  const Bytes state = PlayUntil(a, InPlay);
  HandheldRig b;
  b.Advance(12345);
  std::string why;
  ASSERT_TRUE(b.h.LoadState(state, &why)) << why;
  EXPECT_EQ(b.h.SaveState(), state);
  for (const auto& info : kElementTable) {
    EXPECT_EQ(b.h.Face().Visible(info.id), a.h.Face().Visible(info.id)) << info.name;
    EXPECT_EQ(b.h.Face().PictureOf(info.id), a.h.Face().PictureOf(info.id)) << info.name;
  }
  // The same inputs from here on give the same game: faces, cues and variables.
  PlayerBot bot_a(Skill::Expert, 99), bot_b(Skill::Expert, 99);
  a.cues.Take();
  b.cues.Take();
  for (int step = 0; step < 6000; ++step) {
    a.Advance(10);
    b.Advance(10);
    bot_a.Act(a.h, a.NowMs());
    bot_b.Act(b.h, b.NowMs());
    if (step % 50 == 0) {
      ASSERT_EQ(b.h.SaveState(), a.h.SaveState()) << "step " << step;
    }
  }
  EXPECT_EQ(b.cues.Take(), a.cues.Take());
  EXPECT_TRUE(b.errors.shown.empty());
}

TEST(HandheldSaveState, AStateTheDeviceCannotBeInIsRefusedWholeAndChangesNothing) {
  HandheldRig r;
  const Bytes in_play = PlayUntil(r, InPlay);
  HandheldRig miss;
  const Bytes blinking =
      PlayUntil(miss, [](const Handheld& h) { return h.Timer("Timer_Errore").Enabled(); },
                Skill::Idle);
  struct Case {
    const char* what;
    const Bytes* state;
    std::function<void(Bytes&)> damage;
    const char* reason;  // part of the refusal's text
  };
  const auto variable = [](const char* name, std::int32_t value) {
    return [=](Bytes& s) { Put(s, ByteAfterName(s, name), value); };
  };
  const Case cases[] = {
      {"the man in column 0 while he plays", &in_play, variable("Man_Pos", 0), "Man_Pos"},
      {"a score one catch from overflowing", &in_play, variable("Score", 2147483640), "Score"},
      {"a score not of tens", &in_play, variable("Score", 35), "Score"},
      {"a mode the device has not", &in_play, variable("Mode", 3), "Mode"},
      {"a level past the last row", &in_play, variable("Level", 21), "Level"},
      {"a threshold not the level's", &in_play, variable("Slot_Threshold", 1999), "Slot_Threshold"},
      {"a pattern the table has not", &in_play, variable("Last_Pattern", 4), "Last_Pattern"},
      {"a reel place past the strip", &in_play, variable("Reel_Step", 6), "Reel_Step"},
      {"a reel index past the reels", &in_play, variable("Reel_Index", 5), "Reel_Index"},
      {"a reel result no symbol's", &in_play, variable("Reel_Result[2]", 4), "Reel_Result"},
      {"a payout the table has not", &in_play, variable("Bonus_Target", 3), "Bonus_Target"},
      {"negative bags", &in_play, variable("Bags", -1), "Bags"},
      {"a fourth miss", &in_play, variable("Miss_Count", 4), "Miss_Count"},
      {"the blink past its pause", &in_play, variable("Blink_Count", 7), "Blink_Count"},
      {"the floor coin in column 0 while it blinks", &blinking, variable("Miss_Col", 0),
       "Miss_Col"},
      {"a flag neither 0 nor 1", &in_play, [](Bytes& s) { s[ByteAfterName(s, "Game_On")] = 2; }, "flag"},
      {"a game in the clock mode", &in_play, variable("Mode", 0), "clock mode"},
      {"a coin step the speed table cannot set", &in_play,
       [](Bytes& s) { Put<std::int32_t>(s, ByteAfterName(s, "Timer_Braccio"), 400); }, "coin cycle"},
      {"a clock interval it never has", &in_play,
       [](Bytes& s) { Put<std::int32_t>(s, ByteAfterName(s, "TimerOrologio"), 999); }, "TimerOrologio"},
      {"a coin step due off its phase", &in_play,
       [](Bytes& s) {
         const std::size_t at = ByteAfterName(s, "Timer_Moneta") + kDue;
         Put<std::int64_t>(s, at, static_cast<std::int64_t>(s[at]) + 1 + (std::int64_t{s[at + 1]} << 8) +
                                      (std::int64_t{s[at + 2]} << 16));
       },
       "due"},
      {"a timer started in the future", &in_play,
       [](Bytes& s) { Put<std::int64_t>(s, ByteAfterName(s, "Timer_Moneta") + kStart, INT64_C(1) << 50); },
       "start"},
      {"a timer the device has not", &in_play,
       [](Bytes& s) { s[ByteAfterName(s, "Timer_Ragazza") - 1] = 'x'; }, "timer"},
      {"a picture on an element that never takes one", &in_play,
       [](Bytes& s) {
         const std::size_t face = s.size() - 10 - 2 * kElementCount;
         s[face + 2 * static_cast<std::size_t>(El::Im_Girl) + 1] = static_cast<std::uint8_t>(El::Im_Man1);
       },
       "Im_Girl"},
      {"a mouse held by a hidden picture source", &in_play,
       [](Bytes& s) { s[s.size() - 10] = static_cast<std::uint8_t>(El::Im_Num3); }, "mouse"},
      {"another version", &in_play, [](Bytes& s) { Put<std::uint32_t>(s, 0, 0); }, "version"},
      {"cut short", &in_play, [](Bytes& s) { s.resize(s.size() - 1); }, "ends early"},
      {"a byte too many", &in_play, [](Bytes& s) { s.push_back(0); }, "left over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandheldRig target;
    PlayUntil(target, InPlay, Skill::Expert);
    const Bytes before = target.h.SaveState();
    Bytes bad = *c.state;
    c.damage(bad);
    std::string why;
    EXPECT_FALSE(target.h.LoadState(bad, &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_EQ(target.h.SaveState(), before) << "a refused state changes nothing";
    EXPECT_TRUE(target.h.LoadState(*c.state)) << "the undamaged state loads";
  }
}

// Real states, each changed here and there, loaded: a state taken plays on without a single
// failure and stays one that loads; the rest are refused. The sanitizer build runs it too.
TEST(HandheldSaveState, MutatedRealStatesAreRefusedOrPlayOnSoundly) {
  std::vector<Bytes> states;
  {
    HandheldRig r;
    PlayerBot bot(Skill::Expert, 3);
    for (int game = 0; game < 2; ++game) {
      PlayerBot::StartGame(r.h, game + 1);
      for (int i = 0; r.h.Variables().Game_On && i < 40000; ++i) {
        r.Advance(10);
        bot.Act(r.h, r.NowMs());
        if (i % 700 == 0) states.push_back(r.h.SaveState());
      }
    }
  }
  ASSERT_GE(states.size(), 10u);
  const std::int32_t extremes[] = {0, 1, 2, 3, 4, 5, 6, 7, -1, 10, 999, 1000, 19990, 20000,
                                   INT_MAX, INT_MIN, 2147483640};
  std::mt19937 rng(2026);
  int accepted = 0;
  for (int i = 0; i < 3000; ++i) {
    Bytes s = states[rng() % states.size()];
    const std::size_t at = 8 + rng() % (s.size() - 12);
    switch (rng() % 3) {
      case 0:
        s[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
        break;
      case 1:
        Put(s, at, extremes[rng() % std::size(extremes)]);
        break;
      default:
        s[at] = static_cast<std::uint8_t>(rng());
        break;
    }
    HandheldRig r;
    if (!r.h.LoadState(s)) continue;
    ++accepted;
    PlayerBot bot(Skill::Casual, i);
    for (int step = 0; step < 1500; ++step) {
      r.Advance(10);
      bot.Act(r.h, r.NowMs());
      if (!r.h.Variables().Game_On && step % 200 == 0) PlayerBot::StartGame(r.h, 1);
    }
    ASSERT_TRUE(r.errors.shown.empty()) << "mutation " << i << ": " << r.errors.shown.front();
    std::string why;
    ASSERT_TRUE(r.h.LoadState(r.h.SaveState(), &why)) << "mutation " << i << ": " << why;
  }
  std::printf("%d of 3000 mutated states accepted\n", accepted);
  EXPECT_GT(accepted, 50);
}

}  // namespace
}  // namespace mf::testing
