#include "store/settings_high_score_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "game/device_error.h"
#include "ports/stored_text.h"
#include "store_fixture.h"

namespace mf {
namespace {

TEST_F(SettingsHighScoreStoreTest, LivesInTheUsersConfigFolder) {
  EXPECT_EQ(SettingsHighScoreStore::Location().toStdString(), ConfFile().string());
}

TEST_F(SettingsHighScoreStoreTest, FirstRunCreatesTheStoreReadsZeroAndStoresTheFirstScore) {
  ASSERT_FALSE(fs::exists(config_));
  store_.Open();
  EXPECT_TRUE(store_.IsOpen());
  EXPECT_TRUE(fs::is_regular_file(ConfFile()));
  EXPECT_EQ(store_.ReadInteger("Hiscore1", 0), 0);
  EXPECT_EQ(store_.ReadInteger("Hiscore2", 0), 0);
  store_.WriteInteger("HiScore1", 10);
  EXPECT_EQ(ReadText(ConfFile()), "[General]\nHiScore1=10\n");
}

struct StoredText {
  QString text;
  int reads_as;  // kDefault: the text has no number
};
constexpr int kDefault = -4242;

void PrintTo(const StoredText& t, std::ostream* os) {
  QString shown = t.text;
  shown.replace(QChar(u'\0'), QStringLiteral("\\0"));
  *os << '"' << shown.toStdString() << "\" reads as " << t.reads_as;
}

class StoredTextTest : public SettingsHighScoreStoreTest,
                       public ::testing::WithParamInterface<StoredText> {};

TEST_P(StoredTextTest, ReadsAs) {
  {
    QSettings writer(QSettings::NativeFormat, QSettings::UserScope, "Quillon", "Moneyfall");
    writer.setValue("HiScore2", GetParam().text);
  }
  store_.Open();
  EXPECT_EQ(store_.ReadInteger("Hiscore2", kDefault), GetParam().reads_as)
      << "stored text \"" << GetParam().text.toStdString() << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredTextTest,
    ::testing::Values(
        StoredText{"10", 10}, StoredText{"250", 250}, StoredText{" 250", 250},
        StoredText{"   -7", -7}, StoredText{"-7", -7}, StoredText{"+5", 5}, StoredText{"007", 7},
        StoredText{"0", 0}, StoredText{"25000", 25000}, StoredText{"2147483647", INT_MAX},
        StoredText{"-2147483648", INT_MIN}, StoredText{QString("12") + QChar(u'\0') + "34", 12},
        StoredText{"250 ", kDefault}, StoredText{"2.5e2", kDefault}, StoredText{"abc", kDefault},
        StoredText{"", kDefault}, StoredText{"   ", kDefault}, StoredText{"-", kDefault},
        StoredText{"- 7", kDefault}, StoredText{"+-5", kDefault}, StoredText{"\t5", kDefault},
        StoredText{"0x1F", kDefault}, StoredText{"1,000", kDefault},
        StoredText{"2147483648", kDefault}, StoredText{"-2147483649", kDefault},
        StoredText{"99999999999999999999999", kDefault},
        StoredText{QString::fromUtf8("\u0661\u0662"), kDefault}));

class WrongTypeTest : public SettingsHighScoreStoreTest,
                      public ::testing::WithParamInterface<const char*> {};

TEST_P(WrongTypeTest, FailsWithTheNameRead) {
  WriteConf(std::string("HiScore1=") + GetParam() + "\nHiScore2=30\n");
  store_.Open();
  try {
    store_.ReadInteger("Hiscore1", 0);
    FAIL() << GetParam() << " was read as text";
  } catch (const DeviceError& e) {
    EXPECT_STREQ(e.what(), "Invalid data type for 'Hiscore1'");
  }
  EXPECT_EQ(store_.ReadInteger("Hiscore2", 0), 30);
}

INSTANTIATE_TEST_SUITE_P(Values, WrongTypeTest,
                         ::testing::Values("@ByteArray(10)", "@Rect(0 0 10 10)", "@Invalid()",
                                           "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\n)"));

TEST_F(SettingsHighScoreStoreTest, NamesAreMatchedWithoutRegardToCase) {
  WriteConf("HISCORE1=250\nhiscore2=30\n");
  store_.Open();
  EXPECT_EQ(store_.ReadInteger("Hiscore1", 0), 250);
  EXPECT_EQ(store_.ReadInteger("Hiscore2", 0), 30);
  EXPECT_EQ(store_.ReadInteger("Hiscore3", 5), 5);
}

TEST_F(SettingsHighScoreStoreTest, WriteReplacesADifferentlyCasedValueAndLeavesTheOtherAlone) {
  WriteConf("Hiscore1=5\nHISCORE1=6\nHiscore2=7\n");
  store_.Open();
  store_.WriteInteger("HiScore1", 10);
  EXPECT_EQ(StoredValues(),
            (std::map<std::string, std::string>{{"HiScore1", "10"}, {"Hiscore2", "7"}}));
  EXPECT_EQ(store_.ReadInteger("Hiscore1", 0), 10);
}

TEST_F(SettingsHighScoreStoreTest, NegativeAndLargestNumbersAreWrittenAsPlainDecimals) {
  store_.Open();
  store_.WriteInteger("HiScore1", -7);
  store_.WriteInteger("HiScore2", INT_MAX);
  EXPECT_EQ(StoredValues(),
            (std::map<std::string, std::string>{{"HiScore1", "-7"}, {"HiScore2", "2147483647"}}));
}

TEST_F(SettingsHighScoreStoreTest, StoreThatCannotBeCreatedReadsDefaultsAndWritesFail) {
  // A folder inside a regular file cannot be made, not even by root.
  std::ofstream(dir_ / "file") << "x";
  UseConfigFolder(dir_ / "file" / "config");
  store_.Open();
  EXPECT_FALSE(store_.IsOpen());
  EXPECT_EQ(store_.ReadInteger("Hiscore1", 0), 0);
  try {
    store_.WriteInteger("HiScore1", 10);
    FAIL() << "the write should fail";
  } catch (const DeviceError& e) {
    EXPECT_STREQ(e.what(), "Failed to set data for 'HiScore1'");
  }
}

TEST_F(SettingsHighScoreStoreTest, WriteCreatesTheStoreWhenItCouldNotBeOpenedAtStart) {
  std::ofstream(config_.string()) << "in the way";
  store_.Open();
  EXPECT_FALSE(store_.IsOpen());
  fs::remove(config_);
  store_.WriteInteger("HiScore2", 250);
  EXPECT_TRUE(store_.IsOpen());
  EXPECT_EQ(StoredValues(), (std::map<std::string, std::string>{{"HiScore2", "250"}}));
}

TEST_F(SettingsHighScoreStoreTest, StoreNeverOpenedIsNeverTouched) {
  WriteConf("HiScore1=250\n");
  EXPECT_EQ(store_.ReadInteger("Hiscore1", 0), 0);
  EXPECT_NO_THROW(store_.WriteInteger("HiScore1", 300));
  EXPECT_EQ(ReadText(ConfFile()), "[General]\nHiScore1=250\n");
}

// Another copy of the program stored 250 after this one read 0 at its start: this copy's 40
// at its game over leaves the 250, without an error, and a better score still goes in.
TEST_F(SettingsHighScoreStoreTest, AHigherStoredScoreIsNeverLowered) {
  store_.Open();
  ASSERT_EQ(store_.ReadInteger("Hiscore1", 0), 0);
  QProcess* other = StartWriter("HiScore1", 250, 1);
  Finish(other);
  delete other;
  EXPECT_NO_THROW(store_.WriteInteger("HiScore1", 40));
  EXPECT_EQ(StoredValues().at("HiScore1"), "250");
  EXPECT_NO_THROW(store_.WriteInteger("HiScore1", 250));
  EXPECT_EQ(StoredValues().at("HiScore1"), "250");
  store_.WriteInteger("HiScore1", 260);
  EXPECT_EQ(StoredValues().at("HiScore1"), "260");
}

// The libretro core's files and the page's storage hold a value on its own; the ports' one
// reading of such a text gives what this store reads from the same text on its line of the
// settings file. The forms of 500 an editor or `echo` leaves stay through a lower game over.
TEST_F(SettingsHighScoreStoreTest, AValueHeldOnItsOwnReadsAsTheSameTextOnItsLine) {
  using namespace std::string_literals;
  const std::string mark = "\xEF\xBB\xBF";
  const std::string forms[] = {
      "500",        mark + "500", "500 \n", "500\n\n", "500\r\r\n",    " \t500\t\r\n",
      "500\n\0\0"s, "12\0 34"s,   "\v500",  "abc\n",   "2147483648\n", "\n500",
  };
  for (const std::string& form : forms) {
    SCOPED_TRACE(::testing::PrintToString(form));
    // A byte-order mark stands at the start of the settings file.
    const bool marked = form.starts_with(mark);
    const std::string file = (marked ? mark : "") + "HiScore1=" + form.substr(marked ? 3 : 0);
    fs::create_directories(ConfFile().parent_path());
    std::ofstream(ConfFile(), std::ios::binary | std::ios::trunc) << file;
    const std::optional<int> held = StoredNumber(HeldValueText(form));
    SettingsHighScoreStore store;
    store.Open();
    EXPECT_EQ(store.ReadInteger("Hiscore1", kDefault), held.value_or(kDefault));
    store.WriteInteger("HiScore1", 260);
    if (held && *held >= 260) {
      EXPECT_EQ(ReadText(ConfFile()), file);
    } else {
      EXPECT_EQ(store.ReadInteger("Hiscore1", kDefault), 260);
    }
  }
}

TEST_F(SettingsHighScoreStoreTest, AStoredTextThatIsNoNumberIsReplaced) {
  WriteConf("hiscore1=abc\nHiScore2=1,000\n");
  store_.Open();
  store_.WriteInteger("HiScore1", -5);
  store_.WriteInteger("HiScore2", 7);
  EXPECT_EQ(StoredValues(),
            (std::map<std::string, std::string>{{"HiScore1", "-5"}, {"HiScore2", "7"}}));
}

// Three copies of the program writing at once, while a fourth reader keeps looking at the
// file: every look finds a whole file, each process's value survives the others' writes, and
// where two write the same value name the higher one stays from the moment it is stored.
TEST_F(SettingsHighScoreStoreTest, TwoProcessesWritingAtOnceNeverTearTheFile) {
  store_.Open();
  QProcess* a = StartWriter("HiScore1", 111, 150);
  QProcess* b = StartWriter("HiScore2", 222, 150);
  QProcess* c = StartWriter("HiScore1", 333, 150);
  int looks = 0;
  bool higher_seen = false;
  while (a->state() != QProcess::NotRunning || b->state() != QProcess::NotRunning ||
         c->state() != QProcess::NotRunning) {
    const std::string text = ReadText(ConfFile());
    const auto values = ParseConf(text);
    ASSERT_TRUE(values.has_value()) << "torn file:\n" << text;
    for (const auto& [key, value] : *values) {
      EXPECT_TRUE(value == "111" || value == "222" || value == "333") << key << "=" << value;
    }
    if (values->count("HiScore1") != 0) {
      if (higher_seen) {
        EXPECT_EQ(values->at("HiScore1"), "333") << "lowered by the other copy";
      }
      higher_seen = higher_seen || values->at("HiScore1") == "333";
    }
    ++looks;
    a->waitForFinished(1);
    b->waitForFinished(1);
    c->waitForFinished(1);
  }
  for (QProcess* p : {a, b, c}) {
    Finish(p);
    delete p;
  }
  EXPECT_GT(looks, 10);
  const auto values = StoredValues();
  EXPECT_EQ(values.size(), 2u);
  EXPECT_EQ(values.at("HiScore2"), "222");
  EXPECT_EQ(values.at("HiScore1"), "333");
}

// Writers killed at random moments of their writes leave a whole file every time, and
// nothing that blocks the next write: this copy's write after each kill goes through, within
// the store's lock budget, and nothing of theirs is left once it is done.
TEST_F(SettingsHighScoreStoreTest, ProcessKilledWhileWritingLeavesAWholeFile) {
  store_.Open();
  store_.WriteInteger("HiScore2", 77);
  for (int round = 0; round < 12; ++round) {
    QProcess* writer = StartWriter("HiScore1", round * 100000, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
    kill(static_cast<pid_t>(writer->processId()), SIGKILL);
    writer->waitForFinished();
    delete writer;
    const auto values = ParseConf(ReadText(ConfFile()));
    ASSERT_TRUE(values.has_value()) << "torn after kill " << round;
    EXPECT_EQ(values->at("HiScore2"), std::to_string(77 + round));
    if (values->count("HiScore1") != 0) {
      EXPECT_TRUE(QRegularExpression("^[0-9]+$")
                      .match(QString::fromStdString(values->at("HiScore1")))
                      .hasMatch());
    }
    EXPECT_NO_THROW(store_.WriteInteger("HiScore2", 78 + round)) << "after kill " << round;
  }
  // Neither a lock nor a killed writer's new file outlives the write that follows.
  for (const auto& entry : fs::directory_iterator(ConfFile().parent_path())) {
    EXPECT_EQ(entry.path().filename(), "Moneyfall.conf") << "left behind";
  }
}

}  // namespace
}  // namespace mf
