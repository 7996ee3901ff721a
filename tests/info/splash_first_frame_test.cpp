// The splash window's first frame: kept from one start to the next, shown until the window
// has made its controls, and kept anew when the window draws otherwise.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "info/splash_first_frame.h"
#include "info_fixture.h"

namespace mf::testing {
namespace {

class SplashFirstFrame : public InfoWindows {
 protected:
  QImage Drawn(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // A splash window that starts from `frame`, beside the fixture's own.
  std::unique_ptr<TSplashForm> From(const QImage& frame) {
    return std::make_unique<TSplashForm>([this] { return &face; }, [this] { return &about; },
                                         Recording(), &TestPicture, frame);
  }

  QTemporaryDir folder;
  PictureCache cache{folder.path(), QStringLiteral("test")};
};

TEST_F(SplashFirstFrame, IsKeptAsTheWindowDrawsItselfAndWrittenAgainOnlyWhenThatChanges) {
  EXPECT_TRUE(KeptSplashFrame(cache, 1).isNull());
  KeepSplashFrame(splash, cache, 0);
  const QImage kept = KeptSplashFrame(cache, 1);
  ASSERT_FALSE(kept.isNull());
  EXPECT_EQ(kept.convertToFormat(QImage::Format_RGB32), Drawn(splash));
  EXPECT_EQ(kept.devicePixelRatio(), 1.0);
  EXPECT_TRUE(KeptSplashFrame(cache, 2).isNull());  // kept for its own ratio only

  // The same drawing is not written again; another one is.
  const QString file = cache.FileFor(QStringLiteral("SplashForm"), 1);
  ASSERT_TRUE(QFile::remove(file));
  KeepSplashFrame(splash, cache, FrameDigest(kept));
  EXPECT_FALSE(QFileInfo::exists(file));
  KeepSplashFrame(splash, cache, FrameDigest(kept) + 1);
  EXPECT_EQ(KeptSplashFrame(cache, 1).convertToFormat(QImage::Format_RGB32), Drawn(splash));
}

TEST_F(SplashFirstFrame, AFrameOfAnotherSizeIsNoFrame) {
  QImage small(100, 100, QImage::Format_RGB32);
  small.fill(Qt::red);
  ASSERT_TRUE(
      cache.Store(QStringLiteral("SplashForm"), 1, {{QStringLiteral("SplashForm"), small}}));
  EXPECT_TRUE(KeptSplashFrame(cache, 1).isNull());
}

TEST_F(SplashFirstFrame, IsShownUntilTheControlsAreMadeWhichThenDrawTheWindowAsBefore) {
  KeepSplashFrame(splash, cache, 0);
  // A frame that differs from the window everywhere, to tell which one is drawn.
  QImage frame = KeptSplashFrame(cache, 1);
  frame.invertPixels();
  const auto later = From(frame);
  EXPECT_FALSE(later->HasControls());
  EXPECT_EQ(later->findChild<QPushButton*>(), nullptr);
  EXPECT_EQ(Drawn(*later), frame.convertToFormat(QImage::Format_RGB32));

  later->BuildControls();
  EXPECT_TRUE(later->HasControls());
  EXPECT_TRUE(later->FirstFrame().isNull());
  EXPECT_EQ(Drawn(*later), Drawn(splash));
  later->BuildControls();  // once only
  EXPECT_EQ(later->findChildren<QPushButton*>().size(), 1);
}

TEST_F(SplashFirstFrame, APressOnThePictureOfPlayIsAPressOnPlay) {
  KeepSplashFrame(splash, cache, 0);
  const auto later = From(KeptSplashFrame(cache, 1));
  later->ShowCentred();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(later.get()));
  face.hide();
  const QPoint on_play(142, 278);
  QTest::mousePress(later.get(), Qt::LeftButton, {}, on_play);
  EXPECT_TRUE(later->HasControls());
  EXPECT_TRUE(later->isVisible());  // a push button acts on its release
  QTest::mouseRelease(later.get(), Qt::LeftButton, {}, on_play);
  EXPECT_FALSE(later->isVisible());
  EXPECT_TRUE(face.isVisible());
}

}  // namespace
}  // namespace mf::testing
