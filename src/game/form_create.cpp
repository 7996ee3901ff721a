#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "game/tform1.h"

namespace mf {

namespace {

// Collects the failures of one creation step, so that every part of the step still runs and
// the step reports once: one error box, one line per failure.
class StepFailures {
 public:
  template <typename Action>
  void Try(Action&& action, std::string_view subject = {}) {
    try {
      action();
    } catch (const std::exception& e) {
      failures_.push_back({std::string(subject), e.what()});
    }
  }

  // A text that several parts share (no audio device at all) is told once; a text that does
  // not say which part it is about (a damaged file) is told with the part's name.
  void Report(ErrorSink& errors) const {
    std::string text;
    for (std::size_t i = 0; i < failures_.size(); ++i) {
      const Failure& f = failures_[i];
      const auto same_text = [&](const Failure& other) { return other.text == f.text; };
      if (std::any_of(failures_.begin(), failures_.begin() + static_cast<long>(i), same_text))
        continue;
      const bool shared = std::count_if(failures_.begin(), failures_.end(), same_text) > 1;
      if (!text.empty()) text += '\n';
      if (!shared && !f.subject.empty() && f.text.find(f.subject) == std::string::npos)
        text += f.subject + ": ";
      text += f.text;
    }
    if (!text.empty()) errors.ShowError(text);
  }

 private:
  struct Failure {
    std::string subject;
    std::string text;
  };
  std::vector<Failure> failures_;
};

}  // namespace

void TForm1::FormCreate() {
  Digit_Glyph = groups::kDigitGlyph;
  Reel_Symbol = groups::kReelSymbol;
  Digit_Pos = groups::kDigitPos;
  Reel_Window = groups::kReelWindow;
  Man_Im = groups::kManIm;
  Slot_Im = groups::kSlotIm;
  Gioc_Im = groups::kGiocIm;
  GiocB_Im = groups::kGiocBIm;
  Coin_Im = groups::kCoinIm;

  // Row p marks the column that drops a coin; pattern 0 marks none.
  Pattern_Table = {{{false, false, false, false},
                    {false, true, false, false},
                    {false, false, true, false},
                    {false, false, false, true}}};
  Reel_Strip = {0, 1, 2, 1, 2, 3};

  // A cue that cannot be opened must not keep the device from coming up: the others are
  // still opened and the rest of the creation still runs (clock, sound flag, armed keys,
  // high scores); a cue that failed stays silent.
  StepFailures cue_failures;
  for (const auto& info : kCueTable)
    cue_failures.Try([&] { ports_.cues.Open(info.cue, info.file); }, info.file);
  cue_failures.Report(ports_.errors);

  Sound_On = true;

  // A value of the wrong type fails its own read only; that high score keeps its default.
  StepFailures store_failures;
  store_failures.Try([&] { ports_.store.Open(); });
  store_failures.Try([&] { HiScore1 = ports_.store.ReadInteger("Hiscore1", HiScore1); });
  store_failures.Try([&] { HiScore2 = ports_.store.ReadInteger("Hiscore2", HiScore2); });
  store_failures.Report(ports_.errors);

  Azzera_Tutto();

  BlankDigit(5);
  face_.Show(El::Im_NumPosPP);

  RestartClock();
}

void TForm1::Azzera_Tutto() {
  face_.Hide(El::Im_Game1);
  face_.Hide(El::Im_Game2);

  HideMen();
  HideBonusMan();

  HideAllCoins();
  // The hide of a caught coin goes with its timer.
  Coin_Caught = {};

  face_.Hide(El::Im_Girl);
  face_.Hide(El::Im_Sacco1);
  face_.Hide(El::Im_Sacco2);
  face_.Hide(El::Im_Sacco3);

  BlankReels();

  timers_.DisableAll();

  StopAllCues();

  Game_On = false;
  Play_Active = false;
  Keys_Armed = true;
  Key_Held = false;
  Mode = 0;
  Slot_Mode = false;
}

}  // namespace mf
