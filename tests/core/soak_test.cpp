// A random session of a few virtual hours with the device's invariants checked after every
// event (the long session is bench/soak).
#include <gtest/gtest.h>

#include <cstdio>

#include "soak.h"

namespace mf::testing {
namespace {

TEST(Soak, RandomPlayKeepsEveryInvariant) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    Soak soak(seed);
    const SoakFigures f = soak.Run(2.0);
    for (const auto& failure : f.failures) ADD_FAILURE() << failure;
    std::printf(
        "seed %u: %ld events, %ld games, %ld game overs, %ld bonus games, %ld resets, best %d\n",
        seed, f.events, f.games_started, f.game_overs, f.bonus_games, f.resets, f.best_score);
    // The session must have reached the states it is meant to exercise.
    EXPECT_GT(f.games_started, 10);
    EXPECT_GT(f.game_overs, 0);
    EXPECT_GT(f.resets, 10);
  }
}

}  // namespace
}  // namespace mf::testing
