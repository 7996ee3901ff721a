// The face window at every zoom, in full screen and above other windows, on a screen large
// enough for the face at three times its size (2200 x 1300): its size at each step, the view's
// keys, the mouse in the face's points, the face drawn crisp and whole, the choices remembered
// beside the untouched high scores, and the command line's choice applied at PLAY.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <sstream>

#include "app/face_view.h"
#include "app/start_sequence.h"
#include "pictures/pixel_grid.h"
#include "program_folders.h"
#include "store/program_settings.h"
#include "support/digit_strokes.h"
#include "support/quiet_handheld.h"

namespace mf::testing {
namespace {

constexpr QSize kScreen(2200, 1300);
// The largest zoom for the face on that screen, to the thousandth: 2200 / 662 = 3.3233...
constexpr qreal kFit = 3.323;

QImage TestPicture(const ElementInfo& row, QSize device_size, qreal) {
  QImage image(device_size, QImage::Format_RGB32);
  image.fill(qRgb(20 + 3 * Index(row.id), 90, 230 - 3 * Index(row.id)));
  return image;
}

QPoint Centre(El e) {
  const auto& i = Info(e);
  return {i.left + i.width / 2, i.top + i.height / 2};
}

class FaceViewTest : public ProgramFolders {
 protected:
  void SetUp() override {
    ProgramFolders::SetUp();
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kScreen)
        << "the view's tests need the large offscreen screen of their test command";
    QDir().mkpath(QFileInfo(ConfFile()).path());
    QFile conf(ConfFile());
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(kScores);
  }

