#include "libretro/file_high_score_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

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

// A temporary file of our own beside `target`, new and unguessable: a file, a link or a FIFO
// already at a name is never opened (a FIFO would block the open, a link would be written
// through), and one left by an earlier write cannot stand in the way of this one. The path
// and descriptor, or none when no such file could be made.
std::optional<std::pair<fs::path, int>> CreateTemporary(const fs::path& target) {
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const fs::path path = target.parent_path() / ("." + target.filename().string() + "." +
                                                  std::to_string(random()) + ".new");
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd >= 0) return std::pair{path, fd};
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// Writes the whole text to the file and makes it durable, closing it; false on any failure.
bool WriteDurably(int fd, const std::string& text) {
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  return ok;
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
  const auto created = CreateTemporary(target);
  if (!created) throw FailedToSetData(name);
  const auto& [temporary, fd] = *created;
  if (!WriteDurably(fd, std::to_string(value))) {
    fs::remove(temporary, error);
    throw FailedToSetData(name);
  }
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    throw FailedToSetData(name);
  }
  // The rename itself made durable too.
  if (const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // One value per name whatever its case: an old differently-cased file goes.
  std::vector<fs::path> others;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string other = it->path().filename().string();
    if (other != name && SameValueName(other, name)) others.push_back(it->path());
  }
  for (const fs::path& other : others) fs::remove(other, error);
}

}  // namespace mf::libretro
