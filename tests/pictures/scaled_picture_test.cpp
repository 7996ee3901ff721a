// Pictures at any device pixel ratio: LCD figures on the pixel grid, photos from the
// sharpest committed raster.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <set>
#include <vector>

#include "support/ink_runs.h"
#include "pictures/pixel_grid.h"
#include "pictures/scaled_picture.h"
#include "pictures/snapped_figure.h"

namespace mf {
namespace {

// Ratios every ratio sweep below runs at. Most are non-integer, such as 1.1 and 4/3, so a unit of
// the drawing does not cover a whole number of device pixels and every edge must be rounded.
constexpr qreal kRatios[] = {1.1, 1.25, 4.0 / 3, 1.5, 1.75, 2.0, 2.5, 3.0};

// A pixel counts as ink only when its colour is exactly black. Alpha is masked off, so a dark grey
// edge pixel counts as no ink.
bool Ink(const QImage& image, int x, int y) {
  return (image.pixel(x, y) & 0xFFFFFF) == 0;
}

using testing::InkRuns;

// For every ratio and digit, ink runs are counted along three scan lines. Each lit segment must
// show up as exactly one run of DevicePixel(2, s) pixels, so rounding may not make one segment a
// pixel thicker than another.
TEST(Glyph, EverySegmentOfEveryDigitIsEquallyThickAtEveryRatio) {
  // Lit segments per digit: upper verticals (f, b), lower verticals (e, c), bars (a, g, d).
  const struct {
    // Counts of lit segments crossed by the row at 5 units, the row at 15 units and the column at
    // 6.5 units. For example, digit 4 lights f and b above, only c below, and only bar g, giving
    // {2, 1, 1}.
    int upper, lower, bars;
  } lit[10] = {{2, 2, 2}, {1, 1, 0}, {1, 1, 3}, {1, 1, 3}, {2, 1, 1},
               {1, 1, 3}, {1, 2, 3}, {1, 1, 1}, {2, 2, 3}, {2, 1, 3}};
  for (const qreal s : kRatios) {
    const int thick = DevicePixel(2, s);
    for (int d = 0; d < 10; ++d) {
      const QImage g = RenderPicture(QStringLiteral("Im_Num%1").arg(d), PictureStyle::Glyph,
                                     DeviceSize({12, 21}, s), s);
      ASSERT_EQ(g.size(), DeviceSize({12, 21}, s)) << d;
      // Across the middle of the upper and lower verticals, and down the middle of the bars.
      const std::vector<int> upper = InkRuns(g, int(5 * s), true);
      const std::vector<int> lower = InkRuns(g, int(15 * s), true);
      const std::vector<int> bars = InkRuns(g, int(6.5 * s), false);
      // The expected vector holds one copy of thick per lit segment. An empty expectation, as for
      // the bars of 1, demands no ink at all along that column.
      EXPECT_EQ(upper, std::vector<int>(lit[d].upper, thick)) << d << " at " << s;
      EXPECT_EQ(lower, std::vector<int>(lit[d].lower, thick)) << d << " at " << s;
      EXPECT_EQ(bars, std::vector<int>(lit[d].bars, thick)) << d << " at " << s;
    }
  }
}

// A rendered 8 lights every segment. At the fractional ratio 1.75 every pixel must still be pure
// black or the grey 0xDBDBDB, so no blended shades may appear.
TEST(Glyph, IsBlackOnTheScreensGreyOnly) {
  const QImage g = RenderPicture("Im_Num8", PictureStyle::Glyph, DeviceSize({12, 21}, 1.75), 1.75);
  std::set<QRgb> colours;
  for (int y = 0; y < g.height(); ++y)
    for (int x = 0; x < g.width(); ++x) colours.insert(g.pixel(x, y) & 0xFFFFFF);
  EXPECT_EQ(colours, (std::set<QRgb>{0x000000, 0xDBDBDB}));
}

// The three unit squares must come out as a single run of DevicePixel(3, s) pixels along row 0. If
// each square's edges were rounded on their own, the run could split at a gap or change length.
TEST(SnappedFigure, ShapesThatMeetOnTheGridKeepMeeting) {
  // Three unit cells side by side, as the mode marks' letters are drawn.
  const QByteArray svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='3' height='1'><g fill='#000'>"
      "<rect x='0' y='0' width='1' height='1'/><rect x='1' y='0' width='1' height='1'/>"
      "<rect x='2' y='0' width='1' height='1'/></g></svg>";
  for (const qreal s : kRatios) {
    const auto image =
        RenderSnappedFigure(svg, DeviceSize({3, 1}, s), s, qRgb(255, 255, 255), Snap::Grid);
    // RenderSnappedFigure returns an optional that is empty when it rejects the drawing, as the
    // next test shows.
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(InkRuns(*image, 0, true), std::vector<int>{DevicePixel(3, s)}) << s;
  }
}

// Only the filled black rectangle is accepted. A circle, a stroke, a rotation, a red fill, an
// incomplete point list and XML that is not well formed must each give an empty result.
TEST(SnappedFigure, TakesOnlyUprightBlackAndWhiteShapes) {
  const auto svg = [](const char* shape) {
    return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>") + shape +
           "</svg>";
  };
  EXPECT_TRUE(RenderSnappedFigure(svg("<rect width='2' height='3' fill='#000'/>"), {10, 10}, 1.25,
                                  0xFFFFFFFF, Snap::Bars));
  for (const char* shape : {
           "<circle cx='4' cy='4' r='2' fill='#000'/>",
           "<rect width='2' height='3' fill='#000' stroke='#000'/>",
           "<g transform='rotate(10)'><rect width='2' height='3' fill='#000'/></g>",
           "<rect width='2' height='3' fill='#f00'/>", "<polygon points='1,1 2' fill='#000'/>",
           "<rect width='2' height='3' fill='#000'>",  // not well formed
       })
    EXPECT_FALSE(RenderSnappedFigure(svg(shape), {10, 10}, 1.25, 0xFFFFFFFF, Snap::Bars)) << shape;
}

// At 1.25 the 20-unit figure becomes 25 by 25 pixels. It must hold only pure black and pure white,
// including the ellipse's curved edge.
TEST(Figure, CurvedFiguresComeOutInTwoColoursAtTheirScaledStrokeWidth) {
  const QByteArray svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20' viewBox='0 0 20 20'>"
      "<rect width='20' height='20' fill='#fff'/>"
      "<polyline points='2,10 18,10' stroke='#000' stroke-width='4' fill='none'/>"
      "<ellipse cx='10' cy='3' rx='2' ry='2' fill='#000'/></svg>";
  const QImage image = ThresholdedFigure(svg, DeviceSize({20, 20}, 1.25), 1.25, 0xFFFFFFFF);
  ASSERT_EQ(image.size(), QSize(25, 25));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y) & 0xFFFFFF;
      // ASSERT stops at the first stray colour rather than reporting every such pixel.
      ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << x << "," << y;
    }
  // The 4-unit line is 5 pixels thick all along.
  for (int x = 4; x < 21; ++x) EXPECT_EQ(InkRuns(image, x, false).back(), 5) << x;
}

