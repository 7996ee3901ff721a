#include "program_stack.h"

namespace mf::bench {

ProgramStack::ProgramStack(qreal device_pixel_ratio)
    : device(clock, DevicePorts{cues, store, time_of_day, random, errors}),
      driver(device.Timers()),
      pictures(device_pixel_ratio),
      face(device, pictures) {
  errors.SetShowBoxes(false);
  RunGuarded(errors, [&] { device.FormCreate(); });
  face.move(0, 0);
  face.show();
}

}  // namespace mf::bench
