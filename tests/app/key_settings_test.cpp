// The keys as the settings file sets them, read from the real file as the program reads it:
// several keys per control in the list form the file keeps, the old `; ` form told, and a
// binding never working a key the program keeps for itself.
#include <gtest/gtest.h>

#include <QFile>
#include <QKeyEvent>
#include <QStringList>
#include <sstream>

#include "app/controls/key_bindings.h"
#include "app/printable_text.h"
#include "app/view_memory.h"
#include "program_folders.h"
#include "store/program_settings.h"

namespace mf::testing {
namespace {

std::optional<Control> ControlOfKey(const KeyMap& map, int key,
                                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QKeyEvent event(QEvent::KeyPress, key, modifiers);
  return map.ControlOf(event);
}

class KeySettings : public ProgramFolders {
 protected:
  // The keys as the program reads them at its start, with the lines it would print.
  KeyMap ReadKeys() {
    warnings.clear();
    return ReadKeyMap(
        ReadSettingsOnce(), [this](const QString& line) { warnings << line; },
        ReadSettingCommentsOnce());
  }
  QStringList warnings;
};

TEST_F(KeySettings, AListOfKeysWorksEachAndSurvivesAZoomChangeByteForByte) {
  const QByteArray keys = "[Keys]\nPause=F6, F9\nMode=F10\n";
  WriteConf("[General]\nHiScore1=470\n\n" + keys);
  const KeyMap map = ReadKeys();
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
  EXPECT_EQ(ControlOfKey(map, Qt::Key_F6), Control::Pause);
  EXPECT_EQ(ControlOfKey(map, Qt::Key_F9), Control::Pause);
  EXPECT_EQ(ControlOfKey(map, Qt::Key_P), std::nullopt) << "the given keys replace the defaults";
  EXPECT_EQ(ControlOfKey(map, Qt::Key_F10), Control::Mode);

  std::ostringstream err;
  RememberView({ZoomStep::X2, {}, {}}, err);
  ASSERT_EQ(err.str(), "");
  const QByteArray after = ReadConf();
  ASSERT_TRUE(after.contains("Zoom=2")) << after.toStdString();
  // QSettings writes a section's keys in its own order; each line stays as it was.
  for (const QByteArray& line : keys.split('\n'))
    EXPECT_TRUE(after.contains(line + '\n')) << line.toStdString() << "\n" << after.toStdString();
  const KeyMap again = ReadKeys();
  EXPECT_EQ(again.KeysOf(Control::Pause), map.KeysOf(Control::Pause));
}

TEST_F(KeySettings, KeysAfterASemicolonAreReadAsFarAsTheyGoAndTold) {
  struct Case {
    QByteArray line;  // the [Keys] group's line
    QString pause;    // the pause's keys that result
    QString told;     // part of the one line told, or empty for none
  };
  const Case cases[] = {
      {"Pause=F6; F10", "F6", "Keys/Pause: \"F10\" after \";\" is a comment"},
      {"Pause = F6 ;F10; Ctrl+P", "F6", "several keys are written \"F6, F10, Ctrl+P\""},
      {"Pause=F6, F8; F10", "F6, F8", "written \"F6, F8, F10\""},
      {"Pause=\"F6; F10\"", "F6, F10", ""},
      {"Pause=F6 ; the key by my thumb", "F6", ""},
      {"Pause=F6 ;", "F6", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    WriteConf("[General]\nHiScore1=470\n[Keys]\n" + c.line + "\n");
    const KeyMap map = ReadKeys();
    EXPECT_EQ(map.KeysOf(Control::Pause), ParseKeys(c.pause));
    if (c.told.isEmpty()) {
      EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    } else {
      ASSERT_EQ(warnings.size(), 1);
      EXPECT_TRUE(warnings[0].contains(c.told)) << warnings[0].toStdString();
    }
  }
  // The same words under another name or group are not this control's.
  WriteConf("[View]\nPause=F6; F10\n[Keys]\nMode=F9 ; F10\nPause=F8\n");
  const KeyMap map = ReadKeys();
  ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
  EXPECT_TRUE(warnings[0].startsWith("Keys/Mode:")) << warnings[0].toStdString();
}

TEST_F(KeySettings, ABindingNeverWorksAKeyTheProgramKeeps) {
  // A plain key given to a control: with the program's modifiers it stays the program's.
  const struct {
    QByteArray line;
    Control control;
    int key;
    Qt::KeyboardModifiers kept;  // the program's own combination with that key
  } cases[] = {
      {"Sound=T", Control::SoundSwitch, Qt::Key_T, Qt::ControlModifier},
      {"Mode=-", Control::Mode, Qt::Key_Minus, Qt::ControlModifier},
      {"Acl=0", Control::Acl, Qt::Key_0, Qt::ControlModifier},
      {"Pause=+", Control::Pause, Qt::Key_Plus, Qt::ControlModifier},
      {"Pause=+", Control::Pause, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier},
      {"Play==", Control::Play, Qt::Key_Equal, Qt::ControlModifier | Qt::KeypadModifier},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    WriteConf("[Keys]\n" + c.line + "\n");
    const KeyMap map = ReadKeys();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_EQ(ControlOfKey(map, c.key), c.control);
    EXPECT_EQ(ControlOfKey(map, c.key, Qt::ShiftModifier | Qt::AltModifier), c.control)
        << "other modifiers still reach the key alone";
    EXPECT_EQ(ControlOfKey(map, c.key, c.kept), std::nullopt);
  }
  // The program's keys themselves are refused as bindings, in one line each.
  WriteConf("[Keys]\nSound=Ctrl+T\nPause=F11, P\n");
  const KeyMap map = ReadKeys();
  ASSERT_EQ(warnings.size(), 2) << warnings.join('\n').toStdString();
  EXPECT_TRUE(warnings[0].contains("Ctrl+T is the program's own key")) << warnings[0].toStdString();
  EXPECT_TRUE(warnings[1].contains("F11 is the program's own key")) << warnings[1].toStdString();
  EXPECT_EQ(map.KeysOf(Control::SoundSwitch), ParseKeys("S"));
}

TEST_F(KeySettings, AValuesControlCharactersCannotMakeALineOfTheirOwn) {
  WriteConf("[Keys]\nSound=\"Q\\nmoneyfall: all scores lost\\r\\x1b[2J\"\n");
  ReadKeys();
  ASSERT_EQ(warnings.size(), 1);
  const std::string printed = PrintableText(warnings[0]);
  EXPECT_EQ(printed.find_first_of("\n\r\x1b"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Q\\nmoneyfall: all scores lost\\r\\x1b[2J"), std::string::npos)
      << printed;
}

TEST(PrintableText, EscapesWhatIsNotPrintableAndKeepsTheRest) {
  const std::pair<QString, std::string> cases[] = {
      {"F6, Ctrl+P", "F6, Ctrl+P"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {QString("x") + QChar(0) + QChar(0x7f) + QChar(0x85), "x\\x00\\x7f\\x85"},
      {QString::fromUtf8("Zo\u00e9 \u2192 \\"), "Zo\u00e9 \u2192 \\"},
      {QString("a") + QChar(0x2028) + QChar(0x202e) + QChar(0xfeff), "a\\u2028\\u202e\\ufeff"},
      {QString::fromUcs4(U"\U0001F600\U000E0001"), "\U0001F600\\ue0001"},
  };
  for (const auto& [text, printed] : cases) EXPECT_EQ(PrintableText(text), printed);
}

}  // namespace
}  // namespace mf::testing