// Each manifest row is tab-separated: name, kind, width and height in units, plus at least one
// more field. Rows of the glyph, mono and rgb24 kinds are rendered at every ratio and must have
// their device size and at least one black pixel.
TEST(Figure, EveryLcdFigureOfTheFaceRendersAtEveryRatio) {
  QFile manifest(QStringLiteral(MONEYFALL_MANIFEST));
  ASSERT_TRUE(manifest.open(QIODevice::ReadOnly | QIODevice::Text));
  int figures = 0;
  while (!manifest.atEnd()) {
    const QList<QByteArray> row = manifest.readLine().trimmed().split('\t');
    if (row.size() < 5 || row[0].startsWith('#')) continue;
    const bool glyph = row[1] == "glyph";
    // Rows of any other kind are skipped and not counted.
    if (!glyph && row[1] != "mono" && row[1] != "rgb24") continue;
    ++figures;
    const QSize units(row[2].toInt(), row[3].toInt());
    for (const qreal s : kRatios) {
      const QImage image = RenderPicture(QString::fromUtf8(row[0]),
                                         glyph ? PictureStyle::Glyph : PictureStyle::Figure,
                                         DeviceSize(units, s), s);
      ASSERT_EQ(image.size(), DeviceSize(units, s)) << row[0].constData() << " at " << s;
      int ink = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += Ink(image, x, y);
      EXPECT_GT(ink, 0) << row[0].constData() << " at " << s << " is blank";
    }
  }
  // The count guards against a manifest read that yields few or no figures, which would let the
  // loop pass vacuously.
  EXPECT_GT(figures, 50);
}

