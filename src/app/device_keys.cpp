/*
 * Maps a Qt key event to the device's key: the left arrow, the right arrow, or Other.
 */
#include "app/device_keys.h"

#include <QKeyEvent>

namespace mf {

Key DeviceKey(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Left) return Key::Left;
  if (event.key() == Qt::Key_Right) return Key::Right;
  return Key::Other;
}

}  // namespace mf