  // The face window at `start`, shown at `at`, active.
  void Show(ViewState start, QPoint at = {100, 100}) {
    view.emplace(face, start, err);
    face.move(at);
    face.show();
    QApplication::setActiveWindow(&face);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&face, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&face, &release);
  }
  void Mouse(QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF local = global - face.pos();
    QMouseEvent event(type, local, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(&face, &event);
  }
  // The conf file's lines up to the view's group: the high scores as they were written.
  bool ScoresUntouched() {
    QFile conf(ConfFile());
    return conf.open(QIODevice::ReadOnly) && conf.readAll().startsWith(kScores);
  }

  static constexpr const char* kScores = "[General]\nHiScore1=470\nHiScore2=1210\n";
  QuietHandheld device;
  FaceState drawn;
  FacePictures pictures{1.0, &TestPicture};
  FaceWindow face{device.handheld, drawn, pictures};
  std::ostringstream err;
  std::optional<FaceView> view;
};

TEST_F(FaceViewTest, EachStepSizesTheWindowAndMakesThePicturesForItsZoom) {
  struct Case {
    ZoomStep step;
    qreal zoom;
    QSize window;
  };
  const Case cases[] = {
      {ZoomStep::X1, 1, {662, 375}},        {ZoomStep::X1_5, 1.5, {993, 563}},
      {ZoomStep::X2, 2, {1324, 750}},       {ZoomStep::X3, 3, {1986, 1125}},
      {ZoomStep::Fit, kFit, {2200, 1246}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ZoomStepText(c.step).data());
    FaceView shown(face, {c.step, false, false}, err);
    EXPECT_EQ(face.size(), c.window);
    EXPECT_EQ(face.minimumSize(), face.maximumSize()) << "the window keeps its size";
    EXPECT_DOUBLE_EQ(face.Zoom(), c.zoom);
    EXPECT_DOUBLE_EQ(pictures.Scale(), c.zoom);
    EXPECT_EQ(pictures.Get(El::Im_Base).size(), c.window) << "the photo pixel for pixel";
  }
  EXPECT_EQ(err.str(), "");
}

// At every step the window's device pixels are the face's, at any screen scale (run again at
// 1.25): no blank row or column is left beside the face.
TEST_F(FaceViewTest, AtEveryStepTheWindowIsTheFacesWholeDevicePixels) {
  for (const ZoomStep step :
       {ZoomStep::X1, ZoomStep::X1_5, ZoomStep::X2, ZoomStep::X3, ZoomStep::Fit}) {
    SCOPED_TRACE(ZoomStepText(step).data());
    FaceView shown(face, {step, false, false}, err);
    const qreal ratio = face.devicePixelRatioF();
    const QSize window(qRound(face.width() * ratio), qRound(face.height() * ratio));
    EXPECT_EQ(window, DeviceSize({kFaceWidth, kFaceHeight}, face.Zoom() * ratio));
    // No spare pixels to centre the face in: it starts at the window's corner.
    EXPECT_EQ(face.WindowRect({0, 0, kFaceWidth, kFaceHeight}).topLeft(), QPoint(0, 0));
  }
  EXPECT_EQ(err.str(), "");
}

TEST_F(FaceViewTest, ZoomKeysStepKeepTheMiddleStayOnTheScreenAndAreRemembered) {
  Show({}, {600, 400});
  const QPoint middle = face.geometry().center();
  Key(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(face.size(), QSize(993, 563));
  EXPECT_LE((face.geometry().center() - middle).manhattanLength(), 2);
  EXPECT_EQ(ReadSetting("View/Zoom"), QString("1.5"));
  Key(Qt::Key_Equal);
  EXPECT_EQ(face.size(), QSize(1324, 750));
  EXPECT_EQ(ReadSetting("View/Zoom"), QString("2"));
  Key(Qt::Key_Minus);
  EXPECT_EQ(face.size(), QSize(993, 563));
  Key(Qt::Key_0);
  EXPECT_EQ(face.size(), QSize(662, 375));
  EXPECT_EQ(ReadSetting("View/Zoom"), QString("1"));
  EXPECT_EQ(view->State().zoom, ZoomStep::X1);

  // Near the screen's corner the larger window is moved in as far as needed.
  face.move(1900, 1100);
  Key(Qt::Key_Plus);
  EXPECT_EQ(face.geometry(), QRect(QPoint(2200 - 993, 1300 - 563), QSize(993, 563)));
  EXPECT_TRUE(ScoresUntouched());
  EXPECT_EQ(err.str(), "");
}

TEST_F(FaceViewTest, FullScreenPutsTheFaceInTheMiddleOnBlackAndF11GoesBackToTheWindow) {
  Show({ZoomStep::X1_5, false, false}, {500, 300});
  const QRect windowed = face.geometry();
  Key(Qt::Key_F11, Qt::NoModifier);
  EXPECT_TRUE(face.isFullScreen());
  EXPECT_EQ(face.geometry(), QRect(QPoint(0, 0), kScreen));
  EXPECT_DOUBLE_EQ(face.Zoom(), kFit);
  EXPECT_EQ(ReadSetting("View/FullScreen"), QString("true"));
  // The face, 2200 x 1246, with 27 rows of black above and below it.
  EXPECT_EQ(face.WindowRect({0, 0, kFaceWidth, kFaceHeight}).topLeft(), QPoint(0, 27));
  const QImage shot = face.grab().toImage();
  EXPECT_EQ(shot.pixel(1100, 10), qRgb(0, 0, 0));
  EXPECT_EQ(shot.pixel(1100, 1290), qRgb(0, 0, 0));
  EXPECT_EQ(shot.pixel(1100, 30), TestPicture(Info(El::Im_Base), {1, 1}, 1).pixel(0, 0));
  // Face points stay face points: the photo's corner is the window's (0, 27).
  EXPECT_EQ(face.FacePoint({0, 27}), QPoint(0, 0));
  EXPECT_EQ(face.FacePoint({0, 26}), QPoint(0, -1));

  // A drag does nothing in full screen.
  const QPoint grab = face.WindowRect({10, 10, 1, 1}).center();
  Mouse(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, grab + QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, grab + QPoint(40, 30), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(face.pos(), QPoint(0, 0));

  // The zoom keys choose the window's size for later; F11 goes back to the window, there.
  Key(Qt::Key_Plus);
  EXPECT_EQ(face.geometry(), QRect(QPoint(0, 0), kScreen));
  Key(Qt::Key_F11, Qt::NoModifier);
  EXPECT_FALSE(face.isFullScreen());
  EXPECT_EQ(face.size(), QSize(1324, 750));
  EXPECT_LE((face.geometry().center() - windowed.center()).manhattanLength(), 2);
  EXPECT_EQ(ReadSetting("View/FullScreen"), QString("false"));
  EXPECT_EQ(ReadSetting("View/Zoom"), QString("2"));
  EXPECT_TRUE(ScoresUntouched());
}

// The same native window throughout: one made anew would leave the taskbar and come back.
TEST_F(FaceViewTest, CtrlTKeepsTheFaceAboveOtherWindowsAndStillShown) {
  Show({}, {300, 200});
  QWindow* native = face.windowHandle();
  ASSERT_NE(native, nullptr);
  const WId id = face.winId();
  Key(Qt::Key_T);
  EXPECT_TRUE(face.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(native->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(face.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(native->flags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(face.windowHandle(), native);
  EXPECT_EQ(face.winId(), id);
  EXPECT_TRUE(face.isVisible());
  EXPECT_EQ(face.pos(), QPoint(300, 200));
  EXPECT_EQ(ReadSetting("View/OnTop"), QString("true"));
  Key(Qt::Key_T);
  EXPECT_FALSE(face.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(native->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(face.winId(), id);
  EXPECT_TRUE(face.isVisible());
  EXPECT_EQ(ReadSetting("View/OnTop"), QString("false"));
  EXPECT_TRUE(ScoresUntouched());
}

TEST_F(FaceViewTest, AtEveryZoomTheMouseWorksInTheFacesPoints) {
  for (const ZoomStep step : {ZoomStep::X1_5, ZoomStep::X2, ZoomStep::X3}) {
    SCOPED_TRACE(ZoomStepText(step).data());
    view.reset();
    Show({step, false, false});
    // A left drag on the photo: the grabbed point follows the pointer.
    const QPoint start = face.pos();
    const QPoint press = start + face.WindowRect({10, 10, 1, 1}).topLeft();
    Mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, press + QPoint(12, 6), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, press + QPoint(24, 18), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, press + QPoint(24, 18), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(face.pos() - start, QPoint(24, 18));
    // The mode button where it is drawn: game A, then game B.
    const int mode = device.handheld.Variables().Mode;
    const QPoint button = face.pos() + face.WindowRect({Centre(El::Puls_Modo), QSize(1, 1)}).center();
    Mouse(QEvent::MouseButtonPress, button, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, button, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(device.handheld.Variables().Mode, (mode + 1) % 3);
    EXPECT_EQ(face.ElementAt(face.FacePoint(face.WindowRect({Centre(El::Im_Gioc2), QSize(1, 1)}).center())),
              El::Im_Gioc2);
  }
}

// Only changed elements are drawn again, over their rectangles as the zoom places them: after
// each change, drawn over what was there, the window shows what a new window at the same zoom
// draws from scratch.
TEST_F(FaceViewTest, AtAZoomEveryChangeLeavesTheFaceAsAFreshDrawing) {
  const std::vector<std::function<void(FaceState&)>> changes = {
      [](FaceState& f) { f.Show(El::Im_Man1); },
      [](FaceState& f) { f.Show(El::Im_Moneta11); },
      [](FaceState& f) { f.Hide(El::Im_Gioc1B); },
      [](FaceState& f) { f.CopyPicture(El::Im_NumPos2, El::Im_Num4); },
      [](FaceState& f) { f.Hide(El::Im_Base2); },
      [](FaceState& f) { f.Hide(El::Im_Man1); },
      [](FaceState& f) { f.Show(El::Im_Base2); },
  };
  for (const ZoomStep step : {ZoomStep::X1_5, ZoomStep::Fit}) {
    SCOPED_TRACE(ZoomStepText(step).data());
    FaceState changing;
    FaceWindow zoomed{device.handheld, changing, pictures};
    FaceView shown(zoomed, {step, false, false}, err);
    QImage kept = zoomed.grab().toImage();
    for (std::size_t i = 0; i < changes.size(); ++i) {
      SCOPED_TRACE(i);
      QRegion changed;
      changing.SetListener([&](El e) { changed += zoomed.DrawnRect(e); });
      changes[i](changing);
      zoomed.render(&kept, changed.boundingRect().topLeft(), changed);
      FaceState other;
      for (std::size_t k = 0; k <= i; ++k) changes[k](other);
      FaceWindow fresh{device.handheld, other, pictures};
      FaceView fresh_view(fresh, {step, false, false}, err);
      EXPECT_EQ(kept, fresh.grab().toImage());
    }
  }
}

TEST_F(FaceViewTest, DigitStrokesAreCrispAndEquallyThickAtEveryZoom) {
  FacePictures real(1.0);
  for (const ZoomStep step : {ZoomStep::X1_5, ZoomStep::X2, ZoomStep::Fit}) {
    FaceState digits;
    for (El p : {El::Im_NumPos2, El::Im_NumPos3, El::Im_NumPos4, El::Im_NumPos5})
      digits.CopyPicture(p, El::Im_Num8);
    FaceWindow zoomed{device.handheld, digits, real};
    FaceView shown(zoomed, {step, false, false}, err);
    // In device pixels: the zoom times the screen's ratio.
    const qreal zoom = zoomed.Zoom() * zoomed.devicePixelRatioF();
    SCOPED_TRACE(zoom);
    const QImage shot = zoomed.grab().toImage();
    ExpectEvenDigitStrokes(shot, {}, zoom);
  }
}

TEST_F(FaceViewTest, TheCommandLinesChoiceIsAppliedAtPlayAndRemembered) {
  StartSequence program(MONEYFALL_BUILD_DIR, nullptr, {ZoomStep::X2, {}, true});
  program.Errors().SetShowBoxes(false);
  EXPECT_EQ(ReadSetting("View/Zoom"), QString("2"));
  EXPECT_EQ(ReadSetting("View/OnTop"), QString("true"));
  EXPECT_FALSE(ReadSetting("View/FullScreen")) << "not chosen";
  EXPECT_TRUE(ScoresUntouched());
  program.Splash().Puls_PlayClick();
  ASSERT_NE(program.Face(), nullptr);
  FaceWindow& shown = *program.Face();
  EXPECT_EQ(shown.size(), QSize(1324, 750));
  EXPECT_EQ(shown.pos(), QPoint((2200 - 1324) / 2, (1300 - 750) / 2));
  EXPECT_TRUE(shown.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(QTest::qWaitForWindowActive(&shown, 2000));
}

// Full screen is the program's own: Esc leaves it, and the menu's Exit is not reached.
TEST_F(FaceViewTest, EscInFullScreenLeavesFullScreenAndTheProgramRunsOn) {
  int exits = 0;
  struct CountingPopup : FacePopup {
    explicit CountingPopup(int& n) : exits(n) {}
    bool MatchShortcut(const QKeyEvent& key) override {
      if (key.key() != Qt::Key_Escape) return false;
      ++exits;
      return true;
    }
    void Popup(const QPoint&) override {}
    int& exits;
  } popup(exits);
  face.SetPopup(&popup);
  Show({ZoomStep::X2, false, false}, {400, 300});
  const QRect windowed = face.geometry();
  Key(Qt::Key_F11, Qt::NoModifier);
  ASSERT_TRUE(face.isFullScreen());
  Key(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(face.isFullScreen());
  EXPECT_EQ(face.geometry(), windowed);
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(ReadSetting("View/FullScreen"), QString("false"));
  // In a window Esc is the menu's again.
  Key(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(exits, 1);
  face.SetPopup(nullptr);
}

// Started in full screen, the window was never placed: F11 brings it to the middle of the
// screen, not to its corner.
TEST_F(FaceViewTest, LeavingAFullScreenItStartedInPutsTheWindowInTheMiddle) {
  view.emplace(face, ViewState{ZoomStep::X1, true, false}, err);
  face.show();
  ASSERT_TRUE(face.isFullScreen());
  Key(Qt::Key_F11, Qt::NoModifier);
  EXPECT_FALSE(face.isFullScreen());
  EXPECT_EQ(face.size(), QSize(662, 375));
  EXPECT_LE((face.geometry().center() - QRect(QPoint(0, 0), kScreen).center()).manhattanLength(),
            2);
}

// The volume keys step the volume, tell the player and remember it beside the scores.
TEST_F(FaceViewTest, CtrlUpAndDownStepTheVolumeTellItAndRememberIt) {
  std::vector<int> applied;
  std::vector<std::string> told;
  VolumeControl volume([&](int percent) { applied.push_back(percent); }, 95, err);
  volume.tell_player = [&](const std::string& text) { told.push_back(text); };
  Show({});
  view->SetVolumeControl(&volume);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  EXPECT_EQ(volume.Percent(), 100);
  Key(Qt::Key_Down);
  EXPECT_EQ(applied, (std::vector<int>{95, 100, 90}));
  EXPECT_EQ(told, (std::vector<std::string>{"Volume 100 %", "Volume 100 %", "Volume 90 %"}));
  EXPECT_EQ(ReadSetting("Sound/Volume"), QString("90"));
  EXPECT_TRUE(ScoresUntouched());
  EXPECT_EQ(err.str(), "");
}

TEST_F(FaceViewTest, ARememberedFullScreenComesAtPlayOverTheWholeScreen) {
  ASSERT_TRUE(WriteSetting("View/FullScreen", "true"));
  StartSequence program(MONEYFALL_BUILD_DIR);
  program.Errors().SetShowBoxes(false);
  program.Splash().Puls_PlayClick();
  ASSERT_NE(program.Face(), nullptr);
  EXPECT_TRUE(program.Face()->isFullScreen());
  EXPECT_EQ(program.Face()->geometry(), QRect(QPoint(0, 0), kScreen));
  EXPECT_DOUBLE_EQ(program.Face()->Zoom(), kFit);
  EXPECT_TRUE(ScoresUntouched());
}

}  // namespace
}  // namespace mf::testing
