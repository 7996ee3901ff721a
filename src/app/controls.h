#pragma once

#include "controls/control.h"

namespace mf {

// Where the keyboard and the gamepad send their controls.
class ControlSink {
 public:
  virtual ~ControlSink() = default;
  virtual void Press(Control control) = 0;
  virtual void Release(Control control) = 0;
};

}  // namespace mf
