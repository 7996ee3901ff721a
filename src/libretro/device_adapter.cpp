/*
 * Forwards the front end's keys, face-button presses and switch clicks to the device's own
 * handlers, each through RunGuarded with the device's error sink, and turns the device's whole
 * state into a Snapshot and back. Save reads the clock, every variable ForEachVariable visits, the
 * timers' schedules and each element's visibility and picture. Restore first runs Acceptable over
 * the whole snapshot and only then writes the variables in that same visiting order, the clock,
 * the schedules and the face, so a snapshot's values are matched to variables purely by position.
 */
#include "libretro/device_adapter.h"

#include <type_traits>

#include "game/device_variables.h"
#include "game/pictured_buttons.h"

namespace mf::libretro {

namespace {

// Only the two arrows keep their identity; every other DeviceKey, Other included, reaches the
// device as Key::Other.
Key DeviceKeyOf(DeviceKey key) {
  switch (key) {
    case DeviceKey::Left:
      return Key::Left;
    case DeviceKey::Right:
      return Key::Right;
    default:
      return Key::Other;
  }
}

// Ranges a restored variable must keep because the game indexes tables with it.
struct Range {
  // A pointer to member, so the table holds no object; Acceptable applies it to device_ to get the
  // variable's address and find its slot in the snapshot.
  int TForm1::*variable;
  int low, high;
};
// Both ends are accepted: Mode may be 0, 1 or 2, and a 3 refuses the whole snapshot.
constexpr Range kIndexRanges[] = {
    {&TForm1::Mode, 0, 2},       {&TForm1::Man_Pos, 0, 3},      {&TForm1::Miss_Col, 0, 3},
    {&TForm1::Miss_Count, 0, 3}, {&TForm1::Last_Pattern, 0, 3}, {&TForm1::Reel_Step, 0, 5},
    {&TForm1::Reel_Index, 0, 4},
};

// Bounds of a believable save state: a day of intervals, a century of microseconds.
constexpr int kLongestInterval = 86'400'000;
// 2^52 microseconds, about 4.5e15 or some 142 years; now_us and every timer's due time must stay
// at or below it.
constexpr std::int64_t kLatest = std::int64_t{1} << 52;

}  // namespace

// The listener is set before Create runs, so face changes made while creating the device reach
// face_changed too.
DeviceAdapter::DeviceAdapter(VirtualClock& clock, DevicePorts ports,
                             std::function<void(El)> face_changed)
    : clock_(clock), device_(clock, ports) {
  device_.Face().SetListener(std::move(face_changed));
}

void DeviceAdapter::Create() {
  Guarded([&] { device_.FormCreate(); });
}

void DeviceAdapter::Guarded(const std::function<void()>& handler) {
  RunGuarded(device_.Errors(), handler);
}

void DeviceAdapter::KeyDown(DeviceKey key) {
  Guarded([&] { device_.FormKeyDown(DeviceKeyOf(key)); });
}

void DeviceAdapter::KeyUp(DeviceKey key) {
  Guarded([&] { device_.FormKeyUp(DeviceKeyOf(key)); });
}

// The mode and reset buttons, worked as the desktop's left button works them: through the
// face's table of pictured buttons.
void DeviceAdapter::Press(El button) {
  // An element with no row in the pictured-button table, or a row without a press handler, is
  // ignored; otherwise the row's member function is called on device_ as a left press.
  if (const PicturedButton* row = PicturedButtonOf(button); row && row->mouse_down)
    Guarded([&] { (device_.*row->mouse_down)(MouseButton::Left); });
}

void DeviceAdapter::Release(El button) {
  if (const PicturedButton* row = PicturedButtonOf(button); row && row->mouse_up)
    Guarded([&] { (device_.*row->mouse_up)(MouseButton::Left); });
}

void DeviceAdapter::ClickSoundSwitch() {
  Guarded([&] { device_.Puls_SoundOnClick(); });
}

// Both Save and Restore also walk ForEachVariable's order, so slot i of a snapshot always names
// the variable at refs[i].
std::vector<DeviceAdapter::VariableRef> DeviceAdapter::Variables() {
  std::vector<VariableRef> refs;
  ForEachVariable(device_, [&](auto& v) { refs.emplace_back(&v); });
  return refs;
}

DeviceAdapter::Snapshot DeviceAdapter::Save() const {
  Snapshot s;
  s.now_us = clock_.Now().count();
  // A bool variable is stored as 0 or 1 through the int cast.
  ForEachVariable(device_, [&](const auto& v) { s.variables.push_back(static_cast<int>(v)); });
  s.timers = device_.Timers().Schedules();
  // One entry per kElementTable row in table order; Restore maps entry e back to kElementTable[e].
  for (const auto& info : kElementTable) s.face.push_back({Visible(info.id), PictureOf(info.id)});
  return s;
}

bool DeviceAdapter::Acceptable(const Snapshot& s) {
  const std::vector<VariableRef> refs = Variables();
  if (s.variables.size() != refs.size() || s.timers.size() != TimerCount() ||
      s.face.size() != kElementTable.size())
    return false;
  if (s.now_us < 0 || s.now_us > kLatest) return false;

  // Finds a variable's snapshot value by comparing its address with each ref; a variable that is
  // not among the refs reads as 0, which lies inside every range checked below.
  const auto value_of = [&](const int* variable) {
    for (std::size_t i = 0; i < refs.size(); ++i)
      if (refs[i] == VariableRef(const_cast<int*>(variable))) return s.variables[i];
    return 0;
  };
  // A bool slot holding 2 would be refused here, before any cast could fold it to true.
  for (std::size_t i = 0; i < refs.size(); ++i)
    if (std::holds_alternative<bool*>(refs[i]) && s.variables[i] != 0 && s.variables[i] != 1)
      return false;
  for (const Range& r : kIndexRanges) {
    const int value = value_of(&(device_.*r.variable));
    if (value < r.low || value > r.high) return false;
  }
  for (const int& result : device_.Reel_Result) {
    const int value = value_of(&result);
    if (value < 0 || value > 3) return false;
  }
  // An interval may be 0 up to a day in milliseconds, and due must fall between start and kLatest:
  // start 1000 with due 500 is refused.
  for (const auto& t : s.timers)
    if (t.interval_ms < 0 || t.interval_ms > kLongestInterval || t.start.count() < 0 ||
        t.due < t.start || t.due.count() > kLatest)
      return false;
  // An absent picture is always allowed; a present one must be an element id below kElementCount
  // whose element has a picture kind other than None.
  for (const auto& e : s.face)
    if (e.picture && (static_cast<int>(*e.picture) >= kElementCount ||
                      Info(*e.picture).picture == PictureKind::None))
      return false;
  return true;
}

bool DeviceAdapter::Restore(const Snapshot& s) {
  // Nothing is written until the whole snapshot passes, so a refused one leaves the device as it
  // was.
  if (!Acceptable(s)) return false;
  const std::vector<VariableRef> refs = Variables();
  for (std::size_t i = 0; i < refs.size(); ++i)
    std::visit(
        [&](auto* v) { *v = static_cast<std::remove_pointer_t<decltype(v)>>(s.variables[i]); },
        refs[i]);
  clock_.Set(TimePoint(s.now_us));
  device_.Timers().SetSchedules(s.timers);
  for (std::size_t e = 0; e < s.face.size(); ++e) {
    const El id = kElementTable[e].id;
    device_.Face().SetVisible(id, s.face[e].visible);
    device_.Face().SetPicture(id, s.face[e].picture);
  }
  return true;
}

}  // namespace mf::libretro
