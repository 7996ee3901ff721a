#include "sound/sdl_sound_cues.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "game/device_error.h"
#include "pcm_files.h"
#include "support/temp_folder.h"

namespace mf {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using test::SoundingStretches;
using test::Stretch;
using test::WriteFlatWav;

constexpr int kMs = test::kRate / 1000;  // frames per millisecond

// The names of this process's threads that SDL runs audio on.
std::vector<std::string> AudioThreads() {
  std::vector<std::string> names;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name.rfind("SDLAudio", 0) == 0) names.push_back(name);
  }
  return names;
}

// The device closes on a thread of its own, which ends once SDL's audio thread has ended.
bool AudioThreadsEnd() {
  for (int i = 0; i < 500 && !AudioThreads().empty(); ++i)
    std::this_thread::sleep_for(milliseconds(2));
  return AudioThreads().empty();
}

// Each test runs in a fresh folder with its own SOUND/ and captures the mixer's output with
// SDL's disk driver, which writes exactly the mixed frames to a file. The driver is paced in
// real time only while its thread gets the processor, so the tests wait for mixed frames, not
// for wall-clock time: on a busy machine the output stays the same.
class SdlSoundCuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = fs::current_path();
    fs::current_path(dir_);
    fs::create_directory("SOUND");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").c_str(), 1);
    cues_ = std::make_unique<SdlSoundCues>();
  }
  void TearDown() override {
    // A device still waiting in its opening would hold the cues' destructor.
    if (slow_waiting_) AnswerOpening();
    Close();
    if (slow_reader_.joinable()) slow_reader_.join();
    fs::current_path(old_cwd_);
  }

  void OpenFlat(Cue cue, const std::string& file, int frames, std::int16_t level) {
    WriteFlatWav(file, frames, level);
    cues_->Open(cue, file);
    CountMixedFrames();
  }

  // Counts the frames the mixer produces; again after the device has been reopened.
  void CountMixedFrames() {
    Mix_SetPostMix(CountFrames, &mixed_frames_);
    counting_ = true;
  }

  // Cues that close the device after `silence` and ask this fixture for the silence timer.
  void UseSilenceTimer(milliseconds silence) {
    AudioSettings settings;
    settings.close_after_silence = silence;
    cues_.reset();
    cues_ = std::make_unique<SdlSoundCues>(
        settings, [this](milliseconds after) { silence_timer_asks_.push_back(after); });
  }

  void SetOutputFile(const std::string& name) {
    setenv("SDL_DISKAUDIOFILE", (dir_ / name).c_str(), 1);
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

  // The beep (50 ms, level 2000) played to its end and the jingle (400 ms, level 1000) halted
  // part-way, then the device closed in a silence; the output until then.
  std::vector<Stretch> HaltJingleAndCloseInASilence() {
    UseSilenceTimer(milliseconds(50));
    SetOutputFile("before.raw");
    OpenFlat(Cue::Avvio, "SOUND/START.WAV", 400 * kMs, 1000);
    OpenFlat(Cue::Beep, "SOUND/BEEP.WAV", 50 * kMs, 2000);
    cues_->Play(Cue::Beep);
    WaitUntilSilent(Cue::Beep);
    cues_->Play(Cue::Avvio);
    WaitForMixedFrames(60 * kMs);
    cues_->Stop(Cue::Avvio);
    std::this_thread::sleep_for(milliseconds(100));
    cues_->CloseIfSilent();
    EXPECT_TRUE(AudioThreadsEnd());
    return SoundingStretches(dir_ / "before.raw");
  }

  // Waits while the device opens in the background; whether it then is open.
  bool WaitUntilOpened() {
    for (int i = 0; i < 2500 && cues_->DeviceOpening(); ++i)
      std::this_thread::sleep_for(milliseconds(2));
    return cues_->DeviceOpen();
  }

  // The next opening of the device waits until AnswerOpening: the disk driver's output is a
  // named pipe, whose writer is held in its opening until a reader comes.
  void OpenSlowly() {
    ASSERT_EQ(mkfifo((dir_ / "slow.fifo").c_str(), 0600), 0);
    SetOutputFile("slow.fifo");
    slow_waiting_ = true;
  }
  // Reads the pipe into slow.raw from now on, which lets the opening finish.
  void AnswerOpening() {
    slow_waiting_ = false;
    slow_reader_ = std::thread([this] {
      std::ifstream in(dir_ / "slow.fifo", std::ios::binary);
      std::ofstream out(dir_ / "slow.raw", std::ios::binary);
      out << in.rdbuf();
    });
  }
  std::vector<Stretch> SlowOutput() {
    Close();
    slow_reader_.join();
    return SoundingStretches(dir_ / "slow.raw");
  }

  // Closes the device, so that the driver has written everything, and reads the output.
  std::vector<Stretch> Output(const std::string& name = "out.raw") {
    Close();
    return SoundingStretches(dir_ / name);
  }

  testing::TempFolder temp_{"mf_sound"};
  const fs::path& dir_ = temp_.Path();
  fs::path old_cwd_;
  std::unique_ptr<SdlSoundCues> cues_;
  std::vector<milliseconds> silence_timer_asks_;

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
  std::thread slow_reader_;
  bool slow_waiting_ = false;
};

