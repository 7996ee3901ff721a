// The handheld's save state: one layout, written and read by the same function, checked
// whole before any of it is taken.
#include <type_traits>

#include "game/tform1.h"
#include "handheld/handheld.h"
#include "handheld/handheld_state.h"
#include "handheld/reachable_state.h"
#include "timers/virtual_clock.h"

namespace mf {

namespace {

constexpr std::uint8_t kNoElement = 0xFF;

void Element(StateSerializer& s, std::optional<El>& e) {
  std::uint8_t code = e ? static_cast<std::uint8_t>(*e) : kNoElement;
  s.Integer(code);
  if (s.Reading() && code != kNoElement && code >= kElementCount) s.Refuse("an element code");
  e = code == kNoElement || code >= kElementCount ? std::nullopt
                                                  : std::optional(static_cast<El>(code));
}

// Both directions: the fields in the one order. Reading fills `state`.
void Transfer(StateSerializer& s, HandheldState& state) {
  s.Version(Handheld::kStateVersion, "handheld");
  s.Time(state.now);

  DeviceVariables::VisitPlay(state.variables, [&s](const char* name, auto& value) {
    std::string key = name;
    s.Text(key);
    if (s.Reading() && key != name) s.Refuse(std::string("variable ") + name + " missing");
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, bool>) {
      s.Boolean(value);
    } else {
      std::int32_t number = value;
      s.Integer(number);
      value = number;
    }
  });

  auto count = static_cast<std::uint8_t>(state.timers.size());
  s.Integer(count);
  if (s.Reading()) state.timers.resize(count);
  for (auto& [name, t] : state.timers) {
    s.Text(name);
    std::int32_t interval = t.interval_ms;
    s.Integer(interval);
    t.interval_ms = interval;
    s.Boolean(t.enabled);
    s.Time(t.start);
    s.Time(t.due);
  }

  for (auto& look : state.face) {
    s.Boolean(look.visible);
    Element(s, look.picture);
  }

  Element(s, state.pointer.captured);
  s.Boolean(state.pointer.click_armed);
  std::int32_t x = state.pointer.drag_x, y = state.pointer.drag_y;
  s.Integer(x);
  s.Integer(y);
  state.pointer.drag_x = x;
  state.pointer.drag_y = y;
}

}  // namespace

void Handheld::Serialize(StateSerializer& s, std::optional<TimePoint> now) {
  HandheldState state;
  if (s.Saving()) {
    state.now = Now();
    state.variables = *variables_;
    for (const GameTimer& t : timers_->Timers())
      state.timers.push_back({t.Name(), t.GetSchedule()});
    for (const auto& info : kElementTable)
      state.face[static_cast<std::size_t>(Index(info.id))] = {face_->Visible(info.id),
                                                              face_->PictureOf(info.id)};
    state.pointer = pointer_;
  }
  Transfer(s, state);
  if (!s.Reading() || !s.Ok()) return;

  if (now && state.now != *now) s.Refuse("the clock is not at the front end's moment");
  if (const std::string why = WhyUnreachable(state); !why.empty()) s.Refuse("unreachable: " + why);
  if (!s.Applying() || !s.Ok()) return;

  clock_.Set(state.now);
  // The high scores are the store's, read again by Restored.
  state.variables.HiScore1 = variables_->HiScore1;
  state.variables.HiScore2 = variables_->HiScore2;
  static_cast<DeviceVariables&>(*device_) = state.variables;
  for (const auto& [name, schedule] : state.timers) timers_->Find(name)->SetSchedule(schedule);
  FaceState& face = device_->Face();
  for (const auto& info : kElementTable) {
    const auto& look = state.face[static_cast<std::size_t>(Index(info.id))];
    face.SetVisible(info.id, look.visible);
    face.SetPicture(info.id, look.picture);
  }
  pointer_ = state.pointer;
  // What the device saw pressed is what shows pressed: a release to come reaches it exactly
  // when its press is in the state, and the controls held are those.
  keys_down_.clear();
  if (!face.Visible(El::Im_Puls_Sx)) keys_down_.insert(Key::Left);
  if (!face.Visible(El::Im_Puls_Dx)) keys_down_.insert(Key::Right);
  buttons_down_.clear();
  if (!face.Visible(El::Puls_Modo)) buttons_down_.insert(El::Puls_Modo);
  if (!face.Visible(El::Puls_ACL)) buttons_down_.insert(El::Puls_ACL);
  HoldAsPressed();
  Guarded([this] { device_->Restored(); });
  // The clock may have gone back or on: the next tick is due at another time.
  if (schedule_listener_) schedule_listener_();
}

std::vector<std::uint8_t> Handheld::SaveState() {
  CatchUp();
  return StateSerializer::Save([this](StateSerializer& s) { Serialize(s); });
}

bool Handheld::LoadState(std::span<const std::uint8_t> bytes, std::string* why) {
  CatchUp();
  return StateSerializer::Load(bytes, [this](StateSerializer& s) { Serialize(s); }, why);
}

}  // namespace mf
