// The real program at fractional and large screen scales: the face at its size and place in
// device pixels, the mode button working, the digits readable and every segment equally thick.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <functional>

#include "face_checks.h"
#include "pictures/pixel_grid.h"
#include "x_session.h"

namespace mf::e2e {
namespace {

// Large enough for the face at three times its size.
constexpr QSize kScreen(2200, 1300);

class AtScale : public ::testing::TestWithParam<qreal> {
 protected:
  void SetUp() override {
    if (const auto missing = XSession::Missing())
      GTEST_SKIP() << "end-to-end tests skipped: " << missing->toStdString();
    session = std::make_unique<XSession>(WindowManager::None, kScreen);
    ASSERT_TRUE(session->Started()) << "Xvfb did not start";
    // High scores from an earlier run, for the mode button to show.
    ASSERT_TRUE(session->StoreSettings("[General]\nHiScore1=250\nHiScore2=1290\n"));
    ASSERT_TRUE(session->StartProgram(MONEYFALL_PROGRAM, MONEYFALL_BUILD_DIR,
                                      {QString("QT_SCALE_FACTOR=%1").arg(scale())}));
  }

  qreal scale() const { return GetParam(); }
  QSize FaceSize() const { return DeviceSize({kFaceWidth, kFaceHeight}, scale()); }

  // Presses PLAY (its place scaled) and waits for the face to come on screen.
  std::optional<QRect> Play() {
    const auto splash = session->WindowRect("About Moneyfall...");
    if (!splash) return std::nullopt;
    session->Click(splash->topLeft() + DeviceRect({110, 266, 65, 25}, scale()).center());
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
      const auto face = session->WindowRect("Moneyfall Simulator", 1000, FaceSize());
      if (face && face->x() >= 0) return face;
      QThread::msleep(50);
    }
    return std::nullopt;
  }

  bool SeeWithin(QPoint face, int ms, const std::function<bool(const FaceReader&)>& check) {
    QElapsedTimer waited;
    waited.start();
    do {
      if (check(FaceReader(session->Screenshot(), face, scale()))) return true;
      QThread::msleep(40);
    } while (waited.elapsed() < ms);
    return false;
  }

  std::unique_ptr<XSession> session;
};

TEST_P(AtScale, TheFaceIsSharpAtItsSizeAndPlaceAndItsModeButtonWorks) {
  const auto face = Play();
  ASSERT_TRUE(face.has_value()) << "PLAY did not bring the face at " << scale();
  EXPECT_EQ(face->size(), FaceSize());
  // Centred on the screen, up to the rounding of the window system's own pixels.
  EXPECT_NEAR(face->x(), (kScreen.width() - FaceSize().width()) / 2, scale() + 1);
  EXPECT_NEAR(face->y(), (kScreen.height() - FaceSize().height()) / 2, scale() + 1);

  const QPoint at = face->topLeft();
  EXPECT_TRUE(SeeWithin(at, 15000, [](const FaceReader& f) {
    return f.Shown(El::Im_Time) && f.Shown(El::Im_NumPosPP) && f.Shown(El::Im_Gioc1);
  })) << "the clock state";

  session->Click(at + DeviceRect({80, 152, 46, 30}, scale()).center());  // the mode button
  QString seen;
  EXPECT_TRUE(SeeWithin(at, 15000,
                        [&](const FaceReader& f) {
                          seen = RightDigits(f);
                          return f.Shown(El::Im_Game1) && f.Hidden(El::Im_Time) && seen == "0250";
                        }))
      << "game A with its high score 0250; read " << seen.toStdString();

  // Every lit segment of the four digits is equally thick.
  ExpectEvenDigitStrokes(session->Screenshot(), at, scale());
}

TEST_P(AtScale, TheWindowIconIsDrawnAtTheScreensRatio) {
  // Set once the splash window's first frame is out: 16, 32 and 48 px, each in as many
  // device pixels.
  QList<QSize> sizes;
  QElapsedTimer waited;
  waited.start();
  while (sizes.isEmpty() && waited.elapsed() < 10000) {
    sizes = session->IconSizes("About Moneyfall...");
    QThread::msleep(50);
  }
  QList<QSize> expected;
  for (int size : {16, 32, 48}) expected.push_back(DeviceSize({size, size}, scale()));
  EXPECT_EQ(sizes, expected);
}

INSTANTIATE_TEST_SUITE_P(Scales, AtScale, ::testing::Values(1.25, 1.75, 3.0), [](const auto& info) {
  return QString::number(info.param * 100).toStdString();
});

// A window manager tells the frame around the splash in the screen's pixels while the program
// places its windows in its own, scaled ones: the whole frame still stands in the middle.
TEST(AtAFractionalScale, TheSplashIsCentredByItsFrameUnderAWindowManager) {
  if (const auto missing = XSession::Missing(WindowManager::Openbox))
    GTEST_SKIP() << "end-to-end tests skipped: " << missing->toStdString();
  XSession session(WindowManager::Openbox, kScreen);
  ASSERT_TRUE(session.Started()) << "Xvfb or the window manager did not start";
  ASSERT_TRUE(
      session.StartProgram(MONEYFALL_PROGRAM, MONEYFALL_BUILD_DIR, {"QT_SCALE_FACTOR=1.25"}));
  ASSERT_TRUE(session.WindowRect("About Moneyfall...").has_value());
  // The frame comes a moment after the window.
  QThread::msleep(1500);
  const auto frame = session.FrameRect("About Moneyfall...");
  ASSERT_TRUE(frame.has_value());
  EXPECT_NEAR(frame->x(), (kScreen.width() - frame->width()) / 2, 2);
  EXPECT_NEAR(frame->y(), (kScreen.height() - frame->height()) / 2, 2);
}

}  // namespace
}  // namespace mf::e2e
