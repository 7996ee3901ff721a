// The real program meets bad input: a missing or damaged sound, no audio device, a stored
// high score of the wrong type, no display. Each gets a clear message (one box at most)
// and the program stays playable.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <string>

#include "x_session.h"

namespace mf::e2e {
namespace {

const QString kTitle = "Moneyfall Simulator";
const QSize kFace(662, 375);

// The run folder of a program: SOUND/ and the text files as the build has them, then
// changed by the case.
class RunFolder {
 public:
  RunFolder() {
    QDir().mkpath(dir_.path() + "/SOUND");
    for (const QString& wav : QDir(QString(MONEYFALL_BUILD_DIR) + "/SOUND").entryList({"*.WAV"}))
      QFile::copy(QString(MONEYFALL_BUILD_DIR) + "/SOUND/" + wav, dir_.path() + "/SOUND/" + wav);
  }
  QString Path() const { return dir_.path(); }
  // The program and its modules as the build has them, in this folder: the program loads its
  // modules from its own. Returns the program.
  QString WithProgram() {
    const QString build = MONEYFALL_BUILD_DIR;
    for (const QString& file :
         {QString("moneyfall"), QString("moneyfall-sound.so"), QString("moneyfall-gamepad.so")}) {
      const QByteArray from = QFile::encodeName(build + "/" + file);
      const QByteArray to = QFile::encodeName(dir_.path() + "/" + file);
      // A link where the two are on one file system, else a copy.
      if (::link(from.constData(), to.constData()) != 0) {
        EXPECT_TRUE(QFile::copy(build + "/" + file, dir_.path() + "/" + file))
            << file.toStdString();
      }
    }
    return dir_.path() + "/moneyfall";
  }
  void RemoveSounds() { QDir(dir_.path() + "/SOUND").removeRecursively(); }
  void Write(const QString& relative, const QByteArray& bytes) {
    QFile f(dir_.path() + "/" + relative);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

 private:
  QTemporaryDir dir_;
};

class BadInputs : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto missing = XSession::Missing())
      GTEST_SKIP() << "end-to-end tests skipped: " << missing->toStdString();
    session = std::make_unique<XSession>();
    ASSERT_TRUE(session->Started()) << "Xvfb did not start";
  }

  // The error boxes on screen: windows with the program's title that are not the face.
  std::vector<QRect> Boxes() const {
    std::vector<QRect> boxes;
    for (const QRect& r : session->WindowRects(kTitle))
      if (r.size() != kFace) boxes.push_back(r);
    return boxes;
  }

  // Waits for error boxes and answers each with Return; returns how many there were.
  int DismissBoxes(int first_wait_ms) {
    int count = 0;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < (count == 0 ? first_wait_ms : 2000)) {
      if (!Boxes().empty()) {
        ++count;
        session->Key("Return");
        QElapsedTimer gone;
        gone.start();
        while (!Boxes().empty() && gone.elapsed() < 5000) QThread::msleep(50);
        waited.restart();
      }
      QThread::msleep(50);
    }
    return count;
  }

  // PLAY, game A, an arrow key: the man must stand in column 1.
  void ExpectPlayable() { ExpectPlayable(session->PressPlay()); }
  // The same once PLAY has brought the face to `face`.
  void ExpectPlayable(std::optional<QPoint> face) {
    ASSERT_TRUE(face.has_value()) << "PLAY did not bring the face";
    session->ClickElement(*face, El::Puls_Modo);
    session->Key("Right");
    bool man = false;
    QElapsedTimer waited;
    waited.start();
    while (!man && waited.elapsed() < 8000) {
      man = FaceReader(session->Screenshot(), *face).Shown(El::Im_Man1);
      QThread::msleep(50);
    }
    EXPECT_TRUE(man) << "no game after the bad input";
    EXPECT_TRUE(session->ProgramRunning());
  }

  // The sound is opened at PLAY: a sound's box comes then, before the face.
  void ExpectOneBoxAtPlayThenPlayable() {
    ASSERT_TRUE(session->ClickPlay());
    EXPECT_EQ(DismissBoxes(15000), 1);
    ExpectPlayable(session->WaitForFace());
  }

  std::unique_ptr<XSession> session;
};

