#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "controls/control.h"
#include "controls/pad_layout.h"
#include "store/program_settings.h"

namespace mf {

// Which controls each of the pad's buttons works. A button may work two controls when one of
// them is PLAY: PLAY on the splash window, the other on the face.
class PadMap {
 public:
  // The default pad layout every front end shares.
  PadMap();

  const std::vector<Control>& ControlsOf(PadButton button) const;
  std::vector<PadButton> ButtonsOf(Control control) const;
  // `control` is worked by `buttons` and no longer by the others.
  void SetButtons(Control control, const std::vector<PadButton>& buttons);

 private:
  std::array<std::vector<Control>, kPadButtonCount> controls_;
};

// The buttons of a list of the standard pad's button names ("Y, Start"); nothing when one is
// no pad button's name or none is given.
std::optional<std::vector<PadButton>> ParseButtons(const QString& text);
// Buttons in the list form the settings file keeps.
QString ButtonsText(const std::vector<PadButton>& buttons);

// The pad's buttons as the settings file's [Pad] group sets them over the defaults, a control
// to a list of the standard pad's button names (`Pause=Y, Start`). `read` gives the text
// stored under a name ("Pad/Pause"), if any, a list's items joined by ", "; `warn` is given a
// line for each entry not taken (a name that is no pad button, a button another control has
// too, where neither is PLAY): that control keeps its default buttons.
PadMap ReadPadMap(const SettingReader& read, const std::function<void(const QString&)>& warn);

}  // namespace mf
