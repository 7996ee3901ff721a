#include "libretro/input_map.h"

#include <chrono>

namespace mf::libretro {

namespace {
// A held key repeats as the desktop's keyboard does: first after 660 ms, then at 25 per second.
constexpr std::chrono::milliseconds kRepeatDelay{660};
constexpr std::chrono::milliseconds kRepeatPeriod{40};
constexpr std::uint8_t kNoElement = 0xFF;
}  // namespace

void InputMap::Frame(DeviceAdapter& device, const PadState& pad, const PointerState& pointer,
                     TimePoint now) {
  Arrow(device, DeviceKey::Left, pad.left, now, pad_.left, next_left_repeat_);
  Arrow(device, DeviceKey::Right, pad.right, now, pad_.right, next_right_repeat_);

  if (pad.mode != pad_.mode) pad.mode ? device.Press(El::Puls_Modo) : device.Release(El::Puls_Modo);
  if (pad.reset != pad_.reset)
    pad.reset ? device.Press(El::Puls_ACL) : device.Release(El::Puls_ACL);
  if (pad_.sound && !pad.sound) device.ClickSoundSwitch();
  pad_.mode = pad.mode;
  pad_.reset = pad.reset;
  pad_.sound = pad.sound;

  Pointer(device, pointer);
}

void InputMap::Arrow(DeviceAdapter& device, DeviceKey key, bool held, TimePoint now, bool& was_held,
                     TimePoint& next_repeat) {
  if (held && !was_held) {
    device.KeyDown(key);
    next_repeat = now + kRepeatDelay;
  } else if (held && now >= next_repeat) {
    device.KeyDown(key);
    next_repeat += kRepeatPeriod;
    if (next_repeat <= now) next_repeat = now + kRepeatPeriod;
  } else if (!held && was_held) {
    device.KeyUp(key);
  }
  was_held = held;
}

void InputMap::Pointer(DeviceAdapter& device, const PointerState& pointer) {
  if (pointer.pressed && !pointer_pressed_) {
    captured_ = device.ElementAt(pointer.x, pointer.y);
    if (captured_) device.Press(*captured_);
  } else if (!pointer.pressed && pointer_pressed_ && captured_) {
    const El e = *captured_;
    captured_.reset();
    device.Release(e);
    if ((e == El::Puls_SoundOn || e == El::Puls_SoundOff) && Info(e).Contains(pointer.x, pointer.y))
      device.ClickSoundSwitch();
  }
  pointer_pressed_ = pointer.pressed;
}

void InputMap::Save(StateWriter& out) const {
  for (bool b : {pad_.left, pad_.right, pad_.mode, pad_.reset, pad_.sound, pointer_pressed_})
    out.Put<std::uint8_t>(b);
  out.Put<std::int64_t>(next_left_repeat_.count());
  out.Put<std::int64_t>(next_right_repeat_.count());
  out.Put<std::uint8_t>(captured_ ? static_cast<std::uint8_t>(*captured_) : kNoElement);
}

bool InputMap::Load(StateReader& in) {
  bool flags[6];
  bool ok = true;
  for (bool& b : flags) {
    const auto v = in.Get<std::uint8_t>();
    ok = ok && v <= 1;
    b = v == 1;
  }
  const auto left = in.Get<std::int64_t>();
  const auto right = in.Get<std::int64_t>();
  const auto captured = in.Get<std::uint8_t>();
  if (!ok || (captured != kNoElement && captured >= kElementCount)) return false;
  pad_ = {flags[0], flags[1], flags[2], flags[3], flags[4]};
  pointer_pressed_ = flags[5];
  next_left_repeat_ = TimePoint(left);
  next_right_repeat_ = TimePoint(right);
  captured_ = captured == kNoElement ? std::nullopt : std::optional<El>(static_cast<El>(captured));
  return true;
}

}  // namespace mf::libretro
