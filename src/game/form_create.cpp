#include "game/bonus_tables.h"
#include "game/step_failures.h"
#include "game/tform1.h"

namespace mf {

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
  Reel_Strip = kReelStrip;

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
  store_failures.Try(
      [&] { HiScore1 = ports_.store.ReadInteger(kHighScoreNames[0].read, HiScore1); });
  store_failures.Try(
      [&] { HiScore2 = ports_.store.ReadInteger(kHighScoreNames[1].read, HiScore2); });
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
