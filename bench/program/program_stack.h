#pragma once

#include "app/error_box.h"
#include "app/face_pictures.h"
#include "app/local_time.h"
#include "app/steady_clock.h"
#include "app/timer_driver.h"
#include "game/pseudo_random.h"
#include "game/tform1.h"
#include "sound/sdl_sound_cues.h"
#include "store/settings_high_score_store.h"
#include "timed_face.h"

namespace mf::bench {

// The program's parts wired as the program wires them: the device on the steady clock, the
// timer driver, the real sound cues, store, time of day and random source, and the face
// window painting the embedded pictures, shown on screen. The error box only collects
// (a modal box would stop the measurement); Errors() tells how many failures there were.
class ProgramStack {
 public:
  explicit ProgramStack(qreal device_pixel_ratio);

  int Errors() const { return static_cast<int>(errors.Pending().size()); }

  ErrorBox errors;
  SdlSoundCues cues;
  SettingsHighScoreStore store;
  LocalTime time_of_day;
  PseudoRandom random;
  SteadyClock clock;
  TForm1 device;
  TimerDriver driver;
  FacePictures pictures;
  TimedFace face;
};

}  // namespace mf::bench
