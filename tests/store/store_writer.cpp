// A second copy of the program as far as the store is concerned: opens the store found
// through XDG_CONFIG_HOME and writes one value again and again, or reads one.
//
//   store_writer NAME VALUE COUNT   writes VALUE under NAME, COUNT times
//   store_writer NAME VALUE 0       writes VALUE, VALUE + 1, ... until killed
//   store_writer read NAME          prints the number read under NAME (-1 when none)
//
// Prints the error text and exits with 1 when a read or write fails; the store's own line
// about the failure goes to standard output.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "store/settings_high_score_store.h"

int main(int argc, char** argv) {
  const bool read = argc == 3 && std::strcmp(argv[1], "read") == 0;
  if (argc != 4 && !read) {
    std::fprintf(stderr, "usage: %s NAME VALUE COUNT | read NAME\n", argv[0]);
    return 2;
  }
  mf::SettingsHighScoreStore store(
      [](const QString& line) { std::printf("%s\n", line.toLocal8Bit().constData()); });
  store.Open();
  try {
    if (read) {
      std::printf("%d", store.ReadInteger(argv[2], -1));
      return 0;
    }
    const char* name = argv[1];
    const int value = std::atoi(argv[2]);
    const long count = std::atol(argv[3]);
    for (long i = 0; count == 0 || i < count; ++i) {
      store.WriteInteger(name, count == 0 ? value + static_cast<int>(i) : value);
    }
  } catch (const std::exception& e) {
    std::fputs(e.what(), stderr);
    return 1;
  }
  return 0;
}
