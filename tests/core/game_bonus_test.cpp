// The slot bonus game: entry, the lever, the reels, payouts, the girl and the bags.
#include "game_fixture.h"

namespace mf::testing {
namespace {

using BonusTest = GameTest;

TEST_F(BonusTest, CatchPastTheThresholdFreezesPlayAndChangesTheSceneASecondLater) {
  random.script = {2, 0};
  StartGame(1);
  Tap(Key::Right);
  D().Score = 990;
  AdvanceUntil([&] { return D().Score == 1000; });
  EXPECT_EQ(Digits(), " 1000");
  EXPECT_FALSE(D().Play_Active);
  for (GameTimer* t : {&D().Timer_Genera, &D().Timer_Braccio, &D().Timer_Slot, &D().Timer_Moneta})
    EXPECT_FALSE(t->Enabled()) << t->Name();
  const int entry = Now();

  // In the second before the scene change the arrows only show their pressed look.
  AdvanceTo(entry + 500);
  Tap(Key::Right);
  Tap(Key::Left);
  EXPECT_EQ(ManShown(), 2);
  EXPECT_FALSE(D().Timer_Slot777.Enabled());

  AdvanceTo(entry + 999);
  EXPECT_FALSE(Shown(El::Im_Man4));
  AdvanceTo(entry + 1000);
  EXPECT_TRUE(D().Slot_Mode && D().Play_Active);
  EXPECT_EQ(ManShown(), 0);
  for (El e : {El::Im_Gioc1, El::Im_Gioc2, El::Im_Gioc3, El::Im_Gioc1B, El::Im_Slot2})
    EXPECT_FALSE(Shown(e)) << Info(e).name;
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(Column(c), "0000");
  EXPECT_TRUE(Shown(El::Im_Man4) && Shown(El::Im_Man4B) && !Shown(El::Im_Man4C));
  EXPECT_EQ(Reels(), "777");
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(Shown(groups::kReelWindow[r]));
  EXPECT_EQ(D().Bags, 0);
}

struct SpinCase {
  const char* name;
  int codes[3];
  int bags_before;
  int points;
  int bags_after;
  bool bonus_goes_on;
};

TEST_F(BonusTest, ReelOutcomesPayoutsAndBags) {
  const std::vector<std::string> win{"play Beep2", "play ReBeep"};
  const std::vector<std::string> lose{"stop Beep2", "play ErroreSlot"};
  const SpinCase cases[] = {
      {"1 1 1", {1, 1, 1}, 0, 100, 0, true},
      {"3 3 3", {2, 2, 2}, 0, 200, 0, true},
      {"7 7 7", {3, 3, 3}, 0, 500, 1, true},
      {"7 7 7 above three bags", {3, 3, 3}, 3, 500, 4, true},
      {"losing, no bag", {1, 3, 3}, 0, 0, 0, false},
      {"losing, a bag", {3, 3, 1}, 1, 0, 0, true},
      {"losing, bags left", {2, 1, 2}, 5, 0, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Create();
    EnterBonus(1);
    D().Bags = c.bags_before;
    const int score = D().Score;
    cues.Take();
    Spin(c.codes[0], c.codes[1], c.codes[2]);
    EXPECT_FALSE(D().Play_Active);  // the lever is dead while the spin is judged
    // Until the lever comes back, or the coin game does.
    AdvanceUntil([&] { return D().Play_Active; });

    const char symbol[] = " 137";
    // The stopped symbols stay until the next spin; the resume blanks them.
    const std::string stopped{symbol[c.codes[0]], symbol[c.codes[1]], symbol[c.codes[2]]};
    EXPECT_EQ(Reels(), c.bonus_goes_on ? stopped : "   ");
    EXPECT_EQ(D().Score, score + c.points);
    EXPECT_EQ(D().Bags, c.bags_after);
    EXPECT_EQ(D().Slot_Mode, c.bonus_goes_on);
    EXPECT_EQ(Shown(El::Im_Sacco1), c.bags_after >= 1);
    EXPECT_EQ(Shown(El::Im_Sacco2), c.bags_after >= 2);
    EXPECT_EQ(Shown(El::Im_Sacco3), c.bags_after >= 3);
    EXPECT_EQ(Shown(El::Im_Man4), c.bonus_goes_on);
    EXPECT_EQ(ManShown(), c.bonus_goes_on ? 0 : 1);

    // Four pulls, then a beep and one payout beep per 100 points, or the losing sound.
    std::vector<std::string> expected(4, "play Beep2");
    if (c.points > 0) {
      expected.insert(expected.end(), win.begin(), win.end());
      expected.insert(expected.end(), c.points / 100 - 1, "play ReBeep");
    } else {
      expected.insert(expected.end(), lose.begin(), lose.end());
    }
    EXPECT_EQ(cues.Take(), expected);
  }
}

TEST_F(BonusTest, SevensTimelineFromTheEvaluation) {
  EnterBonus(1);
  Spin(3, 3, 3);
  const int e = Now();
  const int score = D().Score;
  cues.Take();
  struct Step {
    int at;
    int points;  // paid so far
    bool windows_lit;
    bool girl, bag, lever;
  };
  // The first payout step comes 1 ms after the beep timer's second tick.
  const Step steps[] = {
      {99, 0, true, false, false, false},      {200, 0, true, false, false, false},
      {201, 100, true, false, false, false},   {490, 100, true, false, false, false},
      {491, 100, false, false, false, false},  {926, 200, true, false, false, false},
      {1216, 200, false, false, false, false}, {1651, 300, true, false, false, false},
      {2376, 400, true, false, false, false},  {3101, 500, true, false, false, false},
      {3825, 500, true, false, false, false},  {3826, 500, true, false, false, false},
      {4325, 500, true, false, false, false},  {4326, 500, true, true, false, false},
      {4575, 500, true, true, false, false},   {4576, 500, true, true, true, true},
      {4825, 500, true, true, true, true},     {4826, 500, true, false, true, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at);
    AdvanceTo(e + s.at);
    EXPECT_EQ(D().Score - score, s.points);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(Shown(groups::kReelWindow[r]), s.windows_lit);
    EXPECT_EQ(Shown(El::Im_Girl), s.girl);
    EXPECT_EQ(Shown(El::Im_Sacco1), s.bag);
    EXPECT_EQ(D().Play_Active, s.lever);
  }
  EXPECT_EQ(D().Bags, 1);
  EXPECT_FALSE(Shown(El::Im_Sacco2));
  EXPECT_EQ(Digits(), " 1500");
  // One beep before the payout, one per step; nothing for the girl or the bag.
  EXPECT_EQ(cues.Take(), (std::vector<std::string>{"play Beep2", "play ReBeep", "play ReBeep",
                                                   "play ReBeep", "play ReBeep", "play ReBeep"}));
}

TEST_F(BonusTest, LeverTimingOfTheReels) {
  EnterBonus(1);
  const std::vector<std::string> pull{"play Beep2"};

  // A pull spins; the first step, 120 ms later, shows a 1 on every reel.
  cues.Take();
  int t = Now();
  Tap(Key::Right);
  EXPECT_EQ(cues.Take(), pull);
  EXPECT_TRUE(Shown(El::Im_Man4C) && !Shown(El::Im_Man4B));
  AdvanceTo(t + 119);
  EXPECT_EQ(Reels(), "777");
  AdvanceTo(t + 120);
  EXPECT_EQ(Reels(), "111");

  // Holding the key pulls once; the left arrow does nothing.
  Press(Key::Right);
  Press(Key::Right);
  Release(Key::Right);
  Tap(Key::Left);
  EXPECT_EQ(D().Reel_Index, 2);
  EXPECT_EQ(D().Reel_Result[1], 1);

  // A pull between the arm's return and the next step stops the next reel on the same
  // symbol as the reel just stopped.
  AdvanceTo(t + 160);
  EXPECT_TRUE(Shown(El::Im_Man4B));  // the arm returned 160 ms after the first pull
  AdvanceTo(t + 200);
  Tap(Key::Right);
  EXPECT_EQ(D().Reel_Result[2], 1);
  EXPECT_EQ(D().Reel_Index, 3);
}

TEST_F(BonusTest, QuickPulls) {
  EnterBonus(1);
  // Before the first step: reel 1 stops on the 7 whatever its window shows.
  const int t = Now();
  Tap(Key::Right);
  D().Face().CopyPicture(groups::kReelWindow[1], El::Im_777_1);
  AdvanceTo(t + 50);
  Tap(Key::Right);
  EXPECT_EQ(D().Reel_Result[1], 3);
  EXPECT_EQ(D().Reel_Index, 2);

  // While the arm is still down after a stop: a new spin, every reel turning again; the
  // arm still returns 160 ms after the first of the quick pulls.
  AdvanceTo(t + 100);
  Tap(Key::Right);
  EXPECT_EQ(D().Reel_Index, 1);
  AdvanceTo(t + 159);
  EXPECT_TRUE(Shown(El::Im_Man4C));
  AdvanceTo(t + 160);
  EXPECT_TRUE(Shown(El::Im_Man4B));
  AdvanceTo(t + 220);
  EXPECT_EQ(Reels(), "111");
}

TEST_F(BonusTest, QuickPullAfterTheThirdStopCancelsTheEvaluation) {
  EnterBonus(1);
  AdvanceUntil([&] { return D().Play_Active; });
  Tap(Key::Right);
  for (int code : {1, 1}) {
    AdvanceUntil(
        [&] { return D().Timer_Slot777.Enabled() && D().Reel_Strip[D().Reel_Step] == code; });
    Tap(Key::Right);
  }
  AdvanceUntil([&] { return D().Timer_Slot777.Enabled() && D().Reel_Strip[D().Reel_Step] == 2; });
  Tap(Key::Right);  // third stop: a losing 1 1 3
  ASSERT_EQ(D().Reel_Index, 4);
  Advance(50);
  Tap(Key::Right);  // arm still down: a new spin
  cues.Take();
  AdvanceUntil([&] { return !D().Timer_Braccio777.Enabled(); });
  EXPECT_TRUE(D().Play_Active);
  EXPECT_TRUE(D().Slot_Mode);
  EXPECT_EQ(D().Reel_Index, 1);
  EXPECT_TRUE(D().Timer_Slot777.Enabled());
  EXPECT_FALSE(D().Timer_Riprendi.Enabled());
  EXPECT_TRUE(cues.Take().empty());
}

TEST_F(BonusTest, PullsDoNothingWhileJudgingOrAfterTheLastLosingSpin) {
  EnterBonus(1);
  Spin(1, 1, 1);
  Advance(100);
  Tap(Key::Right);
  EXPECT_FALSE(D().Timer_Slot777.Enabled());
  EXPECT_FALSE(D().Timer_Braccio777.Enabled());
  Spin(1, 2, 3);
  ASSERT_FALSE(D().Slot_Mode);
  for (int i = 0; i < 3; ++i) {
    Advance(300);
    Tap(Key::Right);
  }
  EXPECT_FALSE(D().Timer_Slot777.Enabled());
  EXPECT_FALSE(D().Timer_Braccio777.Enabled());
  EXPECT_TRUE(Shown(El::Im_Man4B));
}

TEST_F(BonusTest, ResetInThePayoutClearsTheMachineAndTheNextBonusGameIsLit) {
  EnterBonus(1);
  Spin(3, 3, 3);
  AdvanceTo(Now() + 500);  // windows dark between two payout steps
  ASSERT_FALSE(Shown(groups::kReelWindow[1]));
  ResetDown();
  for (const auto& t : D().Timers().Timers()) EXPECT_FALSE(t.Enabled()) << t.Name();
  for (El e : {El::Im_Man4, El::Im_Man4B, El::Im_Man4C, El::Im_Girl, El::Im_Sacco1})
    EXPECT_FALSE(Shown(e)) << Info(e).name;
  EXPECT_EQ(Reels(), "   ");
  EXPECT_FALSE(D().Slot_Mode);
  ResetUp();
  Advance(5000);
  EXPECT_EQ(Reels(), "   ");

  EnterBonus(2);
  EXPECT_EQ(Reels(), "777");
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(Shown(groups::kReelWindow[r]));
  EXPECT_EQ(D().Bags, 0);
}

// One coin step catches the coin that passes the threshold while another coin lands: the
// bonus game takes the play, and the landed coin goes with the rest of the coin game.
TEST_F(BonusTest, CatchPastTheThresholdWithACoinOnTheFloor) {
  random.script = {3, 2, 0};
  StartGame(1);
  const int t0 = Now();
  Tap(Key::Right);
  D().Score = 990;
  D().Miss_Count = 2;  // a counted miss would end the game
  AdvanceTo(t0 + 2359);
  cues.Take();
  AdvanceTo(t0 + 2360);
  EXPECT_EQ(D().Score, 1000);
  EXPECT_EQ(Column(3), "0001");
  EXPECT_FALSE(D().Timer_Errore.Enabled());
  EXPECT_FALSE(D().Play_Active);
  EXPECT_TRUE(D().TimerProc_Slot.Enabled());
  AdvanceTo(t0 + 2360 + 1000);
  EXPECT_TRUE(D().Slot_Mode && D().Play_Active);
  EXPECT_EQ(Column(3), "0000");
  EXPECT_EQ(cues.Take(),
            (std::vector<std::string>{"stop Beep", "play Beep", "stop Beep", "play Beep2"}));

  // The bonus game runs undisturbed, and the coin game comes back with the misses it had.
  Spin(1, 1, 1);
  AdvanceUntil([&] { return D().Play_Active; });
  EXPECT_EQ(D().Score, 1100);
  Spin(1, 2, 1);
  AdvanceUntil([&] { return D().Play_Active && !D().Slot_Mode; });
  EXPECT_EQ(D().Miss_Count, 2);
  EXPECT_TRUE(D().Game_On);
  EXPECT_TRUE(D().Timer_Genera.Enabled());
  EXPECT_FALSE(D().Timer_Errore.Enabled());
  EXPECT_FALSE(Shown(El::Im_Miss3));
}

}  // namespace
}  // namespace mf::testing
