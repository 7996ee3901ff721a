#include "libretro/file_high_score_store.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "files/durable_file.h"
#include "files/regular_file.h"
#include "game/high_score_store.h"
#include "store/decimal_text.h"

namespace mf::libretro {

namespace fs = std::filesystem;

namespace {

// The longest text worth reading: anything longer is no 32-bit number.
constexpr std::size_t kLongestText = 64;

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

// A text file's last line ends in LF, CR LF or CR (as `echo` and editors write it); that end
// is no part of the value.
std::string_view WithoutFinalLineEnd(std::string_view text) {
  if (text.ends_with("\r\n")) return text.substr(0, text.size() - 2);
  if (text.ends_with('\n') || text.ends_with('\r')) return text.substr(0, text.size() - 1);
  return text;
}

// The number a regular file holds as decimal text; none for any other text.
std::optional<int> NumberIn(const fs::path& path) {
  RegularFile file = RegularFile::Open(path.string());
  if (!file.opened()) return std::nullopt;
  const std::optional<std::string> bytes = file.ReadAtMost(kLongestText);
  if (!bytes) return std::nullopt;
  std::string_view text(*bytes);
  return ParseDecimal(WithoutFinalLineEnd(text.substr(0, text.find('\0'))));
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
  if (!fs::is_regular_file(*path, error)) throw InvalidDataType(name);
  return NumberIn(*path).value_or(default_value);
}

void FileHighScoreStore::WriteInteger(std::string_view name, int value) {
  if (state_ == State::NeverOpened) return;
  if (!CreateFolder()) {
    state_ = State::OpenFailed;
    throw FailedToSetData(name);
  }
  state_ = State::Open;
  std::error_code error;
  // Another copy of the game sharing the save folder may have stored a higher score since
  // this one read it: a stored high score never goes down.
  if (const auto stored = FindValue(folder_, name); stored && fs::is_regular_file(*stored, error))
    if (const auto number = NumberIn(*stored); number && *number >= value) return;
  const fs::path target = folder_ / name;
  const auto temporary = WriteTemporaryDurably(target, std::to_string(value));
  if (!temporary) throw FailedToSetData(name);
  if (!ReplaceDurably(*temporary, target)) {
    fs::remove(*temporary, error);
    throw FailedToSetData(name);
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
}

}  // namespace mf::libretro
