#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace mf::libretro {

// The files built into the core: the face's pictures ("pictures/1x/Im_Base.jpg") and the
// seven sounds ("SOUND/START.WAV"), so the core is one file that needs nothing beside it.
std::optional<std::span<const std::uint8_t>> EmbeddedFile(std::string_view name);

}  // namespace mf::libretro
