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

  StepFailures store_failures;
  store_failures.Try([&] { ports_.store.Open(); });
  ReadHighScores(store_failures);
  store_failures.Report(ports_.errors);

  Azzera_Tutto();

  BlankDigit(5);
  face_.Show(El::Im_NumPosPP);

  RestartClock();
}

// A value of the wrong type fails its own read only; that high score keeps the value it had.
void TForm1::ReadHighScores(StepFailures& failures) {
  failures.Try([&] { HiScore1 = ports_.store.ReadInteger(kHighScoreNames[0].read, HiScore1); });
  failures.Try([&] { HiScore2 = ports_.store.ReadInteger(kHighScoreNames[1].read, HiScore2); });
}

void TForm1::Restored() {
  StepFailures store_failures;
  ReadHighScores(store_failures);
  store_failures.Report(ports_.errors);

  // The clock writes the time of day itself.
  if (TimerOrologio.Enabled()) return;
  for (int p = 1; p <= 5; ++p) BlankDigit(p);
  // The reset button held with no mode chosen: the LCD is dark.
  if (Mode == 0) return;
  // A chosen mode shows its high score until the start delay of its game ends; from then on
  // the digits show the score, and after the game over the final one.
  const bool high_score = Game_On ? Timer_MusicaAvvio.Enabled() : Keys_Armed;
  if (!high_score)
    Trasforma_Score(Score);
  else if (Mode == 1)
    Trasforma_Score(HiScore1);
  else
    Trasforma_Score(HiScore2);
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
