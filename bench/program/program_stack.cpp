#include "program_stack.h"

namespace mf::bench {

ProgramStack::ProgramStack(qreal device_pixel_ratio)
    : parts(MONEYFALL_SOUND_MODULE_DIR),
      pictures(device_pixel_ratio),
      face(parts.handheld, pictures) {
  parts.errors.SetShowBoxes(false);
  // What PLAY does before the face comes on screen.
  parts.cues.OpenNow(parts.errors);
  face.move(0, 0);
  face.show();
}

}  // namespace mf::bench
