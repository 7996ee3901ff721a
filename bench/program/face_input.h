#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "face/elements.h"

namespace mf::bench {

// Input as the window system hands it to the face window: key events and left-button
// presses and releases at the centre of an element.
inline void SendKey(QWidget& face, Qt::Key key, bool press) {
  QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&face, &event);
}

inline void SendClick(QWidget& face, El element, bool press) {
  const auto& info = Info(element);
  const QPointF local(info.left + info.width / 2, info.top + info.height / 2);
  QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local,
                    face.mapToGlobal(local), Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&face, &event);
}

inline QRect RectOf(El element) {
  const auto& info = Info(element);
  return {info.left, info.top, info.width, info.height};
}

}  // namespace mf::bench
