#pragma once

#include <QEvent>
#include <QRect>
#include <QSize>
#include <cmath>

namespace mf {

// Where a length or an edge in the windows' own pixels lands on the screen's pixel grid at a
// device pixel ratio: on the nearest whole device pixel. Neighbouring pictures then meet
// without gaps or overlaps, and a picture covers whole device pixels only.
inline int DevicePixel(qreal units, qreal scale) {
  return static_cast<int>(std::floor(units * scale + 0.5));
}

inline QRect DeviceRect(const QRect& units, qreal scale) {
  const int left = DevicePixel(units.x(), scale);
  const int top = DevicePixel(units.y(), scale);
  return QRect(QPoint(left, top), QPoint(DevicePixel(units.x() + units.width(), scale) - 1,
                                         DevicePixel(units.y() + units.height(), scale) - 1));
}

inline QSize DeviceSize(const QSize& units, qreal scale) {
  return {DevicePixel(units.width(), scale), DevicePixel(units.height(), scale)};
}

// Whether a widget's pixel ratio may differ after this event: it is shown, or its window
// went to another screen (or, where Qt tells it, its screen changed its ratio).
inline bool MayChangePixelRatio(const QEvent& event) {
  switch (event.type()) {
    case QEvent::Show:
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
      return true;
    default:
      return false;
  }
}

}  // namespace mf
