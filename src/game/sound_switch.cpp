#include "game/tform1.h"

namespace mf {

void TForm1::Puls_SoundOnClick() {
  Sound_On = !Sound_On;
  // The upper picture (SOUND) covers the lower one (OFF) exactly while sound is on.
  face_.SetVisible(El::Puls_SoundOn, Sound_On);
  // Switching on plays nothing: the next event plays its own cue.
  if (!Sound_On) StopAllCues();
}

}  // namespace mf
