// The functions the page calls. The page holds one handheld, so the export layer keeps it
// here; everything else is reached through it.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

#include "controls/control.h"
#include "controls/default_keys.h"
#include "controls/pad_layout.h"
#include "controls/touch_controls.h"
#include "face/elements.h"
#include "game/cue_mix.h"
#include "game/sound_cues.h"
#include "web/page_session.h"

namespace {

std::unique_ptr<mf::web::PageSession> session;

mf::Handheld& Device() {
  return session->Device();
}

mf::TimePoint FromMs(double ms) {
  return mf::TimePoint(static_cast<std::int64_t>(ms * 1000.0));
}

mf::MouseButton ButtonOf(int button) {
  // The page's numbering: 0 the main button, 2 the secondary one.
  return button == 0   ? mf::MouseButton::Left
         : button == 2 ? mf::MouseButton::Right
                       : mf::MouseButton::Other;
}

// The keys as the page numbers them: 0 left, 1 right, 2 any other.
constexpr std::array<mf::Key, 3> kPageKeys{mf::Key::Left, mf::Key::Right, mf::Key::Other};

// What a pointer event asks of the page, as bits.
enum Outcome : int { kOpenMenu = 1, kDragStarted = 2 };

int Bits(const mf::PointerOutcome& outcome) {
  return (outcome.open_menu ? kOpenMenu : 0) | (outcome.drag_started ? kDragStarted : 0);
}

bool ValidElement(int element) {
  return element >= 0 && element < mf::kElementCount;
}

}  // namespace

