#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace mf::libretro {

// A decoded picture: 0x00RRGGBB pixels, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Decodes a PNG or JPEG file held in memory; an empty picture when it cannot.
Picture DecodePicture(std::span<const std::uint8_t> file);

}  // namespace mf::libretro
