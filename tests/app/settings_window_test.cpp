// The settings window: what OK changes reaches the running program and the settings file (only
// what changed, the rest of the file as it was); Cancel changes nothing; a key text that cannot
// be a control's keys shows why and is never taken.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "app/settings_window.h"
#include "app/start_sequence.h"
#include "program_folders.h"
#include "store/program_settings.h"

namespace mf::testing {
namespace {

template <typename T>
T& Child(QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QString::fromLatin1(name));
  if (!child) ADD_FAILURE() << "no " << name;
  return *child;
}

QPushButton& Button(SettingsWindow& window, QDialogButtonBox::StandardButton which) {
  return *window.findChild<QDialogButtonBox*>()->button(which);
}

const QByteArray kStored = "[General]\nHiScore1=470\nHiScore2=120\n\n[View]\nZoom=1\n";

class SettingsWindowTest : public ProgramFolders {
 protected:
  void SetUp() override {
    ProgramFolders::SetUp();
    WriteConf(kStored);
  }
  // The program at play, its settings window opened as the player opens it: F4 on the face.
  SettingsWindow& OpenAtPlay(StartSequence& program) {
    program.Errors().SetShowBoxes(false);
    program.Splash().Puls_PlayClick();
    FaceWindow& face = *program.Face();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&face, 2000));
    QTest::keyClick(&face, Qt::Key_F4);
    EXPECT_NE(program.Settings(), nullptr) << "F4 on the face opens the settings window";
    return *program.Settings();
  }
  static void Press(FaceWindow& face, int key) {
    QTest::keyPress(&face, static_cast<Qt::Key>(key));
    QTest::keyRelease(&face, static_cast<Qt::Key>(key));
  }
};

TEST_F(SettingsWindowTest, OkAppliesTheChangesToTheRunningProgramAndWritesOnlyThose) {
  StartSequence program(MONEYFALL_BUILD_DIR);
  SettingsWindow& window = OpenAtPlay(program);
  FaceWindow& face = *program.Face();
  EXPECT_EQ(Child<QLineEdit>(window, "Keys_Pause").text(), "P, Pause");
  EXPECT_EQ(Child<QSpinBox>(window, "Volume").value(), 100);

  EXPECT_EQ(Child<QLineEdit>(window, "Pad_Pause").text(), "Y");
  Child<QLineEdit>(window, "Keys_Pause").setText("f6,F9");
  Child<QLineEdit>(window, "Pad_Pause").setText("X ,RightShoulder");
  Child<QSpinBox>(window, "Volume").setValue(40);
  QComboBox& zoom = Child<QComboBox>(window, "Zoom");
  zoom.setCurrentIndex(zoom.findText("2x"));
  Child<QCheckBox>(window, "PauseWhenMinimised").setChecked(true);
  QTest::mouseClick(&Button(window, QDialogButtonBox::Ok), Qt::LeftButton);
  QTest::qWait(0);
  EXPECT_EQ(program.Settings(), nullptr) << "OK closes the window";

  // The running program: the new keys pause and go on, the old ones no longer do.
  Press(face, Qt::Key_P);
  EXPECT_FALSE(program.Controls().Paused());
  Press(face, Qt::Key_F6);
  EXPECT_TRUE(program.Controls().Paused());
  Press(face, Qt::Key_F9);
  EXPECT_FALSE(program.Controls().Paused());
  EXPECT_EQ(program.Volume().Percent(), 40);
  EXPECT_EQ(program.View()->State().zoom, ZoomStep::X2);
  // Minimised, the handheld now stands still.
  face.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(QTest::qWaitFor([&] { return program.Controls().Paused(); }, 2000));

  // The file: what changed, in the list form, beside everything it held.
  const QByteArray file = ReadConf();
  for (const char* line :
       {"HiScore1=470\n", "HiScore2=120\n", "Zoom=2\n", "Volume=40\n", "WhenMinimised=true\n"})
    EXPECT_TRUE(file.contains(line)) << line << "\n" << file.toStdString();
  EXPECT_EQ(ReadSetting("Keys/Pause"), "F6, F9");
  EXPECT_EQ(ReadSetting("Pad/Pause"), "X, RightShoulder");
  for (const char* unchanged : {"Left=", "Mode=", "Play=", "FullScreen", "OnTop", "Pad/Mode"})
    EXPECT_FALSE(file.contains(unchanged)) << unchanged << "\n" << file.toStdString();
  // And the next start reads the keys as they were set.
  const KeyMap next = ReadKeyMap(ReadSettingsOnce(),
                                 [](const QString& line) { ADD_FAILURE() << line.toStdString(); });
  EXPECT_EQ(next.KeysOf(Control::Pause),
            (QList<QKeyCombination>{QKeyCombination(Qt::Key_F6), QKeyCombination(Qt::Key_F9)}));
  const PadMap pad = ReadPadMap(ReadSettingsOnce(),
                                [](const QString& line) { ADD_FAILURE() << line.toStdString(); });
  EXPECT_EQ(pad.ButtonsOf(Control::Pause),
            (std::vector<PadButton>{PadButton::X, PadButton::RightShoulder}));
}

