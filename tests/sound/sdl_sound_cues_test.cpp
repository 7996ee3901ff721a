#include "sound/sdl_sound_cues.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "game/device_error.h"
#include "pcm_files.h"

namespace mf {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using test::SoundingStretches;
using test::Stretch;
using test::WriteFlatWav;

constexpr int kMs = test::kRate / 1000;  // frames per millisecond

// Each test runs in a fresh folder with its own SOUND/ and captures the mixer's output with
// SDL's disk driver, which writes exactly the mixed frames to a file. The driver is paced in
// real time only while its thread gets the processor, so the tests wait for mixed frames, not
// for wall-clock time: on a busy machine the output stays the same.
class SdlSoundCuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mf_sound_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    old_cwd_ = fs::current_path();
    fs::current_path(dir_);
    fs::create_directory("SOUND");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").c_str(), 1);
    cues_ = std::make_unique<SdlSoundCues>();
  }
  void TearDown() override {
    Close();
    fs::current_path(old_cwd_);
    fs::remove_all(dir_);
  }

  void OpenFlat(Cue cue, const std::string& file, int frames, std::int16_t level) {
    WriteFlatWav(file, frames, level);
    cues_->Open(cue, file);
    if (!counting_) {
      Mix_SetPostMix(CountFrames, &mixed_frames_);
      counting_ = true;
    }
  }

  // Waits until the mixer has produced `frames` more frames of output, sound or silence.
  void WaitForMixedFrames(long frames) {
    const long target = mixed_frames_.load() + frames;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixed_frames_.load() < target && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(1));
    }
    ASSERT_GE(mixed_frames_.load(), target) << "the mixer stalled";
  }

  // Waits until the cue has played to its end and a buffer more has gone out.
  void WaitUntilSilent(Cue cue) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (cues_->IsSounding(cue) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(2));
    }
    ASSERT_FALSE(cues_->IsSounding(cue)) << "cue never ended";
    WaitForMixedFrames(cues_->Settings().buffer_frames);
  }

  // Closes the device, so that the driver has written everything, and reads the output.
  std::vector<Stretch> Output() {
    Close();
    return SoundingStretches(dir_ / "out.raw");
  }

  fs::path dir_;
  fs::path old_cwd_;
  std::unique_ptr<SdlSoundCues> cues_;

 private:
  static void CountFrames(void* counter, Uint8*, int bytes) {
    *static_cast<std::atomic<long>*>(counter) += bytes / 4;
  }
  void Close() {
    if (counting_) Mix_SetPostMix(nullptr, nullptr);
    counting_ = false;
    cues_.reset();
  }

  std::atomic<long> mixed_frames_{0};
  bool counting_ = false;
};

std::vector<long> Lengths(const std::vector<Stretch>& runs) {
  std::vector<long> lengths;
  for (const Stretch& r : runs) lengths.push_back(r.length);
  return lengths;
}

TEST_F(SdlSoundCuesTest, PlayedCueSoundsWholeExactlyOnce) {
  OpenFlat(Cue::Beep, "SOUND/BEEP.WAV", 100 * kMs, 1000);
  cues_->Play(Cue::Beep);
  WaitUntilSilent(Cue::Beep);
  const std::vector<Stretch> runs = Output();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].length, 100 * kMs);
  EXPECT_EQ(runs[0].level, 1000);
}

TEST_F(SdlSoundCuesTest, HaltedCuePlaysOnlyItsRemainingPart) {
  OpenFlat(Cue::Avvio, "SOUND/START.WAV", 400 * kMs, 1000);
  cues_->Play(Cue::Avvio);
  WaitForMixedFrames(60 * kMs);
  cues_->Stop(Cue::Avvio);
  EXPECT_FALSE(cues_->IsSounding(Cue::Avvio));
  WaitForMixedFrames(60 * kMs);
  cues_->Play(Cue::Avvio);
  WaitUntilSilent(Cue::Avvio);
  const std::vector<Stretch> runs = Output();
  // Two stretches with silence between them, together exactly one whole sound: the second
  // play went on from where the stop halted instead of starting over.
  ASSERT_EQ(runs.size(), 2u) << "the cue should sound, pause and go on";
  EXPECT_GE(runs[0].length, 40 * kMs);
  EXPECT_GE(runs[1].start - (runs[0].start + runs[0].length), 50 * kMs);
  EXPECT_EQ(runs[0].length + runs[1].length, 400 * kMs);
}

TEST_F(SdlSoundCuesTest, CueThatPlayedToItsEndStartsOverAfterStopAndPlay) {
  OpenFlat(Cue::Beep, "SOUND/BEEP.WAV", 50 * kMs, 1000);
  cues_->Play(Cue::Beep);
  WaitUntilSilent(Cue::Beep);
  // The coin step's own sequence: stop, then play.
  cues_->Stop(Cue::Beep);
  cues_->Play(Cue::Beep);
  WaitUntilSilent(Cue::Beep);
  EXPECT_EQ(Lengths(Output()), (std::vector<long>{50 * kMs, 50 * kMs}));
}

TEST_F(SdlSoundCuesTest, PlayWhileSoundingChangesNothing) {
  OpenFlat(Cue::Beep2, "SOUND/BEEP2.WAV", 300 * kMs, 1000);
  cues_->Play(Cue::Beep2);
  WaitForMixedFrames(40 * kMs);
  cues_->Play(Cue::Beep2);
  WaitUntilSilent(Cue::Beep2);
  EXPECT_EQ(Lengths(Output()), (std::vector<long>{300 * kMs}));
}

