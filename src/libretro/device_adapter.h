#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "face/elements.h"
#include "game/tform1.h"
#include "timers/virtual_clock.h"

namespace mf::libretro {

// The keys the device tells apart.
enum class DeviceKey : std::uint8_t { Left, Right, Other };

// The one place where the libretro front end reaches into the device core: creating the
// device, its events, its face, its virtual time and the whole state for save states.
class DeviceAdapter {
 public:
  // What a saved device is made of, as plain numbers (see StateCodec).
  struct Snapshot {
    std::int64_t now_us = 0;
    std::vector<std::int32_t> variables;
    std::vector<GameTimer::Schedule> timers;
    struct Element {
      bool visible = false;
      std::optional<El> picture;
    };
    std::vector<Element> face;
  };

  // The device runs on `clock`, which only this adapter moves.
  DeviceAdapter(VirtualClock& clock, DevicePorts ports, std::function<void(El)> face_changed);

  // The creation handler: cues opened, high scores read, the clock started.
  void Create();

  TimePoint Now() const { return clock_.Now(); }
  // Delivers every tick due up to `target`, each at its own due time.
  void AdvanceTo(TimePoint target) { clock_.AdvanceTo(device_.Timers(), target); }
  // Puts the clock at `now` without delivering the ticks due then (they come first next).
  void SetNow(TimePoint now) { clock_.Set(now); }

  void KeyDown(DeviceKey key);
  void KeyUp(DeviceKey key);
  // A left press or release on one of the face's own buttons, and a click on the switch.
  void Press(El button);
  void Release(El button);
  void ClickSoundSwitch();

  // The topmost visible element that takes the mouse at a point of the face.
  std::optional<El> ElementAt(int x, int y) const { return device_.Face().ElementAt(x, y); }
  bool Visible(El e) const { return device_.Face().Visible(e); }
  std::optional<El> PictureOf(El e) const { return device_.Face().PictureOf(e); }

  Snapshot Save() const;
  // Refuses (and changes nothing) a snapshot that cannot be this device's: other counts,
  // a flag that is neither 0 nor 1, an index the game would read a table with out of its
  // range, a picture no element owns, times beyond belief.
  bool Restore(const Snapshot& snapshot);
  std::size_t VariableCount() { return Variables().size(); }
  std::size_t TimerCount() const { return device_.Timers().Timers().size(); }

 private:
  using VariableRef = std::variant<int*, bool*>;
  std::vector<VariableRef> Variables();
  bool Acceptable(const Snapshot& snapshot);
  void Guarded(const std::function<void()>& handler);

  VirtualClock& clock_;
  TForm1 device_;
};

}  // namespace mf::libretro
