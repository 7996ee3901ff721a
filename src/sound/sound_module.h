#ifndef MONEYFALL_SOUND_MODULE_H
#define MONEYFALL_SOUND_MODULE_H

/* The sound cues as a module of their own, loaded by the program when it first needs sound:
   SDL2_mixer brings some forty libraries (decoders, sound servers) that would otherwise all be
   loaded, relocated and kept in memory before the first window. The module and the program
   meet only through these C functions and an opaque handle, so that neither side's C++
   objects, allocator or exceptions cross between them. */

#include <stddef.h>

#if defined(_WIN32)
#define MONEYFALL_SOUND_EXPORT __declspec(dllexport)
#else
#define MONEYFALL_SOUND_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The module's file name, without the platform's prefix and suffix, next to the program. */
#define MONEYFALL_SOUND_MODULE_NAME "moneyfall-sound"

/* The version of these functions' names, parameters and meanings. A change to any of them
   changes it; the program loads only a module that reports the version it was built with. */
#define MONEYFALL_SOUND_INTERFACE_VERSION 1

/* MONEYFALL_SOUND_INTERFACE_VERSION as the module was built with it. The program calls it
   first, before any other function of the module. */
MONEYFALL_SOUND_EXPORT int moneyfall_sound_interface_version(void);

/* The seven cues on SDL2_mixer, as made by moneyfall_sound_create. */
typedef struct MoneyfallSound MoneyfallSound;

/* Asks the caller's event loop to call moneyfall_sound_close_if_silent once, after
   `milliseconds`, on the thread that plays the cues. */
typedef void (*MoneyfallSilenceTimer)(void* context, long milliseconds);

/* New cues with the default settings, or NULL when they cannot be made. `silence_timer` may be
   NULL (the audio device then stays open once opened); `context` is handed back to it. */
MONEYFALL_SOUND_EXPORT MoneyfallSound* moneyfall_sound_create(MoneyfallSilenceTimer silence_timer,
                                                              void* context);
/* Stops every cue and closes the audio device. NULL is ignored. */
MONEYFALL_SOUND_EXPORT void moneyfall_sound_destroy(MoneyfallSound* sound);

/* Binds cue `cue` (its place in the device's cue table) to the file `file` of `length`
   bytes. Returns NULL on success, else the sound system's description of the failure, kept
   by `sound` until its next call. */
MONEYFALL_SOUND_EXPORT const char* moneyfall_sound_open(MoneyfallSound* sound, int cue,
                                                        const char* file, size_t length);
/* Play, stop and wake as the device's sound port has them; they never fail. */
MONEYFALL_SOUND_EXPORT void moneyfall_sound_play(MoneyfallSound* sound, int cue);
MONEYFALL_SOUND_EXPORT void moneyfall_sound_stop(MoneyfallSound* sound, int cue);
MONEYFALL_SOUND_EXPORT void moneyfall_sound_wake(MoneyfallSound* sound);
/* The device paused: the cues sounding halt where they stand; the resume sounds them on. */
MONEYFALL_SOUND_EXPORT void moneyfall_sound_pause(MoneyfallSound* sound);
MONEYFALL_SOUND_EXPORT void moneyfall_sound_resume(MoneyfallSound* sound);
/* The player's volume, 0 (silent) to 100 (each cue at its file's level, the default), out of
   range taken as the nearer end: every cue alike, sounding ones at once, on top of the cues'
   mixing rule. */
MONEYFALL_SOUND_EXPORT void moneyfall_sound_set_volume(MoneyfallSound* sound, int percent);
/* The silence timer's handler: closes the audio device when no cue has sounded for a while. */
MONEYFALL_SOUND_EXPORT void moneyfall_sound_close_if_silent(MoneyfallSound* sound);

#ifdef __cplusplus
}
#endif

#endif
