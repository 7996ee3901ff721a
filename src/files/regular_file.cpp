#include "files/regular_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace mf {

RegularFile RegularFile::Open(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return {errno == ENOENT ? Status::Missing : Status::Unreadable, -1, 0};
  if (!S_ISREG(info.st_mode)) return {Status::NotRegular, -1, 0};
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {Status::Unreadable, -1, 0};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return {Status::NotRegular, -1, 0};
  }
  return {Status::Opened, fd, static_cast<std::uint64_t>(info.st_size)};
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : status_(other.status_), fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> RegularFile::ReadAtMost(std::size_t limit) {
  if (fd_ < 0) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  while (true) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got == 0) return bytes;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 || bytes.size() + static_cast<std::size_t>(got) > limit) return std::nullopt;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

int RegularFile::Release() {
  return std::exchange(fd_, -1);
}

}  // namespace mf
