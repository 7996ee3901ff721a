#pragma once

#include <sstream>
#include <string>

#include "face/elements.h"
#include "handheld/handheld.h"

namespace mf::testing {

// Every variable of the device and every element's look, as one text: two handhelds that
// read the same hold the same game and show the same face.
inline std::string DeviceLook(const Handheld& h) {
  std::ostringstream out;
  DeviceVariables::Visit(h.Variables(), [&](const char* name, const auto& value) {
    out << name << '=' << value << ' ';
  });
  for (const auto& info : kElementTable) {
    const auto picture = h.Face().PictureOf(info.id);
    out << h.Face().Visible(info.id) << (picture ? static_cast<int>(*picture) : -1);
  }
  return out.str();
}

}  // namespace mf::testing
