// The face window hands keys and the pictured buttons to the device the way the handheld
// expects them: held keys repeat key-downs only, menu shortcuts never reach the device,
// a click on the sound switch is a left press and release on it, a double click on the
// mode button is two presses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/face_window.h"
#include "support/quiet_handheld.h"

namespace mf {
namespace {

// Counts each MatchShortcut call; only F1 with no modifier matches.
class RecordingPopup final : public FacePopup {
 public:
  bool MatchShortcut(const QKeyEvent& key) override {
    ++asked;
    return key.key() == Qt::Key_F1 && key.modifiers() == Qt::NoModifier;
  }
  // Records each global position the menu is asked to open at.
  void Popup(const QPoint& global_pos) override { opened_at.push_back(global_pos); }
  std::vector<QPoint> opened_at;
  int asked = 0;
};

class FaceEventsTest : public ::testing::Test {
 protected:
  // The face sits at the origin and is made active, since shortcuts are asked only while the face
  // is the active window.
  void SetUp() override {
    face.SetPopup(&popup);
    face.move(0, 0);
    face.show();
    QApplication::setActiveWindow(&face);
  }
  // `auto_repeat` marks the event as a held key's repeat, which the face treats differently from a
  // real release.
  void Key(QEvent::Type type, int key, bool auto_repeat = false,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(type, key, modifiers, QString(), auto_repeat);
    QApplication::sendEvent(&face, &event);
  }
  // Aims at the element's centre in face points; the global point adds the window's position, e.g.
  // an element at left 100 with width 40 is hit at x 120.
  void Mouse(QEvent::Type type, El on, Qt::MouseButton button, Qt::MouseButtons held) {
    const auto& i = Info(on);
    const QPointF local(i.left + i.width / 2, i.top + i.height / 2);
    QMouseEvent event(type, local, local, local + face.pos(), button, held, Qt::NoModifier);
    QApplication::sendEvent(&face, &event);
  }
  // The press reports its button as held, and the release reports none, as in a real click.
  void Click(El on, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonPress, on, button, button);
    Mouse(QEvent::MouseButtonRelease, on, button, Qt::NoButton);
  }
  // Follows the system's own order for a double click: press, release, double-click, release; the
  // double-click event stands for the second press.
  void DoubleClick(El on) {
    Click(on);
    Mouse(QEvent::MouseButtonDblClick, on, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, on, Qt::LeftButton, Qt::NoButton);
  }

