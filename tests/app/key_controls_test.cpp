// Every control from the keyboard: a key works the handheld as the mouse works the pictured
// button, a held key presses once, PLAY starts from the splash window, pause freezes the
// handheld, the conformance script's key presses leave the face every front end leaves, and
// the settings file's keys are taken or refused one entry at a time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <chrono>
#include <map>
#include <stdexcept>

#include "app/controls/handheld_controls.h"
#include "app/controls/key_bindings.h"
#include "app/controls/key_controls.h"
#include "app/controls/pause_when_minimised.h"
#include "app/face_window.h"
#include "controls/default_keys.h"
#include "info/splash_form.h"
#include "support/conformance_script.h"
#include "support/device_look.h"
#include "support/quiet_handheld.h"

namespace mf {
namespace {

using testing::DeviceLook;

// A face window worked by the mouse, or by the keys through the controls, as the program
// wires them.
struct Face {
  // The window sits at the origin, so in `Mouse` the local and global points differ only by
  // `face.pos()`. It is shown and made active so key events reach it. The pause listener is what
  // puts "(paused)" into the title.
  explicit Face(const KeyMap& keys = KeyMap()) : map(keys) {
    face.move(0, 0);
    face.show();
    QApplication::setActiveWindow(&face);
    controls.SetPauseListener([this](bool paused) { face.ShowPaused(paused); });
  }
  void Key(QEvent::Type type, int key, bool auto_repeat = false,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The event carries no text, and `auto_repeat` marks it as a repeat of a held key.
    QKeyEvent event(type, key, modifiers, QString(), auto_repeat);
    QApplication::sendEvent(&face, &event);
  }
  void Mouse(QEvent::Type type, El on) {
    const auto& i = Info(on);
    const QPointF local(i.left + i.width / 2, i.top + i.height / 2);
    // The left button counts as held only on a press, so a release reports no buttons held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, local, local + face.pos(), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&face, &event);
  }
  const Handheld& Device() const { return powered.handheld; }

