// The real program at every zoom step and in full screen, bare and under a window manager,
// at screen scales 1 and 1.25: the face at its size and place in device pixels, its mode
// button working where it is drawn, every digit stroke equally thick; the view's keys
// changing the window and the settings file remembering them beside untouched high scores.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <functional>

#include "face_checks.h"
#include "pictures/pixel_grid.h"
#include "x_session.h"

namespace mf::e2e {
namespace {

// Large enough for the face at three times its size.
constexpr QSize kScreen(2200, 1300);
// The largest ratio at which the face fits that screen, to the thousandth: 2200 / 662.
constexpr qreal kFitRatio = 3.323;
constexpr const char* kScores = "[General]\nHiScore1=250\nHiScore2=1290\n";

struct ViewCase {
  const char* name;
  WindowManager wm;
  qreal scale;            // QT_SCALE_FACTOR
  const char* remembered;  // the settings file's [View] group
  qreal ratio;            // device pixels per face pixel
  bool full_screen;
};

class FaceOnScreen : public ::testing::Test {
 protected:
  // Starts the program with the high scores and `view` remembered.
  bool Start(WindowManager wm, qreal scale, const QByteArray& view) {
    if (const auto missing = XSession::Missing(wm)) {
      skipped_ = "end-to-end tests skipped: " + missing->toStdString();
      return false;
    }
    session = std::make_unique<XSession>(wm, kScreen);
    return session->Started() && session->StoreSettings(kScores + ("\n[View]\n" + view)) &&
           session->StartProgram(MONEYFALL_PROGRAM, MONEYFALL_BUILD_DIR,
                                 {QString("QT_SCALE_FACTOR=%1").arg(scale)});
  }

  // Presses PLAY (its place scaled) and waits for a face window `size` large, within a pixel.
  std::optional<QRect> Play(qreal scale, QSize size) {
    const auto splash = session->WindowRect("About Moneyfall...");
    if (!splash) return std::nullopt;
    session->Click(splash->topLeft() + DeviceRect({110, 266, 65, 25}, scale).center());
    return WaitForFace(size);
  }

  std::optional<QRect> WaitForFace(QSize size) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
      for (const QRect& face : session->WindowRects("Moneyfall Simulator"))
        if (face.x() >= 0 && std::abs(face.width() - size.width()) <= 1 &&
            std::abs(face.height() - size.height()) <= 1)
          return face;
      QThread::msleep(50);
    }
    return std::nullopt;
  }

  bool SeeWithin(QPoint face, qreal ratio, const std::function<bool(const FaceReader&)>& check) {
    QElapsedTimer waited;
    waited.start();
    do {
      if (check(FaceReader(session->Screenshot(), face, ratio))) return true;
      QThread::msleep(40);
    } while (waited.elapsed() < 15000);
    return false;
  }

  QByteArray Settings() const {
    QFile conf(session->ConfigHome() + "/Quillon/Moneyfall.conf");
    return conf.open(QIODevice::ReadOnly) ? conf.readAll() : QByteArray();
  }

  std::string skipped_;
  std::unique_ptr<XSession> session;
};

