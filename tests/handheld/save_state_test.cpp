// Save states at the handheld: one Serialize both ways, timers by name, and a state the
// device cannot be in refused whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/device_look.h"
#include "support/handheld_rig.h"
#include "support/state_bytes.h"

namespace mf::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes value into the state little-endian, sizeof(T) bytes from at onward, lowest byte first:
// Put<std::int32_t>(s, at, 400) writes 0x90, 0x01, 0, 0. A negative value is sign-extended by the
// uint64 cast, so -1 fills every byte with 0xFF. Nothing checks bounds, so at + sizeof(T) must not
// pass the state's size.
template <typename T>
void Put(Bytes& state, std::size_t at, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i)
    state[at + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
}

// A timer's fields after its name: interval (4 bytes), enabled (1), start (8), due (8).
constexpr std::size_t kEnabled = 4, kStart = 5, kDue = 13;

// The face follows the timers: per element its visible flag and its picture's code, then the
// mouse's capture (element, click, anchor: 10 bytes) ends the state.
std::size_t FaceByte(const Bytes& s, El e) {
  // With N as kElementCount, the face's 2N bytes end 10 bytes before the state does. Element e's
  // visible flag sits at size - 10 - 2N + 2e, and its picture's code sits one byte later.
  return s.size() - 10 - 2 * kElementCount + 2 * static_cast<std::size_t>(e);
}
// Builds a damage that sets one element's visible flag byte.
std::function<void(Bytes&)> Visible(El e, bool shown) {
  return [=](Bytes& s) { s[FaceByte(s, e)] = shown; };
}

// Plays game A with the bot until `reached`, then returns the rig's state.
template <typename Reached>
Bytes PlayUntil(HandheldRig& r, Reached reached, Skill skill = Skill::Casual) {
  // Each call starts game A with a bot seeded 7. The loop stops at the condition or after 600000
  // steps of 10 ms; if the condition is missed, the test fails but the state is still returned.
  PlayerBot bot(skill, 7);
  PlayerBot::StartGame(r.h, 1);
  for (int i = 0; i < 600000 && !reached(r.h); ++i) {
    r.Advance(10);
    bot.Act(r.h, r.NowMs());
  }
  EXPECT_TRUE(reached(r.h));
  return r.h.SaveState();
}

// Play is running, outside slot mode, with at least three tens of points scored.
bool InPlay(const Handheld& h) {
  return h.Variables().Play_Active && !h.Variables().Slot_Mode && h.Variables().Score >= 30;
}

// The target's clock is 12345 ms on before the load, yet saving straight after the load gives back
// the very same bytes.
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
  // Take empties both cue logs, so only the cues from here on are compared at the end.
  a.cues.Take();
  b.cues.Take();
  // Runs 6000 steps of 10 ms, a minute of play, and compares the whole states every 50 steps so
  // that a split shows close to where it began.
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

