#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "controls/control.h"
#include "face/elements.h"
#include "face/face_state.h"
#include "game/device_input.h"
#include "game/device_ports.h"
#include "game/device_variables.h"
#include "handheld/pointer_capture.h"
#include "handheld/state_serializer.h"
#include "timers/clock.h"
#include "timers/timer_set.h"
#include "timers/virtual_clock.h"

namespace mf {

class TForm1;

// The handheld as every front end drives it: the device with its timers on a clock of its
// own, and the only entry points a front end needs. Keys, the mouse (or a pad's buttons),
// the passing of time, the face to draw with a listener for its changes, and the whole state
// saved and loaded by one function. The cues, the stored high scores, the time of day, the
// random draws and the error box are the ports the front end gives it. Every event runs
// under the one guard: a failing handler is reported to the error port and ends there.
//
// Its clock is virtual: it moves only when the front end advances it, to the frame's time in
// a libretro core, to the real time elapsed in the page and the desktop program, whose
// drivers ask for the next due time and advance to it.
class Handheld {
 public:
  // The layout of the handheld's part of a save state.
  static constexpr std::uint32_t kStateVersion = 2;

  Handheld();
  ~Handheld();
  Handheld(const Handheld&) = delete;
  Handheld& operator=(const Handheld&) = delete;

  // The handheld's clock, for ports that follow its time (a time of day that runs with it,
  // a mixer that places cues by it). Valid from construction.
  const Clock& DeviceClock() const { return clock_; }

  // Puts the batteries in: the device is made on its ports and its creation handler runs
  // (cues opened, high scores read, the clock started). Everything below needs it first.
  void PowerOn(DevicePorts ports);

  // --- controls ----------------------------------------------------------------------
  // The one entry for a player's controls, from keys, pads, the mouse on the page's arrows and
  // fingers alike: an arrow is the device's arrow key (a press while held is a key repeat,
  // which the device's latch ignores); the mode button, ACL and the sound switch go down at
  // the press and up at the release, as under the left mouse button (the mode button and ACL
  // look pressed in between), and the sound switch is clicked at the release; pause pauses or
  // resumes at its press. PLAY is the front end's
  // (its splash window) and does nothing here. A press of a control already held, other than
  // an arrow, does nothing; a release of one never pressed does nothing.
  void Press(Control control);
  void Release(Control control);
  // Lets go of every control held (the front end's window lost the keyboard).
  void ReleaseAll();
  bool Held(Control control) const { return held_.test(static_cast<std::size_t>(control)); }
  // After a state is loaded: the controls the front end's state holds are held, as the device
  // saw them pressed (a state is saved unpaused), so that their releases act; nothing is done.
  void HoldWithoutActing(std::bitset<kControlCount> held);
  // Told whether the handheld is paused, whenever that changes.
  void SetPauseListener(std::function<void(bool paused)> listener) {
    pause_listener_ = std::move(listener);
  }

  // --- keys and buttons ----------------------------------------------------------------
  void KeyDown(Key key);
  void KeyUp(Key key);

  // The mouse at a point of the face (662 x 375 face pixels): a press goes to the topmost
  // visible element under it, which keeps the mouse until the last button comes up; the
  // pictured buttons get their own handlers, a left press and release on the sound switch
  // is a click, and a left press on any other picture anchors a drag.
  PointerOutcome PointerDown(int x, int y, MouseButton button, PressKind kind = PressKind::Single);
  PointerOutcome PointerMove(int x, int y, bool left_held);
  // `buttons_still_held`: another button is still down, so the element keeps the mouse.
  PointerOutcome PointerUp(int x, int y, MouseButton button, bool buttons_still_held = false);
  // The window system took the mouse for its own move of the window.
  void PointerLost() { pointer_.captured.reset(); }

  // A pictured button worked without the mouse (a pad's buttons): as the left button's
  // press, release, and click on it.
  void ButtonDown(El button);
  void ButtonUp(El button);
  void ButtonClick(El button);

  // --- pause ---------------------------------------------------------------------------
  // Freezes the device where it stands: its clock stands still (advancing it does nothing),
  // so no tick comes, the face keeps its picture and the cues hold their places. The presses
  // of keys and pictured buttons do not reach a paused device; the release of one pressed
  // before the pause is kept and given to it at Resume, so neither an arrow nor ACL stays
  // down. At Resume the clock moves on from where it stood: every timer falls due as long
  // after the resume as it was after the pause, and the cues that were sounding sound on.
  // Both do nothing when already so.
  void Pause();
  void Resume();
  bool Paused() const { return paused_; }

