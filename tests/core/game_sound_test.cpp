// The sound calls of a game, in order, and the sound switch.
#include <tuple>

#include "game_fixture.h"

namespace mf::testing {
namespace {

// Every change of the face: time from the start of the game, element, visible, picture.
using Trace = std::vector<std::tuple<int, int, bool, int>>;

class SoundTest : public GameTest {
 protected:
  // A short game A with every sound of the coin game: the start, coin steps, a catch, a
  // miss and the game-over jingle. Column 3 drops at the first draw and column 2 at the
  // second; the man waits in column 2, and at t0+2360 he catches there while column 3's
  // coin lands: the third miss.
  Trace PlayShortGame() {
    random.script = {3, 2, 0};
    SelectMode(1);
    cues.Take();
    Trace trace;
    const int start = Now();
    D().Face().SetListener([&](El e) {
      const auto picture = D().Face().PictureOf(e);
      trace.emplace_back(Now() - start, Index(e), Shown(e), picture ? Index(*picture) : -1);
    });
    Tap(Key::Right);
    D().Miss_Count = 2;
    AdvanceTo(start + 700);
    Tap(Key::Right);
    AdvanceTo(start + 700 + 2360 + 3000);
    D().Face().SetListener(nullptr);
    return trace;
  }
};

std::vector<std::string> AllStops() {
  std::vector<std::string> stops;
  for (const auto& info : kCueTable) stops.push_back("stop " + CueName(info.cue));
  return stops;
}

TEST_F(SoundTest, CallSiteOrderWithSoundOnAndSilenceWithSoundOff) {
  const Trace with_sound = PlayShortGame();
  ASSERT_FALSE(D().Game_On);
  EXPECT_EQ(D().Score, 10);
  EXPECT_EQ(cues.Take(), (std::vector<std::string>{
                             "play Avvio",                // start
                             "stop Beep", "play Beep",    // coin step
                             "stop Beep", "play Beep",    // coin step
                             "stop Beep", "play Beep",    // coin step: catch, miss
                             "stop Beep", "play Errore",  // the miss
                             "stop Beep", "play Beep2",   // the caught coin's hide
                             "play Over",                 // game over
                         }));

  // The same game with sound off: no call at all, and the face changes at the same times.
  store.values.clear();  // the first game stored its score
  Create();
  SoundClick();
  ASSERT_FALSE(D().Sound_On);
  const Trace silent = PlayShortGame();
  EXPECT_TRUE(cues.Take().empty());
  EXPECT_EQ(D().Score, 10);
  EXPECT_EQ(silent, with_sound);
}

TEST_F(SoundTest, SwitchTogglesItsPictureAndSilencesEveryCue) {
  cues.Take();
  SoundClick();
  EXPECT_FALSE(D().Sound_On);
  EXPECT_FALSE(Shown(El::Puls_SoundOn));
  EXPECT_EQ(cues.Take(), AllStops());

  SoundClick();
  EXPECT_TRUE(D().Sound_On);
  EXPECT_TRUE(Shown(El::Puls_SoundOn));
  EXPECT_TRUE(cues.Take().empty());  // switching on replays nothing

  // A reset stops every cue whatever the switch says, and leaves the switch alone.
  SoundClick();
  cues.Take();
  ResetDown();
  EXPECT_EQ(cues.Take(), AllStops());
  EXPECT_FALSE(D().Sound_On);
}

}  // namespace
}  // namespace mf::testing
