#pragma once

#include "handheld/handheld.h"
#include "support/fake_ports.h"

namespace mf::testing {

// A handheld on its virtual clock, powered on with quiet fakes all round: for front-end tests
// that drive it through its entry points.
struct QuietHandheld {
  QuietHandheld() { handheld.PowerOn(fakes.Ports()); }

  FakePorts fakes;
  Handheld handheld;
};

}  // namespace mf::testing
