#include "sound/cue_file.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "game/device_error.h"

namespace mf {
namespace {

// The file's kind and size, seen through a link: checked before opening, so that no device
// node is ever opened (opening some has effects of their own), and again on the open
// descriptor, in case the name was replaced in between.
void CheckRegular(const struct stat& info, const std::string& name) {
  if (!S_ISREG(info.st_mode)) throw DeviceError("Couldn't open " + name + ": not a regular file");
  if (static_cast<unsigned long long>(info.st_size) > kMaxCueFileBytes)
    throw DeviceError("Couldn't open " + name + ": larger than 16 MB");
}

}  // namespace

SDL_RWops* OpenCueFile(std::string_view file) {
  const std::string name(file);
  // A file that cannot be opened gets SDL's own text, as when SDL opened it itself.
  const std::string cannot_open = "Couldn't open " + name;
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) throw DeviceError(cannot_open);
  CheckRegular(info, name);
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw DeviceError(cannot_open);
  try {
    if (::fstat(fd, &info) != 0) throw DeviceError(cannot_open);
    CheckRegular(info, name);
  } catch (...) {
    ::close(fd);
    throw;
  }
  FILE* stream = ::fdopen(fd, "rb");
  if (stream == nullptr) {
    ::close(fd);
    throw DeviceError(cannot_open);
  }
  SDL_RWops* ops = SDL_RWFromFP(stream, SDL_TRUE);
  if (ops == nullptr) {
    std::fclose(stream);
    throw DeviceError(cannot_open);
  }
  return ops;
}

}  // namespace mf
