// The resume after a bonus game: level, speed, threshold.
#include "game_fixture.h"

namespace mf::testing {
namespace {

class ResumeTest : public GameTest {
 protected:
  // Ends the bonus game with a losing spin and the score given, and lets the coin game
  // come back.
  void LoseAndResume(int score) {
    D().Score = score;
    Spin(1, 2, 3);
    ASSERT_FALSE(D().Slot_Mode);
    const int end = Now();
    AdvanceTo(end + 999);
    ASSERT_FALSE(D().Play_Active);
    AdvanceTo(end + 1000);
    ASSERT_TRUE(D().Play_Active);
  }
  void ExpectSpeed(int moneta, int genera) {
    EXPECT_EQ(D().Timer_Moneta.Interval(), moneta);
    EXPECT_EQ(D().Timer_Genera.Interval(), genera);
    EXPECT_EQ(D().Timer_Braccio.Interval(), moneta - 30);
  }
};

struct LevelCase {
  int mode;
  int score;
  int level;
  int moneta, genera;
};

TEST_F(ResumeTest, LevelSpeedAndThresholdFromTheScore) {
  const LevelCase cases[] = {
      {1, 1000, 2, 370, 550},
      {2, 1000, 2, 320, 500},
      {1, 1990, 2, 370, 550},
      {1, 2500, 3, 360, 540},
      {2, 2500, 3, 310, 490},
      {1, 6000, 7, 325, 500},
      {2, 6000, 7, 275, 450},
      {1, 17000, 18, 270, 380},
      {2, 18990, 19, 215, 310},
      {1, 19500, 20, 260, 350},
      {2, 19500, 20, 210, 300},
      // Level 1 (after a roll-over) has no row: game A keeps its speed, game B loses 50 ms.
      {1, 500, 1, 440, 600},
      {2, 500, 1, 320, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " score " << c.score);
    Create();
    EnterBonus(c.mode);
    LoseAndResume(c.score);
    EXPECT_EQ(D().Level, c.level);
    EXPECT_EQ(D().Slot_Threshold, c.level * 1000 - 1);
    ExpectSpeed(c.moneta, c.genera);
    EXPECT_EQ(D().Score, c.score);
  }
}

TEST_F(ResumeTest, TheCoinGameComesBackInColumnOneAtTheNewSpeed) {
  EnterBonus(2);
  D().Miss_Count = 1;
  D().Face().Show(El::Im_Miss1);
  LoseAndResume(1000);
  EXPECT_EQ(Reels(), "   ");
  for (El e : {El::Im_Gioc1, El::Im_Gioc2, El::Im_Gioc3, El::Im_Miss1})
    EXPECT_TRUE(Shown(e)) << Info(e).name;
  for (El e : {El::Im_Man4, El::Im_Man4B, El::Im_Man4C, El::Im_Slot1, El::Im_Gioc2B})
    EXPECT_FALSE(Shown(e)) << Info(e).name;  // the machines come back with the first draw
  EXPECT_EQ(ManShown(), 1);
  EXPECT_EQ(D().Man_Pos, 1);
  EXPECT_EQ(D().Miss_Count, 1);

  // The man moves at once; the first draw comes one drop period later.
  Tap(Key::Right);
  EXPECT_EQ(ManShown(), 2);
  random.script = {3};
  const int t = Now();
  AdvanceTo(t + 499);
  EXPECT_FALSE(Shown(El::Im_Slot1));
  AdvanceTo(t + 500);
  EXPECT_TRUE(Shown(El::Im_Slot1) && Shown(El::Im_Slot2) && !Shown(El::Im_Slot3));
  AdvanceTo(t + 500 + 320);
  EXPECT_EQ(Column(3), "1000");

  // The next bonus game comes at 2000.
  D().Score = 1980;
  CatchNextCoin();
  EXPECT_FALSE(D().TimerProc_Slot.Enabled());
  CatchNextCoin();
  EXPECT_EQ(D().Score, 2000);
  EXPECT_TRUE(D().TimerProc_Slot.Enabled());
}

TEST_F(ResumeTest, LevelTwentyBringsNoFurtherBonusGame) {
  EnterBonus(1);
  LoseAndResume(19500);
  ASSERT_EQ(D().Slot_Threshold, 19999);
  D().Score = 19990;
  CatchNextCoin();
  EXPECT_EQ(D().Score, 0);
  EXPECT_EQ(Digits(), " 0000");
  EXPECT_EQ(D().HiScore1, 19990);
  EXPECT_FALSE(D().TimerProc_Slot.Enabled());
  EXPECT_TRUE(D().Play_Active);
  ExpectSpeed(260, 350);
}

TEST_F(ResumeTest, PayoutRollOverLeadsBackToLevelOne) {
  EnterBonus(2);
  LoseAndResume(18500);  // level 19: 215, 310
  D().Score = 18990;
  CatchNextCoin();
  AdvanceUntil([&] { return D().Slot_Mode; });
  D().Score = 19900;
  Spin(1, 1, 1);
  AdvanceUntil([&] { return D().Play_Active; });
  EXPECT_EQ(D().Score, 0);
  EXPECT_EQ(Digits(), " 0000");
  EXPECT_EQ(D().HiScore2, 19990);
  LoseAndResume(0);
  EXPECT_EQ(D().Level, 1);
  EXPECT_EQ(D().Slot_Threshold, 999);
  ExpectSpeed(165, 260);
}

TEST_F(ResumeTest, RepeatedLevelOneResumesInGameBStopAtAFloor) {
  EnterBonus(2);
  // The intervals after several roll-over resumes.
  const struct {
    int moneta_before, genera_before, moneta, genera;
  } steps[] = {{215, 310, 165, 260}, {165, 260, 160, 250}, {160, 250, 160, 250}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.moneta_before);
    D().Timer_Moneta.SetInterval(s.moneta_before);
    D().Timer_Genera.SetInterval(s.genera_before);
    LoseAndResume(0);
    ExpectSpeed(s.moneta, s.genera);
    EXPECT_GT(D().Timer_Genera.Interval(), D().Timer_Moneta.Interval());
    // Into the next bonus game.
    D().Score = 990;
    CatchNextCoin();
    AdvanceUntil([&] { return D().Slot_Mode; });
  }
}

}  // namespace
}  // namespace mf::testing
