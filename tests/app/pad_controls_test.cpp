// The pads' buttons become the active window's controls, and none stays held once the active
// window changes.
#include <gtest/gtest.h>

#include <optional>

#include "app/pad_controls.h"
#include "recording_control_sink.h"

namespace mf::testing {
namespace {

using Got = std::vector<std::string>;

class PadControlsTest : public ::testing::Test {
 protected:
  RecordingControlSink sink_;
  PadWindow window_ = PadWindow::Face;
  PadControls controls_{sink_, [this] { return window_; }};
};

TEST_F(PadControlsTest, EachButtonIsItsControlInTheActiveWindow) {
  struct Case {
    MoneyfallPadButton button;
    PadWindow window;
    std::optional<Control> control;
  };
  const Case cases[] = {
      {MONEYFALL_PAD_LEFT, PadWindow::Face, Control::Left},
      {MONEYFALL_PAD_RIGHT, PadWindow::Face, Control::Right},
      {MONEYFALL_PAD_MODE, PadWindow::Face, Control::Mode},
      {MONEYFALL_PAD_ACL, PadWindow::Face, Control::Acl},
      {MONEYFALL_PAD_SOUND_SWITCH, PadWindow::Face, Control::SoundSwitch},
      {MONEYFALL_PAD_START, PadWindow::Face, Control::Pause},
      {MONEYFALL_PAD_START, PadWindow::None, std::nullopt},
      {MONEYFALL_PAD_LEFT, PadWindow::None, std::nullopt},
      {MONEYFALL_PAD_ACL, PadWindow::None, std::nullopt},
  };
  for (const auto& c : cases) {
    sink_.got.clear();
    window_ = c.window;
    controls_.Press(c.button);
    controls_.Release(c.button);
    const Got expected = c.control ? Got{"+" + RecordingControlSink::Name(*c.control),
                                         "-" + RecordingControlSink::Name(*c.control)}
                                   : Got{};
    EXPECT_EQ(sink_.got, expected)
        << "button " << c.button << " in window " << static_cast<int>(c.window);
  }
}

TEST_F(PadControlsTest, AControlHeldWhenTheActiveWindowChangesIsReleasedThen) {
  controls_.Press(MONEYFALL_PAD_LEFT);
  controls_.Press(MONEYFALL_PAD_ACL);
  window_ = PadWindow::None;
  controls_.WindowChanged();
  EXPECT_EQ(sink_.got, (Got{"+Left", "+Acl", "-Left", "-Acl"}));
  // The buttons let go later, and pressed while no window listens: nothing more.
  controls_.Release(MONEYFALL_PAD_LEFT);
  controls_.Press(MONEYFALL_PAD_RIGHT);
  controls_.Release(MONEYFALL_PAD_RIGHT);
  controls_.Release(MONEYFALL_PAD_ACL);
  EXPECT_EQ(sink_.got.size(), 4u);
}

TEST_F(PadControlsTest, AButtonReleasesTheControlItPressedWhateverTheWindowIsNow) {
  // Told of no window change (it comes later), the release must still let go of Pause.
  controls_.Press(MONEYFALL_PAD_START);
  window_ = PadWindow::None;
  controls_.Release(MONEYFALL_PAD_START);
  EXPECT_EQ(sink_.got, (Got{"+Pause", "-Pause"}));
}

TEST_F(PadControlsTest, AButtonToldDownTwiceIsPressedOnce) {
  controls_.Press(MONEYFALL_PAD_ACL);
  controls_.Press(MONEYFALL_PAD_ACL);
  controls_.Release(MONEYFALL_PAD_ACL);
  controls_.Release(MONEYFALL_PAD_ACL);
  EXPECT_EQ(sink_.got, (Got{"+Acl", "-Acl"}));
}

TEST_F(PadControlsTest, NumbersThatAreNoButtonAreIgnored) {
  controls_.Press(static_cast<MoneyfallPadButton>(MONEYFALL_PAD_BUTTONS));
  controls_.Press(static_cast<MoneyfallPadButton>(-1));
  controls_.Release(static_cast<MoneyfallPadButton>(MONEYFALL_PAD_BUTTONS));
  EXPECT_EQ(sink_.got, Got{});
}

}  // namespace
}  // namespace mf::testing
