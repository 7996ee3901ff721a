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

namespace mf {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The keys and raw values of a settings file, or nothing if any line is not a whole
// "key=value" line of the [General] section: a torn or half-written file fails here.
std::optional<std::map<std::string, std::string>> ParseConf(const std::string& text) {
  std::map<std::string, std::string> values;
  if (text.empty()) return values;
  if (text.rfind("[General]\n", 0) != 0 || text.back() != '\n') return std::nullopt;
  std::size_t pos = std::string("[General]\n").size();
  while (pos < text.size()) {
    const std::size_t end = text.find('\n', pos);
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty()) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

// Every test gets its own configuration folder: this process finds the store through
// QSettings::setPath (Qt reads XDG_CONFIG_HOME only once per process), the writer processes
// it starts through XDG_CONFIG_HOME.
class SettingsHighScoreStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mf_store_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    UseConfigFolder(dir_ / "config");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void UseConfigFolder(const fs::path& folder) {
    config_ = folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(folder.string()));
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  fs::path ConfFile() const { return config_ / "Quillon" / "Moneyfall.conf"; }

  // Lays down a settings file as another program or a hand edit could leave it.
  void WriteConf(const std::string& general_lines) {
    fs::create_directories(ConfFile().parent_path());
    std::ofstream(ConfFile(), std::ios::binary) << "[General]\n" << general_lines;
  }
  std::map<std::string, std::string> StoredValues() {
    auto values = ParseConf(ReadText(ConfFile()));
    EXPECT_TRUE(values.has_value()) << ReadText(ConfFile());
    return values.value_or(std::map<std::string, std::string>{});
  }

  QProcess* StartWriter(const std::string& name, int value, long count,
                        std::function<void()> child_setup = {}) {
    auto* p = new QProcess;
    p->setProgram(STORE_WRITER);
    p->setArguments({QString::fromStdString(name), QString::number(value), QString::number(count)});
    if (child_setup) p->setChildProcessModifier(child_setup);
    p->start();
    EXPECT_TRUE(p->waitForStarted());
    return p;
  }
  static void Finish(QProcess* p, int expected_exit = 0) {
    if (p->state() != QProcess::NotRunning) {
      EXPECT_TRUE(p->waitForFinished(30000));
    }
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), expected_exit) << p->readAllStandardError().toStdString();
  }

  fs::path dir_;
  fs::path config_;
  SettingsHighScoreStore store_;
};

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
                         ::testing::Values("@ByteArray(10)", "1, 2", "@Rect(0 0 10 10)",
                                           "@Invalid()", "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\n)"));

TEST_F(SettingsHighScoreStoreTest, QuotedTextWithACommaIsTextNotAList) {
  WriteConf("HiScore1=\"1, 2\"\n");
  store_.Open();
  EXPECT_EQ(store_.ReadInteger("Hiscore1", 0), 0);
}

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

TEST_F(SettingsHighScoreStoreTest, FailedWriteReportsAndLeavesTheFileWhole) {
  WriteConf("HiScore1=250\n");
  // The writer may not grow any file (RLIMIT_FSIZE binds root too): its save fails.
  QProcess* writer = StartWriter("HiScore1", 300, 1, [] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
  });
  EXPECT_TRUE(writer->waitForFinished(30000));
  EXPECT_EQ(writer->exitCode(), 1);
  EXPECT_EQ(writer->readAllStandardError().toStdString(), "Failed to set data for 'HiScore1'");
  delete writer;
  EXPECT_EQ(ReadText(ConfFile()), "[General]\nHiScore1=250\n");
}

TEST_F(SettingsHighScoreStoreTest, TheLastWriteWins) {
  store_.Open();
  for (int value : {100, 300, 200}) {
    QProcess* writer = StartWriter("HiScore1", value, 1);
    Finish(writer);
    delete writer;
  }
  EXPECT_EQ(store_.ReadInteger("Hiscore1", 0), 200);
}

// Two copies of the program writing at once, while a third reader keeps looking at the file:
// every look finds a whole file, each process's value survives the other's writes, and where
// both write the same value name one of them wins.
TEST_F(SettingsHighScoreStoreTest, TwoProcessesWritingAtOnceNeverTearTheFile) {
  store_.Open();
  QProcess* a = StartWriter("HiScore1", 111, 150);
  QProcess* b = StartWriter("HiScore2", 222, 150);
  QProcess* c = StartWriter("HiScore1", 333, 150);
  int looks = 0;
  while (a->state() != QProcess::NotRunning || b->state() != QProcess::NotRunning ||
         c->state() != QProcess::NotRunning) {
    const std::string text = ReadText(ConfFile());
    const auto values = ParseConf(text);
    ASSERT_TRUE(values.has_value()) << "torn file:\n" << text;
    for (const auto& [key, value] : *values) {
      EXPECT_TRUE(value == "111" || value == "222" || value == "333") << key << "=" << value;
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
  EXPECT_TRUE(values.at("HiScore1") == "111" || values.at("HiScore1") == "333");
}

TEST_F(SettingsHighScoreStoreTest, ProcessKilledWhileWritingLeavesAWholeFile) {
  store_.Open();
  store_.WriteInteger("HiScore2", 77);
  for (int round = 0; round < 12; ++round) {
    QProcess* writer = StartWriter("HiScore1", round * 100000, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
    kill(static_cast<pid_t>(writer->processId()), SIGKILL);
    writer->waitForFinished();
    delete writer;
    // Killed between creating Qt's lock file and writing its owner into it, a writer leaves
    // an empty lock that Qt clears only once it is 30 s old; clear it here to keep the test
    // short. A lock naming a dead owner is cleared by the next writer (checked at the end).
    const fs::path lock = ConfFile().string() + ".lock";
    if (fs::exists(lock) && fs::file_size(lock) == 0) fs::remove(lock);
    const auto values = ParseConf(ReadText(ConfFile()));
    ASSERT_TRUE(values.has_value()) << "torn after kill " << round;
    EXPECT_EQ(values->at("HiScore2"), "77");
    if (values->count("HiScore1") != 0) {
      EXPECT_TRUE(QRegularExpression("^[0-9]+$")
                      .match(QString::fromStdString(values->at("HiScore1")))
                      .hasMatch());
    }
  }
  // A lock left behind by a killed writer does not block the next one.
  store_.WriteInteger("HiScore1", 5);
  EXPECT_EQ(StoredValues().at("HiScore1"), "5");
}

}  // namespace
}  // namespace mf
