#pragma once

#include <SDL.h>

namespace mf::testing {

// A pad of the Xbox layout that exists only inside SDL (no device, no driver): every game
// controller button and axis, its mapping made by SDL from the masks. Plugged in when made,
// unplugged at Unplug or when destroyed. SDL's game controller support must be started.
class VirtualPad {
 public:
  VirtualPad();
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool Plugged() const { return joystick_ != nullptr; }
  void Set(SDL_GameControllerButton button, bool down);
  void Set(SDL_GameControllerAxis axis, int value);
  void Unplug();

 private:
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace mf::testing
