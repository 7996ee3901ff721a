// The mode button worked while the reset button is held: the mode chosen stays chosen when
// the reset button comes up, and its game shows the score, not the time of day.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/device_look.h"
#include "support/handheld_rig.h"

namespace mf::testing {
namespace {

// The score as the digits show it: a blank or a 1, then four digits.
std::string ScoreRow(int score) {
  std::string s = score > 9999 ? "1" : " ";
  for (int d : {1000, 100, 10, 1}) s += static_cast<char>('0' + score / d % 10);
  return s;
}

struct Way {
  const char* name;
  std::function<void(HandheldRig&, El)> down;
  std::function<void(HandheldRig&, El)> up;
};

const Way kWays[] = {
    {"the mouse", [](HandheldRig& r, El e) { r.h.PointerDown(r.X(e), r.Y(e), MouseButton::Left); },
     [](HandheldRig& r, El e) { r.h.PointerUp(r.X(e), r.Y(e), MouseButton::Left); }},
    {"a pad's buttons", [](HandheldRig& r, El e) { r.h.ButtonDown(e); },
     [](HandheldRig& r, El e) { r.h.ButtonUp(e); }},
    {"the controls of keys, pads and fingers", [](HandheldRig& r, El) { r.h.Press(Control::Acl); },
     [](HandheldRig& r, El) { r.h.Release(Control::Acl); }},
};

TEST(ResetAndMode, AModeChosenWhileTheResetButtonIsHeldPlaysItsGameWithTheScoreShown) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    HandheldRig r;
    r.Advance(2000);

    way.down(r, El::Puls_ACL);
    r.Advance(100);
    // The mouse works one picture at a time: the mode button with another finger, the pad.
    r.h.ButtonDown(El::Puls_Modo);
    r.h.ButtonUp(El::Puls_Modo);
    r.Advance(100);
    way.up(r, El::Puls_ACL);
    r.Advance(1500);

    EXPECT_EQ(r.h.Variables().Mode, 1);
    EXPECT_FALSE(r.h.Timer("TimerOrologio").Enabled());
    EXPECT_TRUE(r.h.Face().Visible(El::Im_Game1));
    EXPECT_FALSE(r.h.Face().Visible(El::Im_Time));
    EXPECT_FALSE(r.h.Face().Visible(El::Im_NumPosPP));
    EXPECT_TRUE(r.h.Face().Visible(El::Im_Gioc2));
    EXPECT_EQ(DigitRow(r.h.Face()), " 0000");

    r.h.KeyDown(Key::Right);
    r.h.KeyUp(Key::Right);
    PlayerBot bot(Skill::Expert, 5);
    int checked = 0;
    for (int i = 0; i < 3000 && r.h.Variables().Game_On; ++i) {
      r.Advance(10);
      bot.Act(r.h, r.NowMs());
      if (!r.h.Variables().Play_Active || r.h.Variables().Slot_Mode) continue;
      ASSERT_EQ(DigitRow(r.h.Face()), ScoreRow(r.h.Variables().Score)) << "at " << r.NowMs();
      ASSERT_FALSE(r.h.Face().Visible(El::Im_Time));
      ++checked;
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(r.h.Variables().Score, 0);
  }
}

TEST(ResetAndMode, TheResetButtonAloneStillBringsBackTheClock) {
  HandheldRig r;
  PlayerBot::StartGame(r.h, 2);
  r.Advance(3000);
  r.h.ButtonDown(El::Puls_ACL);
  EXPECT_EQ(DigitRow(r.h.Face()), "     ");
  r.h.ButtonUp(El::Puls_ACL);
  r.Advance(1);
  EXPECT_EQ(r.h.Variables().Mode, 0);
  EXPECT_TRUE(r.h.Timer("TimerOrologio").Enabled());
  EXPECT_TRUE(r.h.Face().Visible(El::Im_Time));
  EXPECT_FALSE(r.h.Face().Visible(El::Im_Game2));
  // The rig's time of day starts at 9:00.
  EXPECT_EQ(DigitRow(r.h.Face()), " 900 ");
}

}  // namespace
}  // namespace mf::testing
