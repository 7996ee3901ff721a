#include "game/pseudo_random.h"
#include "game/tform1.h"

namespace mf {

namespace {
constexpr int kPatterns = 4;  // pattern 0 drops nothing, pattern p drops in column p
}  // namespace

void TForm1::Timer_GeneraTimer() {
  ports_.random.Seed(TimeOfDaySeed(ports_.time.Now()));
  int p = ports_.random.Draw(kPatterns);
  while (p == Last_Pattern) p = ports_.random.Draw(kPatterns);
  Last_Pattern = p;

  // The marked column's gambler lowers his arm and its machine's symbols vanish.
  for (int i = 1; i <= 3; ++i) {
    face_.SetVisible(GiocB_Im[i], !Pattern_Table[p][i]);
    face_.SetVisible(Slot_Im[i], !Pattern_Table[p][i]);
  }

  Timer_Braccio.SetEnabled(true);
}

void TForm1::Timer_BraccioTimer() {
  for (int i = 1; i <= 3; ++i) face_.Show(GiocB_Im[i]);
  Timer_Braccio.SetEnabled(false);
  Timer_Slot.SetEnabled(true);
}

void TForm1::Timer_SlotTimer() {
  // A machine whose symbols are hidden was marked: it pays its coin at stage 1.
  for (int i = 1; i <= 3; ++i) {
    face_.SetVisible(Coin_Im[i][1], !face_.Visible(Slot_Im[i]));
    face_.Show(Slot_Im[i]);
  }
  Timer_Slot.SetEnabled(false);
  // Already running, the coin step keeps its own rhythm.
  Timer_Moneta.SetEnabled(true);
}

void TForm1::Timer_MonetaTimer() {
  CutToCue(Cue::Beep, Cue::Beep);

  for (int c = 1; c <= 3; ++c) {
    // A coin caught less than 15 ms ago is in the man's hands: it is taken away now rather
    // than falling to the floor; the hide still comes with its sound.
    TakeCaughtCoin(c);
    face_.SetVisible(Coin_Im[c][4], face_.Visible(Coin_Im[c][3]));
    face_.SetVisible(Coin_Im[c][3], face_.Visible(Coin_Im[c][2]));
    face_.SetVisible(Coin_Im[c][2], face_.Visible(Coin_Im[c][1]));
    face_.Hide(Coin_Im[c][1]);

    if (face_.Visible(Coin_Im[c][3]) && face_.Visible(Man_Im[c])) CatchCoin(c);
  }

  // A catch in this step that began the bonus game hands the whole coin game to it: the
  // scene change sweeps every coin away, one on the floor included, so the floor is not
  // judged (the miss and the bonus game would otherwise both claim the play).
  if (TimerProc_Slot.Enabled()) return;

  for (int i = 1; i <= 3; ++i) {
    if (face_.Visible(Coin_Im[i][4])) {
      Miss_Col = i;
      Proc_Errore();
      return;
    }
  }
}

void TForm1::CatchCoin(int column) {
  // A coin already caught and not yet hidden is not caught again.
  if (Coin_Caught[column]) return;
  Coin_Caught[column] = true;

  Timer_MonetaOFF.SetEnabled(true);

  Score = Score + 10;
  Trasforma_Score(Score);

  if (Score > Slot_Threshold) {
    Play_Active = false;
    Proc_Slot();
  }
}

void TForm1::TakeCaughtCoin(int column) {
  if (!Coin_Caught[column]) return;
  face_.Hide(Coin_Im[column][3]);
  Coin_Caught[column] = false;
}

void TForm1::Timer_MonetaOFFTimer() {
  CutToCue(Cue::Beep, Cue::Beep2);
  // Every coin caught since the last hide, in whichever column.
  for (int c = 1; c <= 3; ++c) TakeCaughtCoin(c);
  Timer_MonetaOFF.SetEnabled(false);
}

void TForm1::MoveMan(int step) {
  face_.Hide(Man_Im[Man_Pos]);
  Man_Pos = Man_Pos + step;
  face_.Show(Man_Im[Man_Pos]);
  if (face_.Visible(Coin_Im[Man_Pos][3])) CatchCoin(Man_Pos);
}

}  // namespace mf
