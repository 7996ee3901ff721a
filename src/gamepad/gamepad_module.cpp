#include "gamepad/gamepad_module.h"

#include <SDL.h>

#include <new>

#include "gamepad/pad_thread.h"

// The handle behind the module's C functions.
struct MoneyfallGamepad {
  mf::PadThread thread;
};

int moneyfall_gamepad_interface_version() { return MONEYFALL_GAMEPAD_INTERFACE_VERSION; }

MoneyfallGamepad* moneyfall_gamepad_create(MoneyfallPadListener listener, void* context) {
  // SDL's subsystems are counted, and the sound module starts and stops its own; the game
  // controllers' are started here once and left running until the process ends, for a stop
  // here could meet the sound's start or stop on its own thread (SDL's counts are not locked).
  if (listener == nullptr) return nullptr;
  // Without this hint SDL's event support, which the game controllers' needs, installs its own
  // SIGINT/SIGTERM handlers and the program would ignore Ctrl-C and kill.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  // The pads are read by state; their events would only fill SDL's queue, which no one reads.
  SDL_JoystickEventState(SDL_IGNORE);
  SDL_GameControllerEventState(SDL_IGNORE);
  try {
    return new MoneyfallGamepad{mf::PadThread([listener, context](MoneyfallPadButton b, bool down) {
      listener(context, static_cast<int>(b), down ? 1 : 0);
    })};
  } catch (...) {
    return nullptr;
  }
}

void moneyfall_gamepad_destroy(MoneyfallGamepad* gamepad) { delete gamepad; }

void moneyfall_gamepad_set_attentive(MoneyfallGamepad* gamepad, int attentive) {
  gamepad->thread.SetAttentive(attentive != 0);
}
