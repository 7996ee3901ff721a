#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mf {

// What a player works on the handheld, whatever the front end: the two arrow keys, the three
// pictured buttons, pause, and PLAY where a front end has a splash window to leave. A control
// is pressed and later released; the handheld does what each means (Handheld::Press and
// Release), so a key, a pad's button, the mouse and a finger all work it alike.
enum class Control : std::uint8_t { Left, Right, Mode, Acl, SoundSwitch, Pause, Play };

// Each control's name where a player or a settings file names it.
struct ControlName {
  Control control;
  std::string_view name;
};
inline constexpr std::array<ControlName, 7> kControlNames{{
    {Control::Left, "Left"},
    {Control::Right, "Right"},
    {Control::Mode, "Mode"},
    {Control::Acl, "Acl"},
    {Control::SoundSwitch, "Sound"},
    {Control::Pause, "Pause"},
    {Control::Play, "Play"},
}};
inline constexpr std::size_t kControlCount = kControlNames.size();

constexpr std::string_view NameOf(Control control) {
  for (const ControlName& row : kControlNames)
    if (row.control == control) return row.name;
  return {};
}

constexpr std::optional<Control> ControlNamed(std::string_view name) {
  for (const ControlName& row : kControlNames)
    if (row.name == name) return row.control;
  return std::nullopt;
}

}  // namespace mf
