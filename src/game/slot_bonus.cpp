#include <array>

#include "game/bonus_tables.h"
#include "game/tform1.h"

namespace mf {

namespace {
constexpr int kAllStopped = 4;      // Reel_Index once the third reel has stopped
constexpr int kPayoutPoints = 100;  // per payout step
}  // namespace

void TForm1::Proc_Slot() {
  StopCoinCycle();
  Bags = 0;
  TimerProc_Slot.SetEnabled(true);
}

void TForm1::TimerProc_SlotTimer() {
  HideMen();
  SetGamblersVisible(false);
  SetArmsAndSymbolsVisible(false);
  HideAllCoins();

  face_.Show(El::Im_Man4);
  face_.Show(El::Im_Man4B);

  // Lit even if a reset caught them dark in a payout step of an earlier bonus game.
  for (int r = 1; r <= 3; ++r) face_.CopyPicture(Reel_Window[r], El::Im_777_7);
  ShowReels();

  Slot_Mode = true;
  Play_Active = true;
  TimerProc_Slot.SetEnabled(false);
}

void TForm1::PullLever() {
  PlayCue(Cue::Beep2);
  face_.Hide(El::Im_Man4B);
  face_.Show(El::Im_Man4C);

  if (Timer_Slot777.Enabled()) {
    // Spinning: the next reel stops on the symbol all spinning reels show.
    Timer_Slot777.SetEnabled(false);
    Reel_Result.at(Reel_Index) = Reel_Strip[Reel_Step];
    Reel_Index = Reel_Index + 1;
  } else {
    // At rest (or the arm still down after a stop): a new spin from the 7.
    Reel_Index = 1;
    Reel_Step = 5;
    Timer_Slot777.SetEnabled(true);
  }

  Timer_Braccio777.SetEnabled(true);
}

void TForm1::Timer_Slot777Timer() {
  Reel_Step = Reel_Step + 1;
  if (Reel_Step == 6) Reel_Step = 1;
  for (int r = Reel_Index; r <= 3; ++r)
    face_.CopyPicture(Reel_Window[r], Reel_Symbol[Reel_Strip[Reel_Step]]);
}

void TForm1::Timer_Braccio777Timer() {
  face_.Hide(El::Im_Man4C);
  face_.Show(El::Im_Man4B);

  if (Reel_Index == kAllStopped) {
    Play_Active = false;
    Timer_Slot777.SetEnabled(false);
    if (Reel_Result[2] == Reel_Result[1] && Reel_Result[3] == Reel_Result[1]) {
      Blink_Count = 1;
      Timer_TreBeep.SetEnabled(true);
    } else {
      CutToCue(Cue::Beep2, Cue::ErroreSlot);
      if (Bags > 0) {
        Bags = Bags - 1;
        Timer_Sacchetto.SetEnabled(true);
      } else {
        Slot_Mode = false;
        Timer_Riprendi.SetEnabled(true);
      }
    }
  } else {
    // Reels not yet stopped spin on, their next step one reel period from now.
    Timer_Slot777.SetEnabled(true);
  }

  Timer_Braccio777.SetEnabled(false);
}

void TForm1::Timer_TreBeepTimer() {
  if (Blink_Count < 2) {
    Blink_Count = Blink_Count + 1;
    PlayCue(Cue::Beep2);
    return;
  }
  Bonus_Count = 1;
  Bonus_Target = kPayoutSteps.at(Reel_Result[1]);
  Timer_TreBeep.SetEnabled(false);
  // The first payout step comes at once, the later ones at the payout pace.
  Timer_Bonus.SetInterval(kAtOnceMs);
  Timer_Bonus.SetEnabled(true);
}

void TForm1::Timer_BonusTimer() {
  Timer_Bonus.SetInterval(kPayoutStepMs);

  if (Bonus_Count <= Bonus_Target) {
    PlayCue(Cue::ReBeep);
    ShowReels();
    if (Bonus_Count < Bonus_Target) Timer_Lampeggio.SetEnabled(true);
    Score = Score + kPayoutPoints;
    Trasforma_Score(Score);
    Bonus_Count = Bonus_Count + 1;
    return;
  }

  ShowReels();
  if (Bonus_Target == kSevensPayoutSteps) {
    Bags = Bags + 1;
    Timer_Ragazza.SetEnabled(true);
    Timer_Sacchetto.SetEnabled(true);
  } else {
    Play_Active = true;
  }
  Timer_Bonus.SetEnabled(false);
}

void TForm1::Timer_LampeggioTimer() {
  for (int r = 1; r <= 3; ++r) face_.Hide(Reel_Window[r]);
  Timer_Lampeggio.SetEnabled(false);
}

void TForm1::Timer_RagazzaTimer() {
  if (!face_.Visible(El::Im_Girl)) {
    face_.Show(El::Im_Girl);
  } else {
    face_.Hide(El::Im_Girl);
    Timer_Ragazza.SetEnabled(false);
  }
}

void TForm1::Timer_SacchettoTimer() {
  // Three pictures; more bags are counted but not shown.
  face_.SetVisible(El::Im_Sacco1, Bags >= 1);
  face_.SetVisible(El::Im_Sacco2, Bags >= 2);
  face_.SetVisible(El::Im_Sacco3, Bags >= 3);
  Timer_Sacchetto.SetEnabled(false);
  Play_Active = true;
}

}  // namespace mf
