// The pads' buttons become the active window's controls by the pad map, none stays held once
// the active window changes, and the settings file's [Pad] group sets the map.
#include <gtest/gtest.h>

#include <QMap>
#include <optional>

#include "app/controls/pad_bindings.h"
#include "app/pad_controls.h"
#include "recording_control_sink.h"

namespace mf::testing {
namespace {

using Got = std::vector<std::string>;

// The window getter reads window_ on each call, so a test switches windows by assigning it;
// PadControls learns of a switch only through WindowChanged.
class PadControlsTest : public ::testing::Test {
 protected:
  RecordingControlSink sink_;
  PadWindow window_ = PadWindow::Face;
  // Declared after sink_ and window_, so by member order it is built after both members it uses.
  PadControls controls_{sink_, [this] { return window_; }};
};

TEST_F(PadControlsTest, EachButtonIsItsControlInTheActiveWindow) {
  struct Case {
    MoneyfallPadButton button;
    PadWindow window;
    std::optional<Control> control;
  };
  // In the face window both Start and A mean Mode, while B and the right stick mean nothing; in
  // the None window no button means anything.
  const Case cases[] = {
      {MONEYFALL_PAD_DPAD_LEFT, PadWindow::Face, Control::Left},
      {MONEYFALL_PAD_DPAD_RIGHT, PadWindow::Face, Control::Right},
      {MONEYFALL_PAD_START, PadWindow::Face, Control::Mode},
      {MONEYFALL_PAD_A, PadWindow::Face, Control::Mode},
      {MONEYFALL_PAD_LEFT_SHOULDER, PadWindow::Face, Control::Acl},
      {MONEYFALL_PAD_BACK, PadWindow::Face, Control::SoundSwitch},
      {MONEYFALL_PAD_Y, PadWindow::Face, Control::Pause},
      {MONEYFALL_PAD_B, PadWindow::Face, std::nullopt},
      {MONEYFALL_PAD_RIGHT_STICK, PadWindow::Face, std::nullopt},
      // The splash window: Start and A are PLAY, the rest nothing.
      {MONEYFALL_PAD_START, PadWindow::Splash, Control::Play},
      {MONEYFALL_PAD_A, PadWindow::Splash, Control::Play},
      {MONEYFALL_PAD_DPAD_LEFT, PadWindow::Splash, std::nullopt},
      {MONEYFALL_PAD_Y, PadWindow::Splash, std::nullopt},
      {MONEYFALL_PAD_START, PadWindow::None, std::nullopt},
      {MONEYFALL_PAD_DPAD_LEFT, PadWindow::None, std::nullopt},
  };
  for (const auto& c : cases) {
    // Cleared each round, so each case sees only its own press and release.
    sink_.got.clear();
    window_ = c.window;
    controls_.Press(c.button);
    controls_.Release(c.button);
    // A mapped button gives "+Name" on press and then "-Name" on release; an unmapped one gives
    // nothing.
    const Got expected = c.control ? Got{"+" + RecordingControlSink::Name(*c.control),
                                         "-" + RecordingControlSink::Name(*c.control)}
                                   : Got{};
    EXPECT_EQ(sink_.got, expected)
        << "button " << c.button << " in window " << static_cast<int>(c.window);
  }
}

TEST_F(PadControlsTest, AControlHeldWhenTheActiveWindowChangesIsReleasedThen) {
  controls_.Press(MONEYFALL_PAD_DPAD_LEFT);
  controls_.Press(MONEYFALL_PAD_LEFT_SHOULDER);
  window_ = PadWindow::None;
  controls_.WindowChanged();
  // WindowChanged lets go of both held controls, the last pressed first: Acl before Left.
  EXPECT_EQ(sink_.got, (Got{"+Left", "+Acl", "-Acl", "-Left"}));
  // The buttons let go later, and pressed while no window listens: nothing more.
  controls_.Release(MONEYFALL_PAD_DPAD_LEFT);
  controls_.Press(MONEYFALL_PAD_DPAD_RIGHT);
  controls_.Release(MONEYFALL_PAD_DPAD_RIGHT);
  controls_.Release(MONEYFALL_PAD_LEFT_SHOULDER);
  // Still four: buttons let go after WindowChanged add nothing, and Right pressed in the None
  // window maps to nothing.
  EXPECT_EQ(sink_.got.size(), 4u);
}

TEST_F(PadControlsTest, PlayOnTheSplashIsNotTheModeButtonOnTheFaceThatFollows) {
  // PLAY brings the face up while Start is still held: its release is no mode button's.
  window_ = PadWindow::Splash;
  controls_.Press(MONEYFALL_PAD_START);
  window_ = PadWindow::Face;
  controls_.WindowChanged();
  controls_.Release(MONEYFALL_PAD_START);
  controls_.Press(MONEYFALL_PAD_START);
  // Start's release after the switch adds only "-Play", and its next press in the face window
  // gives "+Mode".
  EXPECT_EQ(sink_.got, (Got{"+Play", "-Play", "+Mode"}));
}

TEST_F(PadControlsTest, TwoButtonsOfOneControlHoldItUntilBothLetGo) {
  controls_.Press(MONEYFALL_PAD_START);
  controls_.Press(MONEYFALL_PAD_A);
  controls_.Release(MONEYFALL_PAD_START);
  // Mode stays held after Start lets go, because A still holds it.
  EXPECT_EQ(sink_.got, (Got{"+Mode"}));
  controls_.Release(MONEYFALL_PAD_A);
  EXPECT_EQ(sink_.got, (Got{"+Mode", "-Mode"}));
}

TEST_F(PadControlsTest, AButtonToldDownTwiceIsPressedOnceAndReleasedWhateverTheWindowIsNow) {
  controls_.Press(MONEYFALL_PAD_Y);
  controls_.Press(MONEYFALL_PAD_Y);
  window_ = PadWindow::None;  // told of no window change: the release still lets go
  controls_.Release(MONEYFALL_PAD_Y);
  controls_.Release(MONEYFALL_PAD_Y);
  // The second press adds nothing, and the release gives "-Pause" although the window is None now.
  EXPECT_EQ(sink_.got, (Got{"+Pause", "-Pause"}));
}

TEST_F(PadControlsTest, NumbersThatAreNoButtonAreIgnored) {
  // MONEYFALL_PAD_BUTTONS and -1 both lie outside the buttons, as this test expects.
  controls_.Press(static_cast<MoneyfallPadButton>(MONEYFALL_PAD_BUTTONS));
  controls_.Press(static_cast<MoneyfallPadButton>(-1));
  controls_.Release(static_cast<MoneyfallPadButton>(MONEYFALL_PAD_BUTTONS));
  EXPECT_EQ(sink_.got, Got{});
}

// The [Pad] group of the settings file, as the store hands its entries over (a list's items
// joined by commas).
struct PadSettings {
  // Keys take the form "Pad/<control>", and values are the comma-joined button names.
  QMap<QString, QString> entries;
  std::vector<QString> warnings;
  // The lookup gives nullopt for an absent key, which differs from an empty value: "Pad/Left" set
  // to "" is warned of.
  PadMap Read() {
    return ReadPadMap(
        [this](const QString& key) -> std::optional<QString> {
          if (!entries.contains(key)) return std::nullopt;
          return entries.value(key);
        },
        [this](const QString& line) { warnings.push_back(line); });
  }
};

// Turns a braced list into a vector, so that EXPECT_EQ compares it with what ButtonsOf returns.
std::vector<PadButton> Buttons(std::initializer_list<PadButton> buttons) {
  return buttons;
}

TEST(PadSettings, AListOfButtonNamesSetsAControlInPlaceOfItsDefaults) {
  PadSettings settings;
  settings.entries = {{"Pad/Pause", "RightShoulder,B"}, {"Pad/Acl", " RightStick , LeftShoulder "}};
  const PadMap map = settings.Read();
  EXPECT_TRUE(settings.warnings.empty());
  // ButtonsOf gives B before RightShoulder, though they were written the other way round, and
  // spaces around names are dropped.
  EXPECT_EQ(map.ButtonsOf(Control::Pause), Buttons({PadButton::B, PadButton::RightShoulder}));
  EXPECT_EQ(map.ButtonsOf(Control::Acl), Buttons({PadButton::LeftShoulder, PadButton::RightStick}));
  EXPECT_TRUE(map.ControlsOf(PadButton::Y).empty()) << "Y pauses no more";
  // Mode, left unset, keeps its defaults A and Start.
  EXPECT_EQ(map.ButtonsOf(Control::Mode), Buttons({PadButton::A, PadButton::Start}));
  // PLAY may share a button with a control of the face: they never meet in one window.
  settings.entries = {{"Pad/Play", "Y"}};
  // Pause keeps its default Y, so Y now belongs to both Pause and Play.
  EXPECT_EQ(settings.Read().ControlsOf(PadButton::Y), (std::vector{Control::Pause, Control::Play}));
  EXPECT_TRUE(settings.warnings.empty());
}

TEST(PadSettings, AnEntryNotTakenIsNamedAndKeepsItsDefaults) {
  struct Case {
    QMap<QString, QString> entries;
    QString warning;
  };
  // The cases cover an unknown name, an empty value, and a button already held by another control,
  // whether Sound's Back or Mode's Start.
  const Case cases[] = {
      {{{"Pad/Sound", "Select"}},
       "Pad/Sound: \"Select\" is not a list of pad buttons; it keeps its default Back"},
      {{{"Pad/Left", ""}},
       "Pad/Left: \"\" is not a list of pad buttons; it keeps its default DpadLeft"},
      {{{"Pad/Acl", "LeftShoulder,Back"}},
       "Pad/Acl: Back is also the button of Pad/Sound; it keeps its default LeftShoulder"},
      {{{"Pad/Pause", "Start"}},
       "Pad/Pause: Start is also the button of Pad/Mode; it keeps its default Y"},
  };
  for (const Case& c : cases) {
    PadSettings settings;
    settings.entries = c.entries;
    const PadMap map = settings.Read();
    // Each case gives exactly one warning line.
    EXPECT_EQ(settings.warnings, std::vector<QString>{c.warning});
    // A default-built PadMap holds the defaults, and every control in kControlNames is compared
    // with it, so no rejected entry changes any control.
    const PadMap defaults;
    for (const ControlName& row : kControlNames)
      EXPECT_EQ(map.ButtonsOf(row.control), defaults.ButtonsOf(row.control)) << row.name;
  }
}

}  // namespace
}  // namespace mf::testing
