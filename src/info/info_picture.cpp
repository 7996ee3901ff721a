/*
 * Loads the information windows' pictures. One loader reads the embedded raster for the committed
 * scale ScaledPhoto asks for, one wraps it with a cache, and InfoPicture turns the image into a
 * pixmap tagged with the device pixel ratio.
 */
#include "info/info_picture.h"

#include "pictures/pixel_grid.h"
#include "pictures/scaled_picture.h"

namespace mf {

QImage LoadEmbeddedInfoPicture(const QString& name, QSize device_size, qreal scale) {
  return ScaledPhoto(
      [&](int committed, QSize size) {
        return ReadRaster(QStringLiteral(":/pictures/%1x/%2.jpg").arg(committed).arg(name), size);
      },
      device_size, scale);
}

InfoPictureLoader CachedInfoPictures(const PictureCache& cache) {
  return [&cache](const QString& name, QSize device_size, qreal scale) {
    // A cached entry counts only if it holds exactly one image with this name and the requested
    // device size; anything else is rebuilt and stored over it.
    if (const auto stored = cache.Load(name, scale); stored && stored->size() == 1 &&
                                                     stored->front().name == name &&
                                                     stored->front().image.size() == device_size)
      return stored->front().image;
    QImage image = LoadEmbeddedInfoPicture(name, device_size, scale);
    // A null image is never stored, so a missing picture is looked for again each time.
    if (!image.isNull()) cache.Store(name, scale, {{name, image}});
    return image;
  };
}

QPixmap InfoPicture(const QString& name, QSize size, qreal device_pixel_ratio,
                    const InfoPictureLoader& loader) {
  if (size.isEmpty() || device_pixel_ratio <= 0) return {};
  const QImage image = loader(name, DeviceSize(size, device_pixel_ratio), device_pixel_ratio);
  if (image.isNull()) return {};
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(device_pixel_ratio);
  return pixmap;
}

}  // namespace mf