std::string ThreadNames() {
  std::string all;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    all += name + " ";
  }
  return all;
}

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

TEST_F(SdlSoundCuesTest, APauseHaltsTheCuesSoundingAndTheResumeSoundsOnlyThoseOnWhole) {
  OpenFlat(Cue::Avvio, "SOUND/START.WAV", 400 * kMs, 1000);
  OpenFlat(Cue::Beep, "SOUND/BEEP.WAV", 50 * kMs, 2000);
  // The beep has ended before the pause: the resume must not play it again.
  cues_->Play(Cue::Beep);
  WaitUntilSilent(Cue::Beep);
  cues_->Play(Cue::Avvio);
  WaitForMixedFrames(60 * kMs);
  cues_->Pause();
  EXPECT_FALSE(cues_->IsSounding(Cue::Avvio));
  WaitForMixedFrames(60 * kMs);
  cues_->Resume();
  EXPECT_TRUE(cues_->IsSounding(Cue::Avvio));
  EXPECT_FALSE(cues_->IsSounding(Cue::Beep));
  WaitUntilSilent(Cue::Avvio);
  const std::vector<Stretch> runs = Output();
  // The beep, then the start cue in two parts around the pause's silence, whole.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].length, 50 * kMs);
  EXPECT_GE(runs[2].start - (runs[1].start + runs[1].length), 50 * kMs);
  EXPECT_EQ(runs[1].length + runs[2].length, 400 * kMs);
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

// Alone, a cue sounds at its file's level; two quiet ones together add up unchanged.
TEST_F(SdlSoundCuesTest, ACueAlonePlaysAtItsFilesLevel) {
  OpenFlat(Cue::Avvio, "SOUND/START.WAV", 100 * kMs, 30000);
  cues_->Play(Cue::Avvio);
  WaitUntilSilent(Cue::Avvio);
  long at_level = 0;
  for (const Stretch& r : Output()) {
    EXPECT_TRUE(r.level == 0 || r.level == 30000) << r.level;
    if (r.level == 30000) at_level += r.length;
  }
  EXPECT_EQ(at_level, 100 * kMs);
}

// The player's volume scales every cue alike, one sounding at once, and at 0 nothing sounds.
TEST_F(SdlSoundCuesTest, TheVolumeScalesTheCuesAtOnceAndZeroIsSilence) {
  OpenFlat(Cue::Avvio, "SOUND/START.WAV", 400 * kMs, 30000);
  OpenFlat(Cue::Beep, "SOUND/BEEP.WAV", 50 * kMs, 2000);
  cues_->SetVolume(0.5);
  cues_->Play(Cue::Avvio);
  WaitForMixedFrames(100 * kMs);
  cues_->SetVolume(0.25);
  WaitUntilSilent(Cue::Avvio);
  cues_->SetVolume(0);
  cues_->Play(Cue::Beep);
  WaitUntilSilent(Cue::Beep);
  cues_->SetVolume(1);
  cues_->Play(Cue::Beep);
  WaitUntilSilent(Cue::Beep);
  const std::vector<Stretch> runs = Output();
  ASSERT_EQ(runs.size(), 3u);
  // SDL_mixer's volume is in 128ths: a half is 64, a quarter 32.
  EXPECT_EQ(runs[0].level, 15000);
  EXPECT_EQ(runs[1].level, 7500);
  EXPECT_EQ(runs[0].length + runs[1].length, 400 * kMs);
  EXPECT_EQ(runs[2].level, 2000);
  EXPECT_EQ(runs[2].length, 50 * kMs);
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

TEST_F(SdlSoundCuesTest, DeviceClosesOnlyAfterASilenceAndItsThreadEnds) {
  UseSilenceTimer(milliseconds(400));
  OpenFlat(Cue::Beep, "SOUND/BEEP.WAV", 300 * kMs, 1000);
  EXPECT_EQ(silence_timer_asks_, std::vector<milliseconds>{milliseconds(400)});
  // SDL's thread names itself once it runs.
  for (int i = 0; i < 500 && AudioThreads().empty(); ++i)
    std::this_thread::sleep_for(milliseconds(2));
  EXPECT_FALSE(AudioThreads().empty()) << ThreadNames();

  // While a cue sounds, and right after it ended, the device stays and asks again.
  cues_->Play(Cue::Beep);
  WaitForMixedFrames(50 * kMs);
  cues_->CloseIfSilent();
  EXPECT_TRUE(cues_->DeviceOpen());
  ASSERT_EQ(silence_timer_asks_.size(), 2u);
  EXPECT_GT(silence_timer_asks_[1], milliseconds(400)) << "the cue's remaining part counts";
  WaitUntilSilent(Cue::Beep);
  cues_->CloseIfSilent();
  EXPECT_TRUE(cues_->DeviceOpen());
  ASSERT_EQ(silence_timer_asks_.size(), 3u);
  EXPECT_GT(silence_timer_asks_[2], milliseconds(0));

  std::this_thread::sleep_for(milliseconds(450));
  cues_->CloseIfSilent();
  EXPECT_FALSE(cues_->DeviceOpen());
  EXPECT_TRUE(AudioThreadsEnd()) << ThreadNames();
  EXPECT_EQ(silence_timer_asks_.size(), 3u) << "a closed device needs no timer";
  EXPECT_EQ(Lengths(Output()), (std::vector<long>{300 * kMs}));
}

TEST_F(SdlSoundCuesTest, CuesKeepTheirRulesAcrossAClosedDevice) {
  const std::vector<Stretch> before = HaltJingleAndCloseInASilence();
  ASSERT_FALSE(cues_->DeviceOpen());

  // Reopened by the next play: the halted jingle goes on (a stop while closed keeps its
  // place), the beep that had ended plays whole.
  SetOutputFile("after.raw");
  cues_->Stop(Cue::Avvio);
  cues_->Play(Cue::Avvio);
  ASSERT_TRUE(WaitUntilOpened());
  CountMixedFrames();
  WaitUntilSilent(Cue::Avvio);
  cues_->Play(Cue::Beep);
  WaitUntilSilent(Cue::Beep);
  const std::vector<Stretch> after = Output("after.raw");

  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(before[0], (Stretch{before[0].start, 50 * kMs, 2000}));
  EXPECT_EQ(before[1].level, 1000);
  EXPECT_GE(before[1].length, 40 * kMs);
  EXPECT_EQ(after[0].level, 1000);
  EXPECT_EQ(before[1].length + after[0].length, 400 * kMs);
  EXPECT_EQ(after[1], (Stretch{after[1].start, 50 * kMs, 2000}));
}

TEST_F(SdlSoundCuesTest, ADeviceThatCannotBeReopenedLeavesPlaysSilentAndIsTriedAgainLater) {
  UseSilenceTimer(milliseconds(100));
  OpenFlat(Cue::Beep, "SOUND/BEEP.WAV", 50 * kMs, 1000);
  std::this_thread::sleep_for(milliseconds(150));
  cues_->CloseIfSilent();
  ASSERT_FALSE(cues_->DeviceOpen());

  SetOutputFile("gone/out.raw");
  EXPECT_NO_THROW(cues_->Play(Cue::Beep));
  EXPECT_FALSE(WaitUntilOpened());
  // Not probed again at every play, only after a silence's length.
  SetOutputFile("out.raw");
  cues_->Play(Cue::Beep);
  EXPECT_FALSE(cues_->DeviceOpening());
  EXPECT_FALSE(cues_->DeviceOpen());
  std::this_thread::sleep_for(milliseconds(150));
  cues_->Play(Cue::Beep);
  ASSERT_TRUE(WaitUntilOpened());
  CountMixedFrames();
  WaitUntilSilent(Cue::Beep);
  EXPECT_EQ(Lengths(Output()), (std::vector<long>{50 * kMs}));
}

// Plays that come while the device opens start once it is open, each from its place: the
// halted jingle goes on, the beep that had ended plays whole, both from the first buffer.
TEST_F(SdlSoundCuesTest, PlaysDuringAnOpeningStartOnceItIsOpen) {
  const std::vector<Stretch> before = HaltJingleAndCloseInASilence();
  ASSERT_FALSE(cues_->DeviceOpen());

  OpenSlowly();
  const auto t0 = std::chrono::steady_clock::now();
  cues_->Play(Cue::Avvio);
  cues_->Play(Cue::Beep);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, milliseconds(100)) << "play waited";
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_TRUE(cues_->DeviceOpening());
  EXPECT_FALSE(cues_->IsSounding(Cue::Avvio));
  AnswerOpening();
  ASSERT_TRUE(WaitUntilOpened());
  CountMixedFrames();
  EXPECT_TRUE(cues_->IsSounding(Cue::Beep));
  WaitUntilSilent(Cue::Avvio);
  const std::vector<Stretch> after = SlowOutput();

  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], (Stretch{after[0].start, 50 * kMs, 3000})) << "both start together";
  EXPECT_EQ(after[1], (Stretch{after[0].start + 50 * kMs, after[1].length, 1000}));
  EXPECT_EQ(before[1].length + after[0].length + after[1].length, 400 * kMs);
}