extern "C" {

// Makes the device (cues opened, high scores read, the clock started) at device time 0,
// whose local time of day is `ms_of_day`.
EMSCRIPTEN_KEEPALIVE void mf_power_on(double ms_of_day) {
  session = std::make_unique<mf::web::PageSession>(static_cast<std::int64_t>(ms_of_day));
}

// Delivers every tick due up to `device_ms`, each at its own time.
EMSCRIPTEN_KEEPALIVE void mf_advance_to(double device_ms) {
  Device().AdvanceTo(FromMs(device_ms));
}

EMSCRIPTEN_KEEPALIVE double mf_now() {
  return static_cast<double>(Device().Now().count()) / 1000.0;
}

// When the next tick is due, in device milliseconds; -1 when no timer runs.
EMSCRIPTEN_KEEPALIVE double mf_next_due() {
  const auto due = Device().NextDue();
  return due ? static_cast<double>(due->count()) / 1000.0 : -1.0;
}

// A player's control (the core's Control, by its number) pressed (1) or released (0): keys,
// the page's buttons and fingers alike.
EMSCRIPTEN_KEEPALIVE void mf_control(int control, int pressed) {
  if (control < 0 || control >= static_cast<int>(mf::kControlCount)) return;
  const auto c = static_cast<mf::Control>(control);
  pressed ? Device().Press(c) : Device().Release(c);
}

// What the page tells the player about the game, by field: 0 the mode (0 clock, 1 game A,
// 2 game B), 1 the score, 2 whether a game runs, 3 whether the handheld is paused.
EMSCRIPTEN_KEEPALIVE int mf_status(int field) {
  const auto& v = Device().Variables();
  const int fields[] = {v.Mode, v.Score, v.Game_On ? 1 : 0, Device().Paused() ? 1 : 0};
  return field >= 0 && field < 4 ? fields[field] : 0;
}

// key: the page's number of the key, an index of kPageKeys.
EMSCRIPTEN_KEEPALIVE void mf_key(int key, int down) {
  const auto k = key >= 0 && key < 2 ? kPageKeys[static_cast<std::size_t>(key)] : mf::Key::Other;
  down ? Device().KeyDown(k) : Device().KeyUp(k);
}

// The control a finger on the element works, by the core's number, or -1.
EMSCRIPTEN_KEEPALIVE int mf_touch_control(int element) {
  if (!ValidElement(element)) return -1;
  const auto control = mf::TouchControlOf(static_cast<mf::El>(element));
  return control ? static_cast<int>(*control) : -1;
}

// The default key and pad tables, row by row, for the page to map its keys and pads by: a
// key's portable name ("Left", "M", "Return") or a pad button's standard name ("Start",
// "DpadLeft"), and the control of the row.
EMSCRIPTEN_KEEPALIVE int mf_default_key_count() {
  return static_cast<int>(mf::kDefaultKeys.size());
}
EMSCRIPTEN_KEEPALIVE const char* mf_default_key_name(int row) {
  // Every name in the table is a literal of the source, so it ends in a zero.
  return row >= 0 && row < mf_default_key_count() ? mf::kDefaultKeys[row].key.data() : "";
}
EMSCRIPTEN_KEEPALIVE int mf_default_key_control(int row) {
  return row >= 0 && row < mf_default_key_count() ? static_cast<int>(mf::kDefaultKeys[row].control)
                                                  : -1;
}
EMSCRIPTEN_KEEPALIVE int mf_default_pad_count() {
  return static_cast<int>(mf::kDefaultPad.size());
}
EMSCRIPTEN_KEEPALIVE const char* mf_default_pad_button(int row) {
  return row >= 0 && row < mf_default_pad_count() ? mf::NameOf(mf::kDefaultPad[row].button).data()
                                                  : "";
}
EMSCRIPTEN_KEEPALIVE int mf_default_pad_control(int row) {
  return row >= 0 && row < mf_default_pad_count() ? static_cast<int>(mf::kDefaultPad[row].control)
                                                  : -1;
}

// The mouse, at a point of the face in its own pixels.
EMSCRIPTEN_KEEPALIVE int mf_pointer_down(int x, int y, int button, int second_of_double) {
  return Bits(Device().PointerDown(
      x, y, ButtonOf(button),
      second_of_double ? mf::PressKind::SecondOfDouble : mf::PressKind::Single));
}
EMSCRIPTEN_KEEPALIVE int mf_pointer_move(int x, int y, int left_held) {
  return Bits(Device().PointerMove(x, y, left_held != 0));
}
EMSCRIPTEN_KEEPALIVE int mf_pointer_up(int x, int y, int button, int buttons_still_held) {
  return Bits(Device().PointerUp(x, y, ButtonOf(button), buttons_still_held != 0));
}

// The topmost visible element at a face point that takes the mouse, or -1.
EMSCRIPTEN_KEEPALIVE int mf_element_at(int x, int y) {
  const auto e = Device().ElementAt(x, y);
  return e ? mf::Index(*e) : -1;
}

// The face: the element table, then what each element shows now.
EMSCRIPTEN_KEEPALIVE int mf_element_count() {
  return mf::kElementCount;
}
EMSCRIPTEN_KEEPALIVE const char* mf_element_name(int element) {
  // Every name in the table is a literal of the source, so it ends in a zero.
  return ValidElement(element) ? mf::kElementTable[element].name.data() : "";
}
EMSCRIPTEN_KEEPALIVE const char* mf_element_hint(int element) {
  return ValidElement(element) ? mf::kElementTable[element].hint.data() : "";
}
// 0 left, 1 top, 2 width, 3 height, 4 see-through, 5 picture kind (PictureKind), 6 cursor
// (CursorShape), 7 what the mouse does on it (MouseRole).
EMSCRIPTEN_KEEPALIVE int mf_element_info(int element, int field) {
  if (!ValidElement(element)) return 0;
  const auto& info = mf::kElementTable[element];
  const int fields[] = {info.left,
                        info.top,
                        info.width,
                        info.height,
                        info.see_through ? 1 : 0,
                        static_cast<int>(info.picture),
                        static_cast<int>(info.cursor),
                        static_cast<int>(info.mouse)};
  return field >= 0 && field < 8 ? fields[field] : 0;
}
// What every element shows now, as a table in the module's memory of one 16-bit number per
// element: the element whose artwork it holds, or -1 for nothing. It stays where it is and
// is kept up to date, so the page reads it without a call.
EMSCRIPTEN_KEEPALIVE const std::int16_t* mf_shown_table() {
  return session->ShownTable();
}
// Which elements changed since the page cleared their byte: one byte per element.
EMSCRIPTEN_KEEPALIVE std::uint8_t* mf_changed_table() {
  return session->ChangedTable();
}

// The cues: the file of each, in the order the device numbers them, and the gain of every cue
// sounding while their loudest samples add up to `peak_sum` (1 full scale), by the one mixing
// rule.
EMSCRIPTEN_KEEPALIVE int mf_cue_count() {
  return static_cast<int>(mf::kCueTable.size());
}
EMSCRIPTEN_KEEPALIVE const char* mf_cue_file(int cue) {
  return cue >= 0 && cue < mf_cue_count() ? mf::kCueTable[cue].file.data() : "";
}
EMSCRIPTEN_KEEPALIVE double mf_mix_gain(double peak_sum) {
  return mf::MixGain(peak_sum * mf::kFullScale);
}

}  // extern "C"
