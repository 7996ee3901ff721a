#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "store/program_settings.h"

namespace mf {

// The player's volume over the handheld's sound, beside the device's own sound switch (which
// the device keeps as it always did): 0 to 100 %, the keys moving it in steps of 10; every
// cue alike, on top of the cues' one mixing rule. Remembered in the settings file as
// "Sound/Volume".
inline constexpr int kFullVolume = 100;
inline constexpr int kVolumeStep = 10;

// The volume the settings read through `read` remember: a whole number from 0 to 100. A
// missing value is none; so is a bad one, told in one line on `err` as the view's are.
std::optional<int> RememberedVolume(const SettingReader& read, std::ostream& err);

// The step above and below a volume: the next multiple of the step, within 0 to 100.
int VolumeUp(int percent);
int VolumeDown(int percent);

class VolumeControl {
 public:
  // `apply` sets the sound's volume (called at once with `start`, and at every change).
  VolumeControl(std::function<void(int percent)> apply, int start, std::ostream& err);

  int Percent() const { return percent_; }
  // The keys' and the pad's steps; each change is applied, remembered and told to the player.
  void Up() { Set(VolumeUp(percent_)); }
  void Down() { Set(VolumeDown(percent_)); }
  // Any volume, taken within 0 to 100.
  void Set(int percent);

  // Where a change is told to the player ("Volume 60 %"), if anywhere: the face's message.
  std::function<void(const std::string& message)> tell_player;

 private:
  std::function<void(int)> apply_;
  int percent_;
  std::ostream& err_;
};

}  // namespace mf
