/*
 * Loads each element's picture for the chosen scale from the embedded files and paints the face
 * into a white XRGB frame, recomposing only rectangles queued as dirty. Changed queues one
 * element's rectangle in face pixels; ChangedAll makes the next Update replace the queue with the
 * whole face; Compose clears a rectangle to white and redraws every visible element with a picture
 * that overlaps it, in table order.
 */
#include "libretro/face_canvas.h"

#include <algorithm>
#include <string>

#include "game/device_error.h"
#include "libretro/embedded_files.h"

namespace mf::libretro {

namespace {

// Also the see-through key: a see-through element's pixels of exactly this value are not drawn.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// For example Im_Base with a JPEG kind at scale 2 gives "pictures/2x/Im_Base.jpg"; any other
// picture kind is looked up as PNG.
std::string FileName(const ElementInfo& info, int scale) {
  const bool jpeg = info.picture == PictureKind::Jpeg || info.picture == PictureKind::JpegStrong;
  return "pictures/" + std::to_string(scale) + "x/" + std::string(info.name) +
         (jpeg ? ".jpg" : ".png");
}

}  // namespace

FaceCanvas::FaceCanvas(int scale)
    : scale_(scale), frame_(static_cast<std::size_t>(Width()) * Height(), kWhite) {
  for (const auto& info : kElementTable) {
    if (info.picture == PictureKind::None) continue;
    const std::string name = FileName(info, scale);
    const auto file = EmbeddedFile(name);
    // A missing file yields an empty picture, whose zero size fails the check below, so a missing
    // and a wrongly sized picture raise the same error.
    Picture picture = file ? DecodePicture(*file) : Picture{};
    if (picture.width != info.width * scale || picture.height != info.height * scale)
      throw DeviceError("Picture " + name + " is missing or not " +
                        std::to_string(info.width * scale) + " x " +
                        std::to_string(info.height * scale));
    pictures_[static_cast<std::size_t>(Index(info.id))] = std::move(picture);
  }
}

void FaceCanvas::Changed(El e) {
  const ElementInfo& info = Info(e);
  dirty_.push_back({info.left, info.top, info.left + info.width, info.top + info.height});
}

void FaceCanvas::Update(const FaceState& face) {
  if (all_dirty_) {
    // Queued rectangles are dropped since the whole face covers them all.
    dirty_.assign(1, Rect{0, 0, kFaceWidth, kFaceHeight});
    all_dirty_ = false;
  }
  for (const Rect& rect : dirty_) Compose(face, rect);
  dirty_.clear();
}

void FaceCanvas::Compose(const FaceState& face, const Rect& face_rect) {
  const int s = scale_;
  // The dirty rectangle is in face pixels; at scale 2 a rectangle 10..20 becomes frame pixels
  // 20..40.
  const Rect r{face_rect.left * s, face_rect.top * s, face_rect.right * s, face_rect.bottom * s};
  const auto width = static_cast<std::size_t>(Width());
  for (int y = r.top; y < r.bottom; ++y)
    std::fill_n(&frame_[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(r.left)],
                r.right - r.left, kWhite);

  for (const auto& info : kElementTable) {
    if (!face.Visible(info.id)) continue;
    // The pixels come from the slot of the element named by PictureOf, while the place is this
    // element's own.
    const auto owner = face.PictureOf(info.id);
    if (!owner) continue;
    const Picture& picture = pictures_[static_cast<std::size_t>(Index(*owner))];
    // The picture at the element's place, cut to the rectangle being drawn.
    const int x0 = info.left * s, y0 = info.top * s;
    // Clipped to both the rectangle being drawn and the picture's own size, so an overlap of
    // nothing is skipped.
    const int left = std::max(r.left, x0), right = std::min(r.right, x0 + picture.width);
    const int top = std::max(r.top, y0), bottom = std::min(r.bottom, y0 + picture.height);
    if (left >= right || top >= bottom) continue;
    for (int y = top; y < bottom; ++y) {
      const std::uint32_t* from =
          &picture
               .pixels[static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(picture.width) +
                       static_cast<std::size_t>(left - x0)];
      std::uint32_t* to =
          &frame_[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(left)];
      const int n = right - left;
      if (info.see_through) {
        for (int x = 0; x < n; ++x)
          if (from[x] != kWhite) to[x] = from[x];
      } else {
        std::copy_n(from, n, to);
      }
    }
  }
}

}  // namespace mf::libretro