// The damages start from two real states. One is in play; the other comes from an idle bot's game
// once Timer_Errore runs, for the case that needs the floor coin blinking.
TEST(HandheldSaveState, AStateTheDeviceCannotBeInIsRefusedWholeAndChangesNothing) {
  HandheldRig r;
  const Bytes in_play = PlayUntil(r, InPlay);
  HandheldRig miss;
  const Bytes blinking = PlayUntil(
      miss, [](const Handheld& h) { return h.Timer("Timer_Errore").Enabled(); }, Skill::Idle);
  struct Case {
    const char* what;
    const Bytes* state;
    std::function<void(Bytes&)> damage;
    const char* reason;  // part of the refusal's text
  };
  // Writes a four-byte int32 at the byte just after the variable's name in the state.
  const auto variable = [](const char* name, std::int32_t value) {
    return [=](Bytes& s) { Put(s, ByteAfterName(s, name), value); };
  };
  // Each case breaks one rule, and reason is a piece of the refusal's text, so a state refused for
  // some other reason fails its case. Changing the last byte of Timer_Ragazza's name to 'x' names
  // a timer the device does not have.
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
      {"a flag neither 0 nor 1", &in_play, [](Bytes& s) { s[ByteAfterName(s, "Game_On")] = 2; },
       "flag"},
      {"a game in the clock mode", &in_play, variable("Mode", 0), "clock mode"},
      {"a coin step the speed table cannot set", &in_play,
       [](Bytes& s) { Put<std::int32_t>(s, ByteAfterName(s, "Timer_Braccio"), 400); },
       "coin cycle"},
      {"a clock interval it never has", &in_play,
       [](Bytes& s) { Put<std::int32_t>(s, ByteAfterName(s, "TimerOrologio"), 999); },
       "TimerOrologio"},
      {"a coin step due off its phase", &in_play,
       [](Bytes& s) {
         // Rebuilds the coin step's due from its three low bytes, adds 1, and writes all eight
         // bytes back.
         const std::size_t at = ByteAfterName(s, "Timer_Moneta") + kDue;
         Put<std::int64_t>(s, at,
                           static_cast<std::int64_t>(s[at]) + 1 + (std::int64_t{s[at + 1]} << 8) +
                               (std::int64_t{s[at + 2]} << 16));
       },
       "due"},
      {"a timer started in the future", &in_play,
       [](Bytes& s) {
         Put<std::int64_t>(s, ByteAfterName(s, "Timer_Moneta") + kStart, INT64_C(1) << 50);
       },
       "start"},
      {"a timer the device has not", &in_play,
       [](Bytes& s) { s[ByteAfterName(s, "Timer_Ragazza") - 1] = 'x'; }, "timer"},
      {"a picture on an element that never takes one", &in_play,
       [](Bytes& s) { s[FaceByte(s, El::Im_Girl) + 1] = static_cast<std::uint8_t>(El::Im_Man1); },
       "Im_Girl"},
      {"the coin step's interval 0", &in_play,
       [](Bytes& s) { Put<std::int32_t>(s, ByteAfterName(s, "Timer_Moneta"), 0); }, "interval"},
      {"the drop period 0", &in_play,
       [](Bytes& s) { Put<std::int32_t>(s, ByteAfterName(s, "Timer_Genera"), 0); }, "interval"},
      {"the arm delay 0", &in_play,
       [](Bytes& s) { Put<std::int32_t>(s, ByteAfterName(s, "Timer_Braccio"), 0); }, "interval"},
      {"the clock running in a game", &in_play,
       [](Bytes& s) { s[ByteAfterName(s, "TimerOrologio") + kEnabled] = 1; }, "TimerOrologio"},
      {"the photo of the handheld hidden", &in_play, Visible(El::Im_Base, false), "Im_Base"},
      {"a digit position hidden", &in_play, Visible(El::Im_NumPos3, false), "Im_NumPos3"},
      {"a picture source shown", &in_play, Visible(El::Im_Num7, true), "Im_Num7"},
      {"a gambler away in play", &in_play, Visible(El::Im_Gioc2, false), "gamblers"},
      {"TIME lit in a game", &in_play, Visible(El::Im_Time, true), "TIME"},
      {"game A's mark off in game A", &in_play, Visible(El::Im_Game1, false), "mode marks"},
      {"a miss mark with no miss", &in_play, Visible(El::Im_Miss3, true), "miss marks"},
      {"three men", &in_play,
       [](Bytes& s) {
         for (El man : {El::Im_Man1, El::Im_Man2, El::Im_Man3}) Visible(man, true)(s);
       },
       "man"},
      {"the large machine's man in the coin game", &in_play, Visible(El::Im_Man4, true),
       "large machine"},
      {"the girl with no timer to take her away", &in_play, Visible(El::Im_Girl, true), "girl"},
      {"a bag out of the bonus game", &in_play, Visible(El::Im_Sacco1, true), "bags"},
      {"the sound switch at OFF with sound on", &in_play, Visible(El::Puls_SoundOn, false),
       "sound switch"},
      {"a mouse held by a hidden picture source", &in_play,
       [](Bytes& s) { s[s.size() - 10] = static_cast<std::uint8_t>(El::Im_Num3); }, "mouse"},
      {"another version", &in_play, [](Bytes& s) { Put<std::uint32_t>(s, 0, 0); }, "version"},
      {"cut short", &in_play, [](Bytes& s) { s.resize(s.size() - 1); }, "ends early"},
      {"a byte too many", &in_play, [](Bytes& s) { s.push_back(0); }, "left over"},
  };
  // Each case loads into a fresh rig that an expert bot has played to a state in play. The
  // undamaged state is loaded last to show that only the damage was refused.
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
    // The saved bytes must match before and after: a refused load leaves no part of the damaged
    // state behind.
    EXPECT_EQ(target.h.SaveState(), before) << "a refused state changes nothing";
    EXPECT_TRUE(target.h.LoadState(*c.state)) << "the undamaged state loads";
  }
}

