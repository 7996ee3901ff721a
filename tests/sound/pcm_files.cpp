/*
 * Writes and reads the little-endian audio files the sound tests use. WriteFlatWav builds a PCM
 * WAV with a 44-byte header in memory and writes it at once. SoundingStretches reads raw 16-bit
 * stereo output and takes each frame's left sample. It merges consecutive frames of one nonzero
 * level into runs.
 */
#include "pcm_files.h"

#include <fstream>
#include <iterator>

namespace mf::test {
namespace {

void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xffff));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

void WriteFlatWav(const std::filesystem::path& path, int frames, std::int16_t level) {
  constexpr std::uint16_t kChannels = 2;
  constexpr std::uint16_t kBlock = kChannels * 2;
  const std::uint32_t data_size = static_cast<std::uint32_t>(frames) * kBlock;
  std::string out = "RIFF";
  // The RIFF size counts everything after its first 8 bytes: a 36-byte rest of header plus data.
  // For example, 100 frames give 400 data bytes and 436.
  Put32(out, 36 + data_size);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, kChannels);
  Put32(out, kRate);
  Put32(out, kRate * kBlock);
  Put16(out, kBlock);
  Put16(out, 16);
  out += "data";
  Put32(out, data_size);
  for (int i = 0; i < frames * kChannels; ++i) Put16(out, static_cast<std::uint16_t>(level));
  std::ofstream(path, std::ios::binary) << out;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<Stretch> SoundingStretches(const std::filesystem::path& raw) {
  const std::string bytes = ReadFile(raw);
  std::vector<Stretch> runs;
  // Four bytes per frame; a trailing partial frame is ignored.
  const long frames = static_cast<long>(bytes.size() / 4);
  for (long f = 0; f < frames; ++f) {
    const auto lo = static_cast<unsigned char>(bytes[f * 4]);
    const auto hi = static_cast<unsigned char>(bytes[f * 4 + 1]);
    // The bytes are joined as an unsigned 16-bit value, then reinterpreted as signed, so 0xFFFF
    // reads as -1.
    const int level = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    if (level == 0) continue;
    // A run grows only when the level matches and this frame directly follows the run's last one.
    // A silent frame in between fails the start-plus-length check and starts a new run.
    if (!runs.empty() && runs.back().level == level &&
        runs.back().start + runs.back().length == f) {
      ++runs.back().length;
    } else {
      runs.push_back({f, 1, level});
    }
  }
  return runs;
}

}  // namespace mf::test
