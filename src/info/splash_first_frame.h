#pragma once

#include <QImage>
#include <cstddef>

#include "pictures/picture_cache.h"

namespace mf {

class TSplashForm;

// The splash window's first frame (see TSplashForm) kept from one start to the next in the
// picture cache, for each pixel ratio.

// The frame kept for `ratio`, with that pixel ratio; a null image when there is none of the
// window's size.
QImage KeptSplashFrame(const PictureCache& cache, qreal ratio);

// A digest of a frame's pixels (0 for a null image): enough to tell a changed frame from the
// kept one without holding both.
std::size_t FrameDigest(const QImage& frame);

// Keeps the window as it draws itself now, controls and all, unless the frame kept before
// has this digest: fonts, the photo or the texts may have changed since it was kept.
void KeepSplashFrame(TSplashForm& splash, const PictureCache& cache, std::size_t kept_digest);

}  // namespace mf
