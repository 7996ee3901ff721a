// The real program on a headless Wayland compositor (weston), with no X server: it must run
// natively there, the compositor placing its windows, and be playable. Nothing can drive or
// photograph a headless compositor from outside, so the tests' own Qt plugin does it from
// inside the program (probe/probe_plugin.cpp).
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <ostream>

#include "x_session.h"

// Answers and window lists read as text in a failure.
static void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace mf::e2e {
namespace {

const QString kSocket = "moneyfall-e2e";

// weston with its headless back end on a socket of its own, in a private runtime folder.
class Weston {
 public:
  static std::optional<QString> Missing() {
    if (QStandardPaths::findExecutable("weston").isEmpty())
      return QString("weston is not installed (scripts/install-deps.sh --test installs it)");
    return std::nullopt;
  }

  Weston() {
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime_.path());
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    server_.setProcessEnvironment(env);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start("weston", {"--backend=headless-backend.so", "--socket=" + kSocket,
                             "--idle-time=0", "--width=1280", "--height=800"});
    server_.waitForStarted(10000);
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(runtime_.path() + "/" + kSocket) && waited.elapsed() < 30000 &&
           server_.state() == QProcess::Running)
      server_.waitForReadyRead(50);
  }
  ~Weston() {
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
  }

  bool Started() const {
    return server_.state() == QProcess::Running && QFile::exists(runtime_.path() + "/" + kSocket);
  }
  QString RuntimeDir() const { return runtime_.path(); }
  QString Log() { return server_.errorString() + ": " + QString::fromLocal8Bit(server_.readAll()); }

 private:
  QTemporaryDir runtime_;
  QProcess server_;
};

// The program with the probe plugin, talked to through its standard input and output.
class Program {
 public:
  Program(const Weston& weston, const QString& display) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.insert("XDG_RUNTIME_DIR", weston.RuntimeDir());
    env.insert("WAYLAND_DISPLAY", kSocket);
    if (display.isEmpty())
      env.remove("DISPLAY");
    else
      env.insert("DISPLAY", display);
    env.insert("XDG_CONFIG_HOME", config_.path());
    env.insert("XDG_CACHE_HOME", config_.path() + "/cache");
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.insert("QT_PLUGIN_PATH", QString(MONEYFALL_BUILD_DIR) + "/test-plugins");
    env.insert("QT_QPA_GENERIC_PLUGINS", "mfprobe");
    // Qt's Wayland text input expects a seat, and a headless compositor has none.
    env.insert("QT_IM_MODULE", "none");
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(MONEYFALL_BUILD_DIR);
    process_.setReadChannel(QProcess::StandardOutput);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(MONEYFALL_PROGRAM, {});
    process_.waitForStarted(10000);
  }
  ~Program() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  // One command to the probe and its answer; empty when the program did not answer.
  QString Ask(const QString& command) {
    process_.write((command + "\n").toUtf8());
    QByteArray answer;
    QElapsedTimer waited;
    waited.start();
    while (!answer.endsWith("END\n") && waited.elapsed() < 30000) {
      if (!process_.canReadLine() && !process_.waitForReadyRead(1000)) {
        if (process_.state() == QProcess::NotRunning) break;
        continue;
      }
      answer += process_.readLine();
    }
    answer.chop(answer.endsWith("END\n") ? 4 : 0);
    return QString::fromUtf8(answer).trimmed();
  }

  // Asks until the answer satisfies `want`, or the time is up.
  bool AskUntil(const QString& command, const std::function<bool(const QString&)>& want,
                int ms = 15000) {
    QElapsedTimer waited;
    waited.start();
    do {
      if (want(Ask(command))) return true;
      QThread::msleep(100);
    } while (waited.elapsed() < ms && Running());
    return false;
  }

  // The face as it draws itself, read like a screenshot.
  std::optional<FaceReader> Face() {
    const QString file = config_.path() + "/face.png";
    if (Ask("grab Form1 " + file) != "ok") return std::nullopt;
    return FaceReader(QImage(file).convertToFormat(QImage::Format_RGB32), QPoint(0, 0));
  }

  bool Running() const { return process_.state() == QProcess::Running; }
  bool WaitForEnd(int ms) { return process_.waitForFinished(ms); }
  int ExitCode() const { return process_.exitCode(); }

 private:
  QTemporaryDir config_;
  QProcess process_;
};

class Wayland : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto missing = Weston::Missing())
      GTEST_SKIP() << "Wayland end-to-end tests skipped: " << missing->toStdString();
#ifndef MONEYFALL_HAS_PROBE
    GTEST_SKIP() << "Wayland end-to-end tests skipped: the tests' Qt plugin needs Qt's platform "
                    "headers (scripts/install-deps.sh --test installs qt6-base-private-dev)";
