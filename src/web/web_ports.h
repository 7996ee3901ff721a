#pragma once

#include <cstdint>
#include <string_view>

#include "game/device_error.h"
#include "game/high_score_store.h"
#include "game/sound_cues.h"
#include "game/time_source.h"
#include "timers/clock.h"

namespace mf::web {

// The device's ports in the page: each one hands its calls to the page's script, which owns
// Web Audio, the local storage and the dialogs.

// The cues: the page plays them through Web Audio. Every call carries the device time it was
// made at, so a cue played while the device catches up after a hidden spell sounds only for
// what is left of it.
class PageCues final : public SoundCues {
 public:
  explicit PageCues(const Clock& clock) : clock_(clock) {}
  // The page fetched and decoded every cue's file before the device was made; a file it could
  // not have is refused here with the page's reason.
  void Open(Cue cue, std::string_view file) override;
  void Play(Cue cue) override;
  void Stop(Cue cue) override;

 private:
  double NowMs() const;
  const Clock& clock_;
};

// The high scores in the browser's local storage, read with the desktop's rules.
class PageStore final : public HighScoreStore {
 public:
  void Open() override {}
  int ReadInteger(std::string_view name, int default_value) override;
  void WriteInteger(std::string_view name, int value) override;
};

// A failure becomes the page's error dialog; the device goes on.
class PageErrors final : public ErrorSink {
 public:
  void ShowError(const std::string& text) override;
};

// The local time of day when the device was made, moved on by the device's own time: a tab
// that was hidden comes back with the clock exactly where running would have put it.
class PageTimeOfDay final : public TimeSource {
 public:
  PageTimeOfDay(const Clock& clock, std::int64_t start_ms_of_day)
      : clock_(clock), start_ms_(start_ms_of_day) {}
  TimeOfDay Now() const override {
    return TimeOfDayAt(start_ms_ + clock_.Now().count() / 1000);
  }

 private:
  const Clock& clock_;
  std::int64_t start_ms_;
};

}  // namespace mf::web
