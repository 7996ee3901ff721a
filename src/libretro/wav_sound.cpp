/*
 * Walks a RIFF/WAVE file's chunks to find its PCM format and its sample data, then converts the
 * sound to mono signed 16-bit samples at the requested rate. When chunks repeat, the last fmt and
 * data chunks win. The format is checked only after the walk. Each output sample takes the input
 * frame at the scaled-down index, averaging the channels of stereo input.
 */
#include "libretro/wav_sound.h"

#include <string_view>

#include "game/device_error.h"

namespace mf::libretro {

namespace {

// Reads `bytes` bytes at `at` as a little-endian unsigned number; the caller keeps them inside the
// span.
std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v |= std::uint32_t{b[at + static_cast<std::size_t>(i)]} << (8 * i);
  return v;
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
  return b.size() >= at + 4 && std::string_view(reinterpret_cast<const char*>(&b[at]), 4) == tag;
}

}  // namespace

std::vector<std::int16_t> ReadWav(std::span<const std::uint8_t> file, int output_rate) {
  if (!Tag(file, 0, "RIFF") || !Tag(file, 8, "WAVE")) throw DeviceError("Not a WAV file");
  int channels = 0, bits = 0;
  std::uint32_t rate = 0;
  std::span<const std::uint8_t> data;
  // Each chunk is an 8-byte header (tag, size) then its body; a body of odd size is followed by
  // one pad byte.
  for (std::size_t at = 12; at + 8 <= file.size();) {
    const std::size_t size = Le(file, at + 4, 4);
    const std::size_t body = at + 8;
    // Written as a subtraction so that a huge declared size cannot overflow the sum.
    if (size > file.size() - body) throw DeviceError("Damaged WAV file: a chunk runs past its end");
    if (Tag(file, at, "fmt ") && size >= 16) {
      if (Le(file, body, 2) != 1) throw DeviceError("Unsupported WAV format: not PCM");
      channels = static_cast<int>(Le(file, body + 2, 2));
      rate = Le(file, body + 4, 4);
      bits = static_cast<int>(Le(file, body + 14, 2));
    } else if (Tag(file, at, "data")) {
      data = file.subspan(body, size);
    }
    at = body + size + (size & 1);
  }
  if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate == 0 || rate > 384000)
    throw DeviceError("Unsupported WAV format: " + std::to_string(channels) + " channels, " +
                      std::to_string(bits) + " bits, " + std::to_string(rate) + " Hz");

  // Example: stereo 16-bit gives 4-byte frames.
  const std::size_t frame_bytes = static_cast<std::size_t>(channels * bits / 8);
  const std::size_t frames = data.size() / frame_bytes;
  const auto sample = [&](std::size_t frame, int channel) -> int {
    const std::size_t at = frame * frame_bytes + static_cast<std::size_t>(channel * bits / 8);
    // 8-bit PCM is unsigned around 128, so this maps 0..255 onto -32768..32512.
    if (bits == 8) return (int{data[at]} - 128) * 256;
    return static_cast<std::int16_t>(Le(data, at, 2));
  };
  // Example: 22050 frames at 44100 Hz into 48000 Hz give 22050*48000/44100 = 24000 samples.
  const std::size_t out_frames = frames * static_cast<std::size_t>(output_rate) / rate;
  std::vector<std::int16_t> out(out_frames);
  for (std::size_t i = 0; i < out_frames; ++i) {
    const std::size_t frame = i * rate / static_cast<std::size_t>(output_rate);
    int v = sample(frame, 0);
    if (channels == 2) v = (v + sample(frame, 1)) / 2;
    out[i] = static_cast<std::int16_t>(v);
  }
  return out;
}

}  // namespace mf::libretro