  // Declared before `device`, `vars` and `face`, which refer into it and so must be built after
  // it.
  testing::QuietHandheld powered;
  const Handheld& device = powered.handheld;
  const DeviceVariables& vars = device.Variables();
  FacePictures pictures{1.0, [](const ElementInfo&, QSize, qreal) { return QImage(); }};
  FaceWindow face{powered.handheld, pictures};
  RecordingPopup popup;
};

// With game A chosen, a right arrow starts a game and sets the latch, and its pressed picture
// hides Im_Puls_Dx.
TEST_F(FaceEventsTest, AutoRepeatReleasesKeepTheLatchAndARealReleaseClearsIt) {
  Click(El::Puls_Modo);  // game A
  Key(QEvent::KeyPress, Qt::Key_Right);
  ASSERT_TRUE(vars.Game_On);
  EXPECT_TRUE(vars.Key_Held);
  EXPECT_FALSE(device.Face().Visible(El::Im_Puls_Dx));
  // X11 sends a held key's repeats as release + press pairs.
  Key(QEvent::KeyRelease, Qt::Key_Right, true);
  Key(QEvent::KeyPress, Qt::Key_Right, true);
  EXPECT_TRUE(vars.Key_Held);
  EXPECT_FALSE(device.Face().Visible(El::Im_Puls_Dx));
  Key(QEvent::KeyRelease, Qt::Key_Right);
  EXPECT_FALSE(vars.Key_Held);
  EXPECT_TRUE(device.Face().Visible(El::Im_Puls_Dx));
}

TEST_F(FaceEventsTest, AReleaseOfAnyOtherKeyClearsTheLatch) {
  Key(QEvent::KeyPress, Qt::Key_Left);
  ASSERT_TRUE(vars.Key_Held);
  // A release of a key that was never pressed still clears the latch, yet the left key's pressed
  // picture stays.
  Key(QEvent::KeyRelease, Qt::Key_A);
  EXPECT_FALSE(vars.Key_Held);
  EXPECT_FALSE(device.Face().Visible(El::Im_Puls_Sx));  // the left key is still down
}

TEST_F(FaceEventsTest, AMatchedShortcutNeverReachesTheDeviceOthersDo) {
  Click(El::Puls_Modo);  // game A: an arrow would start a game
  // F1 matches, so the device never sees it and no latch is set.
  Key(QEvent::KeyPress, Qt::Key_F1);
  EXPECT_FALSE(vars.Key_Held);
  // With Shift the key matches nothing and goes on to the device like any key.
  Key(QEvent::KeyPress, Qt::Key_F1, false, Qt::ShiftModifier);
  Key(QEvent::KeyRelease, Qt::Key_F1, false, Qt::ShiftModifier);
  // The arrow still starts a game, so the unmatched Shift+F1 blocked nothing.
  Key(QEvent::KeyPress, Qt::Key_Left);
  EXPECT_TRUE(vars.Game_On);
}

TEST_F(FaceEventsTest, ShortcutsAreAskedOnlyWhileTheFaceIsTheActiveWindow) {
  Key(QEvent::KeyPress, Qt::Key_F2);
  // F2 is asked about though it does not match.
  EXPECT_EQ(popup.asked, 1);
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_FALSE(face.isActiveWindow());
  // No longer the active window: no shortcut is asked.
  Key(QEvent::KeyPress, Qt::Key_F1);
  EXPECT_EQ(popup.asked, 1);
}

TEST_F(FaceEventsTest, TheSoundSwitchTogglesOnAClickOnlyOnceForADoubleClickNeverForARightClick) {
  ASSERT_TRUE(vars.Sound_On);
  // Switching off hides the on-switch and uncovers the off-switch beneath it.
  Click(El::Puls_SoundOn);
  EXPECT_FALSE(vars.Sound_On);
  EXPECT_FALSE(device.Face().Visible(El::Puls_SoundOn));
  Click(El::Puls_SoundOff);  // now uppermost
  EXPECT_TRUE(vars.Sound_On);
  // The double-click event does not toggle again, so two presses give one change.
  DoubleClick(El::Puls_SoundOn);
  EXPECT_FALSE(vars.Sound_On);
  Click(El::Puls_SoundOff, Qt::RightButton);
  EXPECT_FALSE(vars.Sound_On);
}

TEST_F(FaceEventsTest, ADoubleClickOnTheModeButtonIsTwoPresses) {
  // Each press steps the mode once: 0 to 2. The button is drawn up again after the last release.
  DoubleClick(El::Puls_Modo);
  EXPECT_EQ(vars.Mode, 2);
  EXPECT_TRUE(device.Face().Visible(El::Puls_Modo));
}

TEST_F(FaceEventsTest, TheResetButtonKeepsTheMouseUntilReleasedEvenOffIt) {
  // The press hides Im_Time; the release over Im_Base still ends the reset press and brings back
  // the clock.
  Mouse(QEvent::MouseButtonPress, El::Puls_ACL, Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(device.Face().Visible(El::Im_Time));
  Mouse(QEvent::MouseButtonRelease, El::Im_Base, Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(device.Face().Visible(El::Puls_ACL));
  EXPECT_TRUE(device.Face().Visible(El::Im_Time));
  EXPECT_TRUE(device.Timer("TimerOrologio").Enabled());
}

TEST_F(FaceEventsTest, OnlyTheLeftButtonWorksTheModeAndResetButtons) {
  // Each of these buttons is tried on both the mode and reset buttons, with no effect and no menu.
  for (Qt::MouseButton button :
       {Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton, Qt::ExtraButton3, Qt::ExtraButton4}) {
    SCOPED_TRACE(static_cast<int>(button));
    for (El on : {El::Puls_Modo, El::Puls_ACL}) {
      Mouse(QEvent::MouseButtonPress, on, button, button);
      EXPECT_TRUE(device.Face().Visible(on));  // no pressed look
      Mouse(QEvent::MouseButtonRelease, on, button, Qt::NoButton);
    }
    EXPECT_EQ(vars.Mode, 0);
    EXPECT_TRUE(device.Face().Visible(El::Im_Time));
    EXPECT_TRUE(device.Timer("TimerOrologio").Enabled());
  }
  EXPECT_TRUE(popup.opened_at.empty());
  // The left button still works both.
  Click(El::Puls_Modo);
  EXPECT_EQ(vars.Mode, 1);
  // A left press alone already shows the reset button's pressed look.
  Mouse(QEvent::MouseButtonPress, El::Puls_ACL, Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(device.Face().Visible(El::Puls_ACL));
}

TEST_F(FaceEventsTest, ARightClickOpensTheMenuAtTheMouseOnRelease) {
  // A right press neither presses the button nor opens the menu; only its release does.
  Mouse(QEvent::MouseButtonPress, El::Puls_Modo, Qt::RightButton, Qt::RightButton);
  EXPECT_TRUE(popup.opened_at.empty());
  EXPECT_TRUE(device.Face().Visible(El::Puls_Modo));  // the right button presses nothing
  Mouse(QEvent::MouseButtonRelease, El::Puls_Modo, Qt::RightButton, Qt::NoButton);
  ASSERT_EQ(popup.opened_at.size(), 1u);
  const auto& m = Info(El::Puls_Modo);
  // The menu opens at the release's global point: the window's position plus the button's centre.
  EXPECT_EQ(popup.opened_at[0], face.pos() + QPoint(m.left + m.width / 2, m.top + m.height / 2));
  EXPECT_EQ(vars.Mode, 0);
}

}  // namespace
}  // namespace mf
