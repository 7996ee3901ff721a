// The face's pictures at fractional pixel ratios, drawn pixel for pixel by the face window.
#include <gtest/gtest.h>

#include <QPainter>

#include "app/face_window.h"
#include "pictures/pixel_grid.h"
#include "support/quiet_handheld.h"
#include "support/striped_face_pictures.h"

namespace mf {
namespace {

using testing::kFractionalRatios;
using testing::Striped;
using testing::UnitRect;

TEST(FacePictures, AreDrawnPixelForPixelByTheFaceWindow) {
  testing::QuietHandheld device;
  const FaceState laid_out;
  for (const qreal s : kFractionalRatios) {
    FacePictures pictures(s, &Striped);
    FaceWindow face(device.handheld, laid_out, pictures);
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
