#include "pictures/window_icon.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <vector>

#include "pictures/pixel_grid.h"
#include "pictures/scaled_picture.h"

namespace mf {

namespace {

QString IconName(int device_pixels) {
  return QStringLiteral("icon-%1").arg(device_pixels);
}

// Smooth at every size drawn: its own grid is 32 pixels, and between the committed sizes
// two colours would lose the thin white lines.
QImage DrawnIcon(int device_pixels) {
  QFile file(QStringLiteral(":/art/icon.svg"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QSvgRenderer renderer(file.readAll());
  if (!renderer.isValid()) return {};
  QImage image(device_pixels, device_pixels, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(0, 0, device_pixels, device_pixels));
  return image;
}

std::vector<NamedPicture> IconPictures(qreal scale) {
  std::vector<NamedPicture> pictures;
  for (int size : kWindowIconSizes) {
    const int device = DevicePixel(size, scale);
    pictures.push_back({IconName(device), RenderWindowIcon(device)});
  }
  return pictures;
}

bool AllCommitted(qreal scale) {
  for (int size : kWindowIconSizes)
    if (!QFile::exists(QStringLiteral(":/icons/moneyfall-%1.png").arg(DevicePixel(size, scale))))
      return false;
  return true;
}

bool FitsRatio(const std::vector<NamedPicture>& pictures, qreal scale) {
  if (pictures.size() != kWindowIconSizes.size()) return false;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int device = DevicePixel(kWindowIconSizes[i], scale);
    if (pictures[i].name != IconName(device) || pictures[i].image.size() != QSize(device, device))
      return false;
  }
  return true;
}

// An icon that offers the window's sizes in its own pixels and gives, for each, the picture
// drawn at the device pixel ratio: asked for 16 px at 1.25, as a window system asks, it gives
// the 20 px picture itself. An icon of plain pixmaps offers their device sizes instead, and
// the 20 px size asked for at 1.25 comes out as the 40 px picture shrunk to 25.
class DevicePixelIcon : public QIconEngine {
 public:
  explicit DevicePixelIcon(std::vector<QPixmap> pictures) : pictures_(std::move(pictures)) {}

  QIconEngine* clone() const override { return new DevicePixelIcon(pictures_); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    if (!pictures_.empty())
      for (int size : kWindowIconSizes) sizes.push_back({size, size});
    return sizes;
  }

  // The picture of that size, else the least larger one (or the largest) scaled smoothly.
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    if (pictures_.empty() || size.isEmpty()) return {};
    const QPixmap* best = &pictures_.back();
    for (const QPixmap& p : pictures_)
      if (p.width() >= size.width() && p.height() >= size.height()) {
        best = &p;
        break;
      }
    if (best->size() == size) return *best;
    return best->scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QPixmap p = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    painter->drawPixmap(rect, p);
  }

 private:
  std::vector<QPixmap> pictures_;  // from the smallest
};

}  // namespace

QImage RenderWindowIcon(int device_pixels) {
  if (device_pixels <= 0) return {};
  // The committed sizes are read as PNG and nothing else: a reader left to find the format
  // offers the file to every image plugin in turn (GIF, ICO, SVG...), which loads them all.
  const QString committed = QStringLiteral(":/icons/moneyfall-%1.png").arg(device_pixels);
  if (QFile::exists(committed)) {
    QImage image = ReadRaster(committed, {});
    if (image.size() == QSize(device_pixels, device_pixels)) return image;
  }
  QImage image = DrawnIcon(device_pixels);
  if (image.isNull()) return image;
  const int last = device_pixels - 1;
  for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
    image.setPixel(corner, qRgba(0, 0, 0, 0));
  return image;
}

QIcon WindowIcon(qreal scale, const PictureCache* cache) {
  std::vector<NamedPicture> pictures;
  // The committed sizes are read faster than a cached copy of them.
  const bool cached = cache && !AllCommitted(scale);
  if (auto stored = cached ? cache->Load(QStringLiteral("window-icon"), scale) : std::nullopt;
      stored && FitsRatio(*stored, scale))
    pictures = std::move(*stored);
  else {
    pictures = IconPictures(scale);
    if (cached) cache->Store(QStringLiteral("window-icon"), scale, pictures);
  }
  std::vector<QPixmap> pixmaps;
  for (const NamedPicture& picture : pictures)
    if (!picture.image.isNull()) pixmaps.push_back(QPixmap::fromImage(picture.image));
  return QIcon(new DevicePixelIcon(std::move(pixmaps)));
}

}  // namespace mf
