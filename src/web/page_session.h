#pragma once

#include <array>
#include <cstdint>

#include "game/pseudo_random.h"
#include "handheld/handheld.h"
#include "ports/device_time_of_day.h"
#include "web/web_ports.h"

namespace mf::web {

// The handheld in the page: on a virtual clock that the page moves to the real time elapsed
// since the device was made, with the page's ports.
class PageSession {
 public:
  explicit PageSession(std::int64_t start_ms_of_day);
  Handheld& Device() { return handheld_; }

  // What each element shows now, kept as the face changes, for the page to read straight
  // from memory when it draws: the index of the element whose artwork it is, or -1 for
  // nothing (hidden, or an empty picture). Drawing then costs no call into the module.
  const std::int16_t* ShownTable() const { return shown_.data(); }
  // Which elements changed since the page last drew them, one byte each: set here, cleared
  // by the page. The page learns of the face's changes without a call per change.
  std::uint8_t* ChangedTable() { return changed_.data(); }

 private:
  void Note(El e);

  std::array<std::int16_t, kElementCount> shown_{};
  std::array<std::uint8_t, kElementCount> changed_{};
  Handheld handheld_;
  PageCues cues_{handheld_.DeviceClock()};
  PageStore store_;
  DeviceTimeOfDay time_;
  PseudoRandom random_;
  PageErrors errors_;
};

}  // namespace mf::web