TEST_F(BadInputs, NoSoundFolderGivesOneBoxAndASilentGame) {
  RunFolder folder;
  folder.RemoveSounds();
  ASSERT_TRUE(session->StartProgram(MONEYFALL_PROGRAM, folder.Path()));
  ExpectOneBoxAtPlayThenPlayable();
}

TEST_F(BadInputs, ADamagedSoundFileGivesOneBox) {
  RunFolder folder;
  folder.Write("SOUND/START.WAV", "RIFF this is no sound at all");
  ASSERT_TRUE(session->StartProgram(MONEYFALL_PROGRAM, folder.Path()));
  ExpectOneBoxAtPlayThenPlayable();
}

// A FIFO in place of a sound would block its open, and PLAY with it, for good.
TEST_F(BadInputs, AFifoInPlaceOfASoundGivesOneBox) {
  RunFolder folder;
  const QString beep = folder.Path() + "/SOUND/BEEP.WAV";
  QFile::remove(beep);
  ASSERT_EQ(mkfifo(QFile::encodeName(beep).constData(), 0644), 0);
  ASSERT_TRUE(session->StartProgram(MONEYFALL_PROGRAM, folder.Path()));
  ExpectOneBoxAtPlayThenPlayable();
}

TEST_F(BadInputs, NoAudioDeviceGivesOneBox) {
  RunFolder folder;
  ASSERT_TRUE(session->StartProgram(MONEYFALL_PROGRAM, folder.Path(),
                                    {"SDL_AUDIODRIVER=no-such-audio-driver"}));
  ExpectOneBoxAtPlayThenPlayable();
}

TEST_F(BadInputs, AStoredHighScoreOfTheWrongTypeGivesOneBox) {
  RunFolder folder;
  QDir().mkpath(session->ConfigHome() + "/Quillon");
  QFile conf(session->ConfigHome() + "/Quillon/Moneyfall.conf");
  ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
  conf.write("[General]\nHiScore1=@ByteArray(250)\nHiScore2=-7\n");
  conf.close();
  ASSERT_TRUE(session->StartProgram(MONEYFALL_PROGRAM, folder.Path()));
  EXPECT_EQ(DismissBoxes(15000), 1);
  ExpectPlayable();
  // Nothing was written over the stored values.
  ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
  EXPECT_EQ(conf.readAll(), QByteArray("[General]\nHiScore1=@ByteArray(250)\nHiScore2=-7\n"));
}

// A game A that ends with 0 points beats a stored -5, so its game over writes the score.
// When the write cannot be done the game over shows one box and the game goes on, and the
// stored values stay as they were.
class StoreWriteFails : public BadInputs {
 protected:
  static constexpr char kStored[] = "[General]\nHiScore1=-5\nHiScore2=99\n";

  void LayStore() {
    QDir().mkpath(session->ConfigHome() + "/Quillon");
    QFile conf(Conf());
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(kStored);
  }
  QString Conf() const { return session->ConfigHome() + "/Quillon/Moneyfall.conf"; }

  // Game A with no catch runs to its game over: one box, and the device still plays.
  void ExpectOneBoxAtTheGameOver() {
    RunFolder folder;
    ASSERT_TRUE(session->StartProgram(MONEYFALL_PROGRAM, folder.Path()));
    const auto face = session->PressPlay();
    ASSERT_TRUE(face.has_value()) << "PLAY did not bring the face";
    session->ClickElement(*face, El::Puls_Modo);
    session->Key("Right");
    EXPECT_EQ(DismissBoxes(90000), 1);
    EXPECT_TRUE(session->ProgramRunning());
    QFile conf(Conf());
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_EQ(conf.readAll(), QByteArray(kStored));
    session->ClickElement(*face, El::Puls_Modo);
    EXPECT_EQ(DismissBoxes(1500), 0);
    EXPECT_TRUE(session->ProgramRunning());
  }
};

