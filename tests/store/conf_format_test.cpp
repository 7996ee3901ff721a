// The settings file as people and other programs leave it: the store reads it as Qt's INI
// format does, and its writes change the one line they are about and nothing else.
#include <gtest/gtest.h>

#include <QSettings>
#include <string>

#include "store_fixture.h"

namespace mf {
namespace {

constexpr int kNone = -4242;

struct FileReads {
  std::string file;
  int hiscore1;
};

class ConfReadTest : public SettingsHighScoreStoreTest,
                     public ::testing::WithParamInterface<FileReads> {};

TEST_P(ConfReadTest, ReadsAs) {
  fs::create_directories(ConfFile().parent_path());
  std::ofstream(ConfFile(), std::ios::binary) << GetParam().file;
  store_.Open();
  EXPECT_EQ(store_.ReadInteger("Hiscore1", kNone), GetParam().hiscore1) << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConfReadTest,
    ::testing::Values(
        // A list of texts (an unquoted comma) is a text, and no number.
        FileReads{"[General]\nHiScore1=1,000\n", kNone},
        FileReads{"[General]\nHiScore1=1, 2\n", kNone},
        FileReads{"[General]\nHiScore1=\"1, 2\"\n", kNone},
        // Quotes, blanks, comments and escapes as the format has them.
        FileReads{"[General]\nHiScore1=\"250\"\n", 250},
        FileReads{"[General]\nHiScore1 = 250 \n", 250},
        FileReads{"[General]\nHiScore1=\" 250 \"\n", kNone},
        FileReads{"[General]\nHiScore1=250 ; best of Sunday\n", 250},
        FileReads{"[General]\nHiScore1=2\\x35\n", 25},
        FileReads{"[General]\nHiScore1=@String(250)\n", 250},
        FileReads{"[General]\nHiScore1=@@250\n", kNone},
        FileReads{"[General]\r\nHiScore1=250\r\n", 250},
        FileReads{"\xEF\xBB\xBF[General]\nHiScore1=250\n", 250},
        // Which line counts: the [General] section in any case, or no section at all; the
        // last line of a name; an exact name over a differently cased one; escaped keys.
        FileReads{"[general]\nHiScore1=5\n", 5}, FileReads{"HiScore1=5\n[Other]\n", 5},
        FileReads{"[Other]\nHiScore1=5\n", kNone}, FileReads{"[General]\n;HiScore1=5\n", kNone},
        FileReads{"[General]\nHiscore1=1\nHiscore1=2\n", 2},
        FileReads{"[General]\nHISCORE1=5\nHiscore1=6\nhiscore1=7\n", 6},
        FileReads{"[General]\nHi%53core1=5\n", 5}, FileReads{"", kNone},
        FileReads{"[General]\nHiScore1\n", kNone}));

struct Edit {
  std::string before;
  std::string after;
};

class ConfWriteTest : public SettingsHighScoreStoreTest,
                      public ::testing::WithParamInterface<Edit> {};

// Writing HiScore1=10 into the file; QSettings then reads what was written.
TEST_P(ConfWriteTest, ChangesOnlyTheValuesLine) {
  fs::create_directories(ConfFile().parent_path());
  std::ofstream(ConfFile(), std::ios::binary) << GetParam().before;
  store_.Open();
  store_.WriteInteger("HiScore1", 10);
  EXPECT_EQ(ReadText(ConfFile()), GetParam().after);
  QSettings qt(QString::fromStdString(ConfFile().string()), QSettings::IniFormat);
  EXPECT_EQ(qt.value("HiScore1"), QVariant(QStringLiteral("10")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConfWriteTest,
    ::testing::Values(
        Edit{"", "[General]\nHiScore1=10\n"},
        Edit{"[General]\nHiScore2=7\n", "[General]\nHiScore2=7\nHiScore1=10\n"},
        Edit{"; kept\n[General]\nhiscore1=5\nOther=\"x, y\"\nHISCORE1=6\n\n[Extra]\nHiScore1=9\n",
             "; kept\n[General]\nHiScore1=10\nOther=\"x, y\"\n\n[Extra]\nHiScore1=9\n"},
        Edit{"[Extra]\na=1\n", "[General]\nHiScore1=10\n[Extra]\na=1\n"},
        Edit{"[General]\r\nHiScore1=5\r\nHiScore2=7\r\n",
             "[General]\r\nHiScore1=10\r\nHiScore2=7\r\n"},
        Edit{"[General]\nHiScore1=5", "[General]\nHiScore1=10"},
        Edit{"[General]\nHiScore1=@ByteArray(5)\n", "[General]\nHiScore1=10\n"}));

}  // namespace
}  // namespace mf
