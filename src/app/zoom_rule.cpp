#include "app/zoom_rule.h"

#include <algorithm>

namespace mf {

namespace {

double FixedZoom(ZoomStep step) {
  switch (step) {
    case ZoomStep::X1_5:
      return 1.5;
    case ZoomStep::X2:
      return 2;
    case ZoomStep::X3:
      return 3;
    default:
      return 1;
  }
}

// The step nearest to the current zoom on the side `direction` points to (+1 larger, -1
// smaller). A fixed step larger than `fit` would only draw as "fit" and is passed over; of two
// steps drawing alike, the one listed first wins.
ZoomStep NearestBeyond(ZoomStep current, double fit, int direction) {
  const double now = StepZoom(current, fit);
  ZoomStep best = current;
  double best_distance = 0;
  for (const ZoomStepName& entry : kZoomSteps) {
    if (entry.step != ZoomStep::Fit && FixedZoom(entry.step) > fit) continue;
    const double distance = (StepZoom(entry.step, fit) - now) * direction;
    if (distance > 0 && (best_distance == 0 || distance < best_distance)) {
      best = entry.step;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace

double StepZoom(ZoomStep step, double fit) {
  return step == ZoomStep::Fit ? fit : std::min(FixedZoom(step), fit);
}

ZoomStep ZoomIn(ZoomStep current, double fit) {
  return NearestBeyond(current, fit, +1);
}

ZoomStep ZoomOut(ZoomStep current, double fit) {
  return NearestBeyond(current, fit, -1);
}

}  // namespace mf
