#pragma once

#include "app/zoom_step.h"

namespace mf {

// How many times its own pixels the face is drawn at a zoom step, where `fit` is the largest
// zoom at which the face fits the screen: a step larger than that is drawn at `fit`, so the
// window never opens larger than the screen.
double StepZoom(ZoomStep step, double fit);

// The next step larger (ZoomIn) or smaller (ZoomOut) than what `current` draws, among those
// that fit (the steps by their zoom; "fit" among them at its own); `current` when there is none.
ZoomStep ZoomIn(ZoomStep current, double fit);
ZoomStep ZoomOut(ZoomStep current, double fit);

}  // namespace mf
