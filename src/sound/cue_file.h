#pragma once

#include <cstddef>
#include <string_view>

struct SDL_RWops;

namespace mf {

// The largest cue file opened: the device's jingles are a few seconds long, and a file far
// beyond that is not a sound of this device.
inline constexpr std::size_t kMaxCueFileBytes = 16u << 20;

// Opens a cue file for reading as an SDL stream that closes the file with itself. Only a
// regular file is opened (a link is followed first), without blocking, so that a FIFO or a
// device node in its place can neither hang start-up nor feed it without end. Throws
// DeviceError with the text the error box shows.
SDL_RWops* OpenCueFile(std::string_view file);

}  // namespace mf
