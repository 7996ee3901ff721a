/*
 * Picks a fresh hidden name beside the target and delegates the writing to WriteNewFileDurably.
 */
#include "files/durable_file.h"

#include <random>
#include <string>

namespace mf {

namespace fs = std::filesystem;

std::optional<fs::path> WriteTemporaryDurably(const fs::path& target, std::string_view text) {
  std::random_device random;
  // A name collision retries with a new random number, up to 16 times. Any other failure stops at
  // once.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const fs::path path = target.parent_path() / ("." + target.filename().string() + "." +
                                                  std::to_string(random()) + ".new");
    switch (WriteNewFileDurably(path, text)) {
      case NewFile::Written:
        return path;
      case NewFile::NameTaken:
        continue;
      case NewFile::Failed:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace mf
