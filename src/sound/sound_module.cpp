/*
 * Implements the module's C functions by forwarding each one to the SdlSoundCues held in a
 * MoneyfallSound handle. Cue numbers arrive as plain ints and are checked against kCueTable before
 * they are cast to Cue, so play and stop drop bad numbers silently while open reports them.
 * Exceptions are caught at this boundary: create turns them into NULL, and open turns them into
 * text kept in the handle.
 */
#include "sound/sound_module.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "sound/sdl_sound_cues.h"

// The handle behind the module's C functions: the cues and the text of the last failure,
// which the caller reads before its next call.
struct MoneyfallSound {
  mf::SdlSoundCues cues;
  std::string failure;
};

namespace {

// A cue number from the other side of the C boundary, checked before it becomes a Cue.
bool IsCue(int cue) { return cue >= 0 && static_cast<std::size_t>(cue) < mf::kCueTable.size(); }

}  // namespace

int moneyfall_sound_interface_version() { return MONEYFALL_SOUND_INTERFACE_VERSION; }

MoneyfallSound* moneyfall_sound_create(MoneyfallSilenceTimer silence_timer, void* context) {
  // A NULL silence_timer leaves this timer default-constructed. Otherwise the C callback and its
  // context are captured, and the milliseconds are handed on as a long.
  mf::SilenceTimer timer;
  if (silence_timer != nullptr)
    timer = [silence_timer, context](std::chrono::milliseconds after) {
      silence_timer(context, static_cast<long>(after.count()));
    };
  try {
    // Any exception thrown while building the cues ends here as NULL, so none crosses into the
    // caller.
    return new MoneyfallSound{mf::SdlSoundCues({}, std::move(timer)), {}};
  } catch (...) {
    return nullptr;
  }
}

void moneyfall_sound_destroy(MoneyfallSound* sound) { delete sound; }

const char* moneyfall_sound_open(MoneyfallSound* sound, int cue, const char* file,
                                 std::size_t length) {
  try {
    if (!IsCue(cue)) throw std::out_of_range("No sound cue " + std::to_string(cue));
    sound->cues.Open(static_cast<mf::Cue>(cue), std::string_view(file, length));
    return nullptr;
  } catch (const std::exception& e) {
    sound->failure = e.what();
  } catch (...) {
    sound->failure = "Unknown error";
  }
  // Reached only after a catch. The pointer is into sound->failure, so it stays valid until a
  // later failing open overwrites that text or the handle is deleted.
  return sound->failure.c_str();
}

void moneyfall_sound_play(MoneyfallSound* sound, int cue) {
  if (IsCue(cue)) sound->cues.Play(static_cast<mf::Cue>(cue));
}

void moneyfall_sound_stop(MoneyfallSound* sound, int cue) {
  if (IsCue(cue)) sound->cues.Stop(static_cast<mf::Cue>(cue));
}

void moneyfall_sound_wake(MoneyfallSound* sound) { sound->cues.Wake(); }

void moneyfall_sound_pause(MoneyfallSound* sound) { sound->cues.Pause(); }

void moneyfall_sound_resume(MoneyfallSound* sound) { sound->cues.Resume(); }

void moneyfall_sound_set_volume(MoneyfallSound* sound, int percent) {
  // Clamped before scaling, so 150 becomes 100 and then 1.0, and -5 becomes 0 and then 0.0.
  sound->cues.SetVolume(std::clamp(percent, 0, 100) / 100.0);
}

void moneyfall_sound_close_if_silent(MoneyfallSound* sound) { sound->cues.CloseIfSilent(); }
