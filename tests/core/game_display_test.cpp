// The number display and the clock.
#include "game_fixture.h"

namespace mf::testing {
namespace {

using DisplayTest = GameTest;

struct NumberCase {
  int value;
  bool position1_was_one;  // what position 1 showed before the call
  std::string digits;
  int value_after;
};

TEST_F(DisplayTest, NumberDisplayShowsLastFourDigitsAndTheHalfDigit) {
  const NumberCase cases[] = {
      {0, false, " 0000", 0},
      {5, false, " 0005", 5},
      {50, false, " 0050", 50},
      {990, false, " 0990", 990},
      {1000, false, " 1000", 1000},
      {9990, false, " 9990", 9990},
      {10000, false, "10000", 10000},
      {19990, false, "19990", 19990},
      {19999, false, "19999", 19999},
      // Up to 9999 position 1 is the caller's: it is left as it was.
      {990, true, "10990", 990},
      // Roll-over: 20000 off the variable, position 1 blanked.
      {20000, true, " 0000", 0},
      {20010, false, " 0010", 10},
      {35000, true, "15000", 15000},
      // Outside the domain: shown as zero, the variable untouched.
      {-5, false, " 0000", -5},
      {-12345, true, "10000", -12345},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    D().Face().CopyPicture(groups::kDigitPos[1],
                           c.position1_was_one ? El::Im_Num1 : El::Im_NumBlank);
    int v = c.value;
    D().Trasforma_Score(v);
    EXPECT_EQ(Digits(), c.digits);
    EXPECT_EQ(v, c.value_after);
    // In the clock mode a roll-over touches no high score.
    EXPECT_EQ(D().HiScore1, 0);
    EXPECT_EQ(D().HiScore2, 0);
  }
}

TEST_F(DisplayTest, RollOverSetsTheHighScoreOfTheCurrentModeOnly) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    D().Mode = mode;
    D().HiScore1 = 500;
    D().HiScore2 = 600;
    int score = 19990 + 10;
    D().Trasforma_Score(score);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(Digits(), " 0000");
    EXPECT_EQ(D().HiScore1, mode == 1 ? 19990 : 500);
    EXPECT_EQ(D().HiScore2, mode == 2 ? 19990 : 600);
  }
  EXPECT_TRUE(store.writes.empty());
}

TEST_F(DisplayTest, StoredHighScoresOutsideTheRowAreShownSafelyAndNeverWritten) {
  store.values["hiscore1"] = 25000;
  store.values["hiscore2"] = -40;
  Create();
  ASSERT_EQ(D().HiScore1, 25000);

  SelectMode(1);
  EXPECT_EQ(Digits(), "19990");
  EXPECT_EQ(D().HiScore1, 19990);

  SelectMode(2);
  EXPECT_EQ(Digits(), " 0000");
  EXPECT_EQ(D().HiScore2, -40);

  EXPECT_TRUE(errors.shown.empty());
  EXPECT_TRUE(store.writes.empty());
}

TEST_F(DisplayTest, ClockShowsTwelveHourTimeWithoutSecondsOrMark) {
  struct ClockCase {
    int hour, minute;
    std::string digits;  // position 5 stays blank
  };
  const ClockCase cases[] = {
      {0, 5, " 005 "},  {9, 30, " 930 "},  {10, 0, "1000 "}, {12, 45, "1245 "},
      {13, 7, " 107 "}, {23, 59, "1159 "}, {12, 0, "1200 "}, {0, 0, " 000 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digits);
    time.now = TimeOfDay{c.hour, c.minute, 42, 999};
    Advance(1000);
    EXPECT_EQ(Digits(), c.digits);
  }
  EXPECT_TRUE(Shown(El::Im_NumPosPP));
  EXPECT_TRUE(Shown(El::Im_Time));
}

TEST_F(DisplayTest, ClockWritesAtOnceThenEverySecond) {
  // Creation started the clock at interval 1: the time is there 1 ms later.
  time.now = TimeOfDay{8, 15, 0, 0};
  Advance(1);
  EXPECT_EQ(Digits(), " 815 ");

  time.now = TimeOfDay{8, 16, 0, 0};
  Advance(999);
  EXPECT_EQ(Digits(), " 815 ");
  Advance(1);
  EXPECT_EQ(Digits(), " 816 ");

  // Entering the clock with the mode button writes at once as well.
  SelectMode(1);
  EXPECT_FALSE(D().TimerOrologio.Enabled());
  time.now = TimeOfDay{21, 4, 0, 0};
  SelectMode(0);
  Advance(1);
  EXPECT_EQ(Digits(), " 904 ");
}

}  // namespace
}  // namespace mf::testing
