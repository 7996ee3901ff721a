// Figures for the sound cues: how long play and stop take to return (the game calls them from
// timer handlers and must not be held up), and how long a played cue takes to reach the
// output.
//
//   sound_bench [folder with SOUND/]     (default: the current directory)
//
// Uses the audio driver that SDL_AUDIODRIVER names, else SDL's choice; when no device can be
// opened it falls back to the disk driver writing to /dev/null, which is paced like a card.
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "game/device_error.h"
#include "sound/sdl_sound_cues.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
  double p50, p99, max;
};

Figures Summarize(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  auto at = [&](double q) { return v[static_cast<std::size_t>(q * (v.size() - 1))]; };
  return {at(0.50), at(0.99), v.back()};
}

void Print(const char* what, const Figures& f, const char* unit) {
  std::printf("%-34s p50 %8.2f  p99 %8.2f  max %8.2f %s\n", what, f.p50, f.p99, f.max, unit);
}

double MicrosSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

std::unique_ptr<mf::SdlSoundCues> OpenAll() {
  auto cues = std::make_unique<mf::SdlSoundCues>();
  for (const mf::CueInfo& info : mf::kCueTable) cues->Open(info.cue, info.file);
  return cues;
}

// When the mixer first hands a buffer with sound in it to the device.
std::atomic<Clock::rep> first_sound{0};

void WatchForSound(void*, Uint8* stream, int len) {
  if (first_sound.load() != 0) return;
  const auto* samples = reinterpret_cast<const Sint16*>(stream);
  for (int i = 0; i < len / 2; ++i) {
    if (samples[i] != 0) {
      first_sound.store(Clock::now().time_since_epoch().count());
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) std::filesystem::current_path(argv[1]);
  std::unique_ptr<mf::SdlSoundCues> cues;
  try {
    cues = OpenAll();
  } catch (const mf::DeviceError& e) {
    std::printf("no usable audio device (%s): using the disk driver\n", e.what());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    try {
      cues = OpenAll();
    } catch (const mf::DeviceError& e2) {
      std::printf("cannot open the cues: %s\n", e2.what());
      return 1;
    }
  }
  const mf::AudioSettings& s = cues->Settings();
  std::printf("audio driver %s, %d Hz, %d channels, buffer %d frames = %.1f ms\n",
              SDL_GetCurrentAudioDriver(), s.frequency, s.channels, s.buffer_frames,
              s.BufferMilliseconds());

  // The game's busiest pattern: every coin step stops and replays the beep, catches and lever
  // pulls play the second beep, and now and then everything is stopped.
  std::vector<double> play_us, stop_us;
  constexpr int kRounds = 20000;
  for (int i = 0; i < kRounds; ++i) {
    auto t0 = Clock::now();
    cues->Stop(mf::Cue::Beep);
    stop_us.push_back(MicrosSince(t0));
    t0 = Clock::now();
    cues->Play(mf::Cue::Beep);
    play_us.push_back(MicrosSince(t0));
    if (i % 7 == 0) {
      t0 = Clock::now();
      cues->Play(mf::Cue::Beep2);
      play_us.push_back(MicrosSince(t0));
    }
    if (i % 500 == 0) {
      for (const mf::CueInfo& info : mf::kCueTable) {
        t0 = Clock::now();
        cues->Stop(info.cue);
        stop_us.push_back(MicrosSince(t0));
      }
    }
    if (i % 100 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Print("play call", Summarize(play_us), "us");
  Print("stop call", Summarize(stop_us), "us");
  for (const mf::CueInfo& info : mf::kCueTable) cues->Stop(info.cue);

  // From a play to the first mixed buffer that holds the sound; the device's buffer adds its
  // own length on top of this before the sound is heard.
  Mix_SetPostMix(WatchForSound, nullptr);
  std::vector<double> to_mix_ms;
  for (int trial = 0; trial < 60; ++trial) {
    // Let the beep end; the odd step spreads the plays over the phases of the buffer cycle.
    std::this_thread::sleep_for(std::chrono::microseconds(90000 + 1700 * (trial % 7)));
    first_sound.store(0);
    const auto t0 = Clock::now();
    cues->Stop(mf::Cue::Beep);
    cues->Play(mf::Cue::Beep);
    while (first_sound.load() == 0 && Clock::now() - t0 < std::chrono::seconds(1)) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const Clock::time_point heard{Clock::duration{first_sound.load()}};
    to_mix_ms.push_back(std::chrono::duration<double, std::milli>(heard - t0).count());
  }
  Mix_SetPostMix(nullptr, nullptr);
  Print("play to first mixed buffer", Summarize(to_mix_ms), "ms");
  const Figures mix = Summarize(to_mix_ms);
  std::printf("play to output, worst case: %.1f ms (mix wait p99) + %.1f ms (buffer)\n", mix.p99,
              s.BufferMilliseconds());
  return 0;
}
