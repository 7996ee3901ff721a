// The pads as SDL's game controller support reads them, through SDL's virtual pads: each
// button's role, the stick, several pads as one, pads plugged in and out.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gamepad/pad_poller.h"
#include "support/virtual_pad.h"

namespace mf::testing {
namespace {

using Told = std::vector<std::pair<MoneyfallPadButton, bool>>;

// Each test gets its own PadPoller, whose callback appends every reported button change to told_.
// told_ is declared first, so it exists before the poller can call back.
class PadPolling : public ::testing::Test {
 protected:
  // The game controller subsystem is started once for the whole suite. The hint stops SDL from
  // installing its own interrupt and terminate signal handlers.
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }

  // What the poller told at one poll.
  Told Poll() {
    // Cleared first, so each result holds only what this one poll reported, in the order it was
    // reported.
    told_.clear();
    poller_.Poll();
    return told_;
  }

  Told told_;
  PadPoller poller_{[this](MoneyfallPadButton b, bool down) { told_.emplace_back(b, down); }};
};

TEST_F(PadPolling, EachButtonIsToldDownAndUpByItsPlace) {
  const std::pair<SDL_GameControllerButton, MoneyfallPadButton> places[] = {
      {SDL_CONTROLLER_BUTTON_A, MONEYFALL_PAD_A},
      {SDL_CONTROLLER_BUTTON_B, MONEYFALL_PAD_B},
      {SDL_CONTROLLER_BUTTON_X, MONEYFALL_PAD_X},
      {SDL_CONTROLLER_BUTTON_Y, MONEYFALL_PAD_Y},
      {SDL_CONTROLLER_BUTTON_BACK, MONEYFALL_PAD_BACK},
      {SDL_CONTROLLER_BUTTON_START, MONEYFALL_PAD_START},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, MONEYFALL_PAD_LEFT_SHOULDER},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, MONEYFALL_PAD_RIGHT_SHOULDER},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, MONEYFALL_PAD_LEFT_STICK},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, MONEYFALL_PAD_RIGHT_STICK},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, MONEYFALL_PAD_DPAD_UP},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, MONEYFALL_PAD_DPAD_DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, MONEYFALL_PAD_DPAD_LEFT},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, MONEYFALL_PAD_DPAD_RIGHT},
  };
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  // The first poll opens the freshly plugged pad and reports nothing, since no button is down;
  // Pads() then counts it.
  EXPECT_EQ(Poll(), Told{});
  ASSERT_EQ(poller_.Pads(), 1u);
  for (const auto& [button, place] : places) {
    pad.Set(button, true);
    EXPECT_EQ(Poll(), (Told{{place, true}})) << "button " << button;
    // A button held across polls is reported only when it changes, not again on every poll.
    EXPECT_EQ(Poll(), Told{}) << "held, told once: button " << button;
    pad.Set(button, false);
    EXPECT_EQ(Poll(), (Told{{place, false}})) << "button " << button;
  }
}

TEST_F(PadPolling, TheGuideButtonAndTheOtherAxesDoNothing) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  // Polls once so the pad is already opened before any change is made to it.
  Poll();
  pad.Set(SDL_CONTROLLER_BUTTON_GUIDE, true);
  EXPECT_EQ(Poll(), Told{});
  pad.Set(SDL_CONTROLLER_BUTTON_GUIDE, false);
  // The left stick's X axis is left out here; it is the one that moves the arrows in the next
  // tests.
  for (const auto axis :
       {SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
        SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
    pad.Set(axis, 32767);
    EXPECT_EQ(Poll(), Told{}) << "axis " << axis;
    pad.Set(axis, -32768);
    EXPECT_EQ(Poll(), Told{}) << "axis " << axis;
    pad.Set(axis, 0);
  }
  EXPECT_EQ(Poll(), Told{});
}

