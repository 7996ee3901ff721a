/*
 * Checks a frontend's frame against the pictures built into the core. Each picture is decoded once
 * per scale and cached. Shows compares an element's picture pixel by pixel at the element's place.
 * WhiteSeeThrough checks that white in a see-through picture lets a non-white screen beneath show
 * through. Digits reads each digit position by trying the ten glyphs and, failing those, by
 * comparing it with the screen copy. Places are in face units times the scale, and pixels under
 * the three mode marks are skipped except when a mark itself is read.
 */
#include "face_reader.h"

#include <map>
#include <string>

#include "libretro/embedded_files.h"
#include "libretro/picture_decoder.h"

namespace mf::testing {

namespace {

// This is integer division: a frame 2 × kFaceWidth wide gives scale 2, and widths between
// multiples round down.
int ScaleOf(const TestFrontend& f) {
  return f.Width() / kFaceWidth;
}

const libretro::Picture& PictureAt(El picture, int scale) {
  // The cache lives for the rest of the process, keyed by picture and scale, and a width of 0
  // marks a slot not yet decoded. std::map never moves its nodes, so the returned reference stays
  // valid.
  static std::map<std::pair<El, int>, libretro::Picture> cache;
  auto& slot = cache[{picture, scale}];
  if (slot.width == 0) {
    const auto& info = Info(picture);
    const bool jpeg = info.picture == PictureKind::Jpeg || info.picture == PictureKind::JpegStrong;
    // This builds, for example, pictures/2x/<name>.jpg. Both JPEG kinds use .jpg and every other
    // picture uses .png.
    const std::string name = "pictures/" + std::to_string(scale) + "x/" + std::string(info.name) +
                             (jpeg ? ".jpg" : ".png");
    slot = libretro::DecodePicture(*libretro::EmbeddedFile(name));
  }
  return slot;
}

constexpr El kModeMarks[] = {El::Im_Time, El::Im_Game1, El::Im_Game2};

bool IsModeMark(El e) {
  for (El mark : kModeMarks)
    if (e == mark) return true;
  return false;
}

// Takes face-unit coordinates. Each mark's rectangle is half-open, so its right and bottom edges
// are excluded.
bool UnderModeMarks(int x, int y) {
  for (El mark : kModeMarks) {
    const auto& i = Info(mark);
    if (x >= i.left && x < i.left + i.width && y >= i.top && y < i.top + i.height) return true;
  }
  return false;
}

}  // namespace

bool FaceReader::Shows(El element, El picture_of) const {
  const int s = ScaleOf(frontend_);
  const auto& info = Info(element);
  const libretro::Picture& picture = PictureAt(picture_of, s);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
      // White pixels of a see-through picture are not drawn, so they are not checked.
      if (info.see_through && p == 0xFFFFFF) continue;
      const int fx = info.left * s + x, fy = info.top * s + y;
      // A mark is read by its own pixels; anything else leaves the marks' places out.
      if (!IsModeMark(element) && UnderModeMarks(fx / s, fy / s)) continue;
      if (frontend_.Pixel(fx, fy) != p) return false;
    }
  return true;
}

bool FaceReader::WhiteSeeThrough(El element) const {
  const int s = ScaleOf(frontend_);
  const auto& info = Info(element);
  const auto& base = Info(El::Im_Base2);
  const libretro::Picture& picture = PictureAt(element, s);
  const libretro::Picture& screen = PictureAt(El::Im_Base2, s);
  int checked = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      if (picture.pixels[static_cast<std::size_t>(y * picture.width + x)] != 0xFFFFFF) continue;
      const int fx = info.left * s + x, fy = info.top * s + y;
      // The screen copy is indexed by the frame position relative to Im_Base2's place, so the
      // element must lie inside that copy.
      const std::uint32_t beneath = screen.pixels[static_cast<std::size_t>(
          (fy - base.top * s) * screen.width + (fx - base.left * s))];
      // Where the copy beneath is white too, a white frame pixel proves nothing, so the pixel is
      // neither checked nor counted.
      if (beneath == 0xFFFFFF) continue;
      ++checked;
      if (frontend_.Pixel(fx, fy) == 0xFFFFFF) return false;
    }
  // The result is false when no pixel could be checked, so a picture with no telling white pixels
  // does not pass.
  return checked > 0;
}

std::string FaceReader::Digits() const {
  static constexpr El kPositions[] = {El::Im_NumPos1, El::Im_NumPos2, El::Im_NumPos3,
                                      El::Im_NumPos4, El::Im_NumPos5};
  static constexpr El kGlyphs[] = {El::Im_Num0, El::Im_Num1, El::Im_Num2, El::Im_Num3, El::Im_Num4,
                                   El::Im_Num5, El::Im_Num6, El::Im_Num7, El::Im_Num8, El::Im_Num9};
  std::string text;
  for (El position : kPositions) {
    char c = '?';
    // Tries the glyphs from 0 to 9 and stops at the first one shown.
    for (int d = 0; d < 10 && c == '?'; ++d)
      if (Shows(position, kGlyphs[d])) c = static_cast<char>('0' + d);
    // A blank position shows the photo's screen: the screen copy's pixels at its place.
    if (c == '?') {
      const int s = ScaleOf(frontend_);
      const auto& pos = Info(position);
      const auto& base = Info(El::Im_Base2);
      const libretro::Picture& screen = PictureAt(El::Im_Base2, s);
      bool blank = true;
      for (int y = pos.top * s; y < (pos.top + pos.height) * s && blank; ++y)
        for (int x = pos.left * s; x < (pos.left + pos.width) * s && blank; ++x)
          if (!UnderModeMarks(x / s, y / s) &&
              frontend_.Pixel(x, y) !=
                  screen.pixels[static_cast<std::size_t>((y - base.top * s) * screen.width +
                                                         (x - base.left * s))])
            blank = false;
      // The position counts as blank only if every pixel outside the marks matches the screen
      // copy.
      if (blank) c = ' ';
    }
    text += c;
  }
  return text;
}

std::optional<int> FaceReader::Number() const {
  const std::string text = Digits();
  // A '?' anywhere gives no number. Blanks are skipped wherever they stand, so " 905" reads 905
  // and five blanks read as nothing.
  if (text.find('?') != std::string::npos) return std::nullopt;
  int value = 0;
  bool any = false;
  for (char c : text)
    if (c != ' ') {
      value = value * 10 + (c - '0');
      any = true;
    }
  return any ? std::optional<int>(value) : std::nullopt;
}

}  // namespace mf::testing
