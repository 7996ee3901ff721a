/*
 * Opens and reads regular files with POSIX calls; Open returns a status naming why no descriptor
 * was kept, and ReadAt reads with pread, so the descriptor's read position is never moved.
 */
#include "files/regular_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mf {

RegularFile RegularFile::Open(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return {errno == ENOENT ? Status::Missing : Status::Unreadable, -1, 0};
  if (!S_ISREG(info.st_mode)) return {Status::NotRegular, -1, 0};
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {Status::Unreadable, -1, 0};
  // A kind change seen only on the open descriptor counts as NotRegular; the descriptor is closed
  // first so it does not leak.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return {Status::NotRegular, -1, 0};
  }
  return {Status::Opened, fd, static_cast<std::uint64_t>(info.st_size)};
}

std::optional<std::string> RegularFile::ReadAt(std::uint64_t offset, std::size_t length) {
  if (fd_ < 0) return std::nullopt;
  std::string bytes(length, '\0');
  std::size_t have = 0;
  while (have < length) {
    const ssize_t got =
        ::pread(fd_, bytes.data() + have, length - have, static_cast<off_t>(offset + have));
    if (got < 0 && errno == EINTR) continue;
    // Zero means end of file came before `length` bytes, so a short file gives none rather than a
    // partial read.
    if (got <= 0) return std::nullopt;
    have += static_cast<std::size_t>(got);
  }
  return bytes;
}

}  // namespace mf
