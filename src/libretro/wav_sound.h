#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mf::libretro {

// A WAV file's sound as mono 16-bit samples at the output rate. Reads PCM with 8 or 16 bits
// and one or two channels (two are averaged); another rate is brought to the output rate by
// taking the nearest sample. Throws DeviceError with what is wrong with the file.
std::vector<std::int16_t> ReadWav(std::span<const std::uint8_t> file, int output_rate);

}  // namespace mf::libretro
