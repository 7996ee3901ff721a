#include "files/regular_file.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace mf {

RegularFile::RegularFile(RegularFile&& other) noexcept
    : status_(other.status_), fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> RegularFile::ReadAtMost(std::size_t limit) {
  if (fd_ < 0 || size_ > limit) return std::nullopt;
  // Room for the size the file had and one byte more, so that one read usually takes it all
  // and a file that grew since is seen to.
  std::string bytes(static_cast<std::size_t>(size_) + 1, '\0');
  std::size_t have = 0;
  while (true) {
    if (have == bytes.size()) {
      if (have > limit) return std::nullopt;
      bytes.resize(have + std::min(have, limit + 1 - have));
    }
    const ssize_t got = ::read(fd_, bytes.data() + have, bytes.size() - have);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    have += static_cast<std::size_t>(got);
  }
  if (have > limit) return std::nullopt;
  bytes.resize(have);
  return bytes;
}

int RegularFile::Release() {
  return std::exchange(fd_, -1);
}

}  // namespace mf
