#pragma once

#include "game/device_error.h"
#include "game/high_score_store.h"
#include "game/sound_cues.h"
#include "game/time_source.h"

namespace mf {

// What the device needs from the world around it.
struct DevicePorts {
  SoundCues& cues;
  HighScoreStore& store;
  TimeSource& time;
  RandomSource& random;
  ErrorSink& errors;
};

}  // namespace mf
