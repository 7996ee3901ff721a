#include "libretro/file_high_score_store.h"

#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "files/durable_file.h"
#include "files/regular_file.h"

namespace mf::libretro {

namespace fs = std::filesystem;

namespace {

// The longest file read: as long as the desktop's whole settings file may be. A longer one
// holds no number.
constexpr std::size_t kLongestText = std::size_t{1} << 20;

// The file that holds `name`, whatever its case; the written spelling wins.
std::optional<fs::path> FindValue(const fs::path& folder, std::string_view name) {
  std::error_code error;
  const fs::path written = folder / WrittenName(name);
  if (fs::exists(fs::symlink_status(written, error))) return written;
  std::optional<fs::path> found;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (SameValueName(it->path().filename().string(), name)) found = it->path();
  return found;
}

// The text a regular file holds; empty, so no number, when it cannot be read whole.
std::string TextIn(const fs::path& path) {
  RegularFile file = RegularFile::Open(path.string());
  if (!file.opened()) return {};
  const std::optional<std::string> bytes = file.ReadAtMost(kLongestText);
  return bytes ? std::string(HeldValueText(*bytes)) : std::string();
}

}  // namespace

bool FileHighScoreStore::CreatePlace() {
  if (folder_.empty()) return false;
  std::error_code error;
  fs::create_directories(folder_, error);
  return fs::is_directory(folder_, error);
}

std::optional<StoredText> FileHighScoreStore::ReadValue(std::string_view name) {
  if (folder_.empty()) return std::nullopt;
  const auto path = FindValue(folder_, name);
  if (!path) return std::nullopt;
  // Links are followed; a folder, a pipe or a device under the name is no text value, and is
  // never opened (a pipe would block, a device never end).
  std::error_code error;
  if (!fs::is_regular_file(*path, error)) return StoredText{StoredText::Kind::Other, {}};
  return StoredText{StoredText::Kind::Text, TextIn(*path)};
}

WriteOutcome FileHighScoreStore::WriteUnlessKept(std::string_view name, int value,
                                                 std::string& reason) {
  // Another copy of the game sharing the save folder may have stored a higher score since
  // this one read it.
  if (Keeps(name, value)) return WriteOutcome::AlreadyHigher;
  const fs::path target = folder_ / name;
  const auto temporary = WriteTemporaryDurably(target, std::to_string(value));
  if (!temporary) {
    reason = "its new file cannot be written";
    return WriteOutcome::Failed;
  }
  std::error_code error;
  if (!ReplaceDurably(*temporary, target)) {
    fs::remove(*temporary, error);
    reason = "its file cannot be replaced";
    return WriteOutcome::Failed;
  }
  // One value per name whatever its case: an old differently-cased file goes. Where the file
  // system ignores case (Windows) the old name may be the new file's own, which stays.
  std::vector<fs::path> others;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string other = it->path().filename().string();
    if (other == name || !SameValueName(other, name)) continue;
    std::error_code unknown;
    if (!fs::equivalent(it->path(), target, unknown) && !unknown) others.push_back(it->path());
  }
  for (const fs::path& other : others) fs::remove(other, error);
  return WriteOutcome::Written;
}

}  // namespace mf::libretro
