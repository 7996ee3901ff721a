// The program's parts come up in their order: the device and the splash window at once (drawn
// first as the last start kept it, where it did); the sound, the face's pictures and the face
// window at PLAY; the About window when first shown; the window icon after the splash window's
// first frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "app/start_sequence.h"
#include "info/screen_place.h"
#include "program_folders.h"
#include "recording_control_sink.h"
#include "store/program_settings.h"
#include "support/virtual_pad.h"

namespace mf::testing {
namespace {

int TopLevelWindowsNamed(const char* name) {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name)) ++n;
  return n;
}

using StartOrder = ProgramFolders;

TEST_F(StartOrder, BeforePlayOnlyTheDeviceAndTheSplashWindowExist) {
  StartSequence program(MONEYFALL_BUILD_DIR);
  program.Errors().SetShowBoxes(false);
  EXPECT_TRUE(program.Splash().isVisible());
  EXPECT_TRUE(program.Device().Variables().Keys_Armed) << "the creation handler ran";
  EXPECT_TRUE(program.Device().Timer("TimerOrologio").Enabled()) << "the clock runs before PLAY";
  EXPECT_EQ(program.Face(), nullptr);
  EXPECT_EQ(TopLevelWindowsNamed("Form1"), 0) << "nothing of the face before PLAY";
  EXPECT_EQ(program.About(), nullptr);
  EXPECT_EQ(TopLevelWindowsNamed("AboutForm"), 0);
  EXPECT_FALSE(program.SoundOpened());
  EXPECT_TRUE(program.Errors().Pending().isEmpty());

  // The icon waits for the splash window's first frame, and only its small sizes are loaded.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }, 5000));
  EXPECT_EQ(QApplication::windowIcon().availableSizes(),
            (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
  QApplication::setWindowIcon({});
}

// The first start keeps the splash window's frame; the next one shows it at once and makes the
// window's controls after that first frame.
TEST_F(StartOrder, TheNextStartShowsTheKeptSplashFrameFirstAndMakesTheControlsAfterIt) {
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "kept" : "first start");
    StartSequence program(MONEYFALL_BUILD_DIR);
    program.Errors().SetShowBoxes(false);
    EXPECT_EQ(program.Splash().HasControls(), !kept);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }, 5000));
    EXPECT_TRUE(program.Splash().HasControls());
    QApplication::setWindowIcon({});
  }
}

TEST_F(StartOrder, PlayOpensTheSoundAndBringsTheFaceCentredAndActive) {
  StartSequence program(MONEYFALL_BUILD_DIR);
  program.Errors().SetShowBoxes(false);
  program.Splash().Puls_PlayClick();
  EXPECT_TRUE(program.SoundOpened());
  EXPECT_TRUE(program.Errors().Pending().isEmpty())
      << program.Errors().Pending().join("\n").toStdString();
  ASSERT_NE(program.Face(), nullptr);
  FaceWindow& face = *program.Face();
  EXPECT_TRUE(face.isVisible());
  EXPECT_EQ(face.pos(), CentreOnScreen(PrimaryScreenGeometry(), face.frameGeometry().size()));
  EXPECT_FALSE(program.Splash().isVisible());
  EXPECT_EQ(TopLevelWindowsNamed("Form1"), 1);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&face, 2000));
}

