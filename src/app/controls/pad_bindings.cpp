/*
 * Keeps which controls each pad button works, in a table indexed by button, and reads the settings
 * file's [Pad] entries over the default layout. ReadPadMap first takes each entry that parses,
 * warning about text that names no button, then puts back to its defaults any changed control that
 * shares a button with another control on the same window, round after round, until no clash is
 * left. ButtonsOf scans the table in the order of kPadButtonNames, so its list comes in that
 * order, not the order written.
 */
#include "app/controls/pad_bindings.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include "app/controls/name_text.h"

namespace mf {

namespace {

std::size_t Index(PadButton button) {
  return static_cast<std::size_t>(button);
}

}  // namespace

QString ButtonsText(const std::vector<PadButton>& buttons) {
  QStringList names;
  for (const PadButton button : buttons) names << NameText(NameOf(button));
  return names.join(QStringLiteral(", "));
}

// A repeated name counts once, at its first place: "Y, Start, Y" gives Y, Start.
std::optional<std::vector<PadButton>> ParseButtons(const QString& text) {
  std::vector<PadButton> buttons;
  for (const QString& part : text.split(QLatin1Char(','))) {
    const auto button = PadButtonNamed(part.trimmed().toStdString());
    if (!button) return std::nullopt;
    if (std::find(buttons.begin(), buttons.end(), *button) == buttons.end())
      buttons.push_back(*button);
  }
  return buttons;
}

namespace {

QString Text(const std::vector<PadButton>& buttons) {
  return ButtonsText(buttons);
}

}  // namespace

PadMap::PadMap() {
  for (const DefaultPadButton& row : kDefaultPad)
    controls_[Index(row.button)].push_back(row.control);
}

const std::vector<Control>& PadMap::ControlsOf(PadButton button) const {
  return controls_[Index(button)];
}

std::vector<PadButton> PadMap::ButtonsOf(Control control) const {
  std::vector<PadButton> buttons;
  for (const PadButtonName& row : kPadButtonNames) {
    const auto& controls = ControlsOf(row.button);
    if (std::find(controls.begin(), controls.end(), control) != controls.end())
      buttons.push_back(row.button);
  }
  return buttons;
}

void PadMap::SetButtons(Control control, const std::vector<PadButton>& buttons) {
  // The control is first taken off every button, so the buttons no longer listed lose it and no
  // button holds it twice.
  for (auto& controls : controls_) std::erase(controls, control);
  for (const PadButton button : buttons) controls_[Index(button)].push_back(control);
}

PadMap ReadPadMap(const SettingReader& read, const std::function<void(const QString&)>& warn) {
  const PadMap defaults;
  PadMap map;
  for (const ControlName& row : kControlNames) {
    const QString setting = QStringLiteral("Pad/") + NameText(row.name);
    const auto text = read(setting);
    if (!text) continue;
    const auto keep_default = [&](const QString& why) {
      warn(QStringLiteral("%1: %2; it keeps its default %3")
               .arg(setting, why, Text(defaults.ButtonsOf(row.control))));
    };
    const auto buttons = ParseButtons(*text);
    if (!buttons) {
      keep_default(QStringLiteral("\"%1\" is not a list of pad buttons").arg(*text));
      continue;
    }
    map.SetButtons(row.control, *buttons);
  }
  // A button of two controls on the same window (any two but PLAY and a face control): each
  // control given in such a clash goes back to its defaults, which may in turn meet another;
  // each round puts at least one back, so it ends.
  const auto clash = [&](Control control) -> std::optional<QString> {
    for (const PadButton button : map.ButtonsOf(control))
      for (const Control other : map.ControlsOf(button))
        if (other != control && (other == Control::Play) == (control == Control::Play))
          return QStringLiteral("%1 is also the button of Pad/%2")
              .arg(NameText(NameOf(button)), NameText(NameOf(other)));
    return std::nullopt;
  };
  for (bool again = true; again;) {
    again = false;
    for (const ControlName& row : kControlNames) {
      // A control at its defaults is never tested or put back, and each control put back now
      // equals its defaults, so every round leaves fewer controls to test; this is what ends the
      // loop.
      if (map.ButtonsOf(row.control) == defaults.ButtonsOf(row.control)) continue;
      const auto why = clash(row.control);
      if (!why) continue;
      warn(QStringLiteral("Pad/%1: %2; it keeps its default %3")
               .arg(NameText(row.name), *why, Text(defaults.ButtonsOf(row.control))));
      map.SetButtons(row.control, defaults.ButtonsOf(row.control));
      again = true;
    }
  }
  return map;
}

}  // namespace mf
