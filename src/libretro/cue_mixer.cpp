/*
 * Mixes the handheld's sound cues into one frame of stereo samples at a time, following the device
 * clock. Between BeginFrame and EndFrame, each Play or Stop first renders every sounding cue up to
 * the sample offset of the clock's present time, so the change takes effect at its own moment
 * inside the frame. EndFrame renders the rest, clamps the 32-bit sums to 16 bits and writes each
 * to both channels. States, Accepts and SetStates carry each cue's place and sounding flag in and
 * out of save states.
 */
#include "libretro/cue_mixer.h"

#include <algorithm>
#include <string>

#include "game/cue_mix.h"
#include "game/device_error.h"
#include "libretro/wav_sound.h"

namespace mf::libretro {

CueMixer::CueMixer(const Clock& clock, Loader loader) : clock_(clock), loader_(std::move(loader)) {}

void CueMixer::Open(Cue cue, std::string_view file) {
  Track& track = cues_[Index(cue)];
  // Cleared before loading, so a failed load throws with the cue left empty, and Play then ignores
  // it.
  track = Track{};
  const auto bytes = loader_(file);
  if (!bytes) throw DeviceError("Couldn't open " + std::string(file));
  track.samples = ReadWav(*bytes, kRate);
  track.peak = CuePeak(track.samples);
}

void CueMixer::Play(Cue cue) {
  Track& track = cues_[Index(cue)];
  if (track.samples.empty()) return;
  // Mixed up to now first: a cue may have come to its end earlier in this frame.
  RenderTo(OffsetOf(clock_.Now()));
  if (track.state.sounding) return;
  // A cue that ran to its end starts over; a stopped one resumes where it stopped.
  if (track.state.position >= track.samples.size()) track.state.position = 0;
  track.state.sounding = true;
}

void CueMixer::Stop(Cue cue) {
  Track& track = cues_[Index(cue)];
  if (!track.state.sounding) return;
  RenderTo(OffsetOf(clock_.Now()));
  track.state.sounding = false;
}

int CueMixer::OffsetOf(TimePoint t) const {
  // Outside a frame every change lands at offset zero and RenderTo does nothing.
  if (!in_frame_) return 0;
  const auto elapsed = std::max<std::int64_t>(0, (t - frame_start_).count());
  return static_cast<int>(std::min<std::int64_t>(elapsed * kRate / 1'000'000, frame_samples_));
}

void CueMixer::BeginFrame(TimePoint start, int samples) {
  in_frame_ = true;
  frame_start_ = start;
  frame_samples_ = samples;
  rendered_ = 0;
  mix_.assign(static_cast<std::size_t>(samples), 0);
}

void CueMixer::RenderTo(int offset) {
  // Already rendered up to here: a second change at the same moment adds nothing.
  if (!in_frame_ || offset <= rendered_) return;
  // The cues sounding now share the output by the one mixing rule; between two plays or
  // stops the set only shrinks (a cue comes to its end), so the gain never needs to fall.
  double peak_sum = 0;
  for (const Track& track : cues_)
    if (track.state.sounding) peak_sum += track.peak;
  const double gain = MixGain(peak_sum);
  for (Track& track : cues_) {
    if (!track.state.sounding) continue;
    const std::size_t left = track.samples.size() - track.state.position;
    // A cue ending inside the span contributes only its remaining samples and is turned off below.
    const std::size_t count = std::min(left, static_cast<std::size_t>(offset - rendered_));
    const std::int16_t* from = track.samples.data() + track.state.position;
    std::int32_t* to = mix_.data() + rendered_;
    if (gain >= 1.0) {
      for (std::size_t i = 0; i < count; ++i) to[i] += from[i];
    } else {
      // Toward zero, so the sum stays within full scale.
      for (std::size_t i = 0; i < count; ++i) to[i] += static_cast<std::int32_t>(from[i] * gain);
    }
    track.state.position += static_cast<std::uint32_t>(count);
    if (track.state.position >= track.samples.size()) track.state.sounding = false;
  }
  rendered_ = offset;
}

const std::vector<std::int16_t>& CueMixer::EndFrame() {
  RenderTo(frame_samples_);
  in_frame_ = false;
  out_.resize(mix_.size() * 2);
  for (std::size_t i = 0; i < mix_.size(); ++i) {
    // Sums beyond 16 bits are clipped rather than wrapped.
    const auto s = static_cast<std::int16_t>(std::clamp(mix_[i], -32768, 32767));
    out_[2 * i] = s;
    out_[2 * i + 1] = s;
  }
  return out_;
}

std::array<CueMixer::CueState, kCueTable.size()> CueMixer::States() const {
  std::array<CueState, kCueTable.size()> states;
  for (std::size_t i = 0; i < cues_.size(); ++i) states[i] = cues_[i].state;
  return states;
}

bool CueMixer::Accepts(const std::array<CueState, kCueTable.size()>& states) const {
  for (std::size_t i = 0; i < cues_.size(); ++i)
    if (states[i].position > cues_[i].samples.size() ||
        (states[i].sounding && states[i].position == cues_[i].samples.size()))
      return false;
  return true;
}

bool CueMixer::SetStates(const std::array<CueState, kCueTable.size()>& states) {
  if (!Accepts(states)) return false;
  for (std::size_t i = 0; i < cues_.size(); ++i) cues_[i].state = states[i];
  return true;
}

}  // namespace mf::libretro
