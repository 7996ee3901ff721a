/*
 * Turns each frame's pad buttons and pointer into presses and releases of the handheld's controls,
 * remembering which controls are held, whether the pointer was down, which control a pointer press
 * on a picture holds, and when each arrow repeats next. Frame compares the controls wanted now
 * with those held last frame, releases before pressing and repeats held arrows through Repeat.
 * Serialize writes or reads that memory, refuses values Frame could never have left, and applies a
 * read state only once the serializer accepts it.
 */
#include "libretro/input_map.h"

#include <libretro-common/libretro.h>

#include <chrono>

#include "controls/touch_controls.h"

namespace mf::libretro {

// The RetroPad's bottom face button, B, sits where the standard pad's A does, and likewise round
// the other three.
const std::array<RetroPadButton, kPadButtonCount> kRetroPadButtons{{
    {RETRO_DEVICE_ID_JOYPAD_B, PadButton::A},
    {RETRO_DEVICE_ID_JOYPAD_A, PadButton::B},
    {RETRO_DEVICE_ID_JOYPAD_Y, PadButton::X},
    {RETRO_DEVICE_ID_JOYPAD_X, PadButton::Y},
    {RETRO_DEVICE_ID_JOYPAD_SELECT, PadButton::Back},
    {RETRO_DEVICE_ID_JOYPAD_START, PadButton::Start},
    {RETRO_DEVICE_ID_JOYPAD_L, PadButton::LeftShoulder},
    {RETRO_DEVICE_ID_JOYPAD_R, PadButton::RightShoulder},
    {RETRO_DEVICE_ID_JOYPAD_L3, PadButton::LeftStick},
    {RETRO_DEVICE_ID_JOYPAD_R3, PadButton::RightStick},
    {RETRO_DEVICE_ID_JOYPAD_UP, PadButton::DpadUp},
    {RETRO_DEVICE_ID_JOYPAD_DOWN, PadButton::DpadDown},
    {RETRO_DEVICE_ID_JOYPAD_LEFT, PadButton::DpadLeft},
    {RETRO_DEVICE_ID_JOYPAD_RIGHT, PadButton::DpadRight},
}};

namespace {

// A held key repeats as the desktop's keyboard does: first after 660 ms, then at 25 per second.
constexpr std::chrono::milliseconds kRepeatDelay{660};
// 40 ms is 25 repeats per second.
constexpr std::chrono::milliseconds kRepeatPeriod{40};

constexpr std::array<Control, 2> kArrows{Control::Left, Control::Right};

std::size_t Bit(Control control) {
  return static_cast<std::size_t>(control);
}

// The controls the held pad buttons work on the face.
std::bitset<kControlCount> ControlsOf(PadButtons pad) {
  std::bitset<kControlCount> controls;
  // A control is wanted if any button the layout gives it is held, so two held buttons on one
  // control still make a single press.
  for (const DefaultPadButton& row : kDefaultPad)
    if (CoreTakes(row.control) && pad.test(static_cast<std::size_t>(row.button)))
      controls.set(Bit(row.control));
  return controls;
}

}  // namespace

void InputMap::Frame(Handheld& handheld, PadButtons pad, const PointerState& pointer,
                     TimePoint now) {
  // A press on a pictured control holds it; any other press is the left mouse button's.
  if (pointer.pressed && !pointer_pressed_) {
    // The element under the pointer when it goes down decides for the whole press; moving onto or
    // off a picture while pressed changes nothing until the release.
    touched_ = TouchControlOf(handheld.ElementAt(pointer.x, pointer.y));
    if (!touched_) handheld.PointerDown(pointer.x, pointer.y, MouseButton::Left);
  } else if (!pointer.pressed && pointer_pressed_) {
    if (!touched_) handheld.PointerUp(pointer.x, pointer.y, MouseButton::Left);
    touched_.reset();
  }
  pointer_pressed_ = pointer.pressed;

  Controls wanted = ControlsOf(pad);
  if (touched_) wanted.set(Bit(*touched_));
  // Releases first, so that a key let go in the frame another is pressed clears the latch
  // before the press.
  for (const ControlName& row : kControlNames)
    if (held_.test(Bit(row.control)) && !wanted.test(Bit(row.control)))
      handheld.Release(row.control);
  for (const ControlName& row : kControlNames) {
    const std::size_t bit = Bit(row.control);
    if (!wanted.test(bit)) continue;
    if (!held_.test(bit)) {
      handheld.Press(row.control);
      if (row.control == Control::Left || row.control == Control::Right)
        next_repeat_[row.control == Control::Right] = now + kRepeatDelay;
    } else if (row.control == Control::Left || row.control == Control::Right) {
      Repeat(handheld, row.control, now);
    }
  }
  held_ = wanted;
}

void InputMap::Repeat(Handheld& handheld, Control arrow, TimePoint now) {
  TimePoint& next = next_repeat_[arrow == Control::Right];
  // With next at 1000 and now at 1100, one press, then next steps to 1040, still past, so it
  // restarts at 1140 rather than pressing every frame to catch up.
  if (now < next) return;
  handheld.Press(arrow);
  next += kRepeatPeriod;
  if (next <= now) next = now + kRepeatPeriod;
}

void InputMap::Serialize(StateSerializer& s, Handheld& handheld, TimePoint now) {
  // A read byte with bits at or beyond kControlCount is refused below.
  std::uint8_t held = static_cast<std::uint8_t>(held_.to_ulong());
  bool pointer_pressed = pointer_pressed_;
  // The touched control by its number, kControlCount for none.
  std::uint8_t touched = static_cast<std::uint8_t>(touched_ ? Bit(*touched_) : kControlCount);
  // Locals take the read values, so a refused read leaves the members untouched.
  std::array<TimePoint, 2> repeats = next_repeat_;
  s.Integer(held);
  s.Boolean(pointer_pressed);
  s.Integer(touched);
  for (TimePoint& t : repeats) s.Time(t);
  // Writing is done; the checks below apply only to read values.
  if (!s.Reading()) return;
  const Controls held_controls(held);
  if (held >> kControlCount || held_controls.test(Bit(Control::Play)) ||
      held_controls.test(Bit(Control::Pause)))
    s.Refuse("a control no pad button holds");
  for (const TimePoint t : repeats)
    if (t.count() < 0 || t > now + kRepeatDelay) s.Refuse("a key repeat beyond a held key's");
  if (touched > kControlCount) s.Refuse("a touched control");
  if (touched < kControlCount) {
    const bool on_a_picture =
        std::any_of(kTouchControls.begin(), kTouchControls.end(),
                    [&](const TouchControl& t) { return Bit(t.control) == touched; });
    // A touched control must be one of the pictured controls, with the pointer still pressed and
    // the control among the held ones.
    if (!on_a_picture || !pointer_pressed || !held_controls.test(touched))
      s.Refuse("a control held by a press that is not one");
  }
  if (!s.Applying() || !s.Ok()) return;
  held_ = held_controls;
  pointer_pressed_ = pointer_pressed;
  touched_ = touched < kControlCount ? std::optional(static_cast<Control>(touched)) : std::nullopt;
  next_repeat_ = repeats;
  // The handheld learns the held controls without a press being acted on, so restoring causes no
  // extra key event.
  handheld.HoldWithoutActing(held_);
}

}  // namespace mf::libretro
