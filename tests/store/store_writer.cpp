// A second copy of the program as far as the store is concerned: opens the store found
// through XDG_CONFIG_HOME and writes one value again and again.
//
//   store_writer NAME VALUE COUNT   writes VALUE under NAME, COUNT times
//   store_writer NAME VALUE 0       writes VALUE, VALUE + 1, ... until killed
//
// Prints the error text and exits with 1 when a write fails.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "store/settings_high_score_store.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s NAME VALUE COUNT\n", argv[0]);
    return 2;
  }
  const char* name = argv[1];
  const int value = std::atoi(argv[2]);
  const long count = std::atol(argv[3]);
  mf::SettingsHighScoreStore store;
  store.Open();
  try {
    for (long i = 0; count == 0 || i < count; ++i) {
      store.WriteInteger(name, count == 0 ? value + static_cast<int>(i) : value);
    }
  } catch (const std::exception& e) {
    std::fputs(e.what(), stderr);
    return 1;
  }
  return 0;
}