// The gamepad module comes with the face, at PLAY (SDL stays out of start-up); the pad then
// works the face while it is the active window and lets go of what it held when that changes.
TEST_F(StartOrder, ThePadComesWithTheSplashIsPlayThereWorksTheFaceAndLetsGoWhenNotActive) {
  StartSequence program(MONEYFALL_BUILD_DIR);
  program.Errors().SetShowBoxes(false);
  RecordingControlSink sink;
  program.SendPadTo(sink);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&program.Splash(), 2000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return program.Gamepad() != nullptr; }, 5000))
      << "loaded once the splash window's first frame is out";
  ASSERT_TRUE(program.Gamepad()->WaitStarted());
  VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  using Got = std::vector<std::string>;

  // On the splash window the bottom face button is PLAY, an arrow nothing.
  pad.Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pad.Set(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return sink.got.size() == 1; }, 5000));
  pad.Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  pad.Set(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return sink.got.size() == 2; }, 5000));
  EXPECT_EQ(sink.got, (Got{"+Play", "-Play"}));

  program.Splash().Puls_PlayClick();
  ASSERT_NE(program.Face(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(program.Face(), 2000));
  sink.got.clear();
  pad.Set(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return sink.got.size() == 1; }, 5000));
  pad.Set(SDL_CONTROLLER_BUTTON_Y, true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return sink.got.size() == 2; }, 5000));
  EXPECT_EQ(sink.got, (Got{"+Right", "+Pause"}));

  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 2000));
  EXPECT_EQ(sink.got, (Got{"+Right", "+Pause", "-Pause", "-Right"}));
  // Let go on the pad while the face is not active: nothing more comes.
  pad.Set(SDL_CONTROLLER_AXIS_LEFTX, 0);
  pad.Set(SDL_CONTROLLER_BUTTON_Y, false);
  QTest::qWait(100);
  EXPECT_EQ(sink.got.size(), 4u);
}

TEST_F(StartOrder, TheAboutWindowIsMadeAtItsFirstShowingAndKept) {
  StartSequence program(MONEYFALL_BUILD_DIR);
  program.Errors().SetShowBoxes(false);
  program.Splash().PM_1AboutClick();
  TAboutForm* about = program.About();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  about->close();
  program.Splash().PM_1AboutClick();
  EXPECT_EQ(program.About(), about);
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(TopLevelWindowsNamed("AboutForm"), 1);
}

// Both modules missing: one box at PLAY, a line for each.
TEST_F(StartOrder, ModulesThatCannotBeLoadedAreToldInOneBoxAtPlayAndTheFaceStillComes) {
  const QString folder = QDir::tempPath() + "/no-such-folder";
  StartSequence program(folder);
  program.Errors().SetShowBoxes(false);
  EXPECT_TRUE(program.Errors().Pending().isEmpty());
  program.Splash().Puls_PlayClick();
  ASSERT_EQ(program.Errors().Pending().size(), 1);
  const QString told = "The gamepad module " + folder +
                       "/moneyfall-gamepad.so is missing, so the game plays without gamepads.\n"
                       "The sound module " + folder +
                       "/moneyfall-sound.so is missing, so the game plays without sound.";
  EXPECT_EQ(program.Errors().Pending().front(), told);
  ASSERT_NE(program.Face(), nullptr);
  EXPECT_TRUE(program.Face()->isVisible());
}

// The tests' offscreen screen (800 x 600) is too small for the face at 3x: a remembered 3x
// opens at the largest size that fits, and stays remembered for a larger screen.
TEST_F(StartOrder, ARememberedZoomTooLargeForTheScreenOpensAtTheLargestThatFits) {
  ASSERT_TRUE(WriteSetting("View/Zoom", "3"));
  StartSequence program(MONEYFALL_BUILD_DIR);
  program.Errors().SetShowBoxes(false);
  program.Splash().Puls_PlayClick();
  ASSERT_NE(program.Face(), nullptr);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_LT(screen.width(), 3 * kFaceWidth);
  const QSize size = program.Face()->size();
  EXPECT_EQ(size, FaceWindow::FaceSizeAt(FaceView::FitZoom(screen.size(), 1)));
  EXPECT_TRUE(size.width() == screen.width() || size.height() == screen.height()) << "fits exactly";
  EXPECT_TRUE(screen.contains(program.Face()->geometry()));
  EXPECT_EQ(ReadSetting("View/Zoom"), QString("3"));
}

}  // namespace
}  // namespace mf::testing
