#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "face/elements.h"
#include "face/face_state.h"
#include "libretro/picture_decoder.h"

namespace mf::libretro {


// The face composed into one XRGB8888 frame, at 1x (662 x 375) or 2x (1324 x 750) with the
// double-size pictures: white, then every visible element with a picture in drawing order,
// see-through elements without their white pixels. Only the rectangles of changed elements
// are composed again, in the full drawing order, so the frame always equals a full draw.
class FaceCanvas {
 public:
  // Throws DeviceError naming a picture that is missing or cannot be decoded.
  explicit FaceCanvas(int scale);

  int Scale() const { return scale_; }
  int Width() const { return kFaceWidth * scale_; }
  int Height() const { return kFaceHeight * scale_; }
  std::size_t Pitch() const { return static_cast<std::size_t>(Width()) * sizeof(std::uint32_t); }
  const std::uint32_t* Pixels() const { return frame_.data(); }

  // The element's rectangle needs drawing again.
  void Changed(El e);
  void ChangedAll() { all_dirty_ = true; }
  // Draws what changed since the last call.
  void Update(const FaceState& face);

 private:
  struct Rect {
    int left, top, right, bottom;  // in face pixels, right and bottom exclusive
  };
  void Compose(const FaceState& face, const Rect& rect);

  int scale_;
  std::array<Picture, kElementCount> pictures_;
  std::vector<std::uint32_t> frame_;
  std::vector<Rect> dirty_;
  bool all_dirty_ = true;
};

}  // namespace mf::libretro
