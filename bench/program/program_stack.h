#pragma once

#include "pictures/face_pictures.h"
#include "app/program_parts.h"
#include "timed_face.h"

namespace mf::bench {

// The program's parts wired as the program wires them (ProgramParts: the device on the steady
// clock, the timer driver, the sound cues from the sound module, the store, time of day and
// random source), past PLAY: the sound opened and the face window painting the embedded
// pictures, shown on screen. The error box only collects (a modal box would stop the
// measurement); Errors() tells how many failures there were.
class ProgramStack {
 public:
  explicit ProgramStack(qreal device_pixel_ratio);

  int Errors() const { return static_cast<int>(parts.errors.Pending().size()); }

  ProgramParts parts;
  FacePictures pictures;
  TimedFace face;
};

}  // namespace mf::bench
