#include "sound/sdl_sound_cues.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>

#include "game/cue_mix.h"
#include "game/device_error.h"
#include "sound/cue_file.h"
#include "sound/pulse_latency_keeper.h"

namespace mf {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

int Channel(Cue cue) {
  return static_cast<int>(cue);
}

// SDL's description of the last failure, or the fallback text when it left none.
std::string SdlErrorText() {
  const char* text = SDL_GetError();
  if (text == nullptr || *text == '\0') return "Unknown error code";
  return text;
}

// The loudest sample of a chunk, measured after conversion to the mixer's format.
int ChunkPeak(const Mix_Chunk& chunk) {
  return CuePeak(std::span(reinterpret_cast<const std::int16_t*>(chunk.abuf),
                           chunk.alen / sizeof(std::int16_t)));
}

// SDL's drivers in its own order, PipeWire's first. On a PipeWire desktop its own interface
// opens a device in about 5 ms, its PulseAudio service in 15 to 30 ms, and the play that reopens
// the device waits for that; where no PipeWire server runs, SDL goes on down the list.
std::string DriversPipeWireFirst() {
  std::string list = "pipewire";
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string name = SDL_GetAudioDriver(i);
    // The file and silent drivers are for tests and benchmarks, chosen by name only.
    if (name != "pipewire" && name != "disk" && name != "dummy") list += "," + name;
  }
  return list;
}

}  // namespace

void NameSoundStream(const StreamIdentity& identity) {
  // A hint set by the environment variable of the same name keeps its value.
  SDL_SetHint(SDL_HINT_APP_NAME, identity.application);
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, identity.stream);
#ifndef _WIN32
  setenv("PULSE_PROP_application.icon_name", identity.icon, 0);
#endif
}

SdlSoundCues::SdlSoundCues(AudioSettings settings, SilenceTimer silence_timer)
    : settings_(settings), silence_timer_(std::move(silence_timer)) {
  // Here rather than at the device's opening, which runs on a worker thread: the environment
  // is changed before any thread of the sound reads it.
  NameSoundStream();
}

