// Figures for the sound cues: how long play and stop take to return (the game calls them from
// timer handlers and must not be held up), and how long a played cue takes to be mixed, at the
// three moments where an audio device behaves differently:
//   start   - plays in the first two seconds after the cues were opened;
//   reopen  - the first play after the device closed in a silence (it opens the device again)
//             and the plays of the second after it; half of the silences are long enough for a
//             sound server to suspend its sink;
//   touch   - the same first play, coming a few ms after a touch of the player woke the
//             device (the touch that plays a cue itself is the reopen case);
//   steady  - plays while the device has been running for a while.
// It also prints how far SDL's mixing ran ahead of the clock after an open (sound mixed long
// before it can be heard is heard late) and how long the game's thread was held by the play
// that reopens the device, by a touch and by a close.
//
//   sound_bench [folder with SOUND/] [--quick]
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
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "game/device_error.h"
#include "sound/sdl_sound_cues.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Figures {
  double p50, p99, max;
};

Figures Summarize(std::vector<double> v) {
  if (v.empty()) return {0, 0, 0};
  std::sort(v.begin(), v.end());
  auto at = [&](double q) { return v[static_cast<std::size_t>(q * (v.size() - 1) + 0.5)]; };
  return {at(0.50), at(0.99), v.back()};
}

void Print(const char* what, const std::vector<double>& v, const char* unit) {
  const Figures f = Summarize(v);
  std::printf("%-40s p50 %8.2f  p99 %8.2f  max %8.2f %s  (n=%zu)\n", what, f.p50, f.p99, f.max,
              unit, v.size());
}

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// What the mixer hands to the device, watched on the audio thread: when the first buffer with
// sound in it was mixed, and how far the audio mixed since an open runs ahead of the clock.
struct MixWatch {
  std::atomic<Clock::rep> first_sound{0};
  std::atomic<long> frames{0};
  std::atomic<Clock::rep> opened{0};
  std::atomic<double> max_ahead_ms{0};
  int rate = 44100;

  void Opened() {
    frames = 0;
    max_ahead_ms = 0;
    opened = Clock::now().time_since_epoch().count();
  }
};

MixWatch watch;

void WatchMix(void*, Uint8* stream, int len) {
  const Clock::time_point now = Clock::now();
  const long frames = watch.frames.fetch_add(len / 4) + len / 4;
  const Clock::time_point opened{Clock::duration{watch.opened.load()}};
  const double ahead = 1000.0 * frames / watch.rate -
                       std::chrono::duration<double, std::milli>(now - opened).count();
  if (ahead > watch.max_ahead_ms.load()) watch.max_ahead_ms = ahead;
  if (watch.first_sound.load() != 0) return;
  const auto* samples = reinterpret_cast<const Sint16*>(stream);
  for (int i = 0; i < len / 2; ++i) {
    if (samples[i] != 0) {
      watch.first_sound = now.time_since_epoch().count();
      return;
    }
  }
}

// The program's event loop, as far as the cues' silence timer goes.
struct SilenceTimer {
  std::optional<Clock::time_point> due;
  mf::SilenceTimer Port() {
    return [this](milliseconds after) { due = Clock::now() + after; };
  }
  // Runs the timer if it is due; returns how long the cues' handler took, if it ran.
  std::optional<double> Poll(mf::SdlSoundCues& cues) {
    if (!due || Clock::now() < *due) return std::nullopt;
    due.reset();
    const auto t0 = Clock::now();
    cues.CloseIfSilent();
    return MsSince(t0);
  }
};

std::unique_ptr<mf::SdlSoundCues> OpenAll(mf::AudioSettings settings, mf::SilenceTimer timer) {
  auto cues = std::make_unique<mf::SdlSoundCues>(settings, std::move(timer));
  watch.Opened();
  for (const mf::CueInfo& info : mf::kCueTable) cues->Open(info.cue, info.file);
  Mix_SetPostMix(WatchMix, nullptr);
  return cues;
}

