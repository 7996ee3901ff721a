#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <array>
#include <functional>

#include "face/elements.h"
#include "pictures/picture_cache.h"

namespace mf {

// The face's pictures, one per element that owns one, ready to draw at the device pixel ratio
// of the window's screen: photos smooth, LCD figures crisp in two colours. Each picture is
// kept once: with white made see-through when its element is see-through, as it is otherwise.
// Places and sizes stay in the face's own pixels; each picture covers whole device pixels.
class FacePictures {
 public:
  // Draws the picture an element owns, `device_size` pixels large, for a device pixel ratio;
  // a null image when there is none.
  using Renderer = std::function<QImage(const ElementInfo& owner, QSize device_size, qreal scale)>;

  // The pictures embedded in the program.
  static QImage RenderEmbedded(const ElementInfo& owner, QSize device_size, qreal scale);

  // With a cache, pictures rendered for a ratio are kept there and read back next time.
  explicit FacePictures(qreal device_pixel_ratio, Renderer render = &FacePictures::RenderEmbedded,
                        const PictureCache* cache = nullptr);

  // Draws the pictures again for another ratio (the window went to another screen).
  void SetScale(qreal device_pixel_ratio);
  qreal Scale() const { return scale_; }

  // The picture owned by `picture`.
  const QPixmap& Get(El picture) const;
  // Where an element's picture is drawn, in device pixels from the face's corner: the
  // element's top-left corner at the nearest device pixel, so that no picture is drawn across
  // a pixel boundary.
  QPoint Corner(El element) const;

 private:
  std::vector<NamedPicture> Render() const;

  Renderer render_;
  const PictureCache* cache_;
  qreal scale_ = 0;
  std::array<QPixmap, kElementCount> pictures_;
};

}  // namespace mf
