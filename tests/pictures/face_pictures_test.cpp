// The face's pictures at fractional pixel ratios: whole device pixels, one copy each, kept in
// the cache.
#include "pictures/face_pictures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "pictures/pixel_grid.h"
#include "support/striped_face_pictures.h"

namespace mf {
namespace {

using testing::kFractionalRatios;
using testing::Striped;
using testing::UnitRect;

TEST(FacePictures, CoverWholeDevicePixelsAtTheElementsPlaces) {
  // For each fractional ratio, every element's corner must be its device rect's top-left. Only
  // elements that have a picture must also match the device size and carry the ratio.
  for (const qreal s : kFractionalRatios) {
    const FacePictures pictures(s, &Striped);
    EXPECT_EQ(pictures.Scale(), s);
    for (const auto& row : kElementTable) {
      const QRect device = DeviceRect(UnitRect(row.id), s);
      EXPECT_EQ(pictures.Corner(row.id), device.topLeft()) << row.name << " at " << s;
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
    // Pixel (0,0) must be transparent exactly for see-through elements. Any other element must
    // have no alpha channel or an opaque corner.
    EXPECT_EQ(image.hasAlphaChannel() && qAlpha(image.pixel(0, 0)) == 0, Info(e).see_through)
        << Info(e).name;
  }
}

TEST(FacePictures, AreRenderedOncePerRatioAndReadBackFromTheCache) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const PictureCache cache(folder.path(), "sources");
  int rendered = 0;
  // Wraps Striped to count renders, so the test can tell a cache hit (0 renders) from a full set.
  const auto counting = [&](const ElementInfo& row, QSize size, qreal s) {
    ++rendered;
    return Striped(row, size, s);
  };
  FacePictures first(1.25, counting, &cache);
  const int per_set = rendered;
  // A full set is more than 50 pictures, and per_set is the exact count to expect on each later
  // full render.
  EXPECT_GT(per_set, 50);
  const QImage want = first.Get(El::Im_Man2).toImage();

  rendered = 0;
  FacePictures again(1.25, counting, &cache);
  EXPECT_EQ(rendered, 0) << "rendered again though the cache had the set";
  EXPECT_EQ(again.Get(El::Im_Man2).toImage(), want);

  // Another ratio is another set; a damaged set is made again.
  again.SetScale(1.75);
  // rendered was reset before the cached 1.25 set, which rendered nothing, so this whole count
  // comes from the uncached 1.75 set.
  EXPECT_EQ(rendered, per_set);
  EXPECT_EQ(again.Get(El::Im_Man2).size(), DeviceRect(UnitRect(El::Im_Man2), 1.75).size());
  QFile file(cache.FileFor("face", 1.25));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // Halving the 1.25 file damages it, so the next construction must render the full set again and
  // still match want.
  file.resize(file.size() / 2);
  file.close();
  rendered = 0;
  FacePictures after_damage(1.25, counting, &cache);
  EXPECT_EQ(rendered, per_set);
  EXPECT_EQ(after_damage.Get(El::Im_Man2).toImage(), want);
}

}  // namespace
}  // namespace mf