TEST_F(StoreWriteFails, ANearlyFullDiskGivesOneBoxAndKeepsBothScores) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a tiny tmpfs needs root";
  const QByteArray home = QFile::encodeName(session->ConfigHome());
  if (mount("tmpfs", home.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  const std::shared_ptr<void> unmount(nullptr,
                                      [home](void*) { umount2(home.constData(), MNT_DETACH); });
  LayStore();
  // Fill the rest but for one 4 KB page.
  QFile fill(session->ConfigHome() + "/fill");
  ASSERT_TRUE(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  while (fill.write(QByteArray(4096, 'f')) == 4096) {
  }
  fill.resize(fill.size() - fill.size() % 4096 - 4096);
  fill.close();
  ExpectOneBoxAtTheGameOver();
}

TEST_F(StoreWriteFails, AFolderInPlaceOfTheLockGivesOneBox) {
  LayStore();
  QDir().mkpath(Conf() + ".lock");
  ExpectOneBoxAtTheGameOver();
}

// Opening a FIFO blocks until someone writes to it: the program must not even try.
TEST_F(BadInputs, AFifoInPlaceOfTheSettingsFileStartsWithNoBox) {
  RunFolder folder;
  QDir().mkpath(session->ConfigHome() + "/Quillon");
  const QByteArray conf = QFile::encodeName(session->ConfigHome() + "/Quillon/Moneyfall.conf");
  ASSERT_EQ(mkfifo(conf.constData(), 0600), 0);
  ASSERT_TRUE(session->StartProgram(MONEYFALL_PROGRAM, folder.Path()));
  ASSERT_TRUE(session->WindowRect("About Moneyfall...").has_value()) << "start-up blocked";
  EXPECT_EQ(DismissBoxes(1500), 0);
  ExpectPlayable();
}

// A module beside the program that is cut short (the loader's mapping of it would end the
// program with a bus error), a FIFO (the loader would wait on it for good) or of another
// interface version: one box at PLAY, and the game plays without that module. The other
// module still works: with a bad gamepad module the game is heard.
struct BadModule {
  const char* name;
  const char* file;
  std::function<void(const QString& built, const QString& path)> lay;
  bool heard;
};

class BadModules : public BadInputs, public ::testing::WithParamInterface<BadModule> {};

void CutTo(const QString& built, const QString& path, qint64 size) {
  QFile in(built);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray head = in.read(size);
  QFile::remove(path);
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(head);
}

void Fifo(const QString&, const QString& path) {
  QFile::remove(path);
  ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
}

void OtherVersion(const QString&, const QString& path) {
  QFile::remove(path);
  ASSERT_TRUE(QFile::copy(MONEYFALL_OTHER_VERSION_MODULE, path));
}

TEST_P(BadModules, GiveOneBoxAtPlayAndAGameWithoutThem) {
  const BadModule& bad = GetParam();
  RunFolder folder;
  const QString program = folder.WithProgram();
  bad.lay(QString(MONEYFALL_BUILD_DIR) + "/" + bad.file, folder.Path() + "/" + bad.file);
  const QString heard = folder.Path() + "/heard.raw";
  ASSERT_TRUE(session->StartProgram(program, folder.Path(),
                                    {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + heard}));
  ExpectOneBoxAtPlayThenPlayable();
  EXPECT_EQ(QFile::exists(heard), bad.heard) << "the game is heard only with its sound module";
}

INSTANTIATE_TEST_SUITE_P(
    Modules, BadModules,
    ::testing::Values(
        BadModule{"SoundCutTo16KiB", "moneyfall-sound.so",
                  [](const QString& b, const QString& p) { CutTo(b, p, 16 * 1024); }, false},
        BadModule{"SoundFifo", "moneyfall-sound.so", Fifo, false},
        BadModule{"SoundOfAnotherVersion", "moneyfall-sound.so", OtherVersion, false},
        BadModule{"GamepadCutTo8KiB", "moneyfall-gamepad.so",
                  [](const QString& b, const QString& p) { CutTo(b, p, 8 * 1024); }, true},
        BadModule{"GamepadFifo", "moneyfall-gamepad.so", Fifo, true},
        BadModule{"GamepadOfAnotherVersion", "moneyfall-gamepad.so", OtherVersion, true}),
    [](const ::testing::TestParamInfo<BadModule>& info) { return std::string(info.param.name); });

TEST_F(BadInputs, GoodInputsGiveNoBox) {
  RunFolder folder;
  ASSERT_TRUE(session->StartProgram(MONEYFALL_PROGRAM, folder.Path()));
  ASSERT_TRUE(session->WindowRect("About Moneyfall...").has_value());
  EXPECT_EQ(DismissBoxes(1500), 0);
}

// No usable display: a sentence on standard error and a failure exit, never Qt's abort.
// Each display is tried the way the toolkit would connect to it, through the platform the
// environment chose, if any.
TEST(NoDisplay, TheProgramSaysItNeedsADisplay) {
  if (const auto missing = XSession::Missing())
    GTEST_SKIP() << "end-to-end tests skipped: " << missing->toStdString();
  XSession server;  // a live display, to ask it for a screen it does not have
  ASSERT_TRUE(server.Started());
  QTemporaryDir runtime;  // a Wayland socket name that nothing listens on
  const QString no_screen = server.Display() + ".7";
  const QString live = server.Display();
  struct Case {
    QString display, wayland, platform = {};
  };
  for (const Case& c : {Case{"", ""}, Case{":987", ""}, Case{no_screen, ""},
                        Case{"localhost:65", ""}, Case{"garbage%%", ""}, Case{":", ""},
                        Case{"", "no-such-wayland"}, Case{":987", "no-such-wayland"},
                        // A platform chosen in the environment is checked alike: never Qt's
                        // abort, nor a start without a window.
                        Case{live, "", "bogus"}, Case{live, "", "bogus:arg"},
                        Case{":987", "", "XCB"}, Case{live, "", "wayland"}}) {
    SCOPED_TRACE((c.display + " / " + c.wayland + " / " + c.platform).toStdString());
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    for (const auto& [name, value] : {std::pair{"DISPLAY", c.display},
                                      {"WAYLAND_DISPLAY", c.wayland},
                                      {"QT_QPA_PLATFORM", c.platform}})
      if (value.isEmpty())
        env.remove(name);
      else
        env.insert(name, value);
    p.setProcessEnvironment(env);
    p.start(MONEYFALL_PROGRAM, {});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    EXPECT_TRUE(said.startsWith("Moneyfall Simulator needs a graphical display"))
        << said.toStdString();
    EXPECT_EQ(said.count('\n'), 0) << "one sentence: " << said.toStdString();
  }
}

// Qt's own options are no exception to the command line's rule: they are unknown options,
// refused in one line with exit code 2 before the toolkit sees them, so whatever display or
// platform they name, even on a live display, there is no crash and no window.
TEST(NoDisplay, QtsOwnOptionsAreRefusedAsUnknownOptions) {
  if (const auto missing = XSession::Missing())
    GTEST_SKIP() << "end-to-end tests skipped: " << missing->toStdString();
  XSession session;
  ASSERT_TRUE(session.Started());
  const QStringList cases[] = {
      {"-display", ":65"},        {"-display", "garbage%%"},
      {"-platform", "bogus"},     {"--platform", "bogus"},
      {"-platform", "offscreen"}, {"-platformpluginpath", "/nonexistent", "-platform", "x"},
  };
  for (const QStringList& args : cases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", session.Display());
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.insert("XDG_CONFIG_HOME", session.ConfigHome());
    p.setProcessEnvironment(env);
    p.start(MONEYFALL_PROGRAM, args);
    ASSERT_TRUE(p.waitForFinished(20000)) << "the program runs on";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    const QString said = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(said, "moneyfall: unknown option '" + args[0] + "' (try --help)\n");
    EXPECT_TRUE(session.WindowRects("About Moneyfall...").empty());
  }
}

}  // namespace
}  // namespace mf::e2e
