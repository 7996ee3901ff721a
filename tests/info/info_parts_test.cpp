// The small parts of the information windows: centring, pictures, files, fonts, the frame.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QTemporaryDir>
#include <vector>

#include "info/bevel_frame.h"
#include "info/info_label.h"
#include "info/info_picture.h"
#include "info/screen_place.h"
#include "info/shell_open.h"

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

TEST(InfoPicture, TakesTheDoubleSizePictureOnlyOnHighDensityScreens) {
  std::vector<int> asked;
  const auto both = [&](const QString&, int scale) {
    asked.push_back(scale);
    QImage image(100 * scale, 50 * scale, QImage::Format_RGB32);
    image.fill(scale == 2 ? Qt::red : Qt::green);
    return image;
  };
  for (const qreal ratio : {1.0, 1.25, 1.49}) {
    const QPixmap p = InfoPicture("X", {100, 50}, ratio, both);
    EXPECT_EQ(p.devicePixelRatio(), 1.0) << ratio;
    EXPECT_EQ(p.deviceIndependentSize(), QSizeF(100, 50));
    EXPECT_EQ(p.toImage().pixel(0, 0), QColor(Qt::green).rgb());
  }
  for (const qreal ratio : {1.5, 2.0, 3.0}) {
    const QPixmap p = InfoPicture("X", {100, 50}, ratio, both);
    EXPECT_EQ(p.devicePixelRatio(), 2.0) << ratio;
    EXPECT_EQ(p.deviceIndependentSize(), QSizeF(100, 50));
    EXPECT_EQ(p.toImage().pixel(0, 0), QColor(Qt::red).rgb());
  }
}

TEST(InfoPicture, FallsBackToThePlainPictureAndIsEmptyWhenThereIsNone) {
  const auto plain_only = [](const QString&, int scale) {
    return scale == 1 ? QImage(100, 50, QImage::Format_RGB32) : QImage();
  };
  const QPixmap p = InfoPicture("X", {100, 50}, 2.0, plain_only);
  EXPECT_EQ(p.devicePixelRatio(), 1.0);
  EXPECT_EQ(p.size(), QSize(100, 50));
  EXPECT_TRUE(
      InfoPicture("X", {100, 50}, 1.0, [](const QString&, int) { return QImage(); }).isNull());
}

TEST(InfoPicture, EmbeddedPicturesHaveTheirLayoutSizeWhenPresent) {
  for (const auto& [name, size] : {std::pair{QStringLiteral("Im_Piccina"), QSize(228, 136)},
                                   std::pair{QStringLiteral("Im_Foto"), QSize(252, 84)}}) {
    const QImage plain = LoadEmbeddedInfoPicture(name, 1);
    if (!plain.isNull()) {
      EXPECT_EQ(plain.size(), size) << name.toStdString();
    }
    const QImage twice = LoadEmbeddedInfoPicture(name, 2);
    if (!twice.isNull()) {
      EXPECT_EQ(twice.size(), size * 2) << name.toStdString();
    }
  }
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
