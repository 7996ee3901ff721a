// The small parts of the information windows: centring, pictures, files, fonts, the frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QTemporaryDir>
#include <vector>

#include "info/bevel_frame.h"
#include "info/info_label.h"
#include "info/info_picture.h"
#include "info/picture_label.h"
#include "info/screen_place.h"
#include "info/shell_open.h"
#include "pictures/pixel_grid.h"

namespace mf {
namespace {

struct CentreCase {
  QRect screen;
  QSize window;
  QPoint expected;
};

TEST(CentreOnScreen, HalvesTheSpareRoomRoundingDownAndNeverGoesAboveOrLeft) {
  const CentreCase cases[] = {
      {{0, 0, 1280, 800}, {662, 375}, {309, 212}},
      {{0, 0, 800, 600}, {662, 375}, {69, 112}},
      {{0, 0, 1024, 768}, {285, 300}, {369, 234}},
      {{0, 0, 663, 376}, {662, 375}, {0, 0}},  // one spare pixel: div rounds it away
      {{0, 0, 664, 377}, {662, 375}, {1, 1}},
      {{0, 0, 600, 300}, {662, 375}, {0, 0}},  // a screen smaller than the window
      {{1920, 0, 1280, 1024}, {662, 375}, {1920 + 309, 324}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CentreOnScreen(c.screen, c.window), c.expected)
        << c.screen.width() << "x" << c.screen.height();
}

TEST(InfoPicture, CoversItsPlaceInWholeDevicePixelsAtEveryRatio) {
  const struct {
    qreal ratio;
    QSize device;
  } cases[] = {{1.0, {228, 136}}, {1.25, {285, 170}}, {1.75, {399, 238}}, {3.0, {684, 408}}};
  for (const auto& c : cases) {
    QSize asked;
    const auto render = [&](const QString&, QSize device_size, qreal) {
      asked = device_size;
      QImage image(device_size, QImage::Format_RGB32);
      image.fill(Qt::green);
      return image;
    };
    const QPixmap p = InfoPicture("X", {228, 136}, c.ratio, render);
    EXPECT_EQ(asked, c.device) << c.ratio;
    EXPECT_EQ(p.size(), c.device) << c.ratio;
    EXPECT_EQ(p.devicePixelRatio(), c.ratio);
  }
  EXPECT_TRUE(InfoPicture("X", {228, 136}, 1.25, [](const QString&, QSize, qreal) {
                return QImage();
              }).isNull());
}

TEST(PictureLabel, DrawsItsPictureOncePerPixelRatio) {
  std::vector<qreal> drawn;
  QWidget window;
  auto* label = new PictureLabel(
      "X", {5, 6, 100, 50},
      [&](const QString&, QSize size, qreal ratio) {
        drawn.push_back(ratio);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::green);
        return image;
      },
      &window);
  EXPECT_EQ(label->objectName(), "X");
  EXPECT_EQ(label->geometry(), QRect(5, 6, 100, 50));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(label->pixmap().size(), DeviceSize({100, 50}, drawn[0]));
  // Shown, or told of a screen change, at the same ratio: nothing is drawn again.
  window.show();
  QEvent screen_change(QEvent::ScreenChangeInternal);
  QApplication::sendEvent(label, &screen_change);
  EXPECT_EQ(drawn.size(), 1u);
  EXPECT_EQ(label->Ratio(), label->devicePixelRatioF());
}

TEST(InfoPicture, EmbeddedPicturesHaveTheirLayoutSizeAtEveryCommittedScale) {
  for (const auto& [name, size] : {std::pair{QStringLiteral("Im_Piccina"), QSize(228, 136)},
                                   std::pair{QStringLiteral("Im_Foto"), QSize(252, 84)}}) {
    for (int scale : {1, 2, 3})
      EXPECT_EQ(QImage(QStringLiteral(":/pictures/%1x/%2.jpg").arg(scale).arg(name)).size(),
                size * scale)
          << name.toStdString() << " at " << scale << "x";
    EXPECT_EQ(LoadEmbeddedInfoPicture(name, {285, 170}, 1.25).size(), QSize(285, 170));
  }
}

TEST(InfoPicture, CachedPicturesAreMadeOnceAndReadBack) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const PictureCache cache(folder.path(), "sources");
  const auto cached = CachedInfoPictures(cache);
  const QImage made = cached("Im_Piccina", {285, 170}, 1.25);
  ASSERT_EQ(made.size(), QSize(285, 170));
  ASSERT_TRUE(QFileInfo::exists(cache.FileFor("Im_Piccina", 1.25)));
  // A stored copy is what comes back, not a new rendering.
  QImage marked = made.convertToFormat(QImage::Format_RGB32);
  marked.fill(Qt::magenta);
  ASSERT_TRUE(cache.Store("Im_Piccina", 1.25, {{"Im_Piccina", marked}}));
  EXPECT_EQ(cached("Im_Piccina", {285, 170}, 1.25).pixel(5, 5), QColor(Qt::magenta).rgb());
  // A copy of another size is not taken for this one.
  EXPECT_EQ(cached("Im_Piccina", {286, 170}, 1.25).size(), QSize(286, 170));
}

TEST(CurrentDirectoryFile, IsTheNamedFileOfTheCurrentDirectoryAtTheMomentOfTheCall) {
  const QString before = QDir::currentPath();
  QTemporaryDir one, two;
  ASSERT_TRUE(one.isValid() && two.isValid());
  ASSERT_TRUE(QDir::setCurrent(one.path()));
  const QUrl first = CurrentDirectoryFile("readme.txt");
  ASSERT_TRUE(QDir::setCurrent(two.path()));
  const QUrl second = CurrentDirectoryFile("whatsnew.txt");
  QDir::setCurrent(before);
  EXPECT_TRUE(first.isLocalFile());
  EXPECT_EQ(first.toLocalFile(), QDir(one.path()).canonicalPath() + "/readme.txt");
  EXPECT_EQ(second.toLocalFile(), QDir(two.path()).canonicalPath() + "/whatsnew.txt");
}

TEST(PixelFont, GivesTheCharacterHeightInPixelsWhateverTheScreen) {
  const QFont font = PixelFont("Arial", 12, true, true);
  EXPECT_EQ(font.pixelSize(), 12);
  EXPECT_EQ(font.pointSize(), -1);
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.underline());
  const QFontInfo resolved(font);
  EXPECT_EQ(resolved.pixelSize(), 12);
  // Arial itself, or the metric-compatible Liberation Sans that stands in for it.
  EXPECT_TRUE(resolved.family() == "Arial" || resolved.family() == "Liberation Sans")
      << resolved.family().toStdString();
}

