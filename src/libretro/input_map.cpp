#include "libretro/input_map.h"

#include <chrono>

#include "handheld/touch_keys.h"

namespace mf::libretro {

namespace {
// A held key repeats as the desktop's keyboard does: first after 660 ms, then at 25 per second.
constexpr std::chrono::milliseconds kRepeatDelay{660};
constexpr std::chrono::milliseconds kRepeatPeriod{40};
}  // namespace

void InputMap::Frame(Handheld& handheld, const PadState& pad, const PointerState& pointer,
                     TimePoint now) {
  // A press on an arrow's picture holds that arrow; any other press is the left mouse button's.
  if (pointer.pressed && !pointer_pressed_) {
    const std::optional<Key> touched = TouchKeyOf(handheld.ElementAt(pointer.x, pointer.y));
    touch_left_ = touched == Key::Left;
    touch_right_ = touched == Key::Right;
    if (!touched) handheld.PointerDown(pointer.x, pointer.y, MouseButton::Left);
  } else if (!pointer.pressed && pointer_pressed_) {
    if (!touch_left_ && !touch_right_) handheld.PointerUp(pointer.x, pointer.y, MouseButton::Left);
    touch_left_ = touch_right_ = false;
  }
  pointer_pressed_ = pointer.pressed;

  // pad_.left and pad_.right remember whether each arrow was held, by the pad or a press.
  Arrow(handheld, Key::Left, pad.left || touch_left_, now, pad_.left, next_left_repeat_);
  Arrow(handheld, Key::Right, pad.right || touch_right_, now, pad_.right, next_right_repeat_);

  if (pad.mode != pad_.mode)
    pad.mode ? handheld.ButtonDown(El::Puls_Modo) : handheld.ButtonUp(El::Puls_Modo);
  if (pad.reset != pad_.reset)
    pad.reset ? handheld.ButtonDown(El::Puls_ACL) : handheld.ButtonUp(El::Puls_ACL);
  if (pad_.sound && !pad.sound) handheld.ButtonClick(El::Puls_SoundOn);
  pad_.mode = pad.mode;
  pad_.reset = pad.reset;
  pad_.sound = pad.sound;

}

void InputMap::Arrow(Handheld& handheld, Key key, bool held, TimePoint now, bool& was_held,
                     TimePoint& next_repeat) {
  if (held && !was_held) {
    handheld.KeyDown(key);
    next_repeat = now + kRepeatDelay;
  } else if (held && now >= next_repeat) {
    handheld.KeyDown(key);
    next_repeat += kRepeatPeriod;
    if (next_repeat <= now) next_repeat = now + kRepeatPeriod;
  } else if (!held && was_held) {
    handheld.KeyUp(key);
  }
  was_held = held;
}

void InputMap::Serialize(StateSerializer& s, TimePoint now) {
  PadState pad = pad_;
  bool pointer_pressed = pointer_pressed_;
  bool touch_left = touch_left_, touch_right = touch_right_;
  TimePoint left = next_left_repeat_, right = next_right_repeat_;
  for (bool* flag : {&pad.left, &pad.right, &pad.mode, &pad.reset, &pad.sound, &pointer_pressed,
                     &touch_left, &touch_right})
    s.Boolean(*flag);
  s.Time(left);
  s.Time(right);
  if (!s.Reading()) return;
  for (const TimePoint t : {left, right})
    if (t.count() < 0 || t > now + kRepeatDelay) s.Refuse("a key repeat beyond a held key's");
  if ((touch_left || touch_right) && (!pointer_pressed || touch_left == touch_right))
    s.Refuse("an arrow held by a press that is not one");
  if ((touch_left && !pad.left) || (touch_right && !pad.right))
    s.Refuse("an arrow pressed on its picture but not held");
  if (!s.Applying() || !s.Ok()) return;
  pad_ = pad;
  pointer_pressed_ = pointer_pressed;
  touch_left_ = touch_left;
  touch_right_ = touch_right;
  next_left_repeat_ = left;
  next_right_repeat_ = right;
}

}  // namespace mf::libretro
