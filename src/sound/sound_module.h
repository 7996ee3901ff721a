#pragma once

#include "sound/sdl_sound_cues.h"

// The sound cues as a module of their own, loaded by the program when it first needs sound:
// SDL2_mixer brings some forty libraries (decoders, sound servers) that would otherwise all be
// loaded, relocated and kept in memory before the first window.
#if defined(_WIN32)
#define MONEYFALL_SOUND_EXPORT __declspec(dllexport)
#else
#define MONEYFALL_SOUND_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
// New cues on SDL2_mixer with the default settings, owned by the caller; `silence_timer` as
// for SdlSoundCues, copied.
MONEYFALL_SOUND_EXPORT mf::SoundCues* moneyfall_create_sound_cues(
    const mf::SilenceTimer* silence_timer);
// The silence timer's handler of cues made by moneyfall_create_sound_cues.
MONEYFALL_SOUND_EXPORT void moneyfall_close_sound_if_silent(mf::SoundCues* cues);
}

namespace mf {
using CreateSoundCuesEntry = decltype(&moneyfall_create_sound_cues);
using CloseSoundIfSilentEntry = decltype(&moneyfall_close_sound_if_silent);
inline constexpr const char* kCreateSoundCuesEntry = "moneyfall_create_sound_cues";
inline constexpr const char* kCloseSoundIfSilentEntry = "moneyfall_close_sound_if_silent";
// The module's file name, without the platform's prefix and suffix, next to the program.
inline constexpr const char* kSoundModuleName = "moneyfall-sound";
}  // namespace mf
