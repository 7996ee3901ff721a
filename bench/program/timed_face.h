#pragma once

#include <QEvent>
#include <QPaintEvent>
#include <functional>

#include "app/face_window.h"

namespace mf::bench {

// The program's face window, telling when each paint of it ends (the picture drawn into the
// window's back buffer) and when each update ends (drawn and handed to the window system).
class TimedFace final : public FaceWindow {
 public:
  using FaceWindow::FaceWindow;

  std::function<void(QRect painted)> painted;
  std::function<void()> flushed;

 protected:
  void paintEvent(QPaintEvent* event) override {
    FaceWindow::paintEvent(event);
    if (painted) painted(event->rect());
  }

  bool event(QEvent* event) override {
    const bool update = event->type() == QEvent::UpdateRequest;
    const bool result = FaceWindow::event(event);
    if (update && flushed) flushed();
    return result;
  }
};

}  // namespace mf::bench