TEST_F(SettingsWindowTest, CancelChangesNothing) {
  StartSequence program(MONEYFALL_BUILD_DIR);
  SettingsWindow& window = OpenAtPlay(program);
  FaceWindow& face = *program.Face();
  Child<QLineEdit>(window, "Keys_Pause").setText("F6");
  Child<QSpinBox>(window, "Volume").setValue(20);
  Child<QCheckBox>(window, "OnTop").setChecked(true);
  QTest::mouseClick(&Button(window, QDialogButtonBox::Cancel), Qt::LeftButton);
  QTest::qWait(0);
  EXPECT_EQ(program.Settings(), nullptr);
  EXPECT_EQ(ReadConf(), kStored);
  EXPECT_EQ(program.Volume().Percent(), 100);
  EXPECT_FALSE(program.View()->State().on_top);
  Press(face, Qt::Key_F6);
  EXPECT_FALSE(program.Controls().Paused());
  Press(face, Qt::Key_P);
  EXPECT_TRUE(program.Controls().Paused());
}

// Each text that cannot be a control's keys shows its reason beside the row and holds OK back,
// Enter included; put right, the row takes it.
TEST_F(SettingsWindowTest, AKeyTextThatCannotBeTheControlsShowsWhyAndIsNotTaken) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"F4", "F4 is the program's own key"},
      {"P, F11", "F11 is the program's own key"},
      {"Ctrl+T", "Ctrl+T is the program's own key"},
      {"F5", "F5 is the program's own key"},
      {"Esc", "Esc is the program's own key"},
      {"Nope", "\"Nope\" is not a key"},
      {"", "\"\" is not a key"},
      {"P, Pause, ,", "\"P, Pause, ,\" is not a key"},
      {"M", "M is also the key of Mode"},
  };
  const SettingsValues now = SettingsOf(KeyMap(), PadMap(), 100, {}, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SettingsWindow window(now);
    window.show();
    QLineEdit& keys = Child<QLineEdit>(window, "Keys_Pause");
    QLabel& problem = Child<QLabel>(window, "Problem_Pause");
    EXPECT_FALSE(problem.isVisible());
    keys.setText(QString::fromLatin1(c.text));
    EXPECT_TRUE(problem.isVisible());
    EXPECT_EQ(problem.text(), c.reason);
    EXPECT_FALSE(Button(window, QDialogButtonBox::Ok).isEnabled());
    keys.setFocus();
    QTest::keyClick(&keys, Qt::Key_Return);
    window.accept();
    EXPECT_TRUE(window.isVisible()) << "not accepted";
    EXPECT_EQ(window.result(), QDialog::Rejected);

    keys.setText("p ,pause");
    EXPECT_FALSE(problem.isVisible());
    EXPECT_TRUE(Button(window, QDialogButtonBox::Ok).isEnabled());
    EXPECT_EQ(window.Values(), now) << "the list form, as the file writes it";
  }
}

// The pad's buttons: names of the standard pad's places, none of another control on the same
// window (PLAY's, on the splash window, may be the face's too).
TEST_F(SettingsWindowTest, APadTextThatCannotBeTheControlsShowsWhyAndIsNotTaken) {
  const struct {
    const char* row;
    const char* text;
    const char* reason;  // empty: taken
  } cases[] = {
      {"Pad_Pause", "Z", "\"Z\" is not a list of pad buttons"},
      {"Pad_Pause", "", "\"\" is not a list of pad buttons"},
      {"Pad_Pause", "X, Start", "Start is also the button of Mode"},
      {"Pad_Play", "Back", ""},  // PLAY is the splash window's, the sound switch the face's
      {"Pad_Play", "Start, Y", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.row) + "=" + c.text);
    SettingsWindow window(SettingsOf(KeyMap(), PadMap(), 100, {}, false));
    Child<QLineEdit>(window, c.row).setText(QString::fromLatin1(c.text));
    const QByteArray label = QByteArray(c.row).replace("Pad_", "Problem_");
    const QString problem = Child<QLabel>(window, label.constData()).text();
    EXPECT_EQ(problem, c.reason);
    EXPECT_EQ(Button(window, QDialogButtonBox::Ok).isEnabled(), *c.reason == 0);
  }
}

// A clash names the other control in both rows; mending one row clears both.
TEST_F(SettingsWindowTest, AKeyOfTwoControlsIsToldInBothRows) {
  SettingsWindow window(SettingsOf(KeyMap(), PadMap(), 100, {}, false));
  Child<QLineEdit>(window, "Keys_Acl").setText("S");
  EXPECT_EQ(Child<QLabel>(window, "Problem_Acl").text(), "S is also the key of Sound");
  EXPECT_EQ(Child<QLabel>(window, "Problem_Sound").text(), "S is also the key of Acl");
  Child<QLineEdit>(window, "Keys_Sound").setText("D");
  EXPECT_EQ(Child<QLabel>(window, "Problem_Acl").text(), "");
  EXPECT_TRUE(Button(window, QDialogButtonBox::Ok).isEnabled());
  EXPECT_EQ(Child<QLabel>(window, "Problem_Sound").text(), "");
}

}  // namespace
}  // namespace mf::testing