// Choosing game A with the mode button makes the digits show its high score, 0000. The states
// saved then and in play must hold no high score: b's store holds 500 before the loads, and the
// loaded states show that 500 and keep it.
TEST(HandheldSaveState, HighScoresAreTheStoresNotTheStates) {
  HandheldRig a;
  a.h.ButtonDown(El::Puls_Modo);
  a.h.ButtonUp(El::Puls_Modo);
  ASSERT_EQ(DigitRow(a.h.Face()), " 0000");
  const Bytes chosen = a.h.SaveState();
  PlayerBot::StartGame(a.h, 1);
  a.Advance(2000);
  const Bytes in_play = a.h.SaveState();

  // The store gained 500 after the states were made: a load shows it and keeps it.
  HandheldRig b;
  b.store.values["hiscore1"] = 500;
  ASSERT_TRUE(b.h.LoadState(chosen));
  EXPECT_EQ(DigitRow(b.h.Face()), " 0500");
  EXPECT_EQ(b.h.Variables().HiScore1, 500);
  for (const char* name : {"HiScore1", "HiScore2"}) {
    const std::string text(name);
    EXPECT_EQ(std::search(chosen.begin(), chosen.end(), text.begin(), text.end()), chosen.end())
        << "no high score in a state";
  }

  // A game loaded and lost below it stores nothing.
  ASSERT_TRUE(b.h.LoadState(in_play));
  EXPECT_EQ(b.h.Variables().HiScore1, 500);
  // No bot plays, so the loaded game runs to its end, and its score below 500 must leave the store
  // unwritten.
  for (int i = 0; i < 60000 && b.h.Variables().Game_On; ++i) b.Advance(10);
  ASSERT_FALSE(b.h.Variables().Game_On);
  EXPECT_LT(b.h.Variables().Score, 500);
  EXPECT_TRUE(b.store.writes.empty());
  EXPECT_EQ(b.h.Variables().HiScore1, 500);
}

// The picture byte of the fourth digit position is set first to 0xFF, then to Im_Num8's code.
// Either load succeeds, the digits come out as before, and the state saved afterwards carries the
// original byte, since the digits are drawn again from the variables.
TEST(HandheldSaveState, TheDigitsAreDrawnFromTheVariablesNotTakenFromTheState) {
  HandheldRig a;
  const Bytes in_play = PlayUntil(a, InPlay);
  const std::string shown = DigitRow(a.h.Face());
  for (const std::uint8_t picture : {std::uint8_t{0xFF}, static_cast<std::uint8_t>(El::Im_Num8)}) {
    Bytes damaged = in_play;
    damaged[FaceByte(damaged, El::Im_NumPos4) + 1] = picture;
    HandheldRig b;
    ASSERT_TRUE(b.h.LoadState(damaged));
    EXPECT_EQ(DigitRow(b.h.Face()), shown);
    EXPECT_EQ(b.h.SaveState(), in_play);
  }
}

