/*
 * Builds the face's pixmaps for a device pixel ratio. For each kElementTable row that owns a
 * picture, a renderer draws an image at the element's device size, and white is made transparent
 * for see-through elements. SetScale is where pictures change: it tries the cache and checks that
 * the set lines up with the table. If not, it renders and stores again, then turns images into
 * pixmaps indexed by element id.
 */
#include "pictures/face_pictures.h"

#include <QString>

#include "pictures/pixel_grid.h"
#include "pictures/scaled_picture.h"

namespace mf {

namespace {

// Any pixel whose RGB is pure white becomes fully transparent, whatever its alpha; other pixels
// keep their colour.
QImage WhiteSeeThrough(const QImage& image) {
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if ((line[x] & 0xFFFFFFu) == 0xFFFFFFu) line[x] = qRgba(0, 0, 0, 0);
  }
  return argb;
}

PictureStyle StyleOf(PictureKind kind) {
  switch (kind) {
    case PictureKind::Jpeg:
    case PictureKind::JpegStrong:
      return PictureStyle::Photo;
    case PictureKind::Glyph:
      return PictureStyle::Glyph;
    default:
      return PictureStyle::Figure;
  }
}

QString NameOf(const ElementInfo& row) {
  return QString::fromUtf8(row.name.data(), static_cast<int>(row.name.size()));
}

QRect UnitRect(const ElementInfo& row) {
  return {row.left, row.top, row.width, row.height};
}

}  // namespace

QImage FacePictures::RenderEmbedded(const ElementInfo& owner, QSize device_size, qreal scale) {
  return RenderPicture(NameOf(owner), StyleOf(owner.picture), device_size, scale);
}

FacePictures::FacePictures(qreal device_pixel_ratio, Renderer render, const PictureCache* cache)
    : render_(std::move(render)), cache_(cache) {
  SetScale(device_pixel_ratio);
}

std::vector<NamedPicture> FacePictures::Render() const {
  std::vector<NamedPicture> rendered;
  for (const auto& row : kElementTable) {
    if (row.picture == PictureKind::None) continue;
    QImage image = render_(row, DeviceRect(UnitRect(row), scale_).size(), scale_);
    if (row.see_through && !image.isNull()) image = WhiteSeeThrough(image);
    rendered.push_back({NameOf(row), std::move(image)});
  }
  return rendered;
}

void FacePictures::SetScale(qreal device_pixel_ratio) {
  // scale_ starts at 0, so the constructor's first positive ratio always goes through.
  if (device_pixel_ratio <= 0 || device_pixel_ratio == scale_) return;
  scale_ = device_pixel_ratio;
  // Read back from the cache, the set comes faster than even the committed pictures decode.
  std::optional<std::vector<NamedPicture>> pictures;
  if (cache_) pictures = cache_->Load(QStringLiteral("face"), scale_);
  // A cached set is used only with one picture per picture-owning row, in table order and with
  // matching names; otherwise the loop below could run past its end or put pictures on the wrong
  // elements.
  const auto matches = [](const std::vector<NamedPicture>& set) {
    std::size_t i = 0;
    for (const auto& row : kElementTable) {
      if (row.picture == PictureKind::None) continue;
      if (i >= set.size() || set[i].name != NameOf(row)) return false;
      ++i;
    }
    return i == set.size();
  };
  if (!pictures || !matches(*pictures)) {
    pictures = Render();
    if (cache_) cache_->Store(QStringLiteral("face"), scale_, *pictures);
  }
  pictures_ = {};
  auto next = pictures->begin();
  for (const auto& row : kElementTable) {
    if (row.picture == PictureKind::None) continue;
    const auto i = static_cast<std::size_t>(Index(row.id));
    // A null image leaves that element's slot an empty pixmap.
    if (!next->image.isNull()) {
      pictures_[i] = QPixmap::fromImage(next->image);
      pictures_[i].setDevicePixelRatio(scale_);
    }
    ++next;
  }
}

const QPixmap& FacePictures::Get(El picture) const {
  return pictures_[static_cast<std::size_t>(Index(picture))];
}

QPoint FacePictures::Corner(El element) const {
  return DeviceRect(UnitRect(Info(element)), scale_).topLeft();
}

}  // namespace mf