TEST(FitTextToBox, DrawsASlightlyTooWideTextCloserAndLeavesOthersAlone) {
  QLabel fits, tight, far_too_long;
  for (QLabel* label : {&fits, &tight, &far_too_long}) label->setFont(PixelFont("Arial", 11));
  fits.setText("My hobby:");
  tight.setText("My real name:");
  far_too_long.setText("My real name: a good deal longer than its box");
  for (QLabel* label : {&fits, &tight, &far_too_long}) {
    label->setFixedSize(
        static_cast<int>(QFontMetricsF(label->font()).horizontalAdvance("My real name:")) - 2, 14);
    FitTextToBox(*label);
  }
  EXPECT_EQ(fits.font().letterSpacing(), 0.0);
  EXPECT_LT(tight.font().letterSpacing(), 0.0);
  EXPECT_GE(tight.font().letterSpacing(), -kMostTightening);
  EXPECT_LE(QFontMetricsF(tight.font()).horizontalAdvance(tight.text()), tight.width());
  EXPECT_GT(QFontMetricsF(tight.font()).horizontalAdvance(tight.text()), tight.width() - 1);
  // Beyond the limit the text is clipped rather than squeezed out of shape.
  EXPECT_EQ(far_too_long.font().letterSpacing(), -kMostTightening);
  EXPECT_EQ(far_too_long.font().pixelSize(), 11);
}

TEST(BevelFrame, DrawsALightOutlineAndADarkOneOffsetByOnePixelAndNothingInside) {
  QWidget back;
  back.setFixedSize(40, 30);
  QPalette palette = back.palette();
  palette.setColor(QPalette::Window, Qt::blue);
  back.setPalette(palette);
  back.setAutoFillBackground(true);
  BevelFrame frame(&back);
  frame.setGeometry(5, 5, 20, 10);
  const QImage shot = back.grab().toImage();
  const QRgb light = QColor::fromRgb(BevelFrame::kLight).rgb();
  const QRgb dark = QColor::fromRgb(BevelFrame::kDark).rgb();
  const QRgb blue = QColor(Qt::blue).rgb();
  // Frame pixels 0..19 x 0..9 sit at 5..24 x 5..14.
  EXPECT_EQ(shot.pixel(5, 5), light);   // top-left corner
  EXPECT_EQ(shot.pixel(5, 13), light);  // left side, down to one pixel short of the bottom
  EXPECT_EQ(shot.pixel(5, 14), blue);   // the light outline stops short
  EXPECT_EQ(shot.pixel(23, 8), light);  // light right side, one pixel in
  EXPECT_EQ(shot.pixel(24, 8), dark);   // dark right side on the edge
  EXPECT_EQ(shot.pixel(12, 14), dark);  // dark bottom on the edge
  EXPECT_EQ(shot.pixel(12, 6), dark);   // dark top, under the light one
  EXPECT_EQ(shot.pixel(6, 9), dark);    // dark left, beside the light one
  EXPECT_EQ(shot.pixel(12, 9), blue);   // inside: what lies beneath
  EXPECT_EQ(shot.pixel(4, 4), blue);    // outside
  EXPECT_TRUE(frame.testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
}  // namespace mf
