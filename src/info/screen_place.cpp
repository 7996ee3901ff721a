/*
 * Screen helpers for placing the information windows; each one falls back to fixed values when
 * there is no primary screen.
 */
#include "info/screen_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace mf {

QPoint CentreOnScreen(const QRect& screen, const QSize& window) {
  // Example: a 275-wide window on a 1920-wide screen stands 822 pixels in; a window wider than the
  // screen stands at its left edge.
  const int left = std::max(0, (screen.width() - window.width()) / 2);
  const int top = std::max(0, (screen.height() - window.height()) / 2);
  return screen.topLeft() + QPoint(left, top);
}

QRect PrimaryScreenGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 640, 480);
}

bool CompositorPlacesWindows() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

qreal PrimaryScreenPixelRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 1.0;
}

}  // namespace mf
