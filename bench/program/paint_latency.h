#pragma once

#include <QRect>
#include <chrono>
#include <optional>
#include <vector>

#include "timed_face.h"

namespace mf::bench {

// Times an input from just before it is sent to the end of the first paint of the face that
// covers the element it changes, and to the end of that update (painted and handed to the
// window system).
class PaintLatency {
 public:
  explicit PaintLatency(TimedFace& face);

  // Call right before sending the input that changes `element_rect`.
  void Expect(QRect element_rect);

  const std::vector<double>& ToPaintMs() const { return to_paint_ms_; }
  const std::vector<double>& ToFlushMs() const { return to_flush_ms_; }
  // Inputs whose change was never painted before the next input.
  int Unpainted() const { return unpainted_; }

 private:
  using Instant = std::chrono::steady_clock::time_point;
  static double MsSince(Instant start);

  std::optional<QRect> expected_;
  bool painted_ = false;
  Instant sent_{};
  std::vector<double> to_paint_ms_;
  std::vector<double> to_flush_ms_;
  int unpainted_ = 0;
};

}  // namespace mf::bench