// Each case lists the scales the loader can supply and the scale that must be used. For 1.25 with
// {1, 3}, scale 2 is missing, so 3 is used. For 2.5 with {1, 2}, nothing reaches 2.5, so 2 is
// used. The last scale asked for must be the one used, so no raster is decoded after the choice.
TEST(Photo, ComesFromTheLeastCommittedRasterAtOrAboveTheRatio) {
  const struct {
    qreal ratio;
    std::vector<int> committed;  // the rasters there are
    int used;
  } cases[] = {
      {1.0, {1, 2, 3}, 1}, {1.25, {1, 2, 3}, 2}, {2.0, {1, 2, 3}, 2}, {2.5, {1, 2, 3}, 3},
      {4.0, {1, 2, 3}, 3}, {1.25, {1, 3}, 3},    {2.5, {1, 2}, 2},    {1.25, {1}, 1},
  };
  for (const auto& c : cases) {
    std::vector<int> asked;
    // The fake loader records every scale it is asked for and returns a null image for uncommitted
    // ones. A committed raster is 10 × scale pixels square, filled with red equal to its scale, so
    // the centre pixel tells which scale was drawn from.
    const auto load = [&](int scale, QSize) {
      asked.push_back(scale);
      if (std::find(c.committed.begin(), c.committed.end(), scale) == c.committed.end())
        return QImage();
      QImage image(10 * scale, 10 * scale, QImage::Format_RGB32);
      image.fill(qRgb(scale, 0, 0));
      return image;
    };
    const QSize device = DeviceSize({10, 10}, c.ratio);
    const QImage photo = ScaledPhoto(load, device, c.ratio);
    ASSERT_EQ(photo.size(), device) << c.ratio;
    EXPECT_EQ(qRed(photo.pixel(device.width() / 2, device.height() / 2)), c.used) << c.ratio;
    EXPECT_EQ(asked.back(), c.used) << c.ratio << ": decoded rasters it did not use";
  }
  // When no raster loads at all, the result is a null image.
  EXPECT_TRUE(ScaledPhoto([](int, QSize) { return QImage(); }, {10, 10}, 1.0).isNull());
}

// The decoder returns exactly the size asked for, at both 828 × 469 and 1324 × 750.
TEST(Photo, DecodesStraightAtTheSizeAsked) {
  const QImage photo = ReadRaster(":/pictures/2x/Im_Base.jpg", {828, 469});
  EXPECT_EQ(photo.size(), QSize(828, 469));
  EXPECT_EQ(ReadRaster(":/pictures/2x/Im_Base.jpg", {1324, 750}).size(), QSize(1324, 750));
}

// What Qt and its image plugins say while a test listens (a message handler has no state of
// its own).
QStringList& Said() {
  // A function-local static gives the capture-free handler somewhere to put messages. Each test
  // that listens clears it first.
  static QStringList said;
  return said;
}
// Every message is kept, whatever its type.
void Record(QtMsgType, const QMessageLogContext&, const QString& text) { Said() << text; }

// The previous handler is restored before any assertion, so it is back in place even if an
// assertion ends the test early. Any message while reading the missing 3x file or drawing at 3
// fails the test.
TEST(Raster, ThatIsNotCommittedIsNullAndSaysNothing) {
  Said().clear();
  const QtMessageHandler before = qInstallMessageHandler(&Record);
  // The LCD figures are committed at 1x and 2x only; at a ratio of 3 they are drawn.
  const QImage missing = ReadRaster(":/pictures/3x/Im_Num0.png", {});
  const QImage drawn = RenderPicture("Im_Num0", PictureStyle::Glyph, DeviceSize({12, 21}, 3), 3);
  qInstallMessageHandler(before);
  EXPECT_TRUE(missing.isNull());
  EXPECT_EQ(drawn.size(), DeviceSize({12, 21}, 3));
  EXPECT_TRUE(Said().isEmpty()) << Said().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace mf
