#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include "face/elements.h"

namespace mf::testing {

// An element's place and size in the face's own pixels.
inline QRect UnitRect(El e) {
  const auto& i = Info(e);
  return {i.left, i.top, i.width, i.height};
}

// A stand-in for the face's pictures: columns striped in two colours of the element's own,
// so that a column drawn twice or left out shows; see-through elements are white on their
// left half.
inline QImage Striped(const ElementInfo& row, QSize device_size, qreal) {
  QImage image(device_size, QImage::Format_RGB32);
  for (int x = 0; x < image.width(); ++x) {
    const QRgb c = qRgb(20 + 3 * Index(row.id), x % 2 ? 60 : 160, 230 - 3 * Index(row.id));
    for (int y = 0; y < image.height(); ++y)
      image.setPixel(x, y, row.see_through && x < image.width() / 2 ? qRgb(255, 255, 255) : c);
  }
  return image;
}

// Fractional screen scales, where a picture's place and size round to whole device pixels.
inline constexpr qreal kFractionalRatios[] = {1.1,  1.2, 1.25, 4.0 / 3, 1.4, 1.5,
                                              1.6,  1.75, 2.25, 2.5,    3.0};

}  // namespace mf::testing
