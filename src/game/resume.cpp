#include <algorithm>

#include "game/speed_table.h"
#include "game/tform1.h"

namespace mf {

namespace {

const LevelSpeed* SpeedOf(int level) {
  const auto row = std::find_if(kSpeedTable.begin(), kSpeedTable.end(),
                                [level](const LevelSpeed& s) { return s.level == level; });
  return row == kSpeedTable.end() ? nullptr : &*row;
}

}  // namespace

void TForm1::Timer_RiprendiTimer() {
  BlankReels();
  SetGamblersVisible(true);
  HideBonusMan();

  Man_Pos = 1;
  face_.Show(Man_Im[1]);

  Level = Score / 1000 + 1;

  if (const LevelSpeed* speed = SpeedOf(Level)) {
    Timer_Moneta.SetInterval(speed->moneta);
    Timer_Genera.SetInterval(speed->genera);
  }
  if (Mode == 2) {
    Timer_Moneta.SetInterval(std::max(Timer_Moneta.Interval() - kGameBHeadStart, kFastestMoneta));
    Timer_Genera.SetInterval(std::max(Timer_Genera.Interval() - kGameBHeadStart, kFastestGenera));
  }
  Timer_Braccio.SetInterval(Timer_Moneta.Interval() - kArmBeforeStep);

  Slot_Threshold = Level * 1000 - 1;
  Play_Active = true;

  Timer_Genera.SetEnabled(true);
  Timer_Riprendi.SetEnabled(false);
}

}  // namespace mf
