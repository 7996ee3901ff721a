/*
 * Decodes a PNG or JPEG held in memory with stb_image, asking it for three bytes per pixel, then
 * packs each pixel into a 0x00RRGGBB word. Any failure gives an empty Picture.
 */
#include "libretro/picture_decoder.h"

#include <climits>

// stb_image, built into this file only: PNG and JPEG from memory.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace mf::libretro {

Picture DecodePicture(std::span<const std::uint8_t> file) {
  // stb_image takes the length as an int, so a larger buffer is refused rather than cut short.
  if (file.size() > INT_MAX) return {};
  int width = 0, height = 0, channels = 0;
  stbi_uc* rgb = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height,
                                       &channels, 3);
  if (rgb == nullptr) return {};
  Picture picture{width, height, {}};
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] =
        std::uint32_t{rgb[3 * i]} << 16 | std::uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
  stbi_image_free(rgb);
  return picture;
}

}  // namespace mf::libretro
