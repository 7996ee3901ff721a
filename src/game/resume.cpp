#include <algorithm>
#include <array>

#include "game/tform1.h"

namespace mf {

namespace {

// The coin cycle's speed from level 2 to 20: coin step and drop period in milliseconds.
// Level 1 has no row; game B takes 50 ms off both after the table.
struct LevelSpeed {
  int level;
  int moneta;
  int genera;
};
constexpr std::array<LevelSpeed, 19> kSpeedTable{{
    {2, 370, 550},  {3, 360, 540},  {4, 350, 530},  {5, 340, 520},  {6, 330, 510},
    {7, 325, 500},  {8, 320, 490},  {9, 315, 480},  {10, 310, 470}, {11, 305, 460},
    {12, 300, 450}, {13, 295, 440}, {14, 290, 430}, {15, 285, 420}, {16, 280, 410},
    {17, 275, 400}, {18, 270, 380}, {19, 265, 360}, {20, 260, 350},
}};

constexpr int kGameBHeadStart = 50;
constexpr int kArmBeforeStep = 30;  // the arm delay is the coin step less this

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
  for (int r = 1; r <= 3; ++r) face_.CopyPicture(Reel_Window[r], El::Im_777_Blank);
  face_.Show(El::Im_Gioc1);
  face_.Show(El::Im_Gioc2);
  face_.Show(El::Im_Gioc3);
  face_.Hide(El::Im_Man4);
  face_.Hide(El::Im_Man4B);
  face_.Hide(El::Im_Man4C);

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
