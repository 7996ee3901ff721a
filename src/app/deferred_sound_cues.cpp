/*
 * Holds each cue's file until OpenNow makes the real players, then forwards every call to them;
 * before that, or when the factory threw, the calls do nothing.
 */
#include "app/deferred_sound_cues.h"

#include <algorithm>

namespace mf {

void DeferredSoundCues::Open(Cue cue, std::string_view file) {
  if (opened_) {
    if (players_) players_->Open(cue, file);
    return;
  }
  const auto same = std::find_if(noted_.begin(), noted_.end(),
                                 [cue](const auto& noted) { return noted.first == cue; });
  // A cue noted again keeps its first place in the order but takes the latest file.
  if (same != noted_.end())
    same->second = std::string(file);
  else
    noted_.emplace_back(cue, std::string(file));
}

void DeferredSoundCues::OpenNow(ErrorSink& errors) {
  StepFailures failures;
  OpenNow(failures);
  failures.Report(errors);
}

void DeferredSoundCues::OpenNow(StepFailures& failures) {
  if (opened_) return;
  opened_ = true;
  // A throwing factory leaves players_ empty; opened_ is already set, so the factory is not tried
  // again and later Open calls are dropped.
  failures.Try([&] { players_ = make_players_(); });
  // The kept volume goes to the players before any cue is opened.
  SetVolume(volume_);
  if (players_) {
    for (const auto& [cue, file] : noted_) failures.Try([&] { players_->Open(cue, file); }, file);
  }
}

void DeferredSoundCues::SetVolume(int percent) {
  volume_ = percent;
  if (auto* sink = dynamic_cast<VolumeSink*>(players_.get())) sink->SetVolume(volume_);
}

void DeferredSoundCues::Play(Cue cue) {
  if (players_) players_->Play(cue);
}

void DeferredSoundCues::Stop(Cue cue) {
  if (players_) players_->Stop(cue);
}

void DeferredSoundCues::Wake() {
  if (players_) players_->Wake();
}

void DeferredSoundCues::Pause() {
  if (players_) players_->Pause();
}

void DeferredSoundCues::Resume() {
  if (players_) players_->Resume();
}

}  // namespace mf
