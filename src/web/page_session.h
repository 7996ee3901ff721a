#pragma once

#include <cstdint>

#include "game/pseudo_random.h"
#include "handheld/handheld.h"
#include "web/web_ports.h"

namespace mf::web {

// The handheld in the page: on a virtual clock that the page moves to the real time elapsed
// since the device was made, with the page's ports.
class PageSession {
 public:
  explicit PageSession(std::int64_t start_ms_of_day);
  Handheld& Device() { return handheld_; }

 private:
  Handheld handheld_{Handheld::Time::Virtual};
  PageCues cues_{handheld_.DeviceClock()};
  PageStore store_;
  PageTimeOfDay time_;
  PseudoRandom random_;
  PageErrors errors_;
};

}  // namespace mf::web
