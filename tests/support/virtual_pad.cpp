/*
 * Drives a game controller that exists only inside SDL. The constructor attaches and opens it, the
 * Set overloads change its button and axis values, and Unplug detaches and closes it.
 */
#include "support/virtual_pad.h"

namespace mf::testing {

VirtualPad::VirtualPad() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // Sets one bit for each button from zero up to the count, so every button is mapped.
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.name = "Moneyfall test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  // If attaching fails, joystick_ stays null and Plugged reports false.
  if (index >= 0) joystick_ = SDL_JoystickOpen(index);
}

VirtualPad::~VirtualPad() { Unplug(); }

void VirtualPad::Set(SDL_GameControllerButton button, bool down) {
  SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::Set(SDL_GameControllerAxis axis, int value) {
  // The value is narrowed to Sint16, so callers keep it within that range.
  SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
}

void VirtualPad::Unplug() {
  if (!joystick_) return;
  // Detached by its place in SDL's list, which pads plugged in or out before it change.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  for (int index = 0; index < SDL_NumJoysticks(); ++index)
    if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
  SDL_JoystickClose(joystick_);
  // Clearing the pointer makes a second Unplug, such as the destructor's, do nothing.
  joystick_ = nullptr;
}

}  // namespace mf::testing
