#include "game/tform1.h"

namespace mf {

namespace {
constexpr int kMissesPerGame = 3;
}  // namespace

void TForm1::Proc_Errore() {
  Play_Active = false;

  // The coin cycle freezes where it stands; a coin caught in this step still vanishes.
  StopCoinCycle();

  Blink_Count = 1;

  CutToCue(Cue::Beep, Cue::Errore);

  // A reset in the pause after a third miss leaves the timer at the shorter pace; every
  // miss sequence blinks at its own.
  Timer_Errore.SetInterval(kBlinkStepMs);
  Timer_Errore.SetEnabled(true);
}

void TForm1::Timer_ErroreTimer() {
  const El floor_coin = Coin_Im[Miss_Col][4];

  if (Blink_Count < 5) {
    Blink_Count = Blink_Count + 1;
    face_.SetVisible(floor_coin, !face_.Visible(floor_coin));
    return;
  }

  if (Blink_Count == 5) {
    Miss_Count = Miss_Count + 1;
    Mostra_Miss();
    if (Miss_Count < kMissesPerGame) {
      face_.Hide(floor_coin);
      Play_Active = true;
      Timer_Errore.SetEnabled(false);
      Timer_Genera.SetEnabled(true);
      Timer_Moneta.SetEnabled(true);
    } else {
      Timer_Errore.SetInterval(kGameOverPauseMs);
      Blink_Count = 6;
    }
    return;
  }

  if (Blink_Count == 6) {
    Timer_Errore.SetInterval(kBlinkStepMs);
    PlayCue(Cue::Over);
    Timer_MusicaOver.SetEnabled(true);
    Timer_Errore.SetEnabled(false);
  }
}

void TForm1::Mostra_Miss() {
  if (Miss_Count < 0 || Miss_Count > 3) return;
  face_.SetVisible(El::Im_Miss1, Miss_Count >= 1);
  face_.SetVisible(El::Im_Miss2, Miss_Count >= 2);
  face_.SetVisible(El::Im_Miss3, Miss_Count >= 3);
}

void TForm1::Timer_MusicaOverTimer() {
  Game_On = false;
  Play_Active = false;
  Keys_Armed = false;

  // Strictly greater only; the variable changes before the write, so a failed write still
  // keeps the new high score for this run (and the next tick finds nothing more to store).
  if (Mode == 1 && Score > HiScore1) {
    HiScore1 = Score;
    ports_.store.WriteInteger(kHighScoreNames[0].written, HiScore1);
  }
  if (Mode == 2 && Score > HiScore2) {
    HiScore2 = Score;
    ports_.store.WriteInteger(kHighScoreNames[1].written, HiScore2);
  }

  Timer_MusicaOver.SetEnabled(false);
}

}  // namespace mf
