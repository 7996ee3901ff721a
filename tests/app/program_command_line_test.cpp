// The real program's command line: refused options and --forget-scores are answered without a
// window, so without a display, and --forget-scores touches only the high scores.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/home_folder.h"

namespace mf {
namespace {

struct Finished {
  int code = -1;
  QString out, err;
};

// The program with no display at all and a settings folder of its own; `input` is its
// standard input, closed after it.
// An empty `config_home` leaves neither XDG_CONFIG_HOME nor HOME set.
Finished Launch(const QStringList& args, const QString& config_home, const QByteArray& input = {}) {
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  if (config_home.isEmpty()) {
    env.remove("XDG_CONFIG_HOME");
    env.remove("HOME");
  } else {
    env.insert("XDG_CONFIG_HOME", config_home);
  }
  p.setProcessEnvironment(env);
  p.start(MONEYFALL_PROGRAM, args);
  if (!p.waitForStarted(10000)) return {};
  p.write(input);
  p.closeWriteChannel();
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromLocal8Bit(p.readAllStandardOutput()),
          QString::fromLocal8Bit(p.readAllStandardError())};
}

class ProgramCommandLine : public ::testing::Test {
 protected:
  QString ConfFile() const { return config_.filePath("Quillon/Moneyfall.conf"); }
  void WriteConf(const QByteArray& text) {
    ASSERT_TRUE(QDir().mkpath(config_.filePath("Quillon")));
    QFile file(ConfFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), text.size());
  }
  QByteArray ReadConf() const {
    QFile file(ConfFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
  }

  QTemporaryDir config_;
};

// Without HOME the settings file is the user's own, in the home folder the user database
// names, never "//.config" under the root folder. Answered no: nothing is written there.
TEST_F(ProgramCommandLine, WithoutHomeTheUserDatabasesHomeHoldsTheSettings) {
  const std::optional<std::string> home = UserDatabaseHome();
  if (!home || home->empty()) GTEST_SKIP() << "the user database names no home folder";
  const Finished run = Launch({"--forget-scores"}, {}, "n\n");
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.startsWith("Forget the high scores of game A and game B stored in " +
                                 QString::fromStdString(*home) +
                                 "/.config/Quillon/Moneyfall.conf? [y/N] "))
      << run.out.toStdString();
  EXPECT_EQ(run.err, "");
}

TEST(HomeFolderTest, HomeElseTheUserDatabasesElseNone) {
  using Entry = std::optional<std::string>;
  const struct {
    const char* home;
    Entry entry;
    Entry expected;
  } cases[] = {
      {"/home/a", "/home/b", "/home/a"},
      {nullptr, "/home/b", "/home/b"},
      {"", "/home/b", "/home/b"},
      {nullptr, std::nullopt, std::nullopt},
      {"", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.home ? c.home : "(unset)");
    EXPECT_EQ(HomeFolder(c.home, [&] { return c.entry; }), c.expected);
  }
}

// Qt's own options included: they are unknown to the program, which says so and exits before
// it looks for a display, never reaching the toolkit's abort or a start without a window.
TEST_F(ProgramCommandLine, ARefusedCommandLineIsOneLineAndExitTwoWithoutADisplay) {
  const struct {
    QStringList args;
    QString said;
  } cases[] = {
      {{"--x"}, "moneyfall: unknown option '--x' (try --help)\n"},
      {{"-platform", "offscreen"}, "moneyfall: unknown option '-platform' (try --help)\n"},
      {{"-display", ":65"}, "moneyfall: unknown option '-display' (try --help)\n"},
      {{"--zoom", "7"}, "moneyfall: --zoom takes 1, 1.5, 2, 3 or fit, not '7' (try --help)\n"},
      {{"--zoom"}, "moneyfall: --zoom needs a step: 1, 1.5, 2, 3 or fit (try --help)\n"},
      {{"readme.txt"}, "moneyfall: unexpected argument 'readme.txt' (try --help)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const Finished run = Launch(c.args, config_.path());
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err.toStdString(), c.said.toStdString());
    EXPECT_EQ(run.out, "");
  }
  EXPECT_FALSE(QFileInfo::exists(config_.filePath("Quillon"))) << "a refusal wrote settings";
}

constexpr char kStored[] =
    "[General]\nHiScore1=470\nHiScore2=1210\n\n[Keys]\nMode=M\n\n[View]\nZoom=2\n";

TEST_F(ProgramCommandLine, ForgetScoresForgetsOnlyTheScoresAndOnlyOnAYes) {
  const QString question =
      "Forget the high scores of game A and game B stored in " + ConfFile() + "? [y/N] ";
  const struct {
    QByteArray input;
    bool forgets;
  } cases[] = {{"yes\n", true}, {"y\n", true}, {"n\n", false}, {"", false}, {"sure\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.toStdString());
    WriteConf(kStored);
    const Finished run = Launch({"--forget-scores"}, config_.path(), c.input);
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(question)) << run.out.toStdString();
    EXPECT_EQ(run.err, "");
    const QByteArray after = ReadConf();
    if (c.forgets) {
      EXPECT_TRUE(run.out.endsWith("The high scores of game A and game B are forgotten.\n"))
          << run.out.toStdString();
      EXPECT_FALSE(after.contains("HiScore")) << after.toStdString();
      // The settings stay, line for line.
      EXPECT_TRUE(after.contains("[Keys]\nMode=M\n")) << after.toStdString();
      EXPECT_TRUE(after.contains("[View]\nZoom=2\n")) << after.toStdString();
    } else {
      EXPECT_TRUE(run.out.endsWith("Nothing changed.\n")) << run.out.toStdString();
      EXPECT_EQ(after, kStored);
    }
  }
}

TEST_F(ProgramCommandLine, ForgetScoresInAFileThatCannotBeRewrittenFailsAndSaysWhy) {
  // A value QSettings would not write back as it reads it: the store never rewrites the file.
  const QByteArray stored = "HiScore1=470\nOdd=@Invalid()\n";
  WriteConf(stored);
  const Finished run = Launch({"--forget-scores"}, config_.path(), "yes\n");
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err.toStdString(), "moneyfall: the high scores were not forgotten: " +
                                       ConfFile().toStdString() + " could not be written\n");
  EXPECT_EQ(ReadConf(), stored);
}

}  // namespace
}  // namespace mf
