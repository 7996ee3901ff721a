#include "sound/sdl_sound_cues.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "game/device_error.h"

namespace mf {
namespace {

int Channel(Cue cue) {
  return static_cast<int>(cue);
}

// SDL's description of the last failure, or the fallback text when it left none.
std::string SdlErrorText() {
  const char* text = SDL_GetError();
  if (text == nullptr || *text == '\0') return "Unknown error code";
  return text;
}

// Seven cues sounding at once must not clip: each cue is scaled so that its loudest sample,
// measured after conversion to the mixer's format, stays within a seventh of full scale, less
// 5 % for the rounding of the volume steps. Quieter files keep full volume.
int ChunkVolume(const Mix_Chunk& chunk) {
  const auto* samples = reinterpret_cast<const std::int16_t*>(chunk.abuf);
  const std::size_t count = chunk.alen / sizeof(std::int16_t);
  int peak = 1;
  for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  constexpr double kHeadroom = 0.95 / static_cast<double>(kCueTable.size());
  const int volume = static_cast<int>(MIX_MAX_VOLUME * kHeadroom * 32767.0 / peak);
  return std::clamp(volume, 1, MIX_MAX_VOLUME);
}

}  // namespace

SdlSoundCues::SdlSoundCues(AudioSettings settings) : settings_(settings) {}

SdlSoundCues::~SdlSoundCues() {
  if (!device_open_) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk*& chunk : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundCues::OpenDevice() {
  if (device_open_) return;
  if (device_error_) throw DeviceError(*device_error_);
  // Without this hint SDL installs its own SIGINT/SIGTERM handlers and the program would
  // ignore Ctrl-C and kill.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_ClearError();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    device_error_ = SdlErrorText();
    throw DeviceError(*device_error_);
  }
  // No format changes allowed: SDL converts for the hardware if it must, and every loaded
  // chunk is then 16-bit samples in the mixer's own format.
  SDL_ClearError();
  if (Mix_OpenAudioDevice(settings_.frequency, AUDIO_S16SYS, settings_.channels,
                          settings_.buffer_frames, nullptr, 0) != 0) {
    device_error_ = SdlErrorText();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw DeviceError(*device_error_);
  }
  Mix_AllocateChannels(static_cast<int>(kCueTable.size()));
  device_open_ = true;
}

void SdlSoundCues::Open(Cue cue, std::string_view file) {
  OpenDevice();
  const int channel = Channel(cue);
  Mix_HaltChannel(channel);
  if (Mix_Chunk*& old = chunks_[channel]; old != nullptr) {
    Mix_FreeChunk(old);
    old = nullptr;
  }
  // Opening the file separately keeps SDL's own text for a missing file ("Couldn't open
  // ..."), which the loader would replace by a remark about its argument.
  SDL_ClearError();
  SDL_RWops* stream = SDL_RWFromFile(std::string(file).c_str(), "rb");
  if (stream == nullptr) throw DeviceError(SdlErrorText());
  SDL_ClearError();
  Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
  if (chunk == nullptr) throw DeviceError(SdlErrorText());
  Mix_VolumeChunk(chunk, ChunkVolume(*chunk));
  chunks_[channel] = chunk;
}

bool SdlSoundCues::IsOpen(Cue cue) const {
  return chunks_[Channel(cue)] != nullptr;
}

bool SdlSoundCues::IsSounding(Cue cue) const {
  const int channel = Channel(cue);
  return IsOpen(cue) && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

void SdlSoundCues::Play(Cue cue) {
  Mix_Chunk* chunk = chunks_[Channel(cue)];
  if (chunk == nullptr) return;
  const int channel = Channel(cue);
  // A paused channel still counts as playing; one that has run to its end does not.
  if (Mix_Playing(channel) == 0) {
    Mix_PlayChannel(channel, chunk, 0);
  } else if (Mix_Paused(channel) != 0) {
    Mix_Resume(channel);
  }
}

void SdlSoundCues::Stop(Cue cue) {
  if (chunks_[Channel(cue)] == nullptr) return;
  Mix_Pause(Channel(cue));
}

}  // namespace mf
