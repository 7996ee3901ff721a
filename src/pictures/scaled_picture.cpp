#include "pictures/scaled_picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <vector>

#include "face/elements.h"
#include "pictures/snapped_figure.h"

namespace mf {

namespace {

QString CommittedPath(const QString& name, int scale, const char* extension) {
  return QStringLiteral(":/pictures/%1x/%2.%3").arg(scale).arg(name, extension);
}

}  // namespace

QImage ReadRaster(const QString& path, QSize device_size) {
  // Most pictures are committed at some scales only; a reader opened on a name that is not
  // there warns (through Qt and libpng) before it fails.
  if (!QFileInfo::exists(path)) return {};
  // Read by its suffix's format alone: a reader left to find the format offers the file to
  // every image plugin in turn, which loads them all.
  QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
  reader.setAutoDetectImageFormat(false);
  const QSize full = reader.size();
  if (full.isValid() && device_size.isValid() && device_size.width() < full.width() &&
      device_size.height() < full.height())
    reader.setScaledSize(device_size);
  return reader.read();
}

QImage ScaledPhoto(const CommittedRaster& load, QSize device_size, qreal scale) {
  // The least raster at or above the ratio first, then the larger ones, then the smaller.
  std::vector<int> order;
  for (int committed = 1; committed <= 3; ++committed)
    if (committed >= scale) order.push_back(committed);
  for (int committed = 3; committed >= 1; --committed)
    if (committed < scale) order.push_back(committed);
  QImage source;
  for (int committed : order)
    if (source = load(committed, device_size); !source.isNull()) break;
  if (source.isNull() || source.size() == device_size) return source;
  return source.scaled(device_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage ThresholdedFigure(const QByteArray& svg, QSize device_size, qreal scale, QRgb paper) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid() || device_size.isEmpty()) return {};
  QImage image(device_size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawing at exactly the ratio; the picture's last pixel may be cut or left white.
    const QSizeF units = renderer.viewBoxF().size();
    renderer.render(&painter, QRectF(QPointF(0, 0), units * scale));
  }
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] = qGray(line[x]) < 128 ? qRgb(0, 0, 0) : paper;
  }
  return image;
}

QImage RenderPicture(const QString& name, PictureStyle style, QSize device_size, qreal scale) {
  if (style == PictureStyle::Photo)
    return ScaledPhoto(
        [&](int committed, QSize size) {
          return ReadRaster(CommittedPath(name, committed, "jpg"), size);
        },
        device_size, scale);
  const int whole = static_cast<int>(scale);
  if (whole == scale) {
    QImage committed = ReadRaster(CommittedPath(name, whole, "png"), {});
    if (committed.size() == device_size) return committed;
  }
  QFile file(QStringLiteral(":/art/%1.svg").arg(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray svg = file.readAll();
  const bool glyph = style == PictureStyle::Glyph;
  const QRgb paper = glyph ? QRgb{0xFF000000u | kLcdGrey} : qRgb(255, 255, 255);
  if (auto snapped =
          RenderSnappedFigure(svg, device_size, scale, paper, glyph ? Snap::Bars : Snap::Grid))
    return *snapped;
  return ThresholdedFigure(svg, device_size, scale, paper);
}

}  // namespace mf