class AtZoom : public FaceOnScreen, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(AtZoom, TheFaceIsSharpAtItsSizeAndPlaceAndItsModeButtonWorks) {
  const ViewCase& c = GetParam();
  if (!Start(c.wm, c.scale, c.remembered)) {
    if (!skipped_.empty()) GTEST_SKIP() << skipped_;
    FAIL() << "Xvfb, the window manager or the program did not start";
  }
  const QSize face_size = DeviceSize({kFaceWidth, kFaceHeight}, c.ratio);
  const auto window = Play(c.scale, c.full_screen ? kScreen : face_size);
  ASSERT_TRUE(window.has_value()) << "PLAY did not bring the face";
  QPoint at = window->topLeft();
  if (c.full_screen) {
    EXPECT_EQ(window->topLeft(), QPoint(0, 0));
    // The face in the middle, on black.
    at += QPoint((kScreen.width() - face_size.width()) / 2, (kScreen.height() - face_size.height()) / 2);
    const QImage shot = session->Screenshot();
    EXPECT_EQ(shot.pixel(kScreen.width() / 2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(kScreen.width() / 2, kScreen.height() - 3), qRgb(0, 0, 0));
  } else {
    // The window is the face to its last device pixel: no blank row or column beside it.
    EXPECT_EQ(window->size(), face_size);
    EXPECT_NEAR(at.x(), (kScreen.width() - face_size.width()) / 2, c.scale + 1);
    EXPECT_NEAR(at.y(), (kScreen.height() - face_size.height()) / 2, c.scale + 1);
  }

  EXPECT_TRUE(SeeWithin(at, c.ratio, [](const FaceReader& f) {
    return f.Shown(El::Im_Time) && f.Shown(El::Im_NumPosPP) && f.Shown(El::Im_Gioc1);
  })) << "the clock state";
  session->Click(at + DeviceRect({80, 152, 46, 30}, c.ratio).center());  // the mode button
  QString seen;
  EXPECT_TRUE(SeeWithin(at, c.ratio,
                        [&](const FaceReader& f) {
                          seen = RightDigits(f);
                          return f.Shown(El::Im_Game1) && f.Hidden(El::Im_Time) && seen == "0250";
                        }))
      << "game A with its high score 0250; read " << seen.toStdString();
  ExpectEvenDigitStrokes(session->Screenshot(), at, c.ratio);
}

INSTANTIATE_TEST_SUITE_P(
    Views, AtZoom,
    ::testing::Values(
        ViewCase{"Bare_1_5", WindowManager::None, 1, "Zoom=1.5\n", 1.5, false},
        ViewCase{"Bare_2", WindowManager::None, 1, "Zoom=2\n", 2, false},
        ViewCase{"Bare_3", WindowManager::None, 1, "Zoom=3\n", 3, false},
        ViewCase{"Bare_Fit", WindowManager::None, 1, "Zoom=fit\n", kFitRatio, false},
        ViewCase{"Bare_FullScreen", WindowManager::None, 1, "FullScreen=true\n", kFitRatio, true},
        ViewCase{"Openbox_1_5", WindowManager::Openbox, 1, "Zoom=1.5\n", 1.5, false},
        ViewCase{"Openbox_FullScreen", WindowManager::Openbox, 1, "FullScreen=true\n", kFitRatio,
                 true},
        ViewCase{"Scale125_1_5", WindowManager::None, 1.25, "Zoom=1.5\n", 1.875, false},
        ViewCase{"Scale175_1_5", WindowManager::None, 1.75, "Zoom=1.5\n", 2.625, false},
        ViewCase{"Scale125_FullScreen", WindowManager::None, 1.25, "FullScreen=true\nZoom=2\n",
                 kFitRatio, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The view's keys as a player presses them, under a window manager: the window grows around
// its middle, goes full screen and back, and the settings file remembers the last choice
// with the high scores' lines as they were.
TEST_F(FaceOnScreen, TheViewsKeysChangeTheWindowAndAreRemembered) {
  if (!Start(WindowManager::Openbox, 1, "")) {
    if (!skipped_.empty()) GTEST_SKIP() << skipped_;
    FAIL() << "Xvfb, the window manager or the program did not start";
  }
  const auto small = Play(1, {kFaceWidth, kFaceHeight});
  ASSERT_TRUE(small.has_value());
  session->Key("ctrl+plus");
  const auto larger = WaitForFace({993, 563});
  ASSERT_TRUE(larger.has_value()) << "Ctrl++ did not zoom to 1.5x";
  EXPECT_LE((larger->center() - small->center()).manhattanLength(), 3);
  session->Key("F11");
  ASSERT_TRUE(WaitForFace(kScreen).has_value()) << "F11 did not go full screen";
  EXPECT_TRUE(SeeWithin({0, 27}, kFitRatio, [](const FaceReader& f) { return f.Shown(El::Im_Time); }));
  session->Key("F11");
  const auto back = WaitForFace({993, 563});
  ASSERT_TRUE(back.has_value()) << "F11 did not leave full screen";
  EXPECT_LE((back->center() - small->center()).manhattanLength(), 3);
  session->Key("ctrl+t");
  QThread::msleep(500);
  const QByteArray settings = Settings();
  EXPECT_TRUE(settings.startsWith(kScores)) << settings.toStdString();
  EXPECT_TRUE(settings.contains("Zoom=1.5\n")) << settings.toStdString();
  EXPECT_TRUE(settings.contains("FullScreen=false\n")) << settings.toStdString();
  EXPECT_TRUE(settings.contains("OnTop=true\n")) << settings.toStdString();
}

// Full screen is the program's own: Esc leaves it and the game runs on. Started in full
// screen, the window comes back in the middle of the screen, not at its corner.
TEST_F(FaceOnScreen, EscLeavesFullScreenToTheMiddleAndTheProgramRunsOn) {
  if (!Start(WindowManager::Openbox, 1, "FullScreen=true\n")) {
    if (!skipped_.empty()) GTEST_SKIP() << skipped_;
    FAIL() << "Xvfb, the window manager or the program did not start";
  }
  ASSERT_TRUE(Play(1, kScreen).has_value()) << "PLAY did not bring the face in full screen";
  session->Key("Escape");
  const auto window = WaitForFace({kFaceWidth, kFaceHeight});
  ASSERT_TRUE(window.has_value()) << "Esc did not leave full screen";
  EXPECT_LE((window->center() - QRect(QPoint(0, 0), kScreen).center()).manhattanLength(), 3);
  EXPECT_TRUE(
      SeeWithin(window->topLeft(), 1, [](const FaceReader& f) { return f.Shown(El::Im_Time); }));
  EXPECT_TRUE(session->ProgramRunning());
  EXPECT_TRUE(Settings().contains("FullScreen=false\n")) << Settings().toStdString();
  // Out of full screen, Esc is the menu's Exit again.
  session->Key("Escape");
  EXPECT_TRUE(session->WaitForProgramEnd(10000));
}

}  // namespace
}  // namespace mf::e2e
