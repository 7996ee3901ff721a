#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "app/controls.h"
#include "controls/control.h"
#include "store/program_settings.h"

class QKeyEvent;

namespace mf {

// Which control a key works.
class KeyMap {
 public:
  // The default keys (the keyboard's table every front end shares).
  KeyMap();

  // The control of a key going down or up. A key held with modifiers works the control of the
  // key alone unless the combination has one of its own (Shift+Left walks as Left does).
  std::optional<Control> ControlOf(const QKeyEvent& event) const;
  const QList<QKeyCombination>& KeysOf(Control control) const;
  void SetKeys(Control control, QList<QKeyCombination> keys);

 private:
  std::optional<Control> Find(QKeyCombination key) const;

  std::array<QList<QKeyCombination>, kControlCount> keys_;
};

// The keys as the settings file sets them over the defaults. `read` gives the text stored
// under a name ("Keys/Mode"), if any; `warn` is given one line for each entry not taken (a key
// text Qt does not know, a key the program keeps for itself, the menu's or the view's, a key
// another control has too): that control keeps its default keys. `comments` gives what a
// setting's line holds after a `;` (ReadSettingCommentsOnce): keys there, lost to the file's
// comment rule, are told in a line too.
KeyMap ReadKeyMap(const SettingReader& read, const std::function<void(const QString&)>& warn,
                  const SettingReader& comments = {});

// The keys of a portable key text, a list parted by commas as the settings file writes it
// ("P, Pause"; a semicolon parts them too); nothing when any of them is not one key.
std::optional<QList<QKeyCombination>> ParseKeys(const QString& text);

// Keys in the list form the settings file keeps ("P, Pause").
QString KeysText(const QList<QKeyCombination>& keys);
// Why a key text cannot be a control's keys (no key, or a key the program keeps for itself:
// the menu's, the view's, the states'), in the words a warning uses; nothing when it can.
std::optional<QString> KeysProblem(const QString& text);

}  // namespace mf
