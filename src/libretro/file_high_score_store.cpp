#include "libretro/file_high_score_store.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "files/durable_file.h"
#include "files/regular_file.h"
#include "game/device_error.h"
#include "store/decimal_text.h"

namespace mf::libretro {

namespace fs = std::filesystem;

namespace {

// The longest text worth reading: anything longer is no 32-bit number.
constexpr std::size_t kLongestText = 64;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The file that holds `name`, whatever its case; an exact match wins.
std::optional<fs::path> FindValue(const fs::path& folder, std::string_view name) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(folder / name, error))) return folder / name;
  std::optional<fs::path> found;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (SameIgnoringCase(it->path().filename().string(), name)) found = it->path();
  return found;
}

// The number a regular file holds as decimal text; none for any other text.
std::optional<int> NumberIn(const fs::path& path) {
  RegularFile file = RegularFile::Open(path.string());
  if (!file.opened()) return std::nullopt;
  const std::optional<std::string> bytes = file.ReadAtMost(kLongestText);
  if (!bytes) return std::nullopt;
  std::string_view text(*bytes);
  return ParseDecimal(text.substr(0, text.find('\0')));
}

DeviceError WriteFailure(std::string_view name) {
  return DeviceError("Failed to set data for '" + std::string(name) + "'");
}

}  // namespace

bool FileHighScoreStore::CreateFolder() const {
  if (folder_.empty()) return false;
  std::error_code error;
  fs::create_directories(folder_, error);
  return fs::is_directory(folder_, error);
}

void FileHighScoreStore::Open() {
  state_ = CreateFolder() ? State::Open : State::OpenFailed;
}

int FileHighScoreStore::ReadInteger(std::string_view name, int default_value) {
  if (state_ != State::Open) return default_value;
  const auto path = FindValue(folder_, name);
  if (!path) return default_value;
  // Links are followed; a folder, a pipe or a device under the name is no text value, and is
  // never opened (a pipe would block, a device never end).
  std::error_code error;
  if (!fs::is_regular_file(*path, error))
    throw DeviceError("Invalid data type for '" + std::string(name) + "'");
  return NumberIn(*path).value_or(default_value);
}

void FileHighScoreStore::WriteInteger(std::string_view name, int value) {
  if (state_ == State::NeverOpened) return;
  if (!CreateFolder()) {
    state_ = State::OpenFailed;
    throw WriteFailure(name);
  }
  state_ = State::Open;
  std::error_code error;
  // Another copy of the game sharing the save folder may have stored a higher score since
  // this one read it: a stored high score never goes down.
  if (const auto stored = FindValue(folder_, name); stored && fs::is_regular_file(*stored, error))
    if (const auto number = NumberIn(*stored); number && *number >= value) return;
  const fs::path target = folder_ / name;
  // Named per process, so two copies writing at once never share a half-written file.
  const fs::path temporary = TemporaryFor(target);
  if (!WriteDurably(temporary, std::to_string(value)) || !ReplaceDurably(temporary, target)) {
    fs::remove(temporary, error);
    throw WriteFailure(name);
  }
  // One value per name whatever its case: an old differently-cased file goes. Where the file
  // system ignores case (Windows) the old name may be the new file's own, which stays.
  std::vector<fs::path> others;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string other = it->path().filename().string();
    if (other == name || !SameIgnoringCase(other, name)) continue;
    std::error_code unknown;
    if (!fs::equivalent(it->path(), target, unknown) && !unknown) others.push_back(it->path());
  }
  for (const fs::path& other : others) fs::remove(other, error);
}

}  // namespace mf::libretro
