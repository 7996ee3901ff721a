#pragma once

#include <QImage>
#include <QPixmap>
#include <array>
#include <functional>

#include "face/elements.h"

namespace mf {

// The face's pictures, one per element that owns one, ready to draw: as stored, and with
// white made see-through for elements whose see-through flag is on. On a high-density
// screen the double-size set is used, drawn at the same places and sizes.
class FacePictures {
 public:
  // Loads a picture by element name at a scale (1 or 2); a null image when there is none.
  using Loader = std::function<QImage(std::string_view name, PictureKind kind, int scale)>;

  // The pictures embedded in the program.
  static QImage LoadEmbedded(std::string_view name, PictureKind kind, int scale);

  explicit FacePictures(qreal device_pixel_ratio, Loader loader = &FacePictures::LoadEmbedded);

  // The picture owned by `picture`, drawn under the see-through flag of the element it is in.
  const QPixmap& Get(El picture, bool see_through) const;
  int Scale() const { return scale_; }

 private:
  int scale_;
  std::array<QPixmap, kElementCount> opaque_;
  std::array<QPixmap, kElementCount> see_through_;
};

}  // namespace mf
