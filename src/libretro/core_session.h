#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/device_error.h"
#include "game/pseudo_random.h"
#include "handheld/handheld.h"
#include "libretro/cue_mixer.h"
#include "libretro/face_canvas.h"
#include "libretro/file_high_score_store.h"
#include "libretro/input_map.h"
#include "libretro/shown_time.h"
#include "ports/device_time_of_day.h"

namespace mf::libretro {

// One run of the handheld inside a libretro frontend: the handheld on its virtual clock that
// each frame moves on by 1/60 s, its face composed into a frame, its cues mixed into the
// frame's samples, the inputs turned into its events, and the whole of it as a save state.
class CoreSession {
 public:
  static constexpr int kFramesPerSecond = 60;
  static constexpr int kSamplesPerFrame = CueMixer::kRate / kFramesPerSecond;
  // The layout of a save state; a state of another version is refused.
  static constexpr std::uint32_t kStateVersion = 3;

  struct Settings {
    std::filesystem::path high_score_folder;  // empty: no folder to keep them in
    std::int64_t time_of_day_ms = 0;          // the local time at the start
    int scale = 1;
    std::function<void(const std::string&)> report;  // a failure, for the player to read
    ClockKind clock = ClockKind::Local;              // the time the clock mode shows
    std::function<std::int64_t()> local_ms_of_day = &LocalMsOfDay;
  };

  // Throws DeviceError when the face's pictures cannot be had.
  explicit CoreSession(Settings settings);

  void RunFrame(PadButtons pad, const PointerState& pointer);

  const FaceCanvas& Canvas() const { return *canvas_; }
  const std::vector<std::int16_t>& Audio() const { return audio_; }
  void SetScale(int scale);
  void SetClock(ClockKind kind) { shown_time_.SetKind(kind); }

  std::size_t StateSize() const { return state_size_; }
  // Refuses while the handheld is paused: its timers stand still while its clock runs on, a
  // moment no state holds.
  bool Save(void* data, std::size_t size);
  // Refuses a state of another size or version, or one the handheld, its cues and its
  // inputs cannot be in; nothing changes then. A state loaded while the handheld is paused
  // ends the pause (no state is paused).
  bool Load(const void* data, std::size_t size);
  bool Paused() const { return handheld_.Paused(); }

 private:
  class Reporter final : public ErrorSink {
   public:
    explicit Reporter(std::function<void(const std::string&)> report)
        : report_(std::move(report)) {}
    void ShowError(const std::string& text) override {
      if (report_) report_(text);
    }

   private:
    std::function<void(const std::string&)> report_;
  };

  TimePoint FrameStart(std::uint64_t frame) const;
  // The session's state, either way: its frame and time of day, the handheld, the cues'
  // places and the inputs.
  void Serialize(StateSerializer& s);

  Reporter reporter_;
  std::unique_ptr<FaceCanvas> canvas_;
  // The handheld first: the ports below follow its clock.
  Handheld handheld_;
  CueMixer mixer_;
  FileHighScoreStore store_;
  DeviceTimeOfDay time_;
  ShownTime shown_time_;
  DeviceSeededRandom random_;
  InputMap input_;
  std::uint64_t frame_ = 0;
  std::vector<std::int16_t> audio_;
  std::size_t state_size_ = 0;
};

}  // namespace mf::libretro
