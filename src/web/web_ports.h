#pragma once

#include <optional>
#include <string_view>

#include "game/device_error.h"
#include "game/sound_cues.h"
#include "ports/text_value_store.h"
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

// The high scores in the browser's local storage, one string per value as the page's script
// hands it over (a value held on its own: HeldValueText). The opening, the reading of a number
// and the never-lower rule are the ports' (TextValueStore).
class PageStore final : public TextValueStore {
 private:
  // The browser's storage is always there; a write it refuses fails.
  bool CreatePlace() override { return true; }
  std::optional<StoredText> ReadValue(std::string_view name) override;
  WriteOutcome WriteUnlessKept(std::string_view name, int value, std::string& reason) override;
};

// A failure becomes the page's error dialog; the device goes on.
class PageErrors final : public ErrorSink {
 public:
  void ShowError(const std::string& text) override;
};

}  // namespace mf::web
