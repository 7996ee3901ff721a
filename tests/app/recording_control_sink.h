#pragma once

#include <string>
#include <vector>

#include "app/controls.h"

namespace mf::testing {

// The controls as a sink got them, "+Left" for a press and "-Left" for a release.
class RecordingControlSink : public ControlSink {
 public:
  void Press(Control control) override { got.push_back("+" + Name(control)); }
  void Release(Control control) override { got.push_back("-" + Name(control)); }
  static std::string Name(Control control) {
    constexpr const char* kNames[] = {"Left", "Right", "Mode", "Acl", "Sound", "Pause", "Play"};
    return kNames[static_cast<int>(control)];
  }
  std::vector<std::string> got;
};

}  // namespace mf::testing
