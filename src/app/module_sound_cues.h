#pragma once

#include <QLibrary>
#include <QString>
#include <QTimer>

#include "game/sound_cues.h"
#include "sound/sound_module.h"

namespace mf {

// The sound cues of the sound module that stands next to the program, loaded when they are
// made, with the timer that lets them close their audio device after a silence.
class ModuleSoundCues final : public SoundCues {
 public:
  // Loads the module from `directory`; throws DeviceError with the loader's own text when the
  // module, or a library it needs, cannot be loaded.
  explicit ModuleSoundCues(const QString& directory);
  ~ModuleSoundCues() override;
  ModuleSoundCues(const ModuleSoundCues&) = delete;
  ModuleSoundCues& operator=(const ModuleSoundCues&) = delete;

  void Open(Cue cue, std::string_view file) override { cues_->Open(cue, file); }
  void Play(Cue cue) override { cues_->Play(cue); }
  void Stop(Cue cue) override { cues_->Stop(cue); }
  void Wake() override { cues_->Wake(); }

 private:
  // Never unloaded: SDL may keep threads of its own until the process ends.
  QLibrary module_;
  QTimer silence_;
  SoundCues* cues_ = nullptr;
};

}  // namespace mf
