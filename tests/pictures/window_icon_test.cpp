// The window icon at any device pixel ratio: each size as many device pixels large, drawn
// from the icon's drawing, and kept in the cache once drawn.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <cmath>

#include "pictures/window_icon.h"

namespace mf {
namespace {

// The picture the icon gives for a size in the window's own pixels at a device pixel ratio,
// as a window system asks for it.
QImage Picture(const QIcon& icon, int size, qreal ratio) {
  return icon.pixmap(QSize(size, size), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Committed(int size) {
  QImageReader png(QStringLiteral(":/icons/moneyfall-%1.png").arg(size), "png");
  png.setAutoDetectImageFormat(false);
  return png.read().convertToFormat(QImage::Format_ARGB32);
}

// Mean difference in grey, 0..255, between two pictures of one size, on white.
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
  return sum / (a.width() * a.height());
}

double InkShare(const QImage& image) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128;
  return double(ink) / (image.width() * image.height());
}

TEST(WindowIcon, CarriesEachSizeAtTheRatioDrawnFromTheIconsDrawing) {
  // The icon's 256 px picture, drawn independently of the program, brought down to each size:
  // what the icon must look like there.
  const QImage reference = Committed(256);
  const struct {
    qreal ratio;
    int device[3];  // for 16, 32 and 48 px
  } cases[] = {
      {1, {16, 32, 48}}, {1.25, {20, 40, 60}}, {1.5, {24, 48, 72}}, {1.75, {28, 56, 84}},
      {2, {32, 64, 96}}, {2.5, {40, 80, 120}}, {3, {48, 96, 144}},
  };
  for (const auto& c : cases) {
    const QIcon icon = WindowIcon(c.ratio);
    ASSERT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}})) << c.ratio;
    for (int i = 0; i < 3; ++i) {
      const int n = c.device[i];
      const QImage image = Picture(icon, kWindowIconSizes[i], c.ratio);
      const QString at = QStringLiteral("%1 px at %2").arg(n).arg(c.ratio);
      ASSERT_EQ(image.size(), QSize(n, n)) << at.toStdString();
      // The picture drawn for that size, not another one scaled to it.
      EXPECT_EQ(image, RenderWindowIcon(n).convertToFormat(QImage::Format_ARGB32))
          << at.toStdString();
      // Opaque, with see-through corners, and a figure on white: neither blank nor filled.
      EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << at.toStdString();
      EXPECT_EQ(qAlpha(image.pixel(n - 1, n - 1)), 0) << at.toStdString();
      EXPECT_EQ(qAlpha(image.pixel(n / 2, n / 2)), 255) << at.toStdString();
      EXPECT_GT(InkShare(image), 0.2) << at.toStdString();
      EXPECT_LT(InkShare(image), 0.6) << at.toStdString();
      if (n == 16) continue;  // the hand-fitted small drawing
      // The icon's figure at its place and size...
      const QImage expected =
          reference.scaled(n, n, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      EXPECT_LT(MeanDifference(image, expected), 30) << at.toStdString();
      // ...and not the 16 px picture blown up pixel by pixel.
      const QImage blown =
          Committed(16).scaled(n, n, Qt::IgnoreAspectRatio, Qt::FastTransformation);
      EXPECT_NE(image, blown) << at.toStdString();
      EXPECT_GT(MeanDifference(blown, expected), MeanDifference(image, expected))
          << at.toStdString();
    }
  }
}

TEST(WindowIcon, CommittedSizesAreUsedAsTheyAreTheOthersDrawnSmoothly) {
  const auto greys = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const int g = qGray(image.pixel(x, y));
        n += qAlpha(image.pixel(x, y)) == 255 && g > 0 && g < 255;
      }
    return n;
  };
  for (int size : {16, 32, 48})
    EXPECT_EQ(RenderWindowIcon(size).convertToFormat(QImage::Format_ARGB32), Committed(size))
        << size;
  EXPECT_EQ(greys(RenderWindowIcon(32)), 0);  // the LCD's black and white
  EXPECT_GT(greys(RenderWindowIcon(20)), 0);
  EXPECT_TRUE(RenderWindowIcon(0).isNull());
}

TEST(WindowIcon, DrawnSizesAreKeptInTheCacheAndReadBack) {
  QTemporaryDir folder;
  const PictureCache cache(folder.path(), "abc123");
  WindowIcon(1, &cache);  // every size is committed: nothing to keep
  EXPECT_FALSE(QFileInfo::exists(cache.FileFor("window-icon", 1)));

  const QIcon drawn = WindowIcon(1.25, &cache);
  const auto kept = cache.Load("window-icon", 1.25);
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->size(), 3u);
  EXPECT_EQ(kept->at(1).name, "icon-40");
  EXPECT_EQ(kept->at(1).image.convertToFormat(QImage::Format_ARGB32), Picture(drawn, 32, 1.25));

  // What the cache holds is used as it is...
  std::vector<NamedPicture> marked = *kept;
  for (NamedPicture& p : marked) p.image.fill(qRgb(1, 2, 3));
  ASSERT_TRUE(cache.Store("window-icon", 1.25, marked));
  EXPECT_EQ(WindowIcon(1.25, &cache).pixmap(QSize(60, 60)).toImage().pixel(30, 30), qRgb(1, 2, 3));
  // ...unless it does not fit the ratio's sizes: then it is drawn again.
  marked[2].image = QImage(59, 59, QImage::Format_ARGB32);
  marked[2].image.fill(qRgb(1, 2, 3));
  ASSERT_TRUE(cache.Store("window-icon", 1.25, marked));
  const QIcon redrawn = WindowIcon(1.25, &cache);
  EXPECT_EQ(Picture(redrawn, 48, 1.25).size(), QSize(60, 60));
  EXPECT_EQ(Picture(redrawn, 32, 1.25), Picture(drawn, 32, 1.25));
}

}  // namespace
}  // namespace mf
