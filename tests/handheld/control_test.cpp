// The player's controls at the handheld: the one place a key, a pad's button or a finger
// becomes the device's key or pictured button.
#include <gtest/gtest.h>

#include "support/handheld_rig.h"

namespace mf::testing {
namespace {

// Each case pairs a control with the picture of its button. The face shows a button pressed by
// hiding its picture, so the picture must go at Press and come back at Release, and Held must
// follow the same two edges.
TEST(HandheldControl, ThePicturedButtonsGoDownAtThePressAndUpAtTheRelease) {
  struct Case {
    Control control;
    El picture;
  };
  for (const Case c : {Case{Control::Mode, El::Puls_Modo}, Case{Control::Acl, El::Puls_ACL}}) {
    SCOPED_TRACE(NameOf(c.control));
    HandheldRig r;
    r.h.Press(c.control);
    EXPECT_FALSE(r.h.Face().Visible(c.picture)) << "looks pressed while held";
    EXPECT_TRUE(r.h.Held(c.control));
    r.h.Release(c.control);
    EXPECT_TRUE(r.h.Face().Visible(c.picture));
    EXPECT_FALSE(r.h.Held(c.control));
  }
}

// The step comes at the first Press, and the next two find the control already held, so Mode is 1.
// Two Releases in a row do no harm, and the Press after them steps to 2.
TEST(HandheldControl, TheModeButtonStepsOncePerPressHoweverOftenThePressRepeats) {
  HandheldRig r;
  r.h.Press(Control::Mode);
  r.h.Press(Control::Mode);
  r.h.Press(Control::Mode);
  EXPECT_EQ(r.h.Variables().Mode, 1);
  r.h.Release(Control::Mode);
  r.h.Release(Control::Mode);
  r.h.Press(Control::Mode);
  EXPECT_EQ(r.h.Variables().Mode, 2);
}

TEST(HandheldControl, TheSoundSwitchClicksAtTheRelease) {
  HandheldRig r;
  ASSERT_TRUE(r.h.Variables().Sound_On);
  r.h.Press(Control::SoundSwitch);
  EXPECT_TRUE(r.h.Variables().Sound_On) << "not switched before the release";
  // Unlike the Mode and ACL pictures, the SOUND picture stays up while the switch is held, because
  // nothing has switched yet.
  EXPECT_TRUE(r.h.Face().Visible(El::Puls_SoundOn));
  r.h.Release(Control::SoundSwitch);
  EXPECT_FALSE(r.h.Variables().Sound_On);
  // A release with no press before it clicks nothing.
  r.h.Release(Control::SoundSwitch);
  EXPECT_FALSE(r.h.Variables().Sound_On);
}

// Mode stepped to 1 and then a right arrow starts a game; the second of waiting lets it get going
// before Game_On is checked.
TEST(HandheldControl, AnArrowStartsAGameAndMovesTheManAsTheDevicesKeyDoes) {
  HandheldRig r;
  r.h.Press(Control::Mode);
  r.h.Release(Control::Mode);
  r.h.Press(Control::Right);
  r.h.Release(Control::Right);
  r.Advance(1000);
  ASSERT_TRUE(r.h.Variables().Game_On);
  const int column = r.h.Variables().Man_Pos;
  r.h.Press(Control::Right);
  r.h.Press(Control::Right);  // a held key's repeat: the device's latch takes one step
  r.h.Release(Control::Right);
  EXPECT_EQ(r.h.Variables().Man_Pos, column + 1);
}

// The toggle comes at the Press, not the Release. The listener hears once per toggle, so the
// repeated Press while held adds nothing, and it hears true and then false.
TEST(HandheldControl, PauseTogglesAtThePressAndTellsItsListener) {
  HandheldRig r;
  std::vector<bool> told;
  r.h.SetPauseListener([&](bool paused) { told.push_back(paused); });
  r.h.Press(Control::Pause);
  EXPECT_TRUE(r.h.Paused());
  r.h.Press(Control::Pause);  // held: no second toggle
  r.h.Release(Control::Pause);
  EXPECT_TRUE(r.h.Paused());
  r.h.Press(Control::Pause);
  r.h.Release(Control::Pause);
  EXPECT_FALSE(r.h.Paused());
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// The SOUND and Mode presses made in the pause are released only after the resume. The device
// never saw those presses, so the releases click nothing: sound stays on, Mode stays 0 and its
// picture is never hidden.
TEST(HandheldControl, APressInAPauseNeverReachesTheDeviceNorClicksAfterIt) {
  HandheldRig r;
  r.h.Press(Control::Pause);
  r.h.Release(Control::Pause);
  r.h.Press(Control::SoundSwitch);
  r.h.Press(Control::Mode);
  r.h.Press(Control::Pause);
  r.h.Release(Control::Pause);
  r.h.Release(Control::SoundSwitch);
  r.h.Release(Control::Mode);
  EXPECT_TRUE(r.h.Variables().Sound_On);
  EXPECT_EQ(r.h.Variables().Mode, 0);
  EXPECT_TRUE(r.h.Face().Visible(El::Puls_Modo));
}

// The SOUND switch clicks at its release, so letting go of it here turns sound off, just as a
// Release would.
TEST(HandheldControl, ReleaseAllLetsGoOfEveryHeldControl) {
  HandheldRig r;
  r.h.Press(Control::Acl);
  r.h.Press(Control::SoundSwitch);
  r.h.ReleaseAll();
  for (const ControlName& row : kControlNames) EXPECT_FALSE(r.h.Held(row.control)) << row.name;
  EXPECT_TRUE(r.h.Face().Visible(El::Puls_ACL));
  EXPECT_FALSE(r.h.Variables().Sound_On);
}

TEST(HandheldControl, PlayIsTheFrontEndsAndDoesNothingHere) {
  HandheldRig r;
  r.h.Press(Control::Play);
  r.h.Release(Control::Play);
  EXPECT_EQ(r.h.Variables().Mode, 0);
  EXPECT_FALSE(r.h.Paused());
}

}  // namespace
}  // namespace mf::testing
