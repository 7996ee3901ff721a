#include "game/speed_table.h"
#include "game/tform1.h"

namespace mf {

// Steps on the face that several handlers take. The order inside a step is never seen: a
// handler runs to its end before the face is painted.

void TForm1::ClearPlayField() {
  HideMissMarks();
  HideMen();
  SetArmsAndSymbolsVisible(true);
  HideAllCoins();
}

void TForm1::HideMissMarks() {
  face_.Hide(El::Im_Miss1);
  face_.Hide(El::Im_Miss2);
  face_.Hide(El::Im_Miss3);
}

void TForm1::HideMen() {
  for (int c = 1; c <= 3; ++c) face_.Hide(Man_Im[c]);
}

// The large machine's man, in all three of his pictures (standing, lever up, lever down).
void TForm1::HideBonusMan() {
  face_.Hide(El::Im_Man4);
  face_.Hide(El::Im_Man4B);
  face_.Hide(El::Im_Man4C);
}

void TForm1::HideAllCoins() {
  for (int c = 1; c <= 3; ++c)
    for (int s = 1; s <= 4; ++s) face_.Hide(Coin_Im[c][s]);
}

void TForm1::SetGamblersVisible(bool visible) {
  for (int i = 1; i <= 3; ++i) face_.SetVisible(Gioc_Im[i], visible);
}

void TForm1::SetArmsAndSymbolsVisible(bool visible) {
  for (int i = 1; i <= 3; ++i) {
    face_.SetVisible(GiocB_Im[i], visible);
    face_.SetVisible(Slot_Im[i], visible);
  }
}

void TForm1::BlankReels() {
  for (int r = 1; r <= 3; ++r) face_.CopyPicture(Reel_Window[r], El::Im_777_Blank);
}

void TForm1::ShowReels() {
  for (int r = 1; r <= 3; ++r) face_.Show(Reel_Window[r]);
}

void TForm1::StopCoinCycle() {
  Timer_Genera.SetEnabled(false);
  Timer_Slot.SetEnabled(false);
  Timer_Braccio.SetEnabled(false);
  Timer_Moneta.SetEnabled(false);
}

void TForm1::SetCoinSpeed(const CoinSpeed& speed) {
  Timer_Moneta.SetInterval(speed.moneta);
  Timer_Braccio.SetInterval(speed.braccio);
  Timer_Genera.SetInterval(speed.genera);
}

void TForm1::RestartClock() {
  // Interval 1: the time shows at once, whatever interval the clock had; then every second.
  TimerOrologio.SetInterval(kAtOnceMs);
  TimerOrologio.SetEnabled(true);
}

}  // namespace mf
