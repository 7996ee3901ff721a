#include "info/info_picture.h"

namespace mf {

QImage LoadEmbeddedInfoPicture(const QString& name, int scale) {
  return QImage(QStringLiteral(":/pictures/%1x/%2.jpg").arg(scale).arg(name));
}

QPixmap InfoPicture(const QString& name, QSize size, qreal device_pixel_ratio,
                    const InfoPictureLoader& loader) {
  QImage image;
  if (device_pixel_ratio >= 1.5) image = loader(name, 2);
  if (image.isNull()) image = loader(name, 1);
  if (image.isNull() || size.width() <= 0) return {};
  QPixmap pixmap = QPixmap::fromImage(image);
  // Places and sizes stay in the window's pixels whichever picture is drawn.
  pixmap.setDevicePixelRatio(static_cast<qreal>(image.width()) / size.width());
  return pixmap;
}

}  // namespace mf