#endif
    weston = std::make_unique<Weston>();
    ASSERT_TRUE(weston->Started()) << "weston did not start: " << weston->Log().toStdString();
  }

  std::unique_ptr<Weston> weston;
};

bool HasWindow(const QString& windows, const QString& name) {
  for (const QString& line : windows.split('\n'))
    if (line.section('|', 0, 0) == name) return true;
  return false;
}

QString Position(const QString& windows, const QString& name) {
  for (const QString& line : windows.split('\n'))
    if (line.section('|', 0, 0) == name) return line.section('|', 4, 4);
  return {};
}

TEST_F(Wayland, StartPlayAGameADragAndEscOnTheCompositorAlone) {
  Program program(*weston, {});
  ASSERT_TRUE(program.AskUntil("platform", [](const QString& a) { return a == "wayland"; }))
      << "not running natively on Wayland";
  // The splash, and nothing of the face, before PLAY.
  ASSERT_TRUE(
      program.AskUntil("windows", [](const QString& w) { return HasWindow(w, "SplashForm"); }));
  EXPECT_FALSE(HasWindow(program.Ask("windows"), "Form1"));

  // PLAY: the face comes (where the compositor puts it), the splash goes.
  EXPECT_EQ(program.Ask("click SplashForm 142 278"), "ok");
  EXPECT_TRUE(program.AskUntil("windows", [](const QString& w) {
    return HasWindow(w, "Form1") && !HasWindow(w, "SplashForm");
  })) << program.Ask("windows").toStdString();
  // A compositor with a seat gives the newly mapped face the keyboard; a headless one has no
  // seat, so the probe stands in for it.
  EXPECT_EQ(program.Ask("focus Form1"), "ok");
  const auto clock = program.Face();
  ASSERT_TRUE(clock.has_value());
  EXPECT_TRUE(clock->Shown(El::Im_Time));
  EXPECT_TRUE(clock->Shown(El::Im_Gioc1));

  // A left drag of the photo is the compositor's to carry out: the face does not move itself,
  // and the mouse is free again afterwards.
  const QString before = Position(program.Ask("windows"), "Form1");
  EXPECT_EQ(program.Ask("press Form1 560 40"), "ok");
  EXPECT_EQ(program.Ask("move Form1 600 90"), "ok");
  EXPECT_EQ(program.Ask("release Form1 600 90"), "ok");
  EXPECT_EQ(Position(program.Ask("windows"), "Form1"), before);

  // A game: the mode button selects game A, an arrow starts it.
  const QPoint mode = ElementCentre(El::Puls_Modo);
  EXPECT_EQ(program.Ask(QString("click Form1 %1 %2").arg(mode.x()).arg(mode.y())), "ok");
  EXPECT_TRUE(program.AskUntil("platform", [&](const QString&) {
    const auto face = program.Face();
    return face && face->Shown(El::Im_Game1);
  })) << "game A not selected";
  EXPECT_EQ(program.Ask("key Right"), "ok");
  EXPECT_TRUE(program.AskUntil("platform", [&](const QString&) {
    const auto face = program.Face();
    return face && face->Shown(El::Im_Man1) && face->DigitAt(El::Im_NumPos5) == 0;
  })) << "no game under way";

  // A right click opens the menu at the mouse.
  EXPECT_EQ(program.Ask("click Form1 500 60 right"), "ok");
  EXPECT_TRUE(program.AskUntil("windows", [](const QString& w) { return HasWindow(w, "PM_Menu"); }))
      << "no menu";
  EXPECT_EQ(program.Ask("key Escape"), "ok");  // closes the menu
  EXPECT_TRUE(
      program.AskUntil("windows", [](const QString& w) { return !HasWindow(w, "PM_Menu"); }));
  EXPECT_TRUE(program.Running());

  // Esc ends the program at once.
  EXPECT_EQ(program.Ask("key Escape"), "ok");
  ASSERT_TRUE(program.WaitForEnd(10000)) << "Esc did not end the program";
  EXPECT_EQ(program.ExitCode(), 0);
}

// With no platform chosen, an X display that answers wins (XWayland); without one, or with
// one that does not answer, the program runs natively on Wayland.
TEST_F(Wayland, AnAnsweringXDisplayIsPreferredOtherwiseNativeWayland) {
  std::unique_ptr<XSession> x;
  if (!XSession::Missing()) x = std::make_unique<XSession>();
  struct Case {
    QString display, platform;
  };
  std::vector<Case> cases{{"", "wayland"}, {":987", "wayland"}};
  if (x && x->Started()) cases.push_back({x->Display(), "xcb"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display.toStdString());
    Program program(*weston, c.display);
    EXPECT_TRUE(program.AskUntil("platform", [&](const QString& a) { return a == c.platform; }))
        << program.Ask("platform").toStdString();
  }
}

}  // namespace
}  // namespace mf::e2e
