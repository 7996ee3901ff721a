// The mouse on the face, at the handheld: the one place the press, capture, click and drag
// rules live for every front end.
#include <gtest/gtest.h>

#include "support/handheld_rig.h"

namespace mf::testing {
namespace {

// The mode steps at the press itself, before any release, and a press on a button starts no drag.
TEST(HandheldPointer, ALeftPressAndReleaseOnTheModeButtonStepsTheModeAndShowsItPressed) {
  HandheldRig r;
  const auto down = r.h.PointerDown(r.X(El::Puls_Modo), r.Y(El::Puls_Modo), MouseButton::Left);
  EXPECT_FALSE(down.drag_started);
  EXPECT_FALSE(r.h.Face().Visible(El::Puls_Modo));
  EXPECT_EQ(r.h.Variables().Mode, 1);
  // Released elsewhere: the button that took the press gets the release.
  const auto up = r.h.PointerUp(5, 5, MouseButton::Left);
  EXPECT_FALSE(up.open_menu);
  EXPECT_TRUE(r.h.Face().Visible(El::Puls_Modo));
  EXPECT_FALSE(r.h.Pointer().captured);
}

// The right button presses nothing, so the mode stays 0 and its picture stays shown. Its release
// is what reports that the menu should open.
TEST(HandheldPointer, TheRightButtonWorksNoButtonAndOpensTheMenuAfterTheRelease) {
  HandheldRig r;
  r.h.PointerDown(r.X(El::Puls_Modo), r.Y(El::Puls_Modo), MouseButton::Right);
  EXPECT_EQ(r.h.Variables().Mode, 0);
  EXPECT_TRUE(r.h.Face().Visible(El::Puls_Modo));
  EXPECT_TRUE(r.h.PointerUp(r.X(El::Puls_Modo), r.Y(El::Puls_Modo), MouseButton::Right).open_menu);
  // On a picture too; a right release with nothing pressed opens nothing.
  r.h.PointerDown(300, 300, MouseButton::Right);
  EXPECT_TRUE(r.h.PointerUp(300, 300, MouseButton::Right).open_menu);
  // This second release has no right press before it.
  EXPECT_FALSE(r.h.PointerUp(300, 300, MouseButton::Right).open_menu);
}

// The switch toggles only on a single press whose release lands over it. In every case the SOUND
// picture's visibility follows Sound_On, which starts true.
TEST(HandheldPointer, TheSoundSwitchToggles) {
  struct Case {
    const char* what;
    PressKind press;
    int release_x, release_y;
    bool toggles;
  };
  const int x = HandheldRig::X(El::Puls_SoundOn), y = HandheldRig::Y(El::Puls_SoundOn);
  const Case cases[] = {
      {"released over it", PressKind::Single, x, y, true},
      {"released outside", PressKind::Single, 300, 300, false},
      {"the second press of a double click", PressKind::SecondOfDouble, x, y, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandheldRig r;
    r.h.PointerDown(x, y, MouseButton::Left, c.press);
    r.h.PointerUp(c.release_x, c.release_y, MouseButton::Left);
    EXPECT_EQ(r.h.Variables().Sound_On, !c.toggles);
    EXPECT_EQ(r.h.Face().Visible(El::Puls_SoundOn), !c.toggles);
  }
}

// The first click turns sound off and hides the SOUND picture. The next press at the same point
// passes over the hidden picture, is taken by Puls_SoundOff, and its click turns sound back on.
TEST(HandheldPointer, APressOnAHiddenPictureGoesToTheOneBeneath) {
  HandheldRig r;
  const int x = r.X(El::Puls_SoundOn), y = r.Y(El::Puls_SoundOn);
  r.h.PointerDown(x, y, MouseButton::Left);
  r.h.PointerUp(x, y, MouseButton::Left);  // sound off: the SOUND picture is hidden
  ASSERT_FALSE(r.h.Face().Visible(El::Puls_SoundOn));
  r.h.PointerDown(x, y, MouseButton::Left);
  EXPECT_EQ(r.h.Pointer().captured, El::Puls_SoundOff);
  r.h.PointerUp(x, y, MouseButton::Left);
  EXPECT_TRUE(r.h.Variables().Sound_On);
}

// The anchor is the press's offset inside the picture, 7 and 4 here. A move with the left button
// held reports its distance from the press, 30 and -12, as the amount to move the window by.
TEST(HandheldPointer, ALeftPressOnAPictureStartsADragThatFollowsTheMouse) {
  HandheldRig r;
  const ElementInfo& gambler = Info(El::Im_Gioc2);
  const int x = gambler.left + 7, y = gambler.top + 4;
  EXPECT_TRUE(r.h.PointerDown(x, y, MouseButton::Left).drag_started);
  EXPECT_EQ(r.h.Pointer().drag_x, 7);
  EXPECT_EQ(r.h.Pointer().drag_y, 4);
  const auto moved = r.h.PointerMove(x + 30, y - 12, true);
  EXPECT_TRUE(moved.move_window);
  EXPECT_EQ(moved.dx, 30);
  EXPECT_EQ(moved.dy, -12);
  EXPECT_FALSE(r.h.PointerMove(x + 30, y - 12, false).move_window) << "left button up";
  r.h.PointerUp(x, y, MouseButton::Left);
  // The right button anchors but does not drag; a button press drags nothing.
  EXPECT_FALSE(r.h.PointerDown(x, y, MouseButton::Right).drag_started);
  r.h.PointerUp(x, y, MouseButton::Right);
  EXPECT_FALSE(
      r.h.PointerDown(r.X(El::Puls_Modo), r.Y(El::Puls_Modo), MouseButton::Left).drag_started);
  EXPECT_FALSE(r.h.PointerMove(300, 300, true).move_window) << "the mode button has the mouse";
}

// With the left button down on ACL, a right press and release elsewhere leave ACL holding the
// capture and still shown pressed. Only the left release lets go of it and brings its picture
// back.
TEST(HandheldPointer, TheElementKeepsTheMouseUntilTheLastButtonIsUpOrTheWindowSystemTakesIt) {
  HandheldRig r;
  r.h.PointerDown(r.X(El::Puls_ACL), r.Y(El::Puls_ACL), MouseButton::Left);
  r.h.PointerDown(300, 300, MouseButton::Right);  // goes to the reset button, which ignores it
  r.h.PointerUp(300, 300, MouseButton::Right, true);
  EXPECT_EQ(r.h.Pointer().captured, El::Puls_ACL);
  EXPECT_FALSE(r.h.Face().Visible(El::Puls_ACL));
  r.h.PointerUp(300, 300, MouseButton::Left);
  EXPECT_TRUE(r.h.Face().Visible(El::Puls_ACL));

  r.h.PointerDown(300, 300, MouseButton::Left);
  // PointerLost drops the capture of the press at 300, 300. The right release that follows then
  // finds nothing pressed and opens no menu.
  r.h.PointerLost();
  EXPECT_FALSE(r.h.PointerUp(300, 300, MouseButton::Right).open_menu);
  // Outside every picture nothing is pressed.
  r.h.PointerDown(-5, -5, MouseButton::Left);
  EXPECT_FALSE(r.h.Pointer().captured);
}

// ButtonDown and ButtonUp step the mode just as a left press and release would. ButtonClick
// toggles the SOUND switch, but on the mode button it leaves the mode at 1.
TEST(HandheldPointer, APadWorksTheButtonsAsTheLeftMouseButton) {
  HandheldRig r;
  r.h.ButtonDown(El::Puls_Modo);
  r.h.ButtonUp(El::Puls_Modo);
  EXPECT_EQ(r.h.Variables().Mode, 1);
  r.h.ButtonClick(El::Puls_SoundOn);
  EXPECT_FALSE(r.h.Variables().Sound_On);
  r.h.ButtonClick(El::Puls_Modo);  // no click of its own
  EXPECT_EQ(r.h.Variables().Mode, 1);
}

// After the 700 ms the man stands in column 1. The first KeyDown moves him to 2 and hides
// Im_Puls_Dx, and the repeat does nothing. A key-up of any key, here Key::Other, frees the latch,
// so the third KeyDown moves him to 3.
TEST(HandheldKeys, TheArrowsStartAGameAndMoveTheMan) {
  HandheldRig r;
  PlayerBot::StartGame(r.h, 1);
  EXPECT_TRUE(r.h.Variables().Game_On);
  r.Advance(700);
  ASSERT_EQ(r.h.Variables().Man_Pos, 1);
  r.h.KeyDown(Key::Right);
  EXPECT_FALSE(r.h.Face().Visible(El::Im_Puls_Dx));
  r.h.KeyDown(Key::Right);  // an auto-repeat: the latch holds
  r.h.KeyUp(Key::Other);
  r.h.KeyDown(Key::Right);
  EXPECT_EQ(r.h.Variables().Man_Pos, 3);
  EXPECT_TRUE(r.errors.shown.empty());
}

// StartGame leaves its next tick 700 ms ahead. AdvanceBefore brings the clock up to that moment
// but runs no tick due at it, so the tick at the edge waits for AdvanceTo.
TEST(HandheldTime, TheNextDueTickComesAtItsTimeAndAFrameEdgeTickComesNextTime) {
  HandheldRig r;
  PlayerBot::StartGame(r.h, 1);
  const TimePoint start_over = r.h.Now() + std::chrono::milliseconds(700);
  EXPECT_EQ(r.h.NextDue(), start_over);
  r.h.AdvanceBefore(start_over);
  EXPECT_EQ(r.h.Now(), start_over);
  EXPECT_FALSE(r.h.Variables().Play_Active) << "the tick at the edge has not come yet";
  r.h.AdvanceTo(start_over);
  EXPECT_TRUE(r.h.Variables().Play_Active);
}

}  // namespace
}  // namespace mf::testing
