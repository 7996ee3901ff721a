// A module of another interface version, in place of the sound module or the gamepad module:
// it reports a version one past the program's and ends the process at any other call, so a
// program that used it without asking would not go on.
#include <cstdlib>

#include "gamepad/gamepad_module.h"
#include "sound/sound_module.h"

int moneyfall_sound_interface_version() {
  return MONEYFALL_SOUND_INTERFACE_VERSION + 1;
}
MoneyfallSound* moneyfall_sound_create(MoneyfallSilenceTimer, void*) {
  std::abort();
}
void moneyfall_sound_destroy(MoneyfallSound*) {
  std::abort();
}
const char* moneyfall_sound_open(MoneyfallSound*, int, const char*, size_t) {
  std::abort();
}
void moneyfall_sound_play(MoneyfallSound*, int) {
  std::abort();
}
void moneyfall_sound_stop(MoneyfallSound*, int) {
  std::abort();
}
void moneyfall_sound_wake(MoneyfallSound*) {
  std::abort();
}
void moneyfall_sound_pause(MoneyfallSound*) {
  std::abort();
}
void moneyfall_sound_resume(MoneyfallSound*) {
  std::abort();
}
void moneyfall_sound_close_if_silent(MoneyfallSound*) {
  std::abort();
}

int moneyfall_gamepad_interface_version() {
  return MONEYFALL_GAMEPAD_INTERFACE_VERSION + 1;
}
MoneyfallGamepad* moneyfall_gamepad_create(MoneyfallPadListener, void*) {
  std::abort();
}
void moneyfall_gamepad_destroy(MoneyfallGamepad*) {
  std::abort();
}
void moneyfall_gamepad_set_attentive(MoneyfallGamepad*, int) {
  std::abort();
}
