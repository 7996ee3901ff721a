#pragma once

#include <algorithm>
#include <array>
#include <compare>

#include "core_private.h"

namespace mf {

// The coin cycle's speed in milliseconds: the coin step (`Timer_Moneta`), the arm delay
// (`Timer_Braccio`) and the drop period (`Timer_Genera`).
struct CoinSpeed {
  int moneta;
  int braccio;
  int genera;
  auto operator<=>(const CoinSpeed&) const = default;
};

// What the mode button stores on entering a game mode. The arm delay is the coin step less
// 30 ms, as at every later level.
inline constexpr CoinSpeed kGameASpeed{440, 410, 600};
inline constexpr CoinSpeed kGameBSpeed{370, 340, 550};

// What a resume after the bonus game sets, from level 2 to 20. Level 1 has no row; game B
// takes kGameBHeadStart off both after the table.
struct LevelSpeed {
  int level;
  int moneta;
  int genera;
};
inline constexpr std::array<LevelSpeed, 19> kSpeedTable{{
    {2, 370, 550},  {3, 360, 540},  {4, 350, 530},  {5, 340, 520},  {6, 330, 510},
    {7, 325, 500},  {8, 320, 490},  {9, 315, 480},  {10, 310, 470}, {11, 305, 460},
    {12, 300, 450}, {13, 295, 440}, {14, 290, 430}, {15, 285, 420}, {16, 280, 410},
    {17, 275, 400}, {18, 270, 380}, {19, 265, 360}, {20, 260, 350},
}};

inline constexpr int kGameBHeadStart = 50;
inline constexpr int kArmBeforeStep = 30;  // the arm delay is the coin step less this

// Only resumes at level 1 (after a roll-over) take game B's 50 ms off already reduced
// intervals. They stop at one such step below the fastest row of game B, which a single
// roll-over from any level never goes beneath: the arm delay stays positive and the drop
// period longer than the coin step.
inline constexpr int kFastestMoneta = kSpeedTable.back().moneta - 2 * kGameBHeadStart;
inline constexpr int kFastestGenera = kSpeedTable.back().genera - 2 * kGameBHeadStart;

// The speed a resume sets at `level` in `mode` (1 game A, 2 game B), from the speed the coin
// cycle had: the level's row if it has one, game B's head start off that, the arm delay
// from the coin step.
constexpr CoinSpeed SpeedAtResume(int level, int mode, CoinSpeed had) {
  CoinSpeed s = had;
  for (const LevelSpeed& row : kSpeedTable)
    if (row.level == level) s = {row.moneta, s.braccio, row.genera};
  if (mode == 2)
    s = {std::max(s.moneta - kGameBHeadStart, kFastestMoneta), s.braccio,
         std::max(s.genera - kGameBHeadStart, kFastestGenera)};
  s.braccio = s.moneta - kArmBeforeStep;
  return s;
}

}  // namespace mf
