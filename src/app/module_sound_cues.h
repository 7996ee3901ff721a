#pragma once

#include <QString>
#include <QTimer>

#include "app/deferred_sound_cues.h"
#include "app/program_module.h"
#include "game/sound_cues.h"
#include "sound/sound_module.h"

namespace mf {

// The sound cues of the sound module that stands next to the program, loaded when they are
// made, with the timer that lets them close their audio device after a silence.
class ModuleSoundCues final : public SoundCues, public VolumeSink {
 public:
  // Loads the module from `directory`; throws DeviceError with one sentence naming the module's
  // file when it is missing, damaged or of another interface version, when it or a library
  // it needs cannot be loaded, or when it cannot make its cues.
  explicit ModuleSoundCues(const QString& directory);
  ~ModuleSoundCues() override;
  ModuleSoundCues(const ModuleSoundCues&) = delete;
  ModuleSoundCues& operator=(const ModuleSoundCues&) = delete;

  void Open(Cue cue, std::string_view file) override;
  void Play(Cue cue) override { entries_.play(sound_, static_cast<int>(cue)); }
  void Stop(Cue cue) override { entries_.stop(sound_, static_cast<int>(cue)); }
  void Wake() override { entries_.wake(sound_); }
  void Pause() override { entries_.pause(sound_); }
  void Resume() override { entries_.resume(sound_); }
  void SetVolume(int percent) override { entries_.set_volume(sound_, percent); }

 private:
  // The module's functions, found by name when it is loaded.
  struct Entries {
    decltype(&moneyfall_sound_create) create = nullptr;
    decltype(&moneyfall_sound_destroy) destroy = nullptr;
    decltype(&moneyfall_sound_open) open = nullptr;
    decltype(&moneyfall_sound_play) play = nullptr;
    decltype(&moneyfall_sound_stop) stop = nullptr;
    decltype(&moneyfall_sound_wake) wake = nullptr;
    decltype(&moneyfall_sound_pause) pause = nullptr;
    decltype(&moneyfall_sound_resume) resume = nullptr;
    decltype(&moneyfall_sound_close_if_silent) close_if_silent = nullptr;
    decltype(&moneyfall_sound_set_volume) set_volume = nullptr;
  };

  ProgramModule module_;
  Entries entries_;
  QTimer silence_;
  MoneyfallSound* sound_ = nullptr;
};

}  // namespace mf
