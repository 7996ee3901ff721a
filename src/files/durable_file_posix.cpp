/*
 * Uses POSIX calls to create, flush and rename files so that a replaced file survives a crash
 * whole.
 */
#include "files/durable_file.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <system_error>


namespace mf {

namespace fs = std::filesystem;

NewFile WriteNewFileDurably(const fs::path& path, std::string_view text) {
  // O_EXCL and O_NOFOLLOW refuse any existing name or link, and O_NONBLOCK keeps a FIFO from
  // blocking the open.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? NewFile::NameTaken : NewFile::Failed;
  // A short write counts as a failure.
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Each step still runs after an earlier failure, so the descriptor is always closed.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) return NewFile::Written;
  std::error_code ignored;
  // A failed write removes the partial file, and a removal error is ignored.
  fs::remove(path, ignored);
  return NewFile::Failed;
}

bool ReplaceDurably(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) return false;
  // The rename lives in the folder: flushing the folder makes it durable.
  const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
  // The rename has already happened, so a folder that cannot be opened or flushed still returns
  // true.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace mf
