// Misses, the third miss and the high score at game over.
#include "game_fixture.h"

namespace mf::testing {
namespace {

// Game A with the man standing in column 1 while column 2 drops at the first draw and
// column 3 at the second: the first coin lands at t0+2360, when the second is at stage 3.
class MissTest : public GameTest {
 protected:
  // Scripts the draws as column 2, column 3, then nothing, and starts the game with the man left
  // in column 1. It presets the miss count, then runs to one millisecond before the first coin
  // lands and empties the cue log there. It then steps onto the landing, so `miss` is that landing
  // time and the cue log holds only the landing's calls.
  void StartIdleGame(int mode = 1, int misses_before = 0) {
    random.script = {2, 3, 0};
    StartGame(mode);
    D().Miss_Count = misses_before;
    t0 = Now();
    // The landing is one drop period plus four coin steps: game A 600 + 4 * 440 = 2360, game B 550
    // + 4 * 370 = 2030.
    const int land = mode == 1 ? 2360 : 550 + 4 * 370;
    AdvanceTo(t0 + land - 1);
    cues.Take();
    AdvanceTo(t0 + land);
    miss = Now();
    ASSERT_TRUE(D().Timer_Errore.Enabled());
  }
  int t0 = 0;
  int miss = 0;
};

TEST_F(MissTest, MissBlinksFourTimesCountsAtTwoSecondsAndPlayGoesOn) {
  StartIdleGame();
  EXPECT_EQ(cues.Take(),
            (std::vector<std::string>{"stop Beep", "play Beep", "stop Beep", "play Errore"}));
  EXPECT_EQ(D().Miss_Col, 2);
  EXPECT_FALSE(D().Play_Active);
  for (GameTimer* t : {&D().Timer_Genera, &D().Timer_Braccio, &D().Timer_Slot, &D().Timer_Moneta})
    EXPECT_FALSE(t->Enabled()) << t->Name();
  EXPECT_EQ(Column(2), "0001");
  EXPECT_EQ(Column(3), "0010");

  // The fallen coin's visibility, in ms after the landing: it turns every 400 ms and is still
  // shown at 1999, just before the count at 2000.
  const struct {
    int at;
    bool floor_coin;
  } blink[] = {{399, true}, {400, false}, {800, true}, {1200, false}, {1600, true}, {1999, true}};
  for (const auto& b : blink) {
    AdvanceTo(miss + b.at);
    EXPECT_EQ(Coin(2, 4), b.floor_coin) << b.at;
    EXPECT_FALSE(Shown(El::Im_Miss1)) << b.at;
  }
  // Frozen: no move, no fall.
  Tap(Key::Right);
  EXPECT_EQ(ManShown(), 1);
  EXPECT_EQ(Column(3), "0010");

  AdvanceTo(miss + 2000);
  EXPECT_EQ(D().Miss_Count, 1);
  EXPECT_TRUE(Shown(El::Im_Miss1));
  EXPECT_FALSE(Shown(El::Im_Miss2));
  EXPECT_EQ(Column(2), "0000");
  EXPECT_TRUE(D().Play_Active);
  EXPECT_TRUE(D().Timer_Genera.Enabled());
  EXPECT_TRUE(D().Timer_Moneta.Enabled());
  EXPECT_FALSE(D().Timer_Errore.Enabled());
  EXPECT_EQ(cues.Take(), std::vector<std::string>{});

  // The frozen coin falls on from where it stood: the floor one coin step later.
  AdvanceTo(miss + 2000 + 440);
  EXPECT_EQ(Column(3), "0001");
  EXPECT_EQ(D().Miss_Col, 3);
  // That second landing is counted 2000 ms after it, like the first.
  AdvanceTo(miss + 2440 + 2000);
  EXPECT_EQ(D().Miss_Count, 2);
  EXPECT_TRUE(Shown(El::Im_Miss1) && Shown(El::Im_Miss2) && !Shown(El::Im_Miss3));
}

struct GameOverCase {
  int mode;
  int score, hi1, hi2;
  std::vector<std::pair<std::string, int>> writes;
  int hi1_after, hi2_after;
};

// A score is stored only when it is strictly above the high score of the mode played; the other
// mode's value stays as it was.
TEST_F(MissTest, ThirdMissEndsTheGameAndStoresOnlyABeatenHighScoreOfItsMode) {
  const GameOverCase cases[] = {
      {1, 120, 100, 500, {{"HiScore1", 120}}, 120, 500},
      {1, 100, 100, 50, {}, 100, 50},  // equal is not better
      {2, 130, 900, 120, {{"HiScore2", 130}}, 900, 130},
      {2, 60, 10, 70, {}, 10, 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    store.values = {{"hiscore1", c.hi1}, {"hiscore2", c.hi2}};
    store.writes.clear();
    Create();
    // Two misses are preset, so this landing is the third.
    StartIdleGame(c.mode, 2);
    D().Score = c.score;

    AdvanceTo(miss + 2000);
    EXPECT_EQ(D().Miss_Count, 3);
    EXPECT_TRUE(Shown(El::Im_Miss3));
    EXPECT_EQ(Coin(2, 4), true);  // the fallen coin stays
    EXPECT_FALSE(D().Timer_Genera.Enabled());
    cues.Take();
    // After the third miss's count the Over cue starts at miss + 2250, and the game ends at miss +
    // 2950, when the store is written.
    AdvanceTo(miss + 2249);
    EXPECT_TRUE(cues.Take().empty());
    AdvanceTo(miss + 2250);
    EXPECT_EQ(cues.Take(), std::vector<std::string>{"play Over"});
    EXPECT_EQ(D().Timer_Errore.Interval(), 400);
    AdvanceTo(miss + 2949);
    EXPECT_TRUE(D().Game_On);
    EXPECT_TRUE(store.writes.empty());
    AdvanceTo(miss + 2950);
    EXPECT_FALSE(D().Game_On || D().Play_Active || D().Keys_Armed);
    EXPECT_EQ(store.writes, c.writes);
    EXPECT_EQ(D().HiScore1, c.hi1_after);
    EXPECT_EQ(D().HiScore2, c.hi2_after);
    for (const auto& t : D().Timers().Timers()) EXPECT_FALSE(t.Enabled()) << t.Name();
  }
}

TEST_F(MissTest, AfterGameOverOnlyTheModeButtonLeadsOn) {
  store.values = {{"hiscore2", 340}};
  Create();
  // The stored value is for game B, while this game is A; the mode click below moves on to game B.
  StartIdleGame(1, 2);
  AdvanceTo(miss + 3000);
  ASSERT_FALSE(D().Game_On);
  const std::string final_digits = Digits();

  Tap(Key::Left);
  Tap(Key::Right);
  EXPECT_FALSE(D().Game_On);
  EXPECT_EQ(ManShown(), 1);
  EXPECT_EQ(Digits(), final_digits);
  EXPECT_TRUE(Shown(El::Im_Miss3));

  // The mode click clears the frozen face and shows game B's stored high score.
  ModeClick();
  EXPECT_EQ(D().Mode, 2);
  EXPECT_EQ(Digits(), " 0340");
  EXPECT_EQ(ManShown(), 0);
  EXPECT_FALSE(Shown(El::Im_Miss1));
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(Column(c), "0000");
  Tap(Key::Left);
  EXPECT_TRUE(D().Game_On);
}

// All store writes fail: the error is reported once, at game over, while the new high score is
// still kept in memory.
TEST_F(MissTest, FailedHighScoreWriteKeepsTheScoreInMemoryAndTriesOnceMore) {
  store.fail_writes = true;
  StartIdleGame(1, 2);
  D().Score = 70;
  AdvanceTo(miss + 2950);
  EXPECT_EQ(errors.shown, std::vector<std::string>{"Failed to set data for 'HiScore1'"});
  EXPECT_FALSE(D().Game_On || D().Keys_Armed);
  EXPECT_EQ(D().HiScore1, 70);
  EXPECT_TRUE(D().Timer_MusicaOver.Enabled());
  // The Over timer runs out 700 ms later with no further report.
  AdvanceTo(miss + 2950 + 700);
  EXPECT_EQ(errors.shown.size(), 1u);
  EXPECT_FALSE(D().Timer_MusicaOver.Enabled());
}

// The reset comes while six blinks have run after the third miss; in the next game the miss blink
// still turns at 400 ms and is counted at 2000 ms.
TEST_F(MissTest, ResetInThePauseAfterTheThirdMissLeavesLaterBlinksAtTheirPace) {
  StartIdleGame(1, 2);
  AdvanceTo(miss + 2100);
  ASSERT_EQ(D().Blink_Count, 6);
  ResetDown();
  ResetUp();
  StartIdleGame(1, 0);
  AdvanceTo(miss + 250);
  EXPECT_TRUE(Coin(2, 4));
  AdvanceTo(miss + 400);
  EXPECT_FALSE(Coin(2, 4));
  AdvanceTo(miss + 2000);
  EXPECT_EQ(D().Miss_Count, 1);
}

}  // namespace
}  // namespace mf::testing
