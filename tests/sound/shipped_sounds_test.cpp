#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "game/sound_cues.h"
#include "pcm_files.h"
#include "sound/sdl_sound_cues.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

// What the game needs of each sound, from the timing of its events.
struct Role {
  double max_ms;  // the sound must be over by then
  double min_ms;
};

const std::map<Cue, Role> kRoles = {
    {Cue::Avvio, {700, 300}},       // within the start delay
    {Cue::Beep, {150, 20}},         // over before the fastest coin step (210 ms)
    {Cue::Beep2, {160, 40}},        // shorter than the lever's 160 ms
    {Cue::ReBeep, {725, 80}},       // within one payout step
    {Cue::Errore, {2000, 300}},     // within the miss blink
    {Cue::ErroreSlot, {700, 100}},  // a short buzz
    {Cue::Over, {800, 600}},        // about 700 ms
};

struct Pcm {
  int channels = 0, rate = 0, bits = 0;
  std::string data;
};

std::uint32_t Le(const std::string& s, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

Pcm ReadPcm(const fs::path& path) {
  const std::string file = test::ReadFile(path);
  Pcm pcm;
  if (file.size() < 12 || file.compare(0, 4, "RIFF") != 0 || file.compare(8, 4, "WAVE") != 0) {
    return pcm;
  }
  for (std::size_t at = 12; at + 8 <= file.size();) {
    const std::string id = file.substr(at, 4);
    const std::uint32_t size = Le(file, at + 4, 4);
    if (id == "fmt " && Le(file, at + 8, 2) == 1) {
      pcm.channels = static_cast<int>(Le(file, at + 10, 2));
      pcm.rate = static_cast<int>(Le(file, at + 12, 4));
      pcm.bits = static_cast<int>(Le(file, at + 22, 2));
    } else if (id == "data") {
      pcm.data = file.substr(at + 8, size);
    }
    at += 8 + size + (size & 1);
  }
  return pcm;
}

class ShippedSound : public ::testing::TestWithParam<CueInfo> {};

TEST_P(ShippedSound, FitsItsRole) {
  const CueInfo& info = GetParam();
  const fs::path path = fs::path(MF_ASSETS_DIR) / std::string(info.file);
  const Pcm pcm = ReadPcm(path);
  ASSERT_EQ(pcm.channels, 1) << path;
  ASSERT_EQ(pcm.bits, 16);
  ASSERT_TRUE(pcm.rate == 22050 || pcm.rate == 44100);
  const std::size_t count = pcm.data.size() / 2;
  ASSERT_GT(count, 0u);
  auto sample = [&](std::size_t i) {
    return static_cast<std::int16_t>(Le(pcm.data, 2 * i, 2)) / 32768.0;
  };

  const double ms = 1000.0 * static_cast<double>(count) / pcm.rate;
  const Role role = kRoles.at(info.cue);
  EXPECT_LE(ms, role.max_ms);
  EXPECT_GE(ms, role.min_ms);

  // Peaks near -12 dBFS leave room for several cues at once; starting and ending at
  // silence keeps them from clicking.
  double peak = 0;
  for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(sample(i)));
  EXPECT_NEAR(20 * std::log10(peak), -12.0, 1.0);
  EXPECT_LT(std::abs(sample(0)), 0.01);
  EXPECT_LT(std::abs(sample(count - 1)), 0.01);
}

TEST_P(ShippedSound, OpensInTheMixer) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  const fs::path old_cwd = fs::current_path();
  fs::current_path(MF_ASSETS_DIR);
  SdlSoundCues cues;
  EXPECT_NO_THROW(cues.Open(GetParam().cue, GetParam().file));
  fs::current_path(old_cwd);
}

INSTANTIATE_TEST_SUITE_P(Cues, ShippedSound, ::testing::ValuesIn(kCueTable),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
