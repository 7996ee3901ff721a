#pragma once

#include <SDL.h>

#include <bitset>
#include <functional>
#include <vector>

#include "gamepad/gamepad_module.h"
#include "gamepad/stick_arrow.h"

namespace mf {

// Which of the pad's buttons are down, by MoneyfallPadButton.
using PadButtons = std::bitset<MONEYFALL_PAD_BUTTONS>;

// Told each time a button goes down or up on the pads taken together.
using PadListener = std::function<void(MoneyfallPadButton button, bool pressed)>;

// Every game controller SDL knows, read at each Poll: the pads plugged in since are opened,
// the ones unplugged closed, and what they hold together is compared with what was told last,
// each change told to the listener (releases first). A joystick SDL has no game controller
// mapping for is left alone: its buttons could be anything. SDL's game controller support
// must be started, and Poll called on one thread only.
class PadPoller {
 public:
  explicit PadPoller(PadListener listener) : listener_(std::move(listener)) {}
  ~PadPoller();
  PadPoller(const PadPoller&) = delete;
  PadPoller& operator=(const PadPoller&) = delete;

  void Poll();
  // The pads open now.
  std::size_t Pads() const { return pads_.size(); }

 private:
  struct Pad {
    SDL_GameController* controller;
    SDL_JoystickID id;
    StickArrow stick = StickArrow::None;
  };

  void CloseUnplugged();
  void OpenPluggedIn();
  PadButtons Held(Pad& pad);
  void Tell(PadButtons held);

  PadListener listener_;
  std::vector<Pad> pads_;
  PadButtons told_;
};

}  // namespace mf