// A stop that comes while the device opens takes the play back, and the cue keeps its place.
TEST_F(SdlSoundCuesTest, AStopDuringAnOpeningKeepsTheCueHalted) {
  const std::vector<Stretch> before = HaltJingleAndCloseInASilence();
  ASSERT_FALSE(cues_->DeviceOpen());

  OpenSlowly();
  cues_->Play(Cue::Avvio);
  cues_->Stop(Cue::Avvio);
  AnswerOpening();
  ASSERT_TRUE(WaitUntilOpened());
  CountMixedFrames();
  WaitForMixedFrames(100 * kMs);
  EXPECT_FALSE(cues_->IsSounding(Cue::Avvio));
  cues_->Play(Cue::Avvio);
  WaitUntilSilent(Cue::Avvio);
  const std::vector<Stretch> after = SlowOutput();

  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_GE(after[0].start, 100 * kMs) << "sounded before its play";
  EXPECT_EQ(after[0].level, 1000);
  EXPECT_EQ(before[1].length + after[0].length, 400 * kMs);
}

// A touch opens a closed device without a cue, and holds back the close like a cue would.
TEST_F(SdlSoundCuesTest, AWakeOpensTheDeviceAndHoldsBackItsClose) {
  UseSilenceTimer(milliseconds(400));
  OpenFlat(Cue::Beep, "SOUND/BEEP.WAV", 30 * kMs, 1000);
  std::this_thread::sleep_for(milliseconds(450));
  cues_->CloseIfSilent();
  ASSERT_FALSE(cues_->DeviceOpen());
  ASSERT_TRUE(AudioThreadsEnd());

  const std::size_t asks = silence_timer_asks_.size();
  cues_->Wake();
  ASSERT_TRUE(WaitUntilOpened());
  EXPECT_FALSE(cues_->IsSounding(Cue::Beep));
  ASSERT_EQ(silence_timer_asks_.size(), asks + 1);
  EXPECT_EQ(silence_timer_asks_.back(), milliseconds(400));

  std::this_thread::sleep_for(milliseconds(300));
  cues_->Wake();
  std::this_thread::sleep_for(milliseconds(200));
  cues_->CloseIfSilent();
  EXPECT_TRUE(cues_->DeviceOpen()) << "closed 200 ms after a touch";
  std::this_thread::sleep_for(milliseconds(450));
  cues_->CloseIfSilent();
  EXPECT_FALSE(cues_->DeviceOpen());
}

