// The long random session: 100 virtual hours of keys, buttons, resets, sound switching and
// mode changes, with the device's invariants checked after every event. Prints what was
// played, how fast, and every broken invariant.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/soak.h"

int main(int argc, char** argv) {
  double hours = 100;
  std::uint32_t seed = 2026;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hours") == 0 && i + 1 < argc) hours = std::atof(argv[++i]);
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
      seed = static_cast<std::uint32_t>(std::atol(argv[++i]));
  }
  const auto start = std::chrono::steady_clock::now();
  mf::testing::Soak soak(seed);
  const auto f = soak.Run(hours);
  const double real_s =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("Soak: %.0f virtual hours (seed %u) in %.1f s real time (%.0fx)\n", hours, seed,
              real_s, hours * 3600.0 / real_s);
  std::printf(
      "  %ld events, %ld games started, %ld game overs, %ld bonus games, %ld resets, "
      "%ld idle runs, best score %d\n",
      f.events, f.games_started, f.game_overs, f.bonus_games, f.resets, f.idle_runs, f.best_score);
  if (f.failures.empty()) {
    std::printf("  every invariant held after every event\n");
    return 0;
  }
  for (const auto& failure : f.failures) std::printf("  BROKEN: %s\n", failure.c_str());
  return 1;
}
