// A random session of a few virtual hours with the device's invariants checked after every
// event (the long session is bench/soak).
#include <gtest/gtest.h>

#include <cstdio>

#include "support/soak.h"

namespace mf::testing {
namespace {

TEST(Soak, RandomPlayKeepsEveryInvariant) {
  long games = 0, game_overs = 0, bonus_games = 0, resets = 0;
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    Soak soak(seed);
    const SoakFigures f = soak.Run(2.0);
    for (const auto& failure : f.failures) ADD_FAILURE() << failure;
    std::printf(
        "seed %u: %ld events, %ld games, %ld game overs, %ld bonus games, %ld resets, "
        "best %d\n",
        seed, f.events, f.games_started, f.game_overs, f.bonus_games, f.resets, f.best_score);
    games += f.games_started;
    game_overs += f.game_overs;
    bonus_games += f.bonus_games;
    resets += f.resets;
  }
  // The sessions must have reached the states they are meant to exercise.
  EXPECT_GT(games, 30);
  EXPECT_GT(game_overs, 10);
  EXPECT_GT(bonus_games, 0);
  EXPECT_GT(resets, 10);
}

}  // namespace
}  // namespace mf::testing
