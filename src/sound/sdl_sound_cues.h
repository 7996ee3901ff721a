#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "game/sound_cues.h"

struct Mix_Chunk;

namespace mf {

class PulseLatencyKeeper;

// Output settings of the mixer. A short buffer keeps the beeps in step with the LCD: 512
// frames at 44.1 kHz is 11.6 ms of sound between a play and the loudspeaker.
struct AudioSettings {
  int frequency = 44100;
  int channels = 2;
  int buffer_frames = 512;
  // After this long without a cue sounding the audio device is closed, so that a silent
  // device costs no audio thread and no sound-server work; the next play opens it again.
  std::chrono::milliseconds close_after_silence{3000};
  double BufferMilliseconds() const { return 1000.0 * buffer_frames / frequency; }
};

// How the program's sound stream shows in the system's mixer: its application's name and
// icon (the desktop's themed icon), and the stream's own name.
struct StreamIdentity {
  const char* application = "Moneyfall Simulator";
  const char* stream = "Game sounds";
  const char* icon = MONEYFALL_APP_ID;
};

// Names the stream for whichever sound server SDL opens: SDL's hints for the names, and for
// PulseAudio, which SDL gives no icon, libpulse's property variable
// PULSE_PROP_application.icon_name. What the environment already sets wins. Called before SDL's
// audio starts, on the thread that makes the cues: it may change the environment (the program
// sets the variable before its first thread, so for it nothing changes).
void NameSoundStream(const StreamIdentity& identity = {});

// Asks the program's event loop to call SdlSoundCues::CloseIfSilent once, after the given
// time, on the thread that plays the cues. Without one the device stays open.
using SilenceTimer = std::function<void(std::chrono::milliseconds)>;

// The seven cues on SDL2_mixer: one mixer channel per cue, the WAV loaded once into memory.
// The audio device is opened at the first Open, closed after a silence and opened again, in
// the background, by the next play or by a touch of the player (Wake); a cue halted part-way
// keeps its place across that, and a play that comes while the device opens starts once it is
// open. Only one instance may exist at a time, since SDL's audio state is process-wide.
class SdlSoundCues : public SoundCues {
 public:
  explicit SdlSoundCues(AudioSettings settings = {}, SilenceTimer silence_timer = {});
  ~SdlSoundCues() override;
  SdlSoundCues(const SdlSoundCues&) = delete;
  SdlSoundCues& operator=(const SdlSoundCues&) = delete;

  void Open(Cue cue, std::string_view file) override;
  void Play(Cue cue) override;
  void Stop(Cue cue) override;
  // The player touched the device and a cue may follow: opens a closed device in the
  // background, and counts as sound for the silence that closes it.
  void Wake() override;
  // Halts every cue sounding, or about to start with the opening device, where it stands;
  // Resume plays those on from there (a closed device keeps their places meanwhile).
  void Pause() override;
  void Resume() override;

  // The player's volume over every cue alike, 0 to 1 (the default: each cue at its file's
  // level), applied at once to the cues sounding, on top of the one mixing rule.
  void SetVolume(double level);
  double Volume() const { return volume_; }

  // The silence timer's handler: closes the device when no cue has sounded for the set time,
  // else asks to be called again when that time can have passed.
  void CloseIfSilent();

  const AudioSettings& Settings() const { return settings_; }
  // Whether the cue's file is loaded (a cue that failed to open stays silent).
  bool IsOpen(Cue cue) const;
  // Whether the cue is sounding now: started and neither halted nor played to its end.
  bool IsSounding(Cue cue) const;
  // Whether the audio device (and with it SDL's audio thread) is open now; while it is being
  // opened in the background, it is not yet.
  bool DeviceOpen() const { return device_ == Device::kOpen; }
  bool DeviceOpening() const { return device_ == Device::kOpening; }

 private:
  // One cue's player. The mixer forgets its channels when the device closes, so the cue keeps
  // its own place: `played` counts the bytes of the sound mixed so far (written on the audio
  // thread), and `held_at` is where a cue halted part-way stood when the device closed.
  struct Player {
    Mix_Chunk* chunk = nullptr;
    std::atomic<std::uint32_t> played{0};
    std::optional<std::uint32_t> held_at;
    // Played while the device was opening: starts once it is open (guarded by `opening_`).
    bool start_when_open = false;
    int peak = 1;  // the loudest sample, after conversion to the mixer's format
  };
  enum class Device { kClosed, kOpening, kOpen };

  void OpenDevice();
  void OpenMixer();
  void OpenInBackground();
  void CloseDevice();
  void WaitForWorker();
  // Sets every channel's volume by the one mixing rule for the cues sounding, with `starting`
  // (a channel about to play, or -1) among them.
  void ShareOutput(int starting);
  // Starts the cue where it was held when the device closed, else from its beginning.
  void Start(int channel);
  void ArmSilenceTimer(std::chrono::milliseconds after);
  static void CountPlayed(int channel, void* stream, int bytes, void* player);

  AudioSettings settings_;
  SilenceTimer silence_timer_;
  bool silence_timer_armed_ = false;
  // When a cue last sounded (or, while one sounds, when it will end).
  std::chrono::steady_clock::time_point last_sound_{};
  // A device that could not be reopened is tried again only from then on.
  std::chrono::steady_clock::time_point retry_open_at_{};
  bool audio_initialized_ = false;
  // Set by the game's thread, except kOpening -> kOpen or kClosed, set by the opening thread
  // under `opening_` together with the cues it starts.
  std::atomic<Device> device_{Device::kClosed};
  std::mutex opening_;
  // Opens or closes the device in the background; each waits for the one before it.
  std::thread worker_;
  // The failure text if the first opening failed, so that every later Open reports the same
  // failure at once instead of probing the hardware again.
  std::optional<std::string> device_error_;
  std::array<Player, kCueTable.size()> players_{};
  // The cues a pause halted, to sound on at the resume.
  std::array<bool, kCueTable.size()> held_by_pause_{};
  // The part of a sound that is left after `held_at`, played in place of the whole.
  std::array<Mix_Chunk*, kCueTable.size()> rests_{};
  // The player's volume, read by the opening thread as it starts the cues.
  std::atomic<double> volume_{1.0};
  // Holds a PulseAudio sink's latency down for SDL's streams (tried once, with SDL's driver).
  std::unique_ptr<PulseLatencyKeeper> latency_keeper_;
  bool latency_keeper_tried_ = false;
};

}  // namespace mf
