#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mf::test {

// The mixer's output format, which the disk audio driver writes unchanged: 16-bit stereo at
// 44.1 kHz. Test sounds are made in that format so that nothing is converted and every
// output frame can be predicted exactly.
inline constexpr int kRate = 44100;

// A WAV of `frames` stereo frames, every sample `level`: a flat tone whose presence in the
// output can be counted frame by frame.
void WriteFlatWav(const std::filesystem::path& path, int frames, std::int16_t level);

// A stretch of output frames of one level.
struct Stretch {
  long start = 0;
  long length = 0;
  int level = 0;
  bool operator==(const Stretch&) const = default;
};

// The left channel of a raw 16-bit stereo file, as runs of equal level; silence between
// them is left out.
std::vector<Stretch> SoundingStretches(const std::filesystem::path& raw);

std::string ReadFile(const std::filesystem::path& path);

}  // namespace mf::test
