#include "files/regular_file.h"

#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <sys/stat.h>
#include <windows.h>

namespace mf {

namespace {

// The path as Windows names files, from the UTF-8 text the rest of the program uses; none for
// text that is not UTF-8.
std::optional<std::wstring> WidePath(const std::string& path) {
  if (path.empty()) return std::wstring();
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                         static_cast<int>(path.size()), nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                      wide.data(), length);
  return wide;
}

bool IsRegular(const struct _stat64& info) { return (info.st_mode & _S_IFMT) == _S_IFREG; }

}  // namespace

// Windows' file system has no FIFOs; devices (NUL, CON, COM1...) are no regular files either,
// so the same two checks as on POSIX keep them unopened.
RegularFile RegularFile::Open(const std::string& path) {
  const std::optional<std::wstring> wide = WidePath(path);
  if (!wide) return {Status::Unreadable, -1, 0};
  struct _stat64 info {};
  if (_wstat64(wide->c_str(), &info) != 0)
    return {errno == ENOENT ? Status::Missing : Status::Unreadable, -1, 0};
  if (!IsRegular(info)) return {Status::NotRegular, -1, 0};
  const int fd = _wopen(wide->c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return {Status::Unreadable, -1, 0};
  if (_fstat64(fd, &info) != 0 || !IsRegular(info)) {
    _close(fd);
    return {Status::NotRegular, -1, 0};
  }
  return {Status::Opened, fd, static_cast<std::uint64_t>(info.st_size)};
}

std::optional<std::string> RegularFile::ReadAt(std::uint64_t offset, std::size_t length) {
  if (fd_ < 0 || _lseeki64(fd_, static_cast<__int64>(offset), SEEK_SET) < 0) return std::nullopt;
  std::string bytes(length, '\0');
  std::size_t have = 0;
  while (have < length) {
    const int got = _read(fd_, bytes.data() + have, static_cast<unsigned>(length - have));
    if (got <= 0) return std::nullopt;
    have += static_cast<std::size_t>(got);
  }
  return bytes;
}

}  // namespace mf
