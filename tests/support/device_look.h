#pragma once

#include <sstream>
#include <string>

#include "face/elements.h"
#include "face/face_state.h"
#include "face/segment_groups.h"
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

// The digit row, positions 1 to 5; a blank position is a space, any other picture a '?'.
inline std::string DigitRow(const FaceState& face) {
  std::string s;
  for (int p = 1; p <= 5; ++p) {
    const auto picture = face.PictureOf(groups::kDigitPos[p]);
    if (!picture)
      s += ' ';
    else if (*picture >= El::Im_Num0 && *picture <= El::Im_Num9)
      s += static_cast<char>('0' + (Index(*picture) - Index(El::Im_Num0)));
    else
      s += '?';
  }
  return s;
}

}  // namespace mf::testing
