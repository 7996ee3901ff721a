#pragma once

#include <QEvent>
#include <QPaintEvent>
#include <chrono>
#include <functional>
#include <vector>

#include "app/face_window.h"

namespace mf::bench {

// The program's face window, telling when each paint of it ends (the picture drawn into the
// window's back buffer) and when each update ends (drawn and handed to the window system),
// and keeping how long each update took.
class TimedFace final : public FaceWindow {
 public:
  using FaceWindow::FaceWindow;

  std::function<void(QRect painted)> painted;
  std::function<void()> flushed;
  std::vector<double> update_ms;

 protected:
  void paintEvent(QPaintEvent* event) override {
    FaceWindow::paintEvent(event);
    if (painted) painted(event->rect());
  }

  bool event(QEvent* event) override {
    if (event->type() != QEvent::UpdateRequest) return FaceWindow::event(event);
    const auto start = std::chrono::steady_clock::now();
    const bool result = FaceWindow::event(event);
    update_ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    if (flushed) flushed();
    return result;
  }
};

}  // namespace mf::bench
