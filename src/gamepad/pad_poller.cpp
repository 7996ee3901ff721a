/*
 * Turns SDL's game controller state into button changes for the listener. Each Poll refreshes SDL,
 * closes the pads no longer attached and opens mapped controllers not yet open. It then ORs what
 * every open pad holds, with the left stick folded in as the D-pad's left or right, and tells only
 * what differs from the last call, releases before presses. pads_ owns each opened controller
 * until it is closed on unplugging or in the destructor.
 */
#include "gamepad/pad_poller.h"

#include <algorithm>
#include <array>
#include <utility>

namespace mf {

namespace {

// SDL's game controller buttons as the module tells them, all by their place on the pad;
// what each does is the program's choice.
struct ButtonPlace {
  SDL_GameControllerButton button;
  MoneyfallPadButton place;
};
constexpr std::array kButtonPlaces{
    ButtonPlace{SDL_CONTROLLER_BUTTON_A, MONEYFALL_PAD_A},
    ButtonPlace{SDL_CONTROLLER_BUTTON_B, MONEYFALL_PAD_B},
    ButtonPlace{SDL_CONTROLLER_BUTTON_X, MONEYFALL_PAD_X},
    ButtonPlace{SDL_CONTROLLER_BUTTON_Y, MONEYFALL_PAD_Y},
    ButtonPlace{SDL_CONTROLLER_BUTTON_BACK, MONEYFALL_PAD_BACK},
    ButtonPlace{SDL_CONTROLLER_BUTTON_START, MONEYFALL_PAD_START},
    ButtonPlace{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, MONEYFALL_PAD_LEFT_SHOULDER},
    ButtonPlace{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, MONEYFALL_PAD_RIGHT_SHOULDER},
    ButtonPlace{SDL_CONTROLLER_BUTTON_LEFTSTICK, MONEYFALL_PAD_LEFT_STICK},
    ButtonPlace{SDL_CONTROLLER_BUTTON_RIGHTSTICK, MONEYFALL_PAD_RIGHT_STICK},
    ButtonPlace{SDL_CONTROLLER_BUTTON_DPAD_UP, MONEYFALL_PAD_DPAD_UP},
    ButtonPlace{SDL_CONTROLLER_BUTTON_DPAD_DOWN, MONEYFALL_PAD_DPAD_DOWN},
    ButtonPlace{SDL_CONTROLLER_BUTTON_DPAD_LEFT, MONEYFALL_PAD_DPAD_LEFT},
    ButtonPlace{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, MONEYFALL_PAD_DPAD_RIGHT},
};

}  // namespace

PadPoller::~PadPoller() {
  for (const Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
}

void PadPoller::Poll() {
  // Reads every open pad and asks the system for pads plugged in or out.
  SDL_GameControllerUpdate();
  CloseUnplugged();
  OpenPluggedIn();
  PadButtons held;
  // The pads are ORed, so a button stays down while any pad holds it, and a pad unplugged since
  // the last poll lets go of its buttons at this Tell.
  for (Pad& pad : pads_) held |= Held(pad);
  Tell(held);
}

void PadPoller::CloseUnplugged() {
  std::erase_if(pads_, [](const Pad& pad) {
    if (SDL_GameControllerGetAttached(pad.controller)) return false;
    SDL_GameControllerClose(pad.controller);
    return true;
  });
}

void PadPoller::OpenPluggedIn() {
  const int joysticks = SDL_NumJoysticks();
  for (int index = 0; index < joysticks; ++index) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    const bool open =
        std::any_of(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.id == id; });
    // Skips a device already open (matched by instance id), one whose id cannot be read (negative)
    // and a joystick with no game controller mapping.
    if (open || id < 0 || !SDL_IsGameController(index)) continue;
    if (SDL_GameController* controller = SDL_GameControllerOpen(index))
      pads_.push_back(Pad{controller, id});
  }
}

PadButtons PadPoller::Held(Pad& pad) {
  PadButtons held;
  for (const auto& [button, place] : kButtonPlaces)
    if (SDL_GameControllerGetButton(pad.controller, button)) held.set(place);
  // Each pad keeps its arrow between polls so FollowStick's two thresholds work; e.g. held Left at
  // x = -10000 stays Left, while None at -10000 stays None.
  pad.stick =
      FollowStick(pad.stick, SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX));
  if (pad.stick == StickArrow::Left) held.set(MONEYFALL_PAD_DPAD_LEFT);
  if (pad.stick == StickArrow::Right) held.set(MONEYFALL_PAD_DPAD_RIGHT);
  return held;
}

void PadPoller::Tell(PadButtons held) {
  // Only the bits that differ from what was told last are reported; e.g. told_ {A} and held {B}
  // give changed {A, B}: A released first, then B pressed.
  const PadButtons changed = held ^ told_;
  told_ = held;
  for (const bool pressed : {false, true})
    for (int button = 0; button < MONEYFALL_PAD_BUTTONS; ++button)
      if (changed[button] && held[button] == pressed)
        listener_(static_cast<MoneyfallPadButton>(button), pressed);
}

}  // namespace mf
