/*
 * Hooks the face's paint and flush callbacks so each Expect yields at most one paint time and one
 * flush time, both measured from that call.
 */
#include "paint_latency.h"

namespace mf::bench {

PaintLatency::PaintLatency(TimedFace& face) {
  face.painted = [this](QRect painted) {
    if (!expected_ || painted_ || !painted.intersects(*expected_)) return;
    to_paint_ms_.push_back(MsSince(sent_));
    painted_ = true;
  };
  face.flushed = [this] {
    if (!expected_ || !painted_) return;
    to_flush_ms_.push_back(MsSince(sent_));
    expected_.reset();
  };
}

void PaintLatency::Expect(QRect element_rect) {
  // A previous input still unpainted counts as lost; one painted but never flushed is dropped
  // uncounted.
  if (expected_ && !painted_) ++unpainted_;
  expected_ = element_rect;
  painted_ = false;
  sent_ = std::chrono::steady_clock::now();
}

double PaintLatency::MsSince(Instant start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace mf::bench
