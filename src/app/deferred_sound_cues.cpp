#include "app/deferred_sound_cues.h"

#include "game/step_failures.h"

namespace mf {

void DeferredSoundCues::Open(Cue cue, std::string_view file) {
  if (opened_) {
    if (players_) players_->Open(cue, file);
    return;
  }
  auto& noted = files_[static_cast<std::size_t>(cue)];
  if (!noted) order_[noted_++] = cue;
  noted = std::string(file);
}

void DeferredSoundCues::OpenNow(ErrorSink& errors) {
  if (opened_) return;
  opened_ = true;
  StepFailures failures;
  failures.Try([&] { players_ = make_players_(); });
  for (std::size_t i = 0; i < noted_ && players_; ++i) {
    const std::string& file = *files_[static_cast<std::size_t>(order_[i])];
    failures.Try([&] { players_->Open(order_[i], file); }, file);
  }
  failures.Report(errors);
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

}  // namespace mf
