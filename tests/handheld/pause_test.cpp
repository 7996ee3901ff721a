// Pausing the handheld: nothing runs while it stands, and it resumes exactly where it was,
// every timer due at the offset it had left, the game going on as one never paused.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "support/device_look.h"
#include "support/handheld_rig.h"
#include "support/player_bot.h"

namespace mf::testing {
namespace {

using std::chrono::hours;

// Everything a player could tell apart and everything that decides what comes next, with the
// timers' schedules taken from the present moment: two handhelds in the same state at
// different clock times read the same.
std::string Snapshot(const Handheld& h) {
  std::ostringstream out;
  out << DeviceLook(h);
  for (const GameTimer& t : h.Timers().Timers()) {
    const GameTimer::Schedule s = t.GetSchedule();
    out << '\n' << t.Name() << ' ' << s.enabled << ' ' << s.interval_ms;
    if (s.enabled) out << ' ' << (s.due - h.Now()).count() << ' ' << (s.start - h.Now()).count();
  }
  return out.str();
}

// Plays `ms` of game with the bot in steps of 5 ms.
void Play(HandheldRig& r, PlayerBot& bot, int ms) {
  for (int t = 0; t < ms; t += 5) {
    r.Advance(5);
    bot.Act(r.h, r.NowMs());
  }
}

TEST(HandheldPause, AGameResumesWithEveryTimerAtItsOffsetAndPlaysOnAsOneNeverPaused) {
  HandheldRig paused, straight;
  PlayerBot paused_bot(Skill::Expert, 7), straight_bot(Skill::Expert, 7);
  for (HandheldRig* r : {&paused, &straight}) {
    r->Advance(1500);
    PlayerBot::StartGame(r->h, 1);
  }
  Play(paused, paused_bot, 4000);
  Play(straight, straight_bot, 4000);
  ASSERT_TRUE(paused.h.Variables().Game_On);
  ASSERT_EQ(Snapshot(paused.h), Snapshot(straight.h));

  // A whole day paused: the clock stands where it was, and so does every timer.
  const std::vector<GameTimer::Schedule> before = paused.h.Timers().Schedules();
  const TimePoint pause_time = paused.h.Now();
  paused.h.Pause();
  paused.h.AdvanceTo(pause_time + hours(24));
  paused.h.AdvanceBefore(pause_time + hours(25));
  EXPECT_EQ(paused.h.Now(), pause_time);
  paused.h.Resume();

  const std::vector<GameTimer::Schedule> after = paused.h.Timers().Schedules();
  ASSERT_EQ(after.size(), before.size());
  int running = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(paused.h.Timers().Timers()[i].Name());
    EXPECT_EQ(after[i].enabled, before[i].enabled);
    EXPECT_EQ(after[i].interval_ms, before[i].interval_ms);
    if (!before[i].enabled) continue;
    ++running;
    EXPECT_EQ(after[i].due, before[i].due);
    EXPECT_EQ(after[i].start, before[i].start);
  }
  EXPECT_GE(running, 2);  // the coin cycle runs: the schedules were put to the test
  EXPECT_EQ(Snapshot(paused.h), Snapshot(straight.h));

