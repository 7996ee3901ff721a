#pragma once

#include <optional>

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

// Device pixels for a length of the window's own, rounded as the window system rounds a
// window's size at a fractional ratio (to the nearest, halves up).
int WindowDevicePixels(double length, double ratio);
// The window side, in its own pixels, that is exactly `device_pixels` device pixels at
// `ratio`; none where the ratio skips that many (at 2, an odd number).
std::optional<int> WindowSide(int device_pixels, double ratio);
// The zoom at which a face of `width` x `height` of its own pixels, drawn at zoom x ratio
// device pixels each, is exactly as large as a window can be: `zoom` where it is, else the
// nearest such zoom within a fiftieth of a device pixel per face pixel (of two as near, the
// smaller), in thousandths of a device pixel.
// The window's last row and column are then the face's, never a blank line beside it.
double WholeWindowZoom(double zoom, double ratio, int width, int height);

}  // namespace mf
