#include "info/splash_first_frame.h"

#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string_view>

#include "info/splash_form.h"
#include "pictures/pixel_grid.h"

namespace mf {

namespace {

const QString kFrameName = QStringLiteral("SplashForm");

QSize FrameSize(qreal ratio) {
  return DeviceSize({TSplashForm::kClientWidth, TSplashForm::kClientHeight}, ratio);
}

}  // namespace

QImage KeptSplashFrame(const PictureCache& cache, qreal ratio) {
  const auto kept = cache.Load(kFrameName, ratio);
  if (!kept || kept->size() != 1 || kept->front().name != kFrameName ||
      kept->front().image.size() != FrameSize(ratio))
    return {};
  QImage frame = kept->front().image;
  frame.setDevicePixelRatio(ratio);
  return frame;
}

std::size_t FrameDigest(const QImage& frame) {
  if (frame.isNull()) return 0;
  const QImage pixels = frame.convertToFormat(QImage::Format_RGB32);
  return std::hash<std::string_view>()(
      {reinterpret_cast<const char*>(pixels.constBits()), std::size_t(pixels.sizeInBytes())});
}

void KeepSplashFrame(TSplashForm& splash, const PictureCache& cache, std::size_t kept_digest) {
  const qreal ratio = splash.devicePixelRatioF();
  {
    QImage now(FrameSize(ratio), QImage::Format_RGB32);
    now.setDevicePixelRatio(ratio);
    splash.render(&now);
    if (FrameDigest(now) != kept_digest) cache.Store(kFrameName, ratio, {{kFrameName, now}});
  }
#ifdef __GLIBC__
  // The frames read, drawn and written at start are done with: their memory goes back to the
  // system rather than staying with the C library for allocations that never come.
  malloc_trim(0);
#endif
}

}  // namespace mf
