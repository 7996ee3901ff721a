#include <algorithm>

#include "game/speed_table.h"
#include "game/tform1.h"

namespace mf {

namespace {

// Only resumes at level 1 (after a roll-over) take game B's 50 ms off already reduced
// intervals. They stop at one such step below the fastest row of game B, which a single
// roll-over from any level never goes beneath: the arm delay stays positive and the drop
// period longer than the coin step.
constexpr int kFastestMoneta = kSpeedTable.back().moneta - 2 * kGameBHeadStart;
constexpr int kFastestGenera = kSpeedTable.back().genera - 2 * kGameBHeadStart;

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
