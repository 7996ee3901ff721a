/*
 * Brings back the coin game after the bonus game: the field restored, the man in column 1, and the
 * new level's speed set before the generator restarts.
 */
#include "game/speed_table.h"
#include "game/tform1.h"

namespace mf {

void TForm1::Timer_RiprendiTimer() {
  BlankReels();
  SetGamblersVisible(true);
  HideBonusMan();

  Man_Pos = 1;
  face_.Show(Man_Im[1]);

  // With 2350 points, for example, the level becomes 3 and Slot_Threshold becomes 2999.
  Level = Score / 1000 + 1;
  SetCoinSpeed(SpeedAtResume(
      Level, Mode, {Timer_Moneta.Interval(), Timer_Braccio.Interval(), Timer_Genera.Interval()}));

  Slot_Threshold = Level * 1000 - 1;
  Play_Active = true;

  Timer_Genera.SetEnabled(true);
  Timer_Riprendi.SetEnabled(false);
}

}  // namespace mf
