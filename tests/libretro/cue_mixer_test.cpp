// The cues mixed in the core: the desktop's cue rules, each play at its own sample, no clipping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "libretro/cue_mixer.h"

#include "game/cue_mix.h"
#include "libretro/wav_sound.h"
#include "libretro/embedded_files.h"

namespace mf::libretro {
namespace {

// A clock the test sets by hand. It is moved before each Play or Stop, so the mixer sees each
// event at a chosen sample of the current frame.
class ManualClock final : public Clock {
 public:
  TimePoint Now() const override { return now; }
  TimePoint now{0};
};

// A mono 16-bit WAV at 44.1 kHz whose sample n is n + 1: the output shows the position.
std::vector<std::uint8_t> RampWav(int length) {
  // Each field is written little-endian, low byte first, as WAV requires. For example, put(44100,
  // 4) writes 0x44, 0xAC, 0x00, 0x00.
  std::vector<std::uint8_t> w;
  const auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(t[i]));
  };
  tag("RIFF");
  // The RIFF size counts everything after this field: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header, making 36, plus 2 bytes per sample.
  put(36 + 2 * static_cast<std::uint32_t>(length), 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(44100, 4);
  // The byte rate is 44100 samples times 2 bytes, and the next two fields are 2 bytes per frame
  // and 16 bits per sample.
  put(88200, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(2 * static_cast<std::uint32_t>(length), 4);
  // Sample n holds n + 1, so a ramp value is never 0 (silence), and an output value v means source
  // position v - 1.
  for (int n = 0; n < length; ++n) put(static_cast<std::uint32_t>(n + 1), 2);
  return w;
}

// 44100 / 60 gives 735 samples per frame. Frame starts advance by 16667 µs, the nearest whole
// microsecond to 1/60 s.
constexpr int kFrame = 735;  // samples of one 1/60 s frame
constexpr int kLength = 1000;

struct Step {
  int at;  // sample of the frame (1/44100 s)
  bool play;
};

// Runs frames of the ramp cue with plays and stops at given samples; the left channel.
std::vector<int> Mix(const std::vector<std::vector<Step>>& frames) {
  // Each call builds a fresh mixer whose loader returns the ramp for any name, so every case
  // starts silent at position 0.
  const auto wav = RampWav(kLength);
  ManualClock clock;
  CueMixer mixer(
      clock, [&](std::string_view) { return std::optional<std::span<const std::uint8_t>>(wav); });
  mixer.Open(Cue::Beep, "ramp");
  std::vector<int> out;
  TimePoint start{0};
  for (const auto& steps : frames) {
    mixer.BeginFrame(start, kFrame);
    for (const Step& s : steps) {
      // The time of the sample, rounded up to the microsecond so it falls on it.
      clock.now = start + TimePoint((s.at * 1'000'000 + 44099) / 44100);
      s.play ? mixer.Play(Cue::Beep) : mixer.Stop(Cue::Beep);
    }
    const auto& samples = mixer.EndFrame();
    // The output is interleaved stereo, left then right. Both channels must carry the same value,
    // and only the left is kept.
    for (std::size_t i = 0; i < samples.size(); i += 2) {
      EXPECT_EQ(samples[i], samples[i + 1]);
      out.push_back(samples[i]);
    }
    start += TimePoint(16667);
  }
  return out;
}

// A value v at output sample k means source sample v - 1 is sounding. In the stop case, the cue
// plays from 0 (out[99] is 100), is silent from 100, and resumes at 300 from where it stopped,
// giving 101. In the rewind case, the 1000-sample cue ends at output 1000, and a play at sample
// 400 of the second frame (735 + 400 = 1135) starts again at value 1.
TEST(CueMixer, PlaysAndStopsAtTheirSamplesWithTheDesktopsCueRules) {
  struct Case {
    const char* what;
    std::vector<std::vector<Step>> frames;
    std::vector<std::pair<int, int>> expect;  // output sample, value (0: silence)
  };
  const Case cases[] = {
      {"a play starts at its own sample", {{{441, true}}}, {{440, 0}, {441, 1}, {734, 294}}},
      {"a stop halts at its sample; the next play resumes there",
       {{{0, true}, {100, false}, {300, true}}},
       {{99, 100}, {100, 0}, {299, 0}, {300, 101}}},
      {"a play while sounding changes nothing",
       {{{0, true}, {200, true}}},
       {{199, 200}, {200, 201}}},
      {"the sound runs on into the next frame and ends at its end",
       {{{0, true}}, {}},
       {{734, 735}, {735, 736}, {999, 1000}, {1000, 0}, {1469, 0}}},
      {"a play after the end rewinds",
       {{{0, true}}, {{400, true}}},
       {{999, 1000}, {1000, 0}, {1134, 0}, {1135, 1}}},
      {"a stop and a play of a cue that has ended rewind too",
       {{{0, true}}, {{300, false}, {301, true}}},
       {{1035, 0}, {1036, 1}, {1037, 2}}},
      {"a stop of a silent cue changes nothing", {{{10, false}, {20, true}}}, {{19, 0}, {20, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int> out = Mix(c.frames);
    for (const auto& [at, value] : c.expect) {
      // Mix yields 735 values per frame, so an index beyond the frames run fails here instead of
      // reading past the end.
      ASSERT_LT(static_cast<std::size_t>(at), out.size());
      EXPECT_EQ(out[static_cast<std::size_t>(at)], value) << "sample " << at;
    }
  }
}

// Every cue in the table starts in the same frame and runs for 600 frames, about 10 s. Each sample
// is widened to int before abs, so -32768 counts as 32768 and would fail the last check.
TEST(CueMixer, AllSevenCuesAtOnceDoNotClip) {
  ManualClock clock;
  CueMixer mixer(clock, [](std::string_view file) { return EmbeddedFile(file); });
  for (const auto& info : kCueTable) mixer.Open(info.cue, info.file);
  int peak = 0;
  for (int frame = 0; frame < 600; ++frame) {
    mixer.BeginFrame(clock.now, kFrame);
    if (frame == 0)
      for (const auto& info : kCueTable) mixer.Play(info.cue);
    for (std::int16_t s : mixer.EndFrame()) peak = std::max(peak, std::abs(int{s}));
    clock.now += TimePoint(16667);
  }
  EXPECT_GT(peak, 16000) << "the cues sounded together, turned down only as far as needed";
  EXPECT_LE(peak, 32767);
}

// Alone, a cue is as loud as its file: the mix turns cues down only when they could clip.
TEST(CueMixer, ACueAlonePeaksAtItsFilesPeak) {
  // Each cue gets its own mixer and 180 frames, about 3 s. Its output peak must equal the peak of
  // its file decoded at the mixer's rate, so a cue playing alone is not turned down.
  for (const auto& info : kCueTable) {
    SCOPED_TRACE(std::string(info.file));
    ManualClock clock;
    CueMixer mixer(clock, [](std::string_view file) { return EmbeddedFile(file); });
    mixer.Open(info.cue, info.file);
    int peak = 0;
    for (int frame = 0; frame < 180; ++frame) {
      mixer.BeginFrame(clock.now, kFrame);
      if (frame == 0) mixer.Play(info.cue);
      for (std::int16_t s : mixer.EndFrame()) peak = std::max(peak, std::abs(int{s}));
      clock.now += TimePoint(16667);
    }
    EXPECT_EQ(peak, CuePeak(ReadWav(*EmbeddedFile(info.file), CueMixer::kRate)));
  }
}

TEST(CueMixer, AFileThatIsNotThereOrNotPcmFailsToOpenAndStaysSilent) {
  ManualClock clock;
  // Byte 20 is the fmt chunk's format code. It comes after five 4-byte fields: RIFF, the size,
  // WAVE, "fmt " and the chunk size. Setting it to 2 replaces PCM's 1.
  std::vector<std::uint8_t> not_pcm = RampWav(10);
  not_pcm[20] = 2;  // ADPCM
  const struct {
    const char* what;
    std::optional<std::span<const std::uint8_t>> file;
    const char* message;
  } cases[] = {
      {"missing", std::nullopt, "Couldn't open SOUND/START.WAV"},
      {"not PCM", std::span<const std::uint8_t>(not_pcm), "Unsupported WAV format: not PCM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The loader returns the case's file for any name. Open must throw the exact message, and
    // playing the cue afterwards must still give a frame whose every sample is 0.
    CueMixer mixer(clock, [&](std::string_view) { return c.file; });
    try {
      mixer.Open(Cue::Avvio, "SOUND/START.WAV");
      ADD_FAILURE() << "opened";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    mixer.BeginFrame(TimePoint(0), kFrame);
    mixer.Play(Cue::Avvio);
    for (std::int16_t s : mixer.EndFrame()) ASSERT_EQ(s, 0);
  }
}

}  // namespace
}  // namespace mf::libretro
