#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mf {

// The seven sound cues, in the order they are opened and stopped.
enum class Cue : std::uint8_t { Avvio, Beep, Beep2, ReBeep, Errore, ErroreSlot, Over };

struct CueInfo {
  Cue cue;
  std::string_view name;  // the cue's name on the device face
  std::string_view file;  // relative to the current directory
};

inline constexpr std::array<CueInfo, 7> kCueTable{{
    {Cue::Avvio, "MediaPlayerAvvio", "SOUND/START.WAV"},
    {Cue::Beep, "MediaPlayerBeep", "SOUND/BEEP.WAV"},
    {Cue::Beep2, "MediaPlayerBeep2", "SOUND/BEEP2.WAV"},
    {Cue::ReBeep, "MediaPlayerReBeep", "SOUND/REBEEP.WAV"},
    {Cue::Errore, "MediaPlayerErrore", "SOUND/MISS.WAV"},
    {Cue::ErroreSlot, "MediaPlayerErroreSlot", "SOUND/MISSLOT.WAV"},
    {Cue::Over, "MediaPlayerOver", "SOUND/OVER.WAV"},
}};

// The players behind the cues. Rules every implementation keeps:
//  - Open binds a cue to its file once; it throws DeviceError with the sound system's own
//    description of the failure ("Unknown error code" when it has none).
//  - Play rewinds only a cue that has played to its end, resumes a halted one from where it
//    halted, changes nothing audible for one still sounding, and returns at once.
//  - Stop halts and keeps the position.
//  - Play and Stop never throw: a refusal, or a cue that failed to open, is silent.
class SoundCues {
 public:
  virtual ~SoundCues() = default;
  virtual void Open(Cue cue, std::string_view file) = 0;
  virtual void Play(Cue cue) = 0;
  virtual void Stop(Cue cue) = 0;
  // The player touched the device, so a cue may follow: players whose output takes time to
  // start get it ready now. Others need nothing.
  virtual void Wake() {}
  // The device is paused: every cue sounding halts where it stands, and at Resume those cues
  // sound on from there. A player that cannot tell which cues sound stops them all, so that a
  // pause is at least silent (the front ends that never pause keep this).
  virtual void Pause() {
    for (const CueInfo& info : kCueTable) Stop(info.cue);
  }
  virtual void Resume() {}
};

}  // namespace mf
