/*
 * Opens a cue file as an SDL stream after checking that it is a regular file within the size
 * limit. It then passes the descriptor through stdio to SDL, and each failure along the way
 * releases what is already open.
 */
#include "sound/cue_file.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "files/regular_file.h"
#include "game/device_error.h"

namespace mf {

SDL_RWops* OpenCueFile(std::string_view file) {
  const std::string name(file);
  // A file that cannot be opened gets SDL's own text, as when SDL opened it itself.
  const std::string cannot_open = "Couldn't open " + name;
  RegularFile cue = RegularFile::Open(name);
  if (cue.status() == RegularFile::Status::NotRegular)
    throw DeviceError(cannot_open + ": not a regular file");
  if (!cue.opened()) throw DeviceError(cannot_open);
  if (cue.size() > kMaxCueFileBytes) throw DeviceError(cannot_open + ": larger than 16 MB");
  const int fd = cue.Release();
  FILE* stream = ::fdopen(fd, "rb");
  if (stream == nullptr) {
    ::close(fd);
    throw DeviceError(cannot_open);
  }
  // SDL_TRUE makes the stream close the FILE when the stream itself is closed.
  SDL_RWops* ops = SDL_RWFromFP(stream, SDL_TRUE);
  if (ops == nullptr) {
    // Closing the FILE also closes its descriptor, so no separate close is needed.
    std::fclose(stream);
    throw DeviceError(cannot_open);
  }
  return ops;
}

}  // namespace mf