// The coin step's own calls, stop then play of the beep, timed until the beep is mixed.
// `play_ms` gets how long the play call itself took.
double PlayToMixed(mf::SdlSoundCues& cues, double* play_ms = nullptr) {
  watch.first_sound = 0;
  const auto t0 = Clock::now();
  cues.Stop(mf::Cue::Beep);
  if (!cues.DeviceOpen() && !cues.DeviceOpening()) watch.Opened();
  cues.Play(mf::Cue::Beep);
  if (play_ms != nullptr) *play_ms = MsSince(t0);
  while (watch.first_sound.load() == 0 && Clock::now() - t0 < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  const Clock::time_point mixed{Clock::duration{watch.first_sound.load()}};
  return watch.first_sound.load() == 0
             ? 5000.0
             : std::chrono::duration<double, std::milli>(mixed - t0).count();
}

// A pause that lets the 45 ms beep end; the odd step spreads the plays over the phases of the
// device's buffer cycle.
void BetweenPlays(int i) {
  std::this_thread::sleep_for(std::chrono::microseconds(90000 + 1700 * (i % 7)));
}

void CallTimes(mf::SdlSoundCues& cues) {
  // The game's busiest pattern: every coin step stops and replays the beep, catches and lever
  // pulls play the second beep, and now and then everything is stopped.
  std::vector<double> play_us, stop_us;
  constexpr int kRounds = 20000;
  for (int i = 0; i < kRounds; ++i) {
    auto t0 = Clock::now();
    cues.Stop(mf::Cue::Beep);
    stop_us.push_back(1000 * MsSince(t0));
    t0 = Clock::now();
    cues.Play(mf::Cue::Beep);
    play_us.push_back(1000 * MsSince(t0));
    if (i % 7 == 0) {
      t0 = Clock::now();
      cues.Play(mf::Cue::Beep2);
      play_us.push_back(1000 * MsSince(t0));
    }
    if (i % 500 == 0) {
      for (const mf::CueInfo& info : mf::kCueTable) {
        t0 = Clock::now();
        cues.Stop(info.cue);
        stop_us.push_back(1000 * MsSince(t0));
      }
    }
    if (i % 100 == 0) std::this_thread::sleep_for(milliseconds(1));
  }
  Print("play call", play_us, "us");
  Print("stop call", stop_us, "us");
  for (const mf::CueInfo& info : mf::kCueTable) cues.Stop(info.cue);
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0)
      quick = true;
    else
      std::filesystem::current_path(argv[i]);
  }
  mf::AudioSettings settings;
  watch.rate = settings.frequency;
  // Probe the device once; fall back to the disk driver when there is none.
  try {
    OpenAll(settings, {});
  } catch (const mf::DeviceError& e) {
    std::printf("no usable audio device (%s): using the disk driver\n", e.what());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  }

  // Start: fresh cues, plays through the first two seconds.
  std::vector<double> start_ms, start_ahead_ms, open_ms;
  const char* driver = "?";
  const int start_trials = quick ? 3 : 8;
  for (int trial = 0; trial < start_trials; ++trial) {
    const auto t0 = Clock::now();
    std::unique_ptr<mf::SdlSoundCues> cues;
    try {
      cues = OpenAll(settings, {});
    } catch (const mf::DeviceError& e) {
      std::printf("cannot open the cues: %s\n", e.what());
      return 1;
    }
    open_ms.push_back(MsSince(t0));
    driver = SDL_GetCurrentAudioDriver();
    std::this_thread::sleep_for(milliseconds(100));
    for (int i = 0; Clock::now() - t0 < std::chrono::seconds(2); ++i) {
      start_ms.push_back(PlayToMixed(*cues));
      BetweenPlays(i);
    }
    start_ahead_ms.push_back(watch.max_ahead_ms.load());
    cues.reset();
    std::this_thread::sleep_for(milliseconds(300));
  }
  std::printf("audio driver %s, %d Hz, %d channels, buffer %d frames = %.1f ms\n", driver,
              settings.frequency, settings.channels, settings.buffer_frames,
              settings.BufferMilliseconds());

  // After reopen: a short silence closes the device; the next play opens it again, or a touch
  // some ms before the play does.
  SilenceTimer timer;
  mf::AudioSettings short_silence = settings;
  short_silence.close_after_silence = milliseconds(300);
  auto cues = OpenAll(short_silence, timer.Port());
  std::vector<double> reopen_first_ms, reopen_next_ms, reopen_ahead_ms, reopen_block_ms,
      close_block_ms, wake_block_ms;
  constexpr int kTouchBefore[] = {0, 10, 30, 100};
  std::vector<double> touch_first_ms[std::size(kTouchBefore)];
  const int reopen_trials = quick ? 4 : 12;
  const int touch_trials = quick ? 2 : 6;
  const int trials = reopen_trials + touch_trials * (int(std::size(kTouchBefore)) - 1);
  for (int trial = 0; trial < trials; ++trial) {
    while (cues->DeviceOpen()) {
      if (const auto took = timer.Poll(*cues); took && !cues->DeviceOpen())
        close_block_ms.push_back(*took);
      std::this_thread::sleep_for(milliseconds(5));
    }
    // Every other silence long enough for a sound server to suspend its idle sink (5 s).
    std::this_thread::sleep_for(milliseconds(trial % 2 == 0 ? 200 : 6000));
    const std::size_t touch =
        trial < reopen_trials ? 0 : 1 + (trial - reopen_trials) % (std::size(kTouchBefore) - 1);
    if (touch > 0) {
      const auto t0 = Clock::now();
      watch.Opened();
      cues->Wake();
      wake_block_ms.push_back(MsSince(t0));
      std::this_thread::sleep_for(milliseconds(kTouchBefore[touch]));
    }
    double block = 0;
    const auto reopened = Clock::now();
    const double first = PlayToMixed(*cues, &block);
    touch_first_ms[touch].push_back(first);
    if (touch > 0) continue;
    reopen_first_ms.push_back(first);
    reopen_block_ms.push_back(block);
    for (int i = 0; Clock::now() - reopened < std::chrono::seconds(1); ++i) {
      BetweenPlays(i);
      reopen_next_ms.push_back(PlayToMixed(*cues));
      timer.Poll(*cues);
    }
    reopen_ahead_ms.push_back(watch.max_ahead_ms.load());
  }
  cues.reset();

  // Steady: the device has run for three seconds; a coin step every 100 ms or so.
  cues = OpenAll(settings, {});
  CallTimes(*cues);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  std::vector<double> steady_ms;
  for (int i = 0; i < (quick ? 40 : 150); ++i) {
    steady_ms.push_back(PlayToMixed(*cues));
    BetweenPlays(i);
  }
  const double steady_ahead = watch.max_ahead_ms.load();
  cues.reset();

  Print("open all cues (device open)", open_ms, "ms");
  Print("play that reopens the device (blocks)", reopen_block_ms, "ms");
  Print("touch that reopens the device (blocks)", wake_block_ms, "ms");
  Print("close after a silence (blocks)", close_block_ms, "ms");
  Print("play to mixed: start (first 2 s)", start_ms, "ms");
  Print("play to mixed: first play after reopen", reopen_first_ms, "ms");
  for (std::size_t t = 1; t < std::size(kTouchBefore); ++t) {
    char what[64];
    std::snprintf(what, sizeof what, "play to mixed: touch %d ms earlier", kTouchBefore[t]);
    Print(what, touch_first_ms[t], "ms");
  }
  Print("play to mixed: 1 s after reopen", reopen_next_ms, "ms");
  Print("play to mixed: steady", steady_ms, "ms");
  Print("mixing ahead of the clock: start", start_ahead_ms, "ms");
  Print("mixing ahead of the clock: reopen", reopen_ahead_ms, "ms");
  std::printf("%-40s max %8.2f ms\n", "mixing ahead of the clock: steady", steady_ahead);
  std::printf("the device's buffer adds up to %.1f ms between mixed and heard\n",
              settings.BufferMilliseconds());
  return 0;
}
