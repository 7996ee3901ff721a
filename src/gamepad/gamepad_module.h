#ifndef MONEYFALL_GAMEPAD_MODULE_H
#define MONEYFALL_GAMEPAD_MODULE_H

/* Gamepads as a module of their own, loaded by the program when the handheld's face comes
   to the screen: SDL and its game controller support stay out of start-up. The module and the
   program meet only through these C functions and an opaque handle, so that neither side's
   C++ objects, allocator or exceptions cross between them. */

#if defined(_WIN32)
#define MONEYFALL_GAMEPAD_EXPORT __declspec(dllexport)
#else
#define MONEYFALL_GAMEPAD_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The module's file name, without the platform's prefix and suffix, next to the program. */
#define MONEYFALL_GAMEPAD_MODULE_NAME "moneyfall-gamepad"

/* The version of these functions' names, parameters and meanings and of the buttons' numbers.
   A change to any of them changes it; the program loads only a module that reports the
   version it was built with. */
#define MONEYFALL_GAMEPAD_INTERFACE_VERSION 2

/* MONEYFALL_GAMEPAD_INTERFACE_VERSION as the module was built with it. The program calls it
   first, before any other function of the module. */
MONEYFALL_GAMEPAD_EXPORT int moneyfall_gamepad_interface_version(void);

/* The pads' buttons by their place on the standard pad (SDL's game controller names): A is
   the bottom face button, B the right one, X the left, Y the top. The left stick pushed left
   or right is the D-pad's left or right. The order is the program's own (its PadButton). */
typedef enum MoneyfallPadButton {
  MONEYFALL_PAD_A,
  MONEYFALL_PAD_B,
  MONEYFALL_PAD_X,
  MONEYFALL_PAD_Y,
  MONEYFALL_PAD_BACK,  /* Back (Select, View, Share, Minus) */
  MONEYFALL_PAD_START, /* Start (Menu, Options, Plus) */
  MONEYFALL_PAD_LEFT_SHOULDER,
  MONEYFALL_PAD_RIGHT_SHOULDER,
  MONEYFALL_PAD_LEFT_STICK,  /* pressed in */
  MONEYFALL_PAD_RIGHT_STICK, /* pressed in */
  MONEYFALL_PAD_DPAD_UP,
  MONEYFALL_PAD_DPAD_DOWN,
  MONEYFALL_PAD_DPAD_LEFT,  /* or the left stick pushed left */
  MONEYFALL_PAD_DPAD_RIGHT, /* or the left stick pushed right */
  MONEYFALL_PAD_BUTTONS     /* how many there are */
} MoneyfallPadButton;

/* All pads attached and polled, seen as one. */
typedef struct MoneyfallGamepad MoneyfallGamepad;

/* Told on the module's own thread when a MoneyfallPadButton goes down (`pressed` 1) or up
   (0) on the pads taken together: down when the first pad presses it, up when the last lets
   go or is unplugged. */
typedef void (*MoneyfallPadListener)(void* context, int button, int pressed);

/* Starts SDL's game controller support on the calling thread, which may take a while (the
   system is asked for its devices), then polls the pads on a thread of the module's own,
   taking pads plugged in or out at any time. NULL when the support cannot be started. */
MONEYFALL_GAMEPAD_EXPORT MoneyfallGamepad* moneyfall_gamepad_create(MoneyfallPadListener listener,
                                                                    void* context);
/* Stops polling; the listener is not called once this returns. NULL is ignored. */
MONEYFALL_GAMEPAD_EXPORT void moneyfall_gamepad_destroy(MoneyfallGamepad* gamepad);
/* Attentive (non-zero): the program's window is active and a press should come at once, so
   the pads are polled often; else only now and then, for pads plugged in or out. */
MONEYFALL_GAMEPAD_EXPORT void moneyfall_gamepad_set_attentive(MoneyfallGamepad* gamepad,
                                                              int attentive);

#ifdef __cplusplus
}
#endif

#endif
