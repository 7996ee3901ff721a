// The program's settings share the high scores' file: writing one leaves the scores' values
// (the program's own lines byte for byte), forgetting the scores leaves the settings.
#include "store/program_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "store_fixture.h"

namespace mf {
namespace {

using ProgramSettingsTest = SettingsHighScoreStoreTest;

// The lines of the file that hold a high score, as they stand.
std::string ScoreLines(const std::string& text) {
  std::string lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    if (line.rfind("HiScore", 0) == 0) lines += line + '\n';
    pos = end + 1;
  }
  return lines;
}

TEST_F(ProgramSettingsTest, ASettingIsWrittenInAGroupOfItsOwnAndReadBack) {
  EXPECT_FALSE(ReadSetting("View/Zoom"));
  ASSERT_TRUE(WriteSetting("View/Zoom", "2"));
  EXPECT_EQ(ReadSetting("View/Zoom"), QString("2"));
  ASSERT_TRUE(WriteSetting("View/Zoom", "fit"));
  EXPECT_EQ(ReadSetting("View/Zoom"), QString("fit"));
  const std::string text = ReadText(ConfFile());
  EXPECT_NE(text.find("[View]\nZoom=fit\n"), std::string::npos) << text;
}

TEST_F(ProgramSettingsTest, ReadingOnceAnswersAsReadingEachWouldHaveThen) {
  WriteConf("HiScore1=300\n[View]\nZoom=2\nOnTop=true\n[Keys]\nMode=F5\nPlay=@ByteArray(x)\n");
  const SettingReader settings = ReadSettingsOnce();
  for (const char* key : {"View/Zoom", "View/OnTop", "Keys/Mode", "Keys/Play", "Keys/Acl"})
    EXPECT_EQ(settings(key), ReadSetting(key)) << key;
  EXPECT_EQ(settings("View/Zoom"), QString("2"));
  EXPECT_FALSE(settings("Keys/Play")) << "a value that is not text";
  // What was read stays as read: a later write does not change it.
  ASSERT_TRUE(WriteSetting("View/Zoom", "3"));
  EXPECT_EQ(settings("View/Zoom"), QString("2"));
  EXPECT_EQ(ReadSetting("View/Zoom"), QString("3"));
}

TEST_F(ProgramSettingsTest, SettingChangesKeepTheHighScoresByteForByte) {
  store_.Open();
  store_.WriteInteger("HiScore1", 470);
  store_.WriteInteger("HiScore2", 1210);
  const std::string scores = ScoreLines(ReadText(ConfFile()));
  ASSERT_EQ(scores, "HiScore1=470\nHiScore2=1210\n");
  for (const char* zoom : {"1", "1.5", "fit", "3"}) {
    ASSERT_TRUE(WriteSetting("View/Zoom", zoom));
    ASSERT_TRUE(WriteSetting("View/OnTop", zoom == std::string("fit") ? "true" : "false"));
    EXPECT_EQ(ScoreLines(ReadText(ConfFile())), scores);
  }
  EXPECT_EQ(store_.ReadInteger("Hiscore1", 0), 470);
  EXPECT_EQ(store_.ReadInteger("Hiscore2", 0), 1210);
}

// QSettings writes the whole file anew: a high score written by hand keeps its value, not its
// spacing, quotes or comment.
TEST_F(ProgramSettingsTest, AHandWrittenHighScoreKeepsItsValueThoughNotItsLine) {
  WriteConf("HiScore1 = \"1230\" ; best ever\nHiScore2=0080\n");
  store_.Open();
  ASSERT_EQ(store_.ReadInteger("Hiscore1", 0), 1230);
  ASSERT_TRUE(WriteSetting("View/Zoom", "2"));
  EXPECT_EQ(store_.ReadInteger("Hiscore1", 0), 1230);
  EXPECT_EQ(store_.ReadInteger("Hiscore2", 0), 80);
  EXPECT_EQ(ScoreLines(ReadText(ConfFile())), "HiScore1=1230\nHiScore2=0080\n");
}

TEST_F(ProgramSettingsTest, AFileThatCannotBeRewrittenSafelyIsLeftAsItWas) {
  const char* const files[] = {
      // A value QSettings reads but would write back differently.
      "HiScore1=300\nOdd=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\n)\n",
      // Keys QSettings reads under no name of their own: it would write them back under
      // another, or drop them.
      "HiScore1=300\n/HiScore1=1\n",
      "HiScore2=300\nHiScore1/=1\n",
      "HiScore2=300\n[View]\n/Zoom=2\n",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    WriteConf(file);
    const std::string before = ReadText(ConfFile());
    EXPECT_FALSE(WriteSetting("View/Zoom", "3"));
    EXPECT_FALSE(ForgetHighScores());
    store_.Open();
    EXPECT_THROW(store_.WriteInteger("HiScore1", 5000), DeviceError);
    EXPECT_EQ(ReadText(ConfFile()), before);
  }
}

TEST_F(ProgramSettingsTest, ForgettingTheScoresRemovesEverySpellingAndKeepsTheSettings) {
  WriteConf("hiscore1=300\nHISCORE2=90\nHiScore2=95\n");
  ASSERT_TRUE(WriteSetting("View/Zoom", "2"));
  ASSERT_TRUE(ForgetHighScores());
  store_.Open();
  EXPECT_EQ(store_.ReadInteger("Hiscore1", 0), 0);
  EXPECT_EQ(store_.ReadInteger("Hiscore2", 0), 0);
  EXPECT_EQ(ReadSetting("View/Zoom"), QString("2"));
  EXPECT_EQ(ScoreLines(ReadText(ConfFile())), "");
}

TEST_F(ProgramSettingsTest, TheTextACommentTakesFromASettingsLineIsFound) {
  const struct {
    const char* lines;  // after [General]
    const char* key;
    std::optional<QString> comment;
  } cases[] = {
      {"HiScore1=1230 ; best ever\n", "HiScore1", "best ever"},
      {"[Keys]\r\nPause=F6; F7\r\n", "Keys/Pause", "F7"},
      {"[Keys]\nPause = F6 ;F7; Ctrl+P\n", "Keys/Pause", "F7; Ctrl+P"},
      {"Keys\\Pause=F6; F7\n", "Keys/Pause", "F7"},
      {"[Keys]\nPause=\"a\\\"; b\" ; F7\n", "Keys/Pause", "F7"},
      {"[Keys]\nPause=\"F6; F7\"\n", "Keys/Pause", std::nullopt},
      {"[Keys]\nPause=F6; F7\nPause=F8\n", "Keys/Pause", std::nullopt},
      {"[Keys]\nPause=F6 ;  \n", "Keys/Pause", std::nullopt},
      {"[View]\nPause=F6; F7\n", "Keys/Pause", std::nullopt},
      {"[Keys]\n; Pause=F6; F7\n", "Keys/Pause", std::nullopt},
      {"[Keys]\nMode=F5; F7\n", "Keys/Pause", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    WriteConf(c.lines);
    EXPECT_EQ(ReadSettingCommentsOnce()(c.key), c.comment);
  }
}

}  // namespace
}  // namespace mf
