/*
 * Loads each element's picture, preferring the double-size set on dense screens and falling back
 * to single size. It keeps an opaque and a see-through copy, indexed by element, each tagged with
 * a device pixel ratio so it draws at the table's size.
 */
#include "app/face_pictures.h"

#include <QString>

namespace mf {

namespace {

QPixmap WhiteSeeThrough(const QImage& image) {
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if ((line[x] & 0xFFFFFFu) == 0xFFFFFFu) line[x] = qRgba(0, 0, 0, 0);
  }
  return QPixmap::fromImage(argb);
}

}  // namespace

QImage FacePictures::LoadEmbedded(std::string_view name, PictureKind kind, int scale) {
  const bool jpeg = kind == PictureKind::Jpeg || kind == PictureKind::JpegStrong;
  const QString path = QStringLiteral(":/pictures/%1x/%2.%3")
                           .arg(scale)
                           .arg(QString::fromUtf8(name.data(), static_cast<int>(name.size())))
                           .arg(jpeg ? "jpg" : "png");
  return QImage(path);
}

FacePictures::FacePictures(qreal device_pixel_ratio, Loader loader)
    : scale_(device_pixel_ratio >= 1.5 ? 2 : 1) {
  for (const auto& row : kElementTable) {
    if (row.picture == PictureKind::None) continue;
    QImage image = loader(row.name, row.picture, scale_);
    if (image.isNull() && scale_ == 2) image = loader(row.name, row.picture, 1);
    if (image.isNull()) continue;
    // Places and sizes stay in the table's pixels whatever set is drawn.
    const qreal ratio = static_cast<qreal>(image.width()) / row.width;
    const auto i = static_cast<std::size_t>(Index(row.id));
    opaque_[i] = QPixmap::fromImage(image);
    opaque_[i].setDevicePixelRatio(ratio);
    see_through_[i] = WhiteSeeThrough(image);
    see_through_[i].setDevicePixelRatio(ratio);
  }
}

const QPixmap& FacePictures::Get(El picture, bool see_through) const {
  const auto i = static_cast<std::size_t>(Index(picture));
  return see_through ? see_through_[i] : opaque_[i];
}

}  // namespace mf
