// The face's pictures at fractional pixel ratios: whole device pixels, one copy each, kept in
// the cache, and drawn pixel for pixel by the face window.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include "app/face_window.h"
#include "pictures/pixel_grid.h"
#include "support/fake_ports.h"
#include "timers/virtual_clock.h"

namespace mf {
namespace {

QRect UnitRect(El e) {
  const auto& i = Info(e);
  return {i.left, i.top, i.width, i.height};
}

// Columns striped in two colours of the element's own, so that a column drawn twice or left
// out shows; see-through elements are white on their left half.
QImage Striped(const ElementInfo& row, QSize device_size, qreal) {
  QImage image(device_size, QImage::Format_RGB32);
  for (int x = 0; x < image.width(); ++x) {
    const QRgb c = qRgb(20 + 3 * Index(row.id), x % 2 ? 60 : 160, 230 - 3 * Index(row.id));
    for (int y = 0; y < image.height(); ++y)
      image.setPixel(x, y, row.see_through && x < image.width() / 2 ? qRgb(255, 255, 255) : c);
  }
  return image;
}

constexpr qreal kRatios[] = {1.1, 1.2, 1.25, 4.0 / 3, 1.4, 1.5, 1.6, 1.75, 2.25, 2.5, 3.0};

TEST(FacePictures, CoverWholeDevicePixelsAtTheElementsPlaces) {
  for (const qreal s : kRatios) {
    const FacePictures pictures(s, &Striped);
    EXPECT_EQ(pictures.Scale(), s);
    for (const auto& row : kElementTable) {
      const QRect device = DeviceRect(UnitRect(row.id), s);
      const QPointF place = pictures.Place(row.id) * s;
      EXPECT_NEAR(place.x(), device.x(), 1e-9) << row.name << " at " << s;
      EXPECT_NEAR(place.y(), device.y(), 1e-9) << row.name << " at " << s;
      if (row.picture == PictureKind::None) continue;
      EXPECT_EQ(pictures.Get(row.id).size(), device.size()) << row.name << " at " << s;
      EXPECT_EQ(pictures.Get(row.id).devicePixelRatio(), s);
    }
  }
}

TEST(FacePictures, KeepOneCopyWithWhiteSeeThroughOnlyWhereTheElementIs) {
  const FacePictures pictures(1.25, &Striped);
  for (El e : {El::Im_Man1, El::Im_Moneta23, El::Im_Base, El::Im_Num3, El::Puls_Modo}) {
    const QImage image = pictures.Get(e).toImage();
    EXPECT_EQ(image.hasAlphaChannel() && qAlpha(image.pixel(0, 0)) == 0, Info(e).see_through)
        << Info(e).name;
  }
}

TEST(FacePictures, AreRenderedOncePerRatioAndReadBackFromTheCache) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const PictureCache cache(folder.path(), "sources");
  int rendered = 0;
  const auto counting = [&](const ElementInfo& row, QSize size, qreal s) {
    ++rendered;
    return Striped(row, size, s);
  };
  FacePictures first(1.25, counting, &cache);
  const int per_set = rendered;
  EXPECT_GT(per_set, 50);
  const QImage want = first.Get(El::Im_Man2).toImage();

  rendered = 0;
  FacePictures again(1.25, counting, &cache);
  EXPECT_EQ(rendered, 0) << "rendered again though the cache had the set";
  EXPECT_EQ(again.Get(El::Im_Man2).toImage(), want);

  // Another ratio is another set; a damaged set is made again.
  again.SetScale(1.75);
  EXPECT_EQ(rendered, per_set);
  EXPECT_EQ(again.Get(El::Im_Man2).size(), DeviceRect(UnitRect(El::Im_Man2), 1.75).size());
  QFile file(cache.FileFor("face", 1.25));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  file.resize(file.size() / 2);
  file.close();
  rendered = 0;
  FacePictures after_damage(1.25, counting, &cache);
  EXPECT_EQ(rendered, per_set);
  EXPECT_EQ(after_damage.Get(El::Im_Man2).toImage(), want);
}

TEST(FacePictures, AreDrawnPixelForPixelByTheFaceWindow) {
  testing::FakePorts quiet;
  VirtualClock clock;
  TForm1 device{clock, quiet.Ports()};
  for (const qreal s : kRatios) {
    FacePictures pictures(s, &Striped);
    FaceWindow face(device, pictures);
    QImage shot(DeviceSize({kFaceWidth, kFaceHeight}, s), QImage::Format_RGB32);
    shot.setDevicePixelRatio(s);
    face.render(&shot);
    // Opaque pictures that no later element covers: every stripe where it belongs.
    for (El e : {El::Puls_Modo, El::Puls_ACL, El::Im_NumPosPP}) {
      const QRect place = DeviceRect(UnitRect(e), s);
      const QImage picture = pictures.Get(e).toImage().convertToFormat(QImage::Format_RGB32);
      const QImage drawn = shot.copy(place).convertToFormat(QImage::Format_RGB32);
      EXPECT_TRUE(drawn == picture) << Info(e).name << " at " << s;
    }
  }
}

}  // namespace
}  // namespace mf
