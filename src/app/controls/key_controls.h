#pragma once

#include <QObject>
#include <set>

#include "app/controls.h"
#include "app/controls/key_bindings.h"

namespace mf {

// Turns the keys of a window into controls for a sink, before the window sees them: a bound
// key's press and release become the control's press and release, and go no further; other
// keys reach the window as before. A held key's repeats press nothing again, except the
// arrows', whose repeated key-downs the device expects (its latch lets only the first act).
// Only the controls in `controls` are taken (the splash window takes PLAY alone).
class KeyControls : public QObject {
 public:
  KeyControls(QObject& window, const KeyMap& keys, ControlSink& sink, std::set<Control> controls);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const KeyMap& keys_;
  ControlSink& sink_;
  std::set<Control> controls_;
};

}  // namespace mf