  // A minute of play on: coins, catches and misses at the same moments of the game.
  const std::size_t cues_before_pause = straight.cues.log.size();
  Play(paused, paused_bot, 60'000);
  Play(straight, straight_bot, 60'000);
  EXPECT_EQ(Snapshot(paused.h), Snapshot(straight.h));
  EXPECT_GT(straight.h.Variables().Score, 0);
  // The same cues in the same order, the pause's own two calls aside.
  std::vector<std::string> paused_cues = paused.cues.log;
  std::erase(paused_cues, "pause");
  std::erase(paused_cues, "resume");
  EXPECT_EQ(paused_cues, straight.cues.log);
  EXPECT_GT(straight.cues.log.size(), cues_before_pause);
}

TEST(HandheldPause, NoTickIsDeliveredAndTheFaceKeepsItsPicture) {
  HandheldRig r;
  PlayerBot::StartGame(r.h, 1);
  r.Advance(2000);
  int ticks = 0;
  r.h.SetTickRunner([&](GameTimer&, const std::function<void()>& tick) {
    ++ticks;
    tick();
  });
  const std::string face = DeviceLook(r.h);
  r.cues.Take();
  r.h.Pause();
  EXPECT_TRUE(r.h.Paused());
  EXPECT_EQ(r.h.NextDue(), std::nullopt);
  const TimePoint paused_at = r.h.Now();
  r.Advance(30'000);
  EXPECT_EQ(r.h.Now(), paused_at);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(DeviceLook(r.h), face);
  EXPECT_EQ(r.cues.Take(), std::vector<std::string>{"pause"});
  // Pausing again changes nothing; the one resume brings the ticks back.
  r.h.Pause();
  r.h.Resume();
  EXPECT_FALSE(r.h.Paused());
  EXPECT_EQ(r.cues.Take(), std::vector<std::string>{"resume"});
  ASSERT_TRUE(r.h.NextDue());
  r.Advance(1000);
  EXPECT_GT(ticks, 0);
}

TEST(HandheldPause, PressesWaitOutThePauseAndReleasesOfEarlierPressesComeAtTheResume) {
  const int acl_x = HandheldRig::X(El::Puls_ACL), acl_y = HandheldRig::Y(El::Puls_ACL);
  const int mode_x = HandheldRig::X(El::Puls_Modo), mode_y = HandheldRig::Y(El::Puls_Modo);
  HandheldRig r;
  r.Advance(1000);
  // ACL held down before the pause and let go during it: the screen stays dark until the
  // resume, which gives the device the release and so brings the clock back.
  r.h.PointerDown(acl_x, acl_y, MouseButton::Left);
  r.h.KeyDown(Key::Right);
  ASSERT_FALSE(r.h.Face().Visible(El::Im_Time));
  const bool sound_on = r.h.Variables().Sound_On;
  r.h.Pause();
  r.h.PointerUp(acl_x, acl_y, MouseButton::Left);
  r.h.KeyUp(Key::Right);
  EXPECT_FALSE(r.h.Face().Visible(El::Puls_ACL));
  EXPECT_FALSE(r.h.Face().Visible(El::Im_Puls_Dx));
  EXPECT_TRUE(r.h.Variables().Key_Held);
  // Presses, releases and clicks that begin in the pause never reach the device.
  r.h.PointerDown(mode_x, mode_y, MouseButton::Left);
  r.h.PointerUp(mode_x, mode_y, MouseButton::Left);
  r.h.ButtonClick(El::Puls_SoundOn);
  r.h.ButtonDown(El::Puls_ACL);
  r.h.KeyDown(Key::Left);
  r.h.KeyUp(Key::Left);
  EXPECT_EQ(r.h.Variables().Mode, 0);
  EXPECT_TRUE(r.h.Face().Visible(El::Puls_Modo));
  EXPECT_EQ(r.h.Variables().Sound_On, sound_on);
  EXPECT_TRUE(r.h.Face().Visible(El::Im_Puls_Sx));

  r.h.Resume();
  EXPECT_TRUE(r.h.Face().Visible(El::Puls_ACL));
  EXPECT_TRUE(r.h.Face().Visible(El::Im_Time));
  EXPECT_TRUE(r.h.Face().Visible(El::Im_Puls_Dx));
  EXPECT_FALSE(r.h.Variables().Key_Held);
  // ACL pressed in the pause was never down for the device: its release now does nothing.
  r.h.ButtonUp(El::Puls_ACL);
  EXPECT_EQ(r.h.Variables().Mode, 0);
  r.Advance(1000);
  EXPECT_TRUE(r.h.Face().Visible(El::Im_Time));
}

// Paused, the clock stands, so a state saved then is the moment of the pause; loaded into a
// paused handheld it shows at once and runs from the resume.
TEST(HandheldPause, APausedHandheldSavesAndLoadsAndStaysPaused) {
  HandheldRig r;
  PlayerBot::StartGame(r.h, 1);
  r.Advance(3000);
  r.h.Pause();
  const std::vector<std::uint8_t> state = r.h.SaveState();
  const std::string face = DeviceLook(r.h);
  r.h.Resume();
  r.Advance(2000);
  EXPECT_EQ(r.h.SaveState(), r.h.SaveState());
  EXPECT_NE(r.h.SaveState(), state);

  r.h.Pause();
  std::string why;
  ASSERT_TRUE(r.h.LoadState(state, &why)) << why;
  EXPECT_TRUE(r.h.Paused());
  EXPECT_EQ(r.h.SaveState(), state);
  EXPECT_EQ(DeviceLook(r.h), face);
  r.h.Resume();
  EXPECT_EQ(r.h.SaveState(), state);
}

}  // namespace
}  // namespace mf::testing
