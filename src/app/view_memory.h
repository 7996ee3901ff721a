#pragma once

#include <iosfwd>

#include "app/view_choices.h"
#include "store/program_settings.h"

namespace mf {

// How the face window is shown: the device's own way by default (1x, in a window, among
// the others).
struct ViewState {
  ZoomStep zoom = ZoomStep::X1;
  bool full_screen = false;
  bool on_top = false;
  bool operator==(const ViewState&) const = default;
};

// The view the settings read through `read` remember (`View/Zoom`, `View/FullScreen`,
// `View/OnTop`). A missing value is no choice; so is a bad one, told in one line on `err`
// naming the key, the value and the default used instead.
ViewChoices RememberedView(const SettingReader& read, std::ostream& err);

// The choices that lead from the view `from` to `to`: those that differ.
ViewChoices Changes(const ViewState& from, const ViewState& to);

// What `chosen` sets, else what `remembered` sets, else the default.
ViewState ResolveView(const ViewChoices& remembered, const ViewChoices& chosen);

// Writes every choice `choices` makes into the settings file. A failed write is no error for
// the player: the view is then just not remembered, told in one line on `err`.
void RememberView(const ViewChoices& choices, std::ostream& err);

// Writes one of the program's settings; a failed write is told in one line on `err`, naming
// what is not remembered ("the view"), the setting and the file.
void RememberSetting(const QString& key, const QString& text, const char* what, std::ostream& err);

}  // namespace mf