TEST_F(PadPolling, TheLeftStickIsTheArrowsWithoutChatter) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  Poll();
  // Each step sets the stick and gives the exact reports expected from that poll. The values sit
  // either side of 16384 and 8192, the limits checked for FollowStick. For example, -20000 takes
  // left, -12000 and -17000 keep it, and only -4000 lets go.
  const std::pair<int, Told> steps[] = {
      {-12000, {}},
      {-20000, {{MONEYFALL_PAD_DPAD_LEFT, true}}},
      {-12000, {}},  // a thumb easing off stays on the arrow
      {-17000, {}},
      {-4000, {{MONEYFALL_PAD_DPAD_LEFT, false}}},
      {20000, {{MONEYFALL_PAD_DPAD_RIGHT, true}}},
      // Across the middle within one poll: the old arrow is let go before the new is taken.
      {-20000, {{MONEYFALL_PAD_DPAD_RIGHT, false}, {MONEYFALL_PAD_DPAD_LEFT, true}}},
      {0, {{MONEYFALL_PAD_DPAD_LEFT, false}}},
  };
  for (const auto& [x, told] : steps) {
    pad.Set(SDL_CONTROLLER_AXIS_LEFTX, x);
    EXPECT_EQ(Poll(), told) << "x " << x;
  }
}

TEST_F(PadPolling, TheDpadAndTheStickHoldOneArrowTogether) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  Poll();
  // The d-pad and the stick both pressing left give one left-down report, and one left-up report
  // only after both are let go.
  pad.Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(Poll(), (Told{{MONEYFALL_PAD_DPAD_LEFT, true}}));
  pad.Set(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  EXPECT_EQ(Poll(), Told{});
  pad.Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  EXPECT_EQ(Poll(), Told{}) << "the stick still holds left";
  pad.Set(SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_EQ(Poll(), (Told{{MONEYFALL_PAD_DPAD_LEFT, false}}));
}

// Two pads count as one: a button is reported down when the first pad presses it, and up only when
// no pad holds it any more.
TEST_F(PadPolling, SeveralPadsAreOne) {
  VirtualPad first;
  VirtualPad second;
  ASSERT_TRUE(first.Plugged() && second.Plugged()) << SDL_GetError();
  Poll();
  ASSERT_EQ(poller_.Pads(), 2u);
  first.Set(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(Poll(), (Told{{MONEYFALL_PAD_START, true}}));
  second.Set(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(Poll(), Told{});
  first.Set(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_EQ(Poll(), Told{}) << "the second pad still holds Start";
  second.Set(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_EQ(Poll(), (Told{{MONEYFALL_PAD_START, false}}));
}

TEST_F(PadPolling, PadsPluggedInAndOutWhileRunning) {
  // With no pad plugged in, polling reports nothing and counts zero pads.
  EXPECT_EQ(Poll(), Told{});
  EXPECT_EQ(poller_.Pads(), 0u);
  {
    // Plugged in with Right already held: told at the first poll that sees the pad.
    VirtualPad pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    pad.Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(Poll(), (Told{{MONEYFALL_PAD_DPAD_RIGHT, true}}));
    EXPECT_EQ(poller_.Pads(), 1u);
    // Unplugged while held: let go, or the handheld's man would walk on.
    pad.Unplug();
    // Unplugging reports a release for every arrow still held, and the pad count drops back to
    // zero.
    EXPECT_EQ(Poll(), (Told{{MONEYFALL_PAD_DPAD_RIGHT, false}}));
    EXPECT_EQ(poller_.Pads(), 0u);
  }
  VirtualPad again;
  ASSERT_TRUE(again.Plugged()) << SDL_GetError();
  again.Set(SDL_CONTROLLER_BUTTON_Y, true);
  EXPECT_EQ(Poll(), (Told{{MONEYFALL_PAD_Y, true}}));
  EXPECT_EQ(poller_.Pads(), 1u);
}

TEST_F(PadPolling, ReleasedPadsAreClosedWhenThePollerGoes) {
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  SDL_GameController* controller = nullptr;
  {
    PadPoller other([](MoneyfallPadButton, bool) {});
    other.Poll();
    ASSERT_EQ(other.Pads(), 1u);
    // The virtual pad is device index 0; while the poller lives, SDL finds a controller opened for
    // that instance.
    controller = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(0));
    ASSERT_NE(controller, nullptr);
  }
  // SDL keeps a controller while anyone has it open; the poller's own opening is gone.
  EXPECT_EQ(SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(0)), nullptr);
}

}  // namespace
}  // namespace mf::testing
