#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/device_error.h"
#include "game/sound_cues.h"
#include "game/step_failures.h"

namespace mf {

// Players whose loudness the player sets: 0 (silent) to 100 % (each cue at its file's level).
class VolumeSink {
 public:
  virtual ~VolumeSink() = default;
  virtual void SetVolume(int percent) = 0;
};

// The sound cues with the sound system started late. The device binds its cues to their files
// when it is created, while the splash window is still to come; starting the audio device and
// loading seven WAV files then would cost the splash a third of its CPU and several MB. So
// Open only notes the file, and OpenNow, when the face is about to come on screen, makes the
// real players, opens the noted cues on them in the order they were noted, and reports the
// failures as the creation step would have: once, one line per failure (players that cannot
// be made at all fail every cue alike). Until then nothing can sound: Play and Stop do
// nothing.
class DeferredSoundCues : public SoundCues {
 public:
  // Makes the real players; throws DeviceError when it cannot.
  using PlayersFactory = std::function<std::unique_ptr<SoundCues>()>;

  explicit DeferredSoundCues(PlayersFactory make_players)
      : make_players_(std::move(make_players)) {}

  void Open(Cue cue, std::string_view file) override;
  void Play(Cue cue) override;
  void Stop(Cue cue) override;
  void Wake() override;
  void Pause() override;
  void Resume() override;

  // The player's volume: kept until the players are made, then handed to them (those that
  // take a volume) before they open a cue.
  void SetVolume(int percent);

  // Opens the noted cues once; later calls do nothing. The failures are reported to `errors`,
  // or added to `failures`, which the caller reports with the other failures of its step.
  void OpenNow(ErrorSink& errors);
  void OpenNow(StepFailures& failures);
  bool Opened() const { return opened_; }

 private:
  PlayersFactory make_players_;
  std::unique_ptr<SoundCues> players_;
  // The cues noted before OpenNow, each with its last file, in the order first noted.
  std::vector<std::pair<Cue, std::string>> noted_;
  bool opened_ = false;
  int volume_ = 100;
};

}  // namespace mf