  // --- time ----------------------------------------------------------------------------
  TimePoint Now() const { return clock_.Now(); }
  // When the next tick is due, if any timer runs (none while paused).
  std::optional<TimePoint> NextDue() const { return Paused() ? std::nullopt : timers_->NextDue(); }
  // Delivers every tick due up to `target`, each at its own due time, and leaves the clock
  // there; paused, nothing moves.
  void AdvanceTo(TimePoint target) {
    if (!Paused()) clock_.AdvanceTo(*timers_, target);
  }
  // Delivers every tick due before `end` and leaves the clock at `end`; a tick due at `end`
  // itself comes first next time.
  void AdvanceBefore(TimePoint end);
  // Called whenever the next due time may have moved, a state's load and the pause included
  // (a real-time driver re-arms).
  void SetScheduleListener(std::function<void()> listener);
  // Called first at every event (a key, a pictured button, the mouse, pause and resume, a
  // state saved or loaded), before the device sees it: a front end that follows real time
  // brings the clock up to the event's moment there, so the ticks due before it come first
  // and the timers the event starts count from its moment.
  void SetCatchUp(std::function<void()> catch_up) { catch_up_ = std::move(catch_up); }
  // Called around every tick, the tick already under the guard (a bench's measurements).
  void SetTickRunner(TimerSet::TickRunner runner);

  // --- what the front end shows and reads ---------------------------------------------
  const FaceState& Face() const { return *face_; }
  std::optional<El> ElementAt(int x, int y) const { return face_->ElementAt(x, y); }
  // Called with every element whose look changed.
  void SetFaceListener(std::function<void(El)> listener);
  const DeviceVariables& Variables() const { return *variables_; }
  const TimerSet& Timers() const { return *timers_; }
  // The timer of that name; throws std::out_of_range for a name the device has not.
  const GameTimer& Timer(std::string_view name) const;
  const PointerCapture& Pointer() const { return pointer_; }

  // --- save states -------------------------------------------------------------------
  // Saves or loads (see StateSerializer) the clock, the variables of play, every timer by its
  // name, the face and the mouse's capture. Loading refuses a state the device cannot be in.
  // A paused handheld saves and loads too, and stays paused. A loaded device reads its high
  // scores from the store again and shows them, or its score, on digits drawn afresh; the
  // keys and pictured buttons that show pressed are the ones whose release reaches it.
  // `now`, when given: the moment the front end's own time puts the clock at (a libretro
  // core's frame); a state whose clock is elsewhere is refused.
  void Serialize(StateSerializer& s, std::optional<TimePoint> now = std::nullopt);
  std::vector<std::uint8_t> SaveState();
  bool LoadState(std::span<const std::uint8_t> bytes, std::string* why = nullptr);

 private:
  template <typename Handler>
  void Guarded(Handler&& handler) {
    RunGuarded(*errors_, handler);
  }
  void CatchUp() {
    if (catch_up_) catch_up_();
  }
  void MouseDown(El button, MouseButton mouse);
  void MouseUp(El button, MouseButton mouse);
  void Click(El button);
  // The controls held made again from what the device saw pressed (a loaded state).
  void HoldAsPressed();
  // A release: given to the device now, or at Resume when paused and the device saw the
  // press; dropped when the device never saw the press.
  void Release(bool device_saw_press, std::function<void()> release);

  VirtualClock clock_;
  std::unique_ptr<TForm1> device_;
  // The device's parts, set at power-on.
  const FaceState* face_ = nullptr;
  const DeviceVariables* variables_ = nullptr;
  TimerSet* timers_ = nullptr;
  ErrorSink* errors_ = nullptr;
  SoundCues* cues_ = nullptr;
  PointerCapture pointer_;
  std::function<void(El)> face_listener_;
  std::function<void()> schedule_listener_;
  std::function<void()> catch_up_;
  // Pausing: whether paused, what the device saw pressed (keys, and pictured buttons under
  // the left button), and the releases kept for the resume.
  bool paused_ = false;
  std::set<Key> keys_down_;
  std::set<El> buttons_down_;
  std::vector<std::function<void()>> releases_at_resume_;
  // The controls pressed and not yet released, and who hears of pausing.
  std::bitset<kControlCount> held_;
  std::function<void(bool)> pause_listener_;
};

}  // namespace mf
