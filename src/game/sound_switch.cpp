#include "game/tform1.h"

namespace mf {

void TForm1::Puls_SoundOnClick() {
  Sound_On = !Sound_On;
  // The upper picture (SOUND) covers the lower one (OFF) exactly while sound is on.
  face_.SetVisible(El::Puls_SoundOn, Sound_On);
  // Switching on plays nothing: the next event plays its own cue.
  if (!Sound_On) StopAllCues();
}

void TForm1::PlayCue(Cue cue) {
  if (Sound_On) ports_.cues.Play(cue);
}

void TForm1::CutToCue(Cue sounding, Cue cue) {
  if (!Sound_On) return;
  ports_.cues.Stop(sounding);
  ports_.cues.Play(cue);
}

// Stopping every cue is the reset's and the sound switch's own step, whatever the switch.
void TForm1::StopAllCues() {
  for (const auto& info : kCueTable) ports_.cues.Stop(info.cue);
}

}  // namespace mf
