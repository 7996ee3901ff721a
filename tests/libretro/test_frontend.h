#pragma once

#include <libretro-common/libretro.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mf::testing {

// A small libretro frontend for tests: loads the core library, drives its retro_* functions
// with scripted pad, pointer and keyboard input, and keeps the frames, sound and messages it
// gives back. One at a time (libretro's callbacks carry no context).
//
// It also records and plays movies as RetroArch does: a recording keeps every input answer
// in the order the core asked for it, and a playback hands those answers back in that order,
// one per question, whatever the core asks and whatever the live input is.
class TestFrontend {
 public:
  // One frame of a movie: the answers in call order, and how the core asked for them.
  struct MovieFrame {
    std::vector<std::int16_t> answers;
    int polls = 0;              // input polls in the frame
    int asked_before_poll = 0;  // questions asked before the frame's first poll
  };

  struct Options {
    std::filesystem::path save_folder;  // empty: the frontend has none
    std::string picture_size = "662x375";
    std::string movie_replay = "off";  // the core option for RetroArch 1.14's movies
    std::string clock = "local";       // the core option for what the clock shows
  };

  explicit TestFrontend(Options options);
  ~TestFrontend();
  TestFrontend(const TestFrontend&) = delete;
  TestFrontend& operator=(const TestFrontend&) = delete;

  // Runs frames; `each` (if given) is called before every frame with its number from 0.
  void Run(int frames, const std::function<void(int)>& each = {});

  // Pad buttons held from now on (RETRO_DEVICE_ID_JOYPAD_*), and the pointer in face pixels.
  void Hold(unsigned button, bool held) { pad_[button] = held; }
  void Tap(unsigned button, int frames_held = 2);
  void Point(int x, int y, bool pressed);
  // A keyboard key held from now on (RETROK_*); a core that asked for keyboard events is
  // also told of the press or release at once, as RetroArch tells it.
  void Key(unsigned retro_key, bool down);
  void SetOption(const std::string& value);
  void SetClockOption(const std::string& value);

  // The last frame, 0x00RRGGBB per pixel.
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t Pixel(int x, int y) const {
    return frame_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(x)] &
           0xFFFFFF;
  }
  const std::vector<std::uint32_t>& Frame() const { return frame_; }
  std::uint64_t FrameHash() const;

  // Every sample so far, left and right interleaved, and the samples of the last frame.
  const std::vector<std::int16_t>& Audio() const { return audio_; }
  std::size_t LastFrameSamples() const { return last_samples_; }
  std::uint64_t LastAudioHash() const;

  const std::vector<std::string>& Messages() const { return messages_; }
  // The core's log lines, each behind its level ("ERROR: ...").
  const std::vector<std::string>& Log() const { return log_; }

  // Hands the core the environment again, as RetroArch does after loading, this time with or
  // without a log interface.
  void SetEnvironmentAgain(bool with_log);

  // What the core declared: its controller ports (the device types of each) and its options
  // (with the description a frontend shows, the values and the default).
  const std::vector<std::vector<retro_controller_description>>& Ports() const { return ports_; }
  struct DeclaredOption {
    std::string key, label, info, default_value;
    std::vector<std::string> values;
  };
  const std::vector<DeclaredOption>& DeclaredOptions() const { return declared_options_; }
  // The pad's buttons the core described, by RETRO_DEVICE_ID_JOYPAD_*.
  const std::map<unsigned, std::string>& Descriptors() const { return descriptors_; }

  std::vector<std::uint8_t> Save();
  bool Load(const std::vector<std::uint8_t>& state);

  // Recording keeps the frames run from now on until StopRecording; RetroArch 1.14 writes
  // every answer twice.
  void StartRecording(bool each_answer_twice = false);
  std::vector<MovieFrame> StopRecording();
  // From now on the core's questions are answered from `movie`, in order; answers past its
  // end are 0.
  void PlayMovie(const std::vector<MovieFrame>& movie);
  // Answers of the movie not yet handed out.
  std::size_t MovieAnswersLeft() const { return movie_.size() - movie_next_; }

  // The core's function table.
  struct Api;

 private:
  static bool Environment(unsigned cmd, void* data);
  static void Video(const void* data, unsigned width, unsigned height, size_t pitch);
  static size_t AudioBatch(const int16_t* data, size_t frames);
  static void AudioSample(int16_t left, int16_t right);
  static void Poll();
  static int16_t Input(unsigned port, unsigned device, unsigned index, unsigned id);
  static void LogLine(retro_log_level level, const char* format, ...);
  int16_t LiveInput(unsigned port, unsigned device, unsigned id) const;

  Options options_;
  void* library_ = nullptr;
  Api* api_ = nullptr;
  std::string save_folder_text_;
  std::string option_value_;
  bool option_changed_ = false;
  retro_keyboard_event_t keyboard_ = nullptr;
  std::map<unsigned, bool> pad_;
  std::map<unsigned, bool> keys_;
  int pointer_x_ = 0, pointer_y_ = 0;
  bool pointer_pressed_ = false;
  std::vector<std::uint32_t> frame_;
  int width_ = 0, height_ = 0;
  std::vector<std::int16_t> audio_;
  std::size_t last_samples_ = 0;
  std::vector<std::string> messages_;
  std::vector<std::string> log_;
  bool offer_log_ = true;
  std::vector<std::vector<retro_controller_description>> ports_;
  std::vector<DeclaredOption> declared_options_;
  std::map<unsigned, std::string> descriptors_;
  bool recording_ = false;
  bool record_twice_ = false;
  std::vector<MovieFrame> recorded_;
  std::vector<std::int16_t> movie_;
  std::size_t movie_next_ = 0;
  bool playing_ = false;
};

}  // namespace mf::testing
