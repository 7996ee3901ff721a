#include "sound/sound_module.h"

mf::SoundCues* moneyfall_create_sound_cues(const mf::SilenceTimer* silence_timer) {
  return new mf::SdlSoundCues({}, *silence_timer);
}

void moneyfall_close_sound_if_silent(mf::SoundCues* cues) {
  static_cast<mf::SdlSoundCues*>(cues)->CloseIfSilent();
}