SdlSoundCues::~SdlSoundCues() {
  WaitForWorker();
  CloseDevice();
  WaitForWorker();
  for (Player& player : players_) {
    if (player.chunk != nullptr) Mix_FreeChunk(player.chunk);
    player.chunk = nullptr;
  }
  for (Mix_Chunk*& rest : rests_) delete rest;
  if (audio_initialized_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundCues::OpenDevice() {
  if (device_ == Device::kOpen) return;
  if (device_error_) throw DeviceError(*device_error_);
  WaitForWorker();
  if (device_ == Device::kOpen) return;
  OpenMixer();
  device_ = Device::kOpen;
  last_sound_ = steady_clock::now();
  ArmSilenceTimer(settings_.close_after_silence);
}

void SdlSoundCues::OpenMixer() {
  // Without this hint SDL installs its own SIGINT/SIGTERM handlers and the program would
  // ignore Ctrl-C and kill.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A driver named in SDL_AUDIODRIVER still wins over this hint.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, DriversPipeWireFirst().c_str());
  // SDL's audio subsystem, once set up, stays for the whole run: its PipeWire driver's
  // connection to the server waits without a wakeup while the device is closed, and keeping it
  // halves the time a reopening takes there (SDL's PulseAudio driver connects anew at every
  // opening all the same).
  SDL_ClearError();
  if (!audio_initialized_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw DeviceError(SdlErrorText());
  audio_initialized_ = true;
  // Linked before SDL's first stream, so that the sink never holds more rendered ahead than
  // SDL's stream can rewind.
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!latency_keeper_tried_ && driver != nullptr && DriverWantsLatencyKeeper(driver)) {
    latency_keeper_tried_ = true;
    latency_keeper_ = PulseLatencyKeeper::Start(
        {settings_.frequency, settings_.channels, settings_.buffer_frames});
  }
  // No format changes allowed: SDL converts for the hardware if it must, and every loaded
  // chunk is then 16-bit samples in the mixer's own format, the same at every reopening.
  SDL_ClearError();
  if (Mix_OpenAudioDevice(settings_.frequency, AUDIO_S16SYS, settings_.channels,
                          settings_.buffer_frames, nullptr, 0) != 0) {
    std::string text = SdlErrorText();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_initialized_ = false;
    throw DeviceError(text);
  }
  Mix_AllocateChannels(static_cast<int>(kCueTable.size()));
}

void SdlSoundCues::OpenInBackground() {
  const auto now = steady_clock::now();
  if (device_ != Device::kClosed || device_error_ || now < retry_open_at_) return;
  device_ = Device::kOpening;
  last_sound_ = now;
  ArmSilenceTimer(settings_.close_after_silence);
  // Opening takes 1 to 30 ms by the sound server: the game's timers do not wait for it. The
  // cues played meanwhile start as soon as the device is open, on this thread, before the
  // mixer's first buffer is long out.
  worker_ = std::thread([this, before = std::move(worker_)]() mutable {
    if (before.joinable()) before.join();
    bool opened = true;
    try {
      OpenMixer();
    } catch (const DeviceError&) {
      // The sound server is gone: the plays are silent, as any refused play, and the device is
      // tried again only after a silence's length, not at every coin step.
      opened = false;
      retry_open_at_ = steady_clock::now() + settings_.close_after_silence;
    }
    const std::lock_guard lock(opening_);
    for (std::size_t c = 0; c < players_.size(); ++c) {
      Player& player = players_[c];
      if (opened && player.start_when_open) Start(static_cast<int>(c));
      player.start_when_open = false;
    }
    device_ = opened ? Device::kOpen : Device::kClosed;
  });
}

void SdlSoundCues::CloseDevice() {
  if (device_ != Device::kOpen) return;
  // Where each cue halted part-way stands; a cue that ran to its end starts over.
  for (std::size_t c = 0; c < players_.size(); ++c) {
    const int channel = static_cast<int>(c);
    Player& player = players_[c];
    if (player.chunk != nullptr && Mix_Playing(channel) != 0 && Mix_Paused(channel) != 0)
      player.held_at = player.played.load();
  }
  Mix_HaltChannel(-1);
  device_ = Device::kClosed;
  // SDL lets the audio thread drain two buffers before it ends (over 20 ms): a thread of its
  // own waits for that, not the game's timers. Nothing of SDL is touched until it is done.
  worker_ = std::thread([before = std::move(worker_)]() mutable {
    if (before.joinable()) before.join();
    Mix_CloseAudio();
  });
}

void SdlSoundCues::WaitForWorker() {
  if (worker_.joinable()) worker_.join();
}

void SdlSoundCues::Open(Cue cue, std::string_view file) {
  try {
    OpenDevice();
  } catch (const DeviceError& e) {
    device_error_ = e.what();
    throw;
  }
  const int channel = Channel(cue);
  Player& player = players_[channel];
  Mix_HaltChannel(channel);
  player.held_at.reset();
  if (player.chunk != nullptr) {
    Mix_FreeChunk(player.chunk);
    player.chunk = nullptr;
  }
  SDL_RWops* stream = OpenCueFile(file);
  SDL_ClearError();
  Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
  if (chunk == nullptr) throw DeviceError(SdlErrorText());
  // Each cue at its file's level; the channels' volume keeps their sum from clipping.
  Mix_VolumeChunk(chunk, MIX_MAX_VOLUME);
  player.peak = ChunkPeak(*chunk);
  player.chunk = chunk;
  if (rests_[channel] == nullptr) rests_[channel] = new Mix_Chunk{};
}

bool SdlSoundCues::IsOpen(Cue cue) const {
  return players_[Channel(cue)].chunk != nullptr;
}

bool SdlSoundCues::IsSounding(Cue cue) const {
  const int channel = Channel(cue);
  return device_ == Device::kOpen && IsOpen(cue) && Mix_Playing(channel) != 0 &&
         Mix_Paused(channel) == 0;
}

void SdlSoundCues::Play(Cue cue) {
  const int channel = Channel(cue);
  Player& player = players_[channel];
  if (player.chunk == nullptr) return;
  last_sound_ = steady_clock::now();
  if (device_ != Device::kOpen) {
    // Closed in a silence: the device opens in the background and the cue starts with it.
    OpenInBackground();
    const std::lock_guard lock(opening_);
    if (device_ == Device::kOpening) player.start_when_open = true;
    if (device_ != Device::kOpen) return;
  }
  // A paused channel still counts as playing; one that has run to its end does not.
  if (Mix_Playing(channel) == 0) {
    Start(channel);
  } else if (Mix_Paused(channel) != 0) {
    ShareOutput(channel);
    Mix_Resume(channel);
  }
}

void SdlSoundCues::Stop(Cue cue) {
  Player& player = players_[Channel(cue)];
  if (player.chunk == nullptr) return;
  if (device_ != Device::kOpen) {
    // With the device closed nothing sounds and every cue already keeps its place; one played
    // while the device opens is no longer to start.
    const std::lock_guard lock(opening_);
    player.start_when_open = false;
    if (device_ != Device::kOpen) return;
  }
  Mix_Pause(Channel(cue));
  ShareOutput(-1);
}

void SdlSoundCues::SetVolume(double level) {
  volume_ = std::clamp(level, 0.0, 1.0);
  if (device_ != Device::kOpen) {
    // The opening thread sets the channels' volume as it starts the cues.
    const std::lock_guard lock(opening_);
    if (device_ != Device::kOpen) return;
  }
  ShareOutput(-1);
}

void SdlSoundCues::Pause() {
  for (const CueInfo& info : kCueTable) {
    const int channel = Channel(info.cue);
    bool starting = false;
    {
      const std::lock_guard lock(opening_);
      starting = players_[channel].start_when_open;
    }
    if (!IsSounding(info.cue) && !starting) continue;
    held_by_pause_[channel] = true;
    Stop(info.cue);
  }
}

void SdlSoundCues::Resume() {
  for (const CueInfo& info : kCueTable)
    if (std::exchange(held_by_pause_[Channel(info.cue)], false)) Play(info.cue);
}

void SdlSoundCues::Wake() {
  if (std::none_of(players_.begin(), players_.end(),
                   [](const Player& player) { return player.chunk != nullptr; }))
    return;
  last_sound_ = std::max(last_sound_, steady_clock::now());
  OpenInBackground();
}

void SdlSoundCues::CloseIfSilent() {
  silence_timer_armed_ = false;
  if (device_ == Device::kClosed) return;
  if (device_ == Device::kOpening) {
    ArmSilenceTimer(settings_.close_after_silence);
    return;
  }
  // A cue still sounding counts as sounding until its expected end.
  const auto now = steady_clock::now();
  const double bytes_per_ms = settings_.frequency * settings_.channels * 2 / 1000.0;
  for (const CueInfo& info : kCueTable) {
    if (!IsSounding(info.cue)) continue;
    const Player& player = players_[Channel(info.cue)];
    const std::uint32_t played = std::min(player.played.load(), player.chunk->alen);
    const auto left = milliseconds(static_cast<long>((player.chunk->alen - played) / bytes_per_ms));
    last_sound_ = std::max(last_sound_, now + left);
  }
  const auto quiet = now - last_sound_;
  if (quiet >= settings_.close_after_silence) {
    CloseDevice();
    return;
  }
  ArmSilenceTimer(std::chrono::ceil<milliseconds>(settings_.close_after_silence - quiet));
}

void SdlSoundCues::Start(int channel) {
  Player& player = players_[channel];
  std::uint32_t offset = player.held_at.value_or(0);
  player.held_at.reset();
  Mix_Chunk* source = player.chunk;
  if (offset > 0 && offset < source->alen) {
    *rests_[channel] = Mix_Chunk{0, source->abuf + offset, source->alen - offset, source->volume};
    source = rests_[channel];
  } else {
    offset = 0;
  }
  player.played = offset;
  // The mixer drops a channel's effects when it halts or ends; the counter goes with each start.
  Mix_UnregisterAllEffects(channel);
  Mix_RegisterEffect(channel, CountPlayed, nullptr, &player);
  ShareOutput(channel);
  Mix_PlayChannel(channel, source, 0);
}

void SdlSoundCues::ShareOutput(int starting) {
  double peak_sum = 0;
  for (std::size_t c = 0; c < players_.size(); ++c) {
    const int channel = static_cast<int>(c);
    const bool sounding = channel == starting || (Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0);
    if (sounding && players_[c].chunk != nullptr) peak_sum += players_[c].peak;
  }
  // Rounded down to the mixer's volume steps, so the sum stays within full scale; the
  // player's volume over it, silent only when the player chose silence.
  const double level = volume_.load();
  const int volume = static_cast<int>(MIX_MAX_VOLUME * MixGain(peak_sum) * level);
  Mix_Volume(-1, std::clamp(volume, level > 0 ? 1 : 0, MIX_MAX_VOLUME));
}

void SdlSoundCues::CountPlayed(int, void*, int bytes, void* player) {
  static_cast<Player*>(player)->played.fetch_add(static_cast<std::uint32_t>(bytes),
                                                 std::memory_order_relaxed);
}

void SdlSoundCues::ArmSilenceTimer(milliseconds after) {
  if (!silence_timer_ || silence_timer_armed_) return;
  silence_timer_armed_ = true;
  silence_timer_(after);
}

}  // namespace mf