// A bad MISS.WAV, made by `make` in the test's folder.
struct BadFile {
  const char* what;
  void (*make)(const char* path);
  const char* message;
};

void PrintTo(const BadFile& bad, std::ostream* os) {
  *os << bad.what;
}

void WriteText(const char* path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class SdlSoundCuesOpenFailure : public SdlSoundCuesTest,
                                public ::testing::WithParamInterface<BadFile> {};

TEST_P(SdlSoundCuesOpenFailure, ReportsTheFailureAndTheCueStaysSilent) {
  const BadFile& bad = GetParam();
  bad.make("SOUND/MISS.WAV");
  if (HasFatalFailure() || IsSkipped()) return;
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

INSTANTIATE_TEST_SUITE_P(
    Files, SdlSoundCuesOpenFailure,
    ::testing::Values(
        BadFile{"Missing", [](const char*) {}, "Couldn't open SOUND/MISS.WAV"},
        BadFile{"TextFile", [](const char* p) { WriteText(p, "This is not a sound.\n"); },
                "Unrecognized audio format"},
        BadFile{"EmptyFile", [](const char* p) { WriteText(p, ""); },
                "Couldn't read first 4 bytes of audio data"},
        BadFile{"CutOffWav",
                [](const char* p) { WriteText(p, "RIFF\x24\x10\x01\x01WAVEfmt \x10"); },
                "Missing fmt chunk in WAVE file"},
        // A FIFO would block the open, and then the read, for good.
        BadFile{"Fifo", [](const char* p) { ASSERT_EQ(mkfifo(p, 0644), 0); },
                "Couldn't open SOUND/MISS.WAV: not a regular file"},
        BadFile{"LinkToFifo",
                [](const char* p) {
                  ASSERT_EQ(mkfifo("fifo", 0644), 0);
                  fs::create_symlink(fs::absolute("fifo"), p);
                },
                "Couldn't open SOUND/MISS.WAV: not a regular file"},
        BadFile{"Folder", [](const char* p) { fs::create_directory(p); },
                "Couldn't open SOUND/MISS.WAV: not a regular file"},
        // A node of its own with the numbers of the endless zero device: read, it would
        // never end. Only root may make one.
        BadFile{"LinkToEndlessDevice",
                [](const char* p) {
                  if (mknod("zero", S_IFCHR | 0644, makedev(1, 5)) != 0)
                    GTEST_SKIP() << "making a device node needs root";
                  fs::create_symlink(fs::absolute("zero"), p);
                },
                "Couldn't open SOUND/MISS.WAV: not a regular file"},
        // One byte past the cap, as a sparse file; a real sound of that size is no cue.
        BadFile{"Oversized",
                [](const char* p) {
                  WriteText(p, "RIFF");
                  fs::resize_file(p, (16u << 20) + 1);
                },
                "Couldn't open SOUND/MISS.WAV: larger than 16 MB"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SdlSoundCuesTest, ALinkToASoundIsFollowed) {
  WriteFlatWav("elsewhere.wav", 30 * kMs, 1000);
  fs::create_symlink(dir_ / "elsewhere.wav", "SOUND/OVER.WAV");
  cues_->Open(Cue::Over, "SOUND/OVER.WAV");
  CountMixedFrames();
  cues_->Play(Cue::Over);
  WaitUntilSilent(Cue::Over);
  EXPECT_EQ(Lengths(Output()), (std::vector<long>{30 * kMs}));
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

}  // namespace
}  // namespace mf