  testing::QuietHandheld powered;
  // Empty pictures: these tests look at the handheld's state, not at pixels.
  FacePictures pictures{1.0, [](const ElementInfo&, QSize, qreal) { return QImage(); }};
  FaceWindow face{powered.handheld, pictures};
  KeyMap map;
  HandheldControls controls{powered.handheld};
  // Declared last, so `face`, `map` and `controls`, which it takes, are already built. It handles
  // only the listed controls; Play is left to the splash test.
  KeyControls keys{face,
                   map,
                   controls,
                   {Control::Left, Control::Right, Control::Mode, Control::Acl,
                    Control::SoundSwitch, Control::Pause}};
};

// Pressing M while A is down moves to mode 1. Game 1's marker shows, but the time indicator stays
// hidden and the "TimerOrologio" timer stays off.
TEST(KeyControls, AModeChosenByItsKeyWhileACLsKeyIsHeldKeepsItsGameAndNotTheClock) {
  Face f;
  f.Key(QEvent::KeyPress, Qt::Key_A);
  f.Key(QEvent::KeyPress, Qt::Key_M);
  f.Key(QEvent::KeyRelease, Qt::Key_M);
  f.Key(QEvent::KeyRelease, Qt::Key_A);
  EXPECT_EQ(f.Device().Variables().Mode, 1);
  EXPECT_TRUE(f.Device().Face().Visible(El::Im_Game1));
  EXPECT_FALSE(f.Device().Face().Visible(El::Im_Time));
  EXPECT_FALSE(f.Device().Timer("TimerOrologio").Enabled());
}

TEST(KeyControls, EachButtonsKeyWorksTheDeviceAsTheMouseOnItsPicture) {
  struct Case {
    const char* what;
    int key;
    El button;
    // One click on the mode button moves from the clock into game A; two would reach game B.
    int mode_clicks_first;  // the mode button clicked before, to be in a game mode
  };
  const Case cases[] = {
      {"mode button, in the clock", Qt::Key_M, El::Puls_Modo, 0},
      {"mode button, game A to game B", Qt::Key_M, El::Puls_Modo, 1},
      {"ACL, in game A", Qt::Key_A, El::Puls_ACL, 1},
      {"sound switch, on", Qt::Key_S, El::Puls_SoundOn, 0},
      {"sound switch, off", Qt::Key_S, El::Puls_SoundOff, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Face by_mouse, by_key;
    // Both faces are brought to the same state by the mouse, so only the final press differs
    // between them.
    for (Face* f : {&by_mouse, &by_key}) {
      for (int i = 0; i < c.mode_clicks_first; ++i) {
        f->Mouse(QEvent::MouseButtonPress, El::Puls_Modo);
        f->Mouse(QEvent::MouseButtonRelease, El::Puls_Modo);
      }
    }
    // The sound switch's lower picture is the one under the mouse once sound is off.
    if (c.button == El::Puls_SoundOff) {
      for (Face* f : {&by_mouse, &by_key}) {
        f->Mouse(QEvent::MouseButtonPress, El::Puls_SoundOn);
        f->Mouse(QEvent::MouseButtonRelease, El::Puls_SoundOn);
      }
      ASSERT_FALSE(by_key.Device().Face().Visible(El::Puls_SoundOn));
    }
    // Taken before the press so the end of the case can check that something changed. Otherwise a
    // key and a click that both did nothing would pass.
    const std::string before = DeviceLook(by_key.Device());
    by_mouse.Mouse(QEvent::MouseButtonPress, c.button);
    by_key.Key(QEvent::KeyPress, c.key);
    // The looks are compared after the press as well as after the release, so the pressed look
    // must match too.
    EXPECT_EQ(DeviceLook(by_key.Device()), DeviceLook(by_mouse.Device()));
    by_mouse.Mouse(QEvent::MouseButtonRelease, c.button);
    by_key.Key(QEvent::KeyRelease, c.key);
    EXPECT_EQ(DeviceLook(by_key.Device()), DeviceLook(by_mouse.Device()));
    EXPECT_NE(DeviceLook(by_key.Device()), before);
  }
}

TEST(KeyControls, AHeldAclLooksPressedUntilItsKeyComesUpAndRepeatsPressNothing) {
  Face f;
  f.Key(QEvent::KeyPress, Qt::Key_M);
  f.Key(QEvent::KeyRelease, Qt::Key_M);
  // M then Left: mode 1, and the right or left key starts a game.
  f.Key(QEvent::KeyPress, Qt::Key_Left);  // a game A
  f.Key(QEvent::KeyRelease, Qt::Key_Left);
  ASSERT_TRUE(f.Device().Variables().Game_On);
  // Pressing A hides the ACL picture (it looks pressed), hides the time indicator and ends the
  // game.
  f.Key(QEvent::KeyPress, Qt::Key_A);
  EXPECT_FALSE(f.Device().Face().Visible(El::Puls_ACL));
  EXPECT_FALSE(f.Device().Face().Visible(El::Im_Time));
  EXPECT_FALSE(f.Device().Variables().Game_On);
  for (int i = 0; i < 5; ++i) {
    // Auto-repeats arrive as release and press pairs flagged as repeats. None of them may raise
    // the button, or it would flicker.
    f.Key(QEvent::KeyRelease, Qt::Key_A, true);
    f.Key(QEvent::KeyPress, Qt::Key_A, true);
    EXPECT_FALSE(f.Device().Face().Visible(El::Puls_ACL));
  }
  // Only the real release shows the ACL picture and the time indicator again.
  f.Key(QEvent::KeyRelease, Qt::Key_A);
  EXPECT_TRUE(f.Device().Face().Visible(El::Puls_ACL));
  EXPECT_TRUE(f.Device().Face().Visible(El::Im_Time));
}

TEST(KeyControls, AHeldModeKeyStepsTheModeOnceWhateverItsRepeats) {
  Face f;
  f.Key(QEvent::KeyPress, Qt::Key_M);
  // Four repeat pairs after one press still leave mode 1, not mode 5.
  for (int i = 0; i < 4; ++i) {
    f.Key(QEvent::KeyRelease, Qt::Key_M, true);
    f.Key(QEvent::KeyPress, Qt::Key_M, true);
  }
  EXPECT_EQ(f.Device().Variables().Mode, 1);
  EXPECT_FALSE(f.Device().Face().Visible(El::Puls_Modo));
  f.Key(QEvent::KeyRelease, Qt::Key_M);
  EXPECT_TRUE(f.Device().Face().Visible(El::Puls_Modo));
  EXPECT_EQ(f.Device().Variables().Mode, 1);
}

TEST(KeyControls, ArrowsWorkWithTheKeypadFlagAndModifiersAsBefore) {
  Face f;
  f.Key(QEvent::KeyPress, Qt::Key_M);
  f.Key(QEvent::KeyRelease, Qt::Key_M);
  // The keypad flag on Right still starts the game and shows its picture pressed.
  f.Key(QEvent::KeyPress, Qt::Key_Right, false, Qt::KeypadModifier);
  EXPECT_TRUE(f.Device().Variables().Game_On);
  EXPECT_FALSE(f.Device().Face().Visible(El::Im_Puls_Dx));
  f.Key(QEvent::KeyRelease, Qt::Key_Right, false, Qt::KeypadModifier);
  // Held with Shift, the left arrow is still the device's left key: it looks pressed.
  f.Key(QEvent::KeyPress, Qt::Key_Left, false, Qt::ShiftModifier);
  EXPECT_FALSE(f.Device().Face().Visible(El::Im_Puls_Sx));
}

TEST(KeyControls, PauseFreezesTheDeviceShowsItInTheTitleAndTheSameKeyResumes) {
  Face f;
  // Cues left over from powering on are taken first, so only the pause's cue is compared below.
  f.powered.fakes.cues.Take();
  f.Key(QEvent::KeyPress, Qt::Key_P);
  f.Key(QEvent::KeyRelease, Qt::Key_P);
  EXPECT_TRUE(f.Device().Paused());
  EXPECT_EQ(f.face.windowTitle(), "Moneyfall Simulator (paused)");
  EXPECT_EQ(f.powered.fakes.cues.Take(), std::vector<std::string>{"pause"});
  // Paused, the keys and the mouse work nothing on the device.
  const std::string frozen = DeviceLook(f.Device());
  f.Key(QEvent::KeyPress, Qt::Key_M);
  f.Key(QEvent::KeyRelease, Qt::Key_M);
  f.Mouse(QEvent::MouseButtonPress, El::Puls_Modo);
  f.Mouse(QEvent::MouseButtonRelease, El::Puls_Modo);
  f.Key(QEvent::KeyPress, Qt::Key_S);
  f.Key(QEvent::KeyRelease, Qt::Key_S);
  EXPECT_EQ(DeviceLook(f.Device()), frozen);
  // The Pause key resumes too.
  f.Key(QEvent::KeyPress, Qt::Key_Pause);
  EXPECT_FALSE(f.Device().Paused());
  EXPECT_EQ(f.face.windowTitle(), "Moneyfall Simulator");
  EXPECT_EQ(f.powered.fakes.cues.Take(), std::vector<std::string>{"resume"});
}

TEST(KeyControls, AMinimisedFacePausesWhenChosenAndAPauseOfThePlayersOwnOutlastsIt) {
  Face f;
  // Minimising pauses and restoring resumes, but only a pause it made itself. A pause the player
  // set before minimising stays after restoring.
  PauseWhenMinimised minimised(f.face, f.controls);
  f.face.showMinimized();
  EXPECT_TRUE(f.Device().Paused());
  f.face.showNormal();
  EXPECT_FALSE(f.Device().Paused());
  f.controls.SetPaused(true);
  f.face.showMinimized();
  f.face.showNormal();
  EXPECT_TRUE(f.Device().Paused());
}

// The conformance script as key events sent to the face window: each control's first key of
// the default table, the handheld's clock moved on by each step's wait.
TEST(KeyControls, TheConformanceScriptByKeysLeavesTheHandheldsFace) {
  // The key of a control's first row in `kDefaultKeys`, read from its portable text. `[0]` is the
  // sequence's first combination, and `key()` drops its modifiers. A control with no default row
  // throws.
  const auto key_of = [](Control control) {
    for (const DefaultKey& row : kDefaultKeys)
      if (row.control == control)
        return QKeySequence::fromString(QString::fromUtf8(row.key.data(), row.key.size()),
                                        QKeySequence::PortableText)[0]
            .key();
    throw std::logic_error("no default key");
  };
  Face f;
  std::vector<std::string> got;
  for (const testing::ScriptStep& step : testing::ReadConformanceScript()) {
    // Steps without a control only wait.
    if (step.control)
      f.Key(step.press ? QEvent::KeyPress : QEvent::KeyRelease, key_of(*step.control));
    // The handheld's clock is moved on by the step's wait, so its timers fire as the script
    // expects rather than by real time.
    f.powered.handheld.AdvanceTo(f.powered.handheld.Now() +
                                 std::chrono::milliseconds(step.wait_ms));
    // One line per step from the visible elements. The whole list is compared at the end, so the
    // first differing step shows in the failure.
    got.push_back(
        testing::ConformanceLine(step, [&](El e) { return f.Device().Face().Visible(e); }));
  }
  EXPECT_EQ(got, testing::ExpectedConformance());
}

TEST(KeyControls, PlayKeysOnTheSplashBringTheFaceAsPlayDoes) {
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool plays;
  };
  // Return, keypad Enter and Space start play; Tab and M do not.
  const Case cases[] = {
      {"Return", Qt::Key_Return, Qt::NoModifier, true},
      {"Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
      {"Space", Qt::Key_Space, Qt::NoModifier, true},
      {"Tab", Qt::Key_Tab, Qt::NoModifier, false},
      {"M", Qt::Key_M, Qt::NoModifier, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::QuietHandheld powered;
    // A plain widget stands as the face that PLAY should bring up.
    QWidget face;
    TSplashForm splash(&face, nullptr, SplashPorts{[](const QUrl&) {}, [] {}},
                       [](const QString&, QSize, qreal) { return QImage(); });
    HandheldControls controls(powered.handheld);
    // The Play control calls the splash's own PLAY click handler, so a key does exactly what
    // clicking PLAY does.
    controls.SetPlay([&] { splash.Puls_PlayClick(); });
    const KeyMap keys;
    new KeyControls(splash, keys, controls, {Control::Play});
    splash.show();
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
    QApplication::sendEvent(&splash, &press);
    // Playing shows the face and hides the splash; a key that does not play leaves both as they
    // were.
    EXPECT_EQ(face.isVisible(), c.plays);
    EXPECT_EQ(splash.isVisible(), !c.plays);
  }
}

TEST(KeyBindings, TheSettingsFileSetsKeysAndABadEntryKeepsItsDefaults) {
  using Settings = std::map<QString, QString>;
  struct Case {
    const char* what;
    Settings settings;
    std::map<Control, QString> keys;  // the keys that result, of the controls named
    int warnings;
  };
  // Worked clash: Acl=S takes the sound switch's default, so it is refused and Acl keeps A. Mode=A
  // then meets Acl's A and is refused too: two warnings. Keys the program keeps for itself (F1,
  // Esc, F11, Ctrl+=, Ctrl+T, F5, F7, F12, Shift+3) are refused, while a plain digit is free.
  const Case cases[] = {
      {"none set: the defaults",
       {},
       {{Control::Mode, "M"},
        {Control::Pause, "P; Pause"},
        {Control::Play, "Return; Enter; Space"}},
       0},
      {"a key set", {{"Keys/Mode", "F6"}}, {{Control::Mode, "F6"}, {Control::Acl, "A"}}, 0},
      {"several keys", {{"Keys/Pause", "F6,Ctrl+P"}}, {{Control::Pause, "F6, Ctrl+P"}}, 0},
      {"a default key of another control",
       {{"Keys/Pause", "Space"}},
       {{Control::Pause, "P; Pause"}, {Control::Play, "Return; Enter; Space"}},
       1},
      {"two controls swapped",
       {{"Keys/Mode", "A"}, {"Keys/Acl", "M"}},
       {{Control::Mode, "A"}, {Control::Acl, "M"}},
       0},
      {"an unknown key text", {{"Keys/Sound", "Sprocket"}}, {{Control::SoundSwitch, "S"}}, 1},
      {"an empty text", {{"Keys/Sound", ""}}, {{Control::SoundSwitch, "S"}}, 1},
      {"one good and one bad key", {{"Keys/Pause", "P; Nope"}}, {{Control::Pause, "P; Pause"}}, 1},
      {"a key of another control",
       {{"Keys/Mode", "A"}},
       {{Control::Mode, "M"}, {Control::Acl, "A"}},
       1},
      {"two given the same key",
       {{"Keys/Mode", "X"}, {"Keys/Sound", "X"}},
       {{Control::Mode, "M"}, {Control::SoundSwitch, "S"}},
       2},
      {"a clash put back meets another",
       {{"Keys/Mode", "A"}, {"Keys/Acl", "S"}},
       {{Control::Mode, "M"}, {Control::Acl, "A"}, {Control::SoundSwitch, "S"}},
       2},
      {"a menu key", {{"Keys/Acl", "F1"}}, {{Control::Acl, "A"}}, 1},
      {"Esc", {{"Keys/Pause", "Esc"}}, {{Control::Pause, "P; Pause"}}, 1},
      {"full screen", {{"Keys/Left", "F11"}}, {{Control::Left, "Left"}}, 1},
      {"a zoom key", {{"Keys/Right", "Ctrl+="}}, {{Control::Right, "Right"}}, 1},
      {"always on top", {{"Keys/Play", "Ctrl+T"}}, {{Control::Play, "Return; Enter; Space"}}, 1},
      {"save state", {{"Keys/Mode", "F5"}}, {{Control::Mode, "M"}}, 1},
      {"load state", {{"Keys/Acl", "X; F7"}}, {{Control::Acl, "A"}}, 1},
      {"screenshot", {{"Keys/Sound", "F12"}}, {{Control::SoundSwitch, "S"}}, 1},
      {"a state slot", {{"Keys/Pause", "Shift+3"}}, {{Control::Pause, "P; Pause"}}, 1},
      {"a digit alone is free", {{"Keys/Pause", "3"}}, {{Control::Pause, "3"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList warnings;
    const KeyMap map = ReadKeyMap(
        [&](const QString& name) -> std::optional<QString> {
          const auto found = c.settings.find(name);
          if (found == c.settings.end()) return std::nullopt;
          return found->second;
        },
        [&](const QString& line) { warnings << line; });
    // Only the controls named in the case are checked, each against its expected text parsed the
    // same way.
    for (const auto& [control, text] : c.keys)
      EXPECT_EQ(map.KeysOf(control), *ParseKeys(text)) << text.toStdString();
    EXPECT_EQ(warnings.size(), c.warnings) << warnings.join('\n').toStdString();
    // Each line names the entry and its value's fate.
    for (const QString& line : warnings) {
      EXPECT_TRUE(line.startsWith("Keys/")) << line.toStdString();
      EXPECT_TRUE(line.contains("keeps its default")) << line.toStdString();
    }
  }
}

TEST(KeyBindings, PauseWhenMinimisedIsTrueFalseOrToldAndFalse) {
  // A missing entry is false without a warning, "true" is true, and any other text, such as "yes",
  // is false with one warning.
  const std::pair<std::optional<QString>, bool> cases[] = {
      {std::nullopt, false}, {"false", false}, {"true", true}, {"yes", false}};
  for (const auto& [text, expected] : cases) {
    int warned = 0;
    EXPECT_EQ(ReadPauseWhenMinimised([&](const QString&) { return text; },
                                     [&](const QString&) { ++warned; }),
              expected);
    EXPECT_EQ(warned, text == QString("yes") ? 1 : 0);
  }
}

}  // namespace
}  // namespace mf