// Save states from many moments of play: the clock, the modes, games A and B with their
// misses, bonus games and game overs, the reset button held.
std::vector<Bytes> StatesOfManyMoments() {
  std::vector<Bytes> states;
  HandheldRig r;
  // The first state is the fresh clock. Each of the four rounds alternates an expert and a casual
  // bot and games A and B, and it adds states before the start, during play and after the game,
  // plus states with controls held.
  states.push_back(r.h.SaveState());
  for (int game = 0; game < 4; ++game) {
    PlayerBot bot(game % 2 == 0 ? Skill::Expert : Skill::Casual, 3 + game);
    states.push_back(r.h.SaveState());
    PlayerBot::StartGame(r.h, game % 2 + 1);
    for (int i = 0; r.h.Variables().Game_On && i < 40000; ++i) {
      // Every seventh step is 1 ms instead of 10, so the saved states fall at varied offsets from
      // the timers' ticks; every 97th step saves one.
      r.Advance(i % 7 == 0 ? 1 : 10);
      bot.Act(r.h, r.NowMs());
      if (i % 97 == 0) states.push_back(r.h.SaveState());
    }
    states.push_back(r.h.SaveState());
    // Saves states with ACL held, with Mode pressed while ACL is held, with a right arrow held and
    // with a mouse press held on the SOUND switch. An ACL click and 1.5 s after it close the
    // round.
    r.h.ButtonDown(El::Puls_ACL);
    states.push_back(r.h.SaveState());
    r.h.ButtonDown(El::Puls_Modo);
    states.push_back(r.h.SaveState());
    r.h.ButtonUp(El::Puls_Modo);
    r.h.ButtonUp(El::Puls_ACL);
    r.h.KeyDown(Key::Right);
    states.push_back(r.h.SaveState());
    r.h.KeyUp(Key::Right);
    r.h.PointerDown(HandheldRig::X(El::Puls_SoundOn), HandheldRig::Y(El::Puls_SoundOn),
                    MouseButton::Left);
    states.push_back(r.h.SaveState());
    r.h.PointerUp(HandheldRig::X(El::Puls_SoundOn), HandheldRig::Y(El::Puls_SoundOn),
                  MouseButton::Left);
    r.h.ButtonDown(El::Puls_ACL);
    r.h.ButtonUp(El::Puls_ACL);
    r.Advance(1500);
    states.push_back(r.h.SaveState());
  }
  return states;
}

// Any control at all, now and then, besides the bot's arrows.
void Fiddle(HandheldRig& r, std::mt19937& rng) {
  // Only 8 of the 64 residues do anything, so about one call in eight works a control.
  switch (rng() % 64) {
    case 0:
      r.h.ButtonDown(El::Puls_Modo);
      break;
    case 1:
      r.h.ButtonUp(El::Puls_Modo);
      break;
    case 2:
      r.h.ButtonDown(El::Puls_ACL);
      break;
    case 3:
      r.h.ButtonUp(El::Puls_ACL);
      break;
    case 4:
      r.h.ButtonClick(El::Puls_SoundOn);
      break;
    case 5: {
      // Picks any point on the face and either button, so the press may land on a picture, a
      // button or nothing.
      const int x = static_cast<int>(rng() % kFaceWidth), y = static_cast<int>(rng() % kFaceHeight);
      r.h.PointerDown(x, y, rng() % 2 ? MouseButton::Left : MouseButton::Right);
      break;
    }
    case 6: {
      const int x = static_cast<int>(rng() % kFaceWidth), y = static_cast<int>(rng() % kFaceHeight);
      r.h.PointerMove(x, y, true);
      r.h.PointerUp(x, y, rng() % 2 ? MouseButton::Left : MouseButton::Right);
      break;
    }
    case 7:
      PlayerBot::StartGame(r.h, static_cast<int>(rng() % 2) + 1);
      break;
    default:
      break;
  }
}

