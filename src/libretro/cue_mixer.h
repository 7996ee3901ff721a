#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/sound_cues.h"
#include "timers/clock.h"

namespace mf::libretro {

// The seven cues mixed in the core into 16-bit stereo at 44.1 kHz. A frame of output covers a
// stretch of virtual time; a play or stop takes effect at the sample of the virtual time it is
// made at, so a beep starts exactly when its timer ticked inside the frame. The cue rules are
// the desktop program's: play rewinds only a cue that has played to its end, resumes a halted
// one and changes nothing for one still sounding; stop halts and keeps the position.
class CueMixer final : public SoundCues {
 public:
  static constexpr int kRate = 44100;
  // The embedded file of a cue by its name, if there is one.
  using Loader = std::function<std::optional<std::span<const std::uint8_t>>(std::string_view)>;

  CueMixer(const Clock& clock, Loader loader);

  void Open(Cue cue, std::string_view file) override;
  void Play(Cue cue) override;
  void Stop(Cue cue) override;

  // Output for the virtual time from `start` on, `samples` stereo frames long. Plays and
  // stops between the two calls are placed by their time; outside a frame they only change
  // the cues' state.
  void BeginFrame(TimePoint start, int samples);
  // The frame's samples, left and right interleaved.
  const std::vector<std::int16_t>& EndFrame();

  // What a save state keeps of each cue.
  struct CueState {
    std::uint32_t position = 0;  // samples played
    bool sounding = false;
  };
  std::array<CueState, kCueTable.size()> States() const;
  // Positions within each cue, and only a cue short of its end sounding.
  bool Accepts(const std::array<CueState, kCueTable.size()>& states) const;
  // Refuses what Accepts refuses.
  bool SetStates(const std::array<CueState, kCueTable.size()>& states);

  bool IsSounding(Cue cue) const { return cues_[Index(cue)].state.sounding; }

 private:
  struct Track {
    std::vector<std::int16_t> samples;  // at the file's level
    int peak = 1;                       // the loudest of them
    CueState state;
  };
  static std::size_t Index(Cue cue) { return static_cast<std::size_t>(cue); }
  void RenderTo(int offset);
  int OffsetOf(TimePoint t) const;

  const Clock& clock_;
  Loader loader_;
  std::array<Track, kCueTable.size()> cues_;
  bool in_frame_ = false;
  TimePoint frame_start_{0};
  int frame_samples_ = 0;
  int rendered_ = 0;
  std::vector<std::int32_t> mix_;
  std::vector<std::int16_t> out_;
};

}  // namespace mf::libretro