TEST_F(SdlSoundCuesTest, CuesSoundTogether) {
  OpenFlat(Cue::Avvio, "SOUND/START.WAV", 400 * kMs, 1000);
  OpenFlat(Cue::Beep, "SOUND/BEEP.WAV", 50 * kMs, 2000);
  cues_->Play(Cue::Avvio);
  WaitForMixedFrames(60 * kMs);
  cues_->Play(Cue::Beep);
  EXPECT_TRUE(cues_->IsSounding(Cue::Avvio));
  WaitUntilSilent(Cue::Avvio);
  long alone = 0;
  long together = 0;
  for (const Stretch& r : Output()) {
    if (r.level == 1000) alone += r.length;
    if (r.level == 3000) together += r.length;
  }
  EXPECT_EQ(together, 50 * kMs);
  EXPECT_EQ(alone, 350 * kMs);
}

TEST_F(SdlSoundCuesTest, SevenLoudCuesTogetherStayBelowFullScale) {
  for (const CueInfo& info : kCueTable) OpenFlat(info.cue, std::string(info.file), 60 * kMs, 30000);
  for (const CueInfo& info : kCueTable) cues_->Play(info.cue);
  for (const CueInfo& info : kCueTable) WaitUntilSilent(info.cue);
  int loudest = 0;
  for (const Stretch& r : Output()) loudest = std::max(loudest, r.level);
  EXPECT_GT(loudest, 20000);
  EXPECT_LT(loudest, 32767) << "the mix saturated";
}

TEST_F(SdlSoundCuesTest, FilesAreFoundFromTheCurrentDirectory) {
  WriteFlatWav("SOUND/START.WAV", 10 * kMs, 1000);
  fs::current_path(dir_ / "SOUND");
  EXPECT_THROW(cues_->Open(Cue::Avvio, "SOUND/START.WAV"), DeviceError);
  fs::current_path(dir_);
  EXPECT_NO_THROW(cues_->Open(Cue::Avvio, "SOUND/START.WAV"));
  EXPECT_TRUE(cues_->IsOpen(Cue::Avvio));
}

struct BadFile {
  const char* what;
  const char* contents;  // nullptr: no file at all
  const char* message;
};

void PrintTo(const BadFile& bad, std::ostream* os) {
  *os << bad.what;
}

class SdlSoundCuesOpenFailure : public SdlSoundCuesTest,
                                public ::testing::WithParamInterface<BadFile> {};

TEST_P(SdlSoundCuesOpenFailure, ReportsSdlsTextAndTheCueStaysSilent) {
  const BadFile& bad = GetParam();
  if (bad.contents != nullptr) std::ofstream("SOUND/MISS.WAV", std::ios::binary) << bad.contents;
  OpenFlat(Cue::Beep, "SOUND/BEEP.WAV", 20 * kMs, 1000);
  try {
    cues_->Open(Cue::Errore, "SOUND/MISS.WAV");
    FAIL() << "opening " << bad.what << " should fail";
  } catch (const DeviceError& e) {
    EXPECT_STREQ(e.what(), bad.message);
  }
  EXPECT_FALSE(cues_->IsOpen(Cue::Errore));
  cues_->Play(Cue::Errore);
  cues_->Stop(Cue::Errore);
  cues_->Play(Cue::Errore);
  cues_->Play(Cue::Beep);
  WaitUntilSilent(Cue::Beep);
  // Only the good cue sounded.
  const std::vector<Stretch> out = Output();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].length, 20 * kMs);
  EXPECT_EQ(out[0].level, 1000);
}

// Without a device every cue fails with the same text, the second and later ones at once,
// so that start-up can report them together; the cues then stay silent.
void ExpectEveryOpenFailsAlike(SdlSoundCues& cues, const std::string& expected) {
  for (const CueInfo& info : kCueTable) {
    WriteFlatWav(std::string(info.file), 10 * kMs, 1000);
    try {
      cues.Open(info.cue, info.file);
      ADD_FAILURE() << info.name << " opened without a device";
    } catch (const DeviceError& e) {
      EXPECT_EQ(e.what(), expected) << info.name;
    }
  }
  for (const CueInfo& info : kCueTable) {
    EXPECT_FALSE(cues.IsOpen(info.cue));
    cues.Play(info.cue);
    cues.Stop(info.cue);
  }
}

TEST_F(SdlSoundCuesTest, UnknownAudioDriver) {
  setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
  ExpectEveryOpenFailsAlike(*cues_, "Audio target 'nosuchdriver' not available");
}

TEST_F(SdlSoundCuesTest, AudioDeviceThatCannotBeOpened) {
  const fs::path output = dir_ / "gone" / "out.raw";
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  ExpectEveryOpenFailsAlike(*cues_, "Couldn't open " + output.string());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SdlSoundCuesOpenFailure,
    ::testing::Values(BadFile{"Missing", nullptr, "Couldn't open SOUND/MISS.WAV"},
                      BadFile{"TextFile", "This is not a sound.\n", "Unrecognized audio format"},
                      BadFile{"EmptyFile", "", "Couldn't read first 4 bytes of audio data"},
                      BadFile{"CutOffWav", "RIFF\x24\x10\x01\x01WAVEfmt \x10",
                              "Missing fmt chunk in WAVE file"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mf