// Real states, each changed here and there, loaded into one handheld that plays on: a state
// taken plays on without a single failure and every state saved from it loads again; a state
// refused leaves the handheld as it was. MONEYFALL_STATE_FUZZ sets the count (a longer run
// is the `fuzz` label's test); the sanitizer build runs it too.
TEST(HandheldSaveState, DamagedRealStatesAreRefusedOrPlayOnSoundly) {
  const char* count_text = std::getenv("MONEYFALL_STATE_FUZZ");
  const int count = count_text ? std::atoi(count_text) : 3000;
  const std::vector<Bytes> states = StatesOfManyMoments();
  ASSERT_GE(states.size(), 100u);
  // These values are written whole as int32s: the small ones, -1, the int32 limits, and several
  // that the refusal cases use, 2147483640 among them.
  const std::int32_t extremes[] = {0,  1,   2,    3,     4,     5,       6,       7,         -1,
                                   10, 999, 1000, 19990, 20000, INT_MAX, INT_MIN, 2147483640};
  // A fixed seed makes every run damage the same states in the same way.
  std::mt19937 rng(2026);
  HandheldRig r;
  PlayerBot bot(Skill::Casual, 1);
  int accepted = 0, refused = 0;
  for (int i = 0; i < count; ++i) {
    Bytes s = states[rng() % states.size()];
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits; ++e) {
      // at runs from 8 to size - 5, so a four-byte Put ends at size - 2 at most and the first
      // eight bytes, where the version is, stay whole. For a 1000-byte state, at runs from 8 to
      // 995.
      const std::size_t at = 8 + rng() % (s.size() - 12);
      // Case 0 flips one bit, case 1 writes an extreme as four bytes, case 2 flips the low bit of
      // a face byte, and the rest write one random byte.
      switch (rng() % 4) {
        case 0:
          s[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
          break;
        case 1:
          Put(s, at, extremes[rng() % std::size(extremes)]);
          break;
        case 2:
          // A face element's flag or picture, where most damage would show.
          s[s.size() - 10 - 2 * kElementCount + rng() % (2 * kElementCount)] ^= 1;
          break;
        default:
          s[at] = static_cast<std::uint8_t>(rng());
          break;
      }
    }
    // Keeps the state and look from before the load, to prove that a refusal changed neither.
    const Bytes before = r.h.SaveState();
    const std::string look = DeviceLook(r.h);
    if (!r.h.LoadState(s)) {
      ++refused;
      ASSERT_EQ(r.h.SaveState(), before) << "a refused state changed the handheld, " << i;
      ASSERT_EQ(DeviceLook(r.h), look) << "a refused state changed the handheld, " << i;
      continue;
    }
    ++accepted;
    // Each accepted state gets 120 steps of 3 ms and 480 of 10, 5160 ms in all. The bot and Fiddle
    // act at every step, and every 150 steps a save-and-load round trip must succeed.
    for (int step = 0; step < 600; ++step) {
      r.Advance(step % 5 == 0 ? 3 : 10);
      bot.Act(r.h, r.NowMs());
      Fiddle(r, rng);
      if (step % 150 == 149) {
        std::string why;
        ASSERT_TRUE(r.h.LoadState(r.h.SaveState(), &why)) << "state " << i << ": " << why;
      }
    }
    // Any error the handheld showed while playing on the damaged state fails the run.
    ASSERT_TRUE(r.errors.shown.empty()) << "state " << i << ": " << r.errors.shown.front();
  }
  std::printf("%d damaged states: %d accepted, %d refused, 0 failures\n", count, accepted, refused);
  // At least one state in fifty must be taken and more than half refused; with 3000 states, that
  // means over 60 accepted and over 1500 refused.
  EXPECT_GT(accepted, count / 50);
  EXPECT_GT(refused, count / 2);
}

}  // namespace
}  // namespace mf::testing
