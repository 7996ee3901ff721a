#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/sound_cues.h"

struct Mix_Chunk;

namespace mf {

// Output settings of the mixer. A short buffer keeps the beeps in step with the LCD: 512
// frames at 44.1 kHz is 11.6 ms of sound between a play and the loudspeaker.
struct AudioSettings {
  int frequency = 44100;
  int channels = 2;
  int buffer_frames = 512;
  double BufferMilliseconds() const { return 1000.0 * buffer_frames / frequency; }
};

// The seven cues on SDL2_mixer: one mixer channel per cue, the WAV loaded once into memory.
// The audio device is opened at the first Open; only one instance may exist at a time, since
// SDL's audio state is process-wide.
class SdlSoundCues : public SoundCues {
 public:
  explicit SdlSoundCues(AudioSettings settings = {});
  ~SdlSoundCues() override;
  SdlSoundCues(const SdlSoundCues&) = delete;
  SdlSoundCues& operator=(const SdlSoundCues&) = delete;

  void Open(Cue cue, std::string_view file) override;
  void Play(Cue cue) override;
  void Stop(Cue cue) override;

  const AudioSettings& Settings() const { return settings_; }
  // Whether the cue's file is loaded (a cue that failed to open stays silent).
  bool IsOpen(Cue cue) const;
  // Whether the cue is sounding now: started and neither halted nor played to its end.
  bool IsSounding(Cue cue) const;

 private:
  void OpenDevice();

  AudioSettings settings_;
  // Set once the device is open; set to the failure text if opening it failed, so that every
  // later Open reports the same failure at once instead of probing the hardware again.
  bool device_open_ = false;
  std::optional<std::string> device_error_;
  std::array<Mix_Chunk*, kCueTable.size()> chunks_{};
};

}  // namespace mf
