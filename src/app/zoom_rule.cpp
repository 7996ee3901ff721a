/*
 * Computes zoom factors for the face window. Each ZoomStep's factor is capped at the fit zoom.
 * From the current step it finds the next step up or down. It also adjusts a zoom so the window's
 * sides come out as whole device pixels at a given device pixel ratio.
 */
#include "app/zoom_rule.h"

#include <algorithm>
#include <cmath>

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
      // Fit and X1 both land here; Fit's own factor comes from StepZoom.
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
    // With fit 2.2 at X2 zooming in, X3 is passed over and Fit, 0.2 away, is taken. If no step
    // lies beyond, best_distance stays 0 and current is returned.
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

int WindowDevicePixels(double length, double ratio) {
  return static_cast<int>(std::floor(length * ratio + 0.5));
}

std::optional<int> WindowSide(int device_pixels, double ratio) {
  // Tries the guess and its neighbours, since rounding can land on either side. At ratio 1.5, 301
  // device pixels has no side: 200 gives 300 and 201 gives 302.
  const int guess = static_cast<int>(std::floor(device_pixels / ratio));
  for (int side = std::max(1, guess - 1); side <= guess + 2; ++side)
    if (WindowDevicePixels(side, ratio) == device_pixels) return side;
  return std::nullopt;
}

double WholeWindowZoom(double zoom, double ratio, int width, int height) {
  const auto whole = [&](double scale) {
    return WindowSide(WindowDevicePixels(width, scale), ratio) &&
           WindowSide(WindowDevicePixels(height, scale), ratio);
  };
  const double scale = zoom * ratio;
  if (whole(scale)) return zoom;
  // Tries scales within 20 thousandths of the current one, nearest first and the smaller first at
  // equal distance. It takes the first at which both sides map back to whole window sides, and
  // returns it divided by ratio.
  const double thousandths = std::round(scale * 1000);
  constexpr int kReach = 20;
  for (int k = 1; k <= kReach; ++k) {
    for (const int direction : {-1, +1}) {
      const double nearby = (thousandths + direction * k) / 1000;
      if (whole(nearby)) return nearby / ratio;
    }
  }
  return zoom;
}

}  // namespace mf
