// The coin cycle: generator, arms, drops, the coin step and catching.
#include <numeric>
#include <random>
#include <set>

#include "game/pseudo_random.h"
#include "game/speed_table.h"
#include "game_fixture.h"
#include "support/virtual_time_of_day.h"

namespace mf::testing {
namespace {

using CoinTest = GameTest;

struct Speed {
  int mode, genera, moneta;
};
constexpr Speed kGameA{1, 600, 440};
constexpr Speed kGameB{2, 550, 370};

TEST_F(CoinTest, CoinReachesStageOneOneCoinStepAfterItsGeneratorTick) {
  for (const Speed& s : {kGameA, kGameB}) {
    SCOPED_TRACE(s.mode);
    Create();
    random.script = {2};
    StartGame(s.mode);
    const int gen = Now() + s.genera;

    AdvanceTo(gen - 1);
    EXPECT_TRUE(Shown(El::Im_Gioc2B) && Shown(El::Im_Slot2));
    AdvanceTo(gen);
    // The marked column's gambler lowers his arm and its symbols vanish.
    EXPECT_FALSE(Shown(El::Im_Gioc2B));
    EXPECT_FALSE(Shown(El::Im_Slot2));
    EXPECT_TRUE(Shown(El::Im_Gioc1B) && Shown(El::Im_Slot1));
    EXPECT_TRUE(Shown(El::Im_Gioc3B) && Shown(El::Im_Slot3));

    // The arm comes back after the arm delay, the coin 30 ms later.
    AdvanceTo(gen + s.moneta - 30);
    EXPECT_TRUE(Shown(El::Im_Gioc2B));
    EXPECT_FALSE(Shown(El::Im_Slot2));
    EXPECT_EQ(Column(2), "0000");
    AdvanceTo(gen + s.moneta);
    EXPECT_TRUE(Shown(El::Im_Slot2));
    EXPECT_EQ(Column(2), "1000");
    EXPECT_TRUE(D().Timer_Moneta.Enabled());

    // Then one stage per coin step.
    AdvanceTo(gen + 2 * s.moneta);
    EXPECT_EQ(Column(2), "0100");
    AdvanceTo(gen + 3 * s.moneta);
    EXPECT_EQ(Column(2), "0010");
  }
}

TEST_F(CoinTest, GeneratorSeedsFromTheTimeOfDayAndNeverRepeatsAPattern) {
  time.now = TimeOfDay{10, 30, 15, 250};
  // The first draw of a game follows pattern 1; repeats are drawn again.
  random.script = {1, 1, 3, 3, 3, 0};
  StartGame(1);
  Advance(600);
  EXPECT_EQ(D().Last_Pattern, 3);
  EXPECT_EQ(random.draws, 3);
  time.now.millisecond = 251;
  Advance(600);
  EXPECT_EQ(D().Last_Pattern, 0);
  EXPECT_EQ(random.draws, 6);
  const std::uint32_t seed = ((10 * 60 + 30) * 60 + 15) * 1000;
  EXPECT_EQ(random.seeds, (std::vector<std::uint32_t>{seed + 250, seed + 251}));
}

TEST_F(CoinTest, PatternZeroDropsNothingButStillStartsTheCoinStep) {
  random.script = {0};
  StartGame(1);
  Advance(600);
  for (El e :
       {El::Im_Gioc1B, El::Im_Gioc2B, El::Im_Gioc3B, El::Im_Slot1, El::Im_Slot2, El::Im_Slot3})
    EXPECT_TRUE(Shown(e));
  Advance(440);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(Column(c), "0000");
  EXPECT_TRUE(D().Timer_Moneta.Enabled());
  EXPECT_FALSE(D().Timer_Slot.Enabled());
}

TEST_F(CoinTest, RealGeneratorDrawsTheFourPatternsEvenly) {
  PseudoRandom generator;
  std::array<int, 4> seen{};
  for (std::uint32_t seed = 0; seed < 4000; ++seed) {
    generator.Seed(seed * 7919u);
    const int p = generator.Draw(4);
    ASSERT_GE(p, 0);
    ASSERT_LT(p, 4);
    ++seen[static_cast<std::size_t>(p)];
  }
  for (int n : seen) EXPECT_NEAR(n, 1000, 150);
}

// Every drop period the game runs at, game A and game B, from the start and the speed table.
std::set<int> DropPeriods() {
  std::set<int> periods{kGameASpeed.genera, kGameBSpeed.genera};
  for (const LevelSpeed& row : kSpeedTable) {
    periods.insert(row.genera);
    periods.insert(row.genera - kGameBHeadStart);
  }
  return periods;
}

// Ticks on time give seeds one drop period apart, give or take a millisecond or two; given
// the last pattern, each of the other three must still be equally likely.
TEST(PatternSpreadTest, AtEveryDropPeriodEachOtherPatternFollowsAThirdOfTheTime) {
  VirtualClock clock;
  FakeCues cues;
  FakeStore store;
  FakeTime time;
  PseudoRandom random;
  RecordingErrors errors;
  TForm1 device(clock, DevicePorts{cues, store, time, random, errors});
  device.FormCreate();
  std::mt19937 jitter(12345);

  for (const int period : DropPeriods()) {
    SCOPED_TRACE(std::to_string(period) + " ms");
    std::array<std::array<int, 4>, 4> follows{};  // [last][next]
    int ms = ((10 * 60 + 30) * 60 + 15) * 1000 + 250;
    device.Last_Pattern = 1;
    for (int tick = 0; tick < 12000; ++tick) {
      ms += period + static_cast<int>(jitter() % 3);
      time.now = TimeOfDayAt(ms);
      const int last = device.Last_Pattern;
      device.Timer_GeneraTimer();
      ++follows[last][device.Last_Pattern];
    }
    for (int last = 0; last < 4; ++last) {
      const int total = std::accumulate(follows[last].begin(), follows[last].end(), 0);
      ASSERT_GT(total, 0);
      for (int next = 0; next < 4; ++next) {
        if (next == last) continue;
        EXPECT_NEAR(static_cast<double>(follows[last][next]) / total, 1.0 / 3, 0.05)
            << last << " -> " << next;
      }
    }
  }
}

// Game A: the first draw marks column 2 at t0+600; its coin is at stage 3 from t0+1920 to
// t0+2360, when it would reach the floor.
class CatchTest : public CoinTest {
 protected:
  void SetUp() override {
    CoinTest::SetUp();
    random.script = {2, 0};
    StartGame(1);
    t0 = Now();
  }
  int t0 = 0;
};

TEST_F(CatchTest, StandingInTheColumnCatchesAtTheStepThatBringsTheCoin) {
  Tap(Key::Right);
  AdvanceTo(t0 + 1919);
  EXPECT_EQ(D().Score, 0);
  cues.Take();
  AdvanceTo(t0 + 1920);
  EXPECT_EQ(D().Score, 10);
  EXPECT_EQ(Digits(), " 0010");
  EXPECT_EQ(Column(2), "0010");  // shown at stage 3 for 15 ms
  EXPECT_TRUE(D().Coin_Caught[2]);
  AdvanceTo(t0 + 1934);
  EXPECT_EQ(Column(2), "0010");
  cues.Take();
  AdvanceTo(t0 + 1935);
  EXPECT_EQ(Column(2), "0000");
  EXPECT_EQ(cues.Take(), (std::vector<std::string>{"stop Beep", "play Beep2"}));
  AdvanceTo(t0 + 2400);
  EXPECT_FALSE(D().Timer_Errore.Enabled());
}

TEST_F(CatchTest, SteppingInCatchesAtStageThreeNotAtStageTwo) {
  AdvanceTo(t0 + 1500);
  ASSERT_EQ(Column(2), "0100");
  Tap(Key::Right);
  EXPECT_EQ(D().Score, 0);
  Tap(Key::Left);
  AdvanceTo(t0 + 1920);
  EXPECT_EQ(D().Score, 0);
  Tap(Key::Right);
  EXPECT_EQ(D().Score, 10);
  AdvanceTo(t0 + 1935);
  EXPECT_EQ(Column(2), "0000");
}

TEST_F(CatchTest, StepBackInWithinTheHideScoresTheCoinOnce) {
  AdvanceTo(t0 + 1925);
  Tap(Key::Right);
  Tap(Key::Left);
  Tap(Key::Right);
  EXPECT_EQ(D().Score, 10);
  cues.Take();
  AdvanceTo(t0 + 1940);
  EXPECT_EQ(Column(2), "0000");
  EXPECT_EQ(cues.Take(), (std::vector<std::string>{"stop Beep", "play Beep2"}));
  EXPECT_EQ(D().Score, 10);
}

TEST_F(CatchTest, CoinCaughtJustBeforeTheStepDoesNotFallToTheFloor) {
  AdvanceTo(t0 + 2355);
  Tap(Key::Right);
  EXPECT_EQ(D().Score, 10);
  cues.Take();
  AdvanceTo(t0 + 2360);  // the coin step comes first: the caught coin is taken, not dropped
  EXPECT_EQ(Column(2), "0000");
  EXPECT_FALSE(D().Timer_Errore.Enabled());
  EXPECT_TRUE(D().Play_Active);
  AdvanceTo(t0 + 2370);  // the hide still sounds
  EXPECT_EQ(cues.Take(),
            (std::vector<std::string>{"stop Beep", "play Beep", "stop Beep", "play Beep2"}));
  EXPECT_EQ(D().Score, 10);
  AdvanceTo(t0 + 4000);
  EXPECT_EQ(D().Miss_Count, 0);
}

TEST_F(CatchTest, TwoCatchesInTwoColumnsWithinTheHideBothVanish) {
  // Two coins at stage 3 at once happen only when ticks come late; put them there.
  AdvanceTo(t0 + 100);
  D().Face().Show(groups::kCoinIm[2][3]);
  D().Face().Show(groups::kCoinIm[3][3]);
  Tap(Key::Right);
  Tap(Key::Right);
  EXPECT_EQ(D().Score, 20);
  cues.Take();
  AdvanceTo(t0 + 115);
  EXPECT_EQ(Column(2), "0000");
  EXPECT_EQ(Column(3), "0000");
  EXPECT_EQ(cues.Take(), (std::vector<std::string>{"stop Beep", "play Beep2"}));
  AdvanceTo(t0 + 1500);
  EXPECT_EQ(D().Miss_Count, 0);
  EXPECT_FALSE(D().Timer_Errore.Enabled());
}

TEST_F(CoinTest, TwoCoinsInOneColumnFallTogetherAndCountApart) {
  // Column 2 drops at the first and third draws: coins at t0+1040 and t0+2240.
  for (bool catch_them : {false, true}) {
    SCOPED_TRACE(catch_them);
    Create();
    random.script = {2, 0, 2, 0};
    StartGame(1);
    const int t0 = Now();
    if (catch_them) Tap(Key::Right);
    AdvanceTo(t0 + 2300);
    EXPECT_EQ(Column(2), catch_them ? "1000" : "1010");
    AdvanceTo(t0 + 2360);
    if (catch_them) {
      EXPECT_EQ(Column(2), "0100");
      AdvanceTo(t0 + 2800);
      EXPECT_EQ(D().Score, 20);  // the second at its own step
    } else {
      EXPECT_EQ(Column(2), "0101");
      EXPECT_EQ(D().Miss_Col, 2);
      AdvanceTo(t0 + 4360);  // the first miss counted; the second coin falls on
      EXPECT_EQ(D().Miss_Count, 1);
      EXPECT_EQ(Column(2), "0100");
      AdvanceTo(t0 + 4800);
      EXPECT_EQ(Column(2), "0010");
      AdvanceTo(t0 + 5240);
      EXPECT_EQ(Column(2), "0001");
      EXPECT_TRUE(D().Timer_Errore.Enabled());
    }
  }
}

TEST_F(CoinTest, CatchAndMissInOneStepScoresThenMisses) {
  // Column 3 drops at the first draw, column 2 at the second; the man waits in column 2.
  random.script = {3, 2, 3, 0};
  StartGame(1);
  const int t0 = Now();
  Tap(Key::Right);
  // Column 3's coin lands at t0+2360; column 2's reaches stage 3 at the same step.
  AdvanceTo(t0 + 2359);
  cues.Take();
  AdvanceTo(t0 + 2360);
  EXPECT_EQ(D().Score, 10);
  EXPECT_EQ(D().Miss_Col, 3);
  EXPECT_FALSE(D().Play_Active);
  EXPECT_EQ(Column(2), "0010");
  AdvanceTo(t0 + 2375);
  EXPECT_EQ(Column(2), "0000");
  EXPECT_EQ(cues.Take(), (std::vector<std::string>{"stop Beep", "play Beep", "stop Beep",
                                                   "play Errore", "stop Beep", "play Beep2"}));
}

}  // namespace
}  // namespace mf::testing
