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
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return {Status::NotRegular, -1, 0};
  }
  return {Status::Opened, fd, static_cast<std::uint64_t>(info.st_size)};
}

}  // namespace mf
