#pragma once

#include <optional>
#include <string_view>

namespace mf {

// Reads a stored high score: leading blanks, an optional sign, decimal digits and nothing
// after, within the range of a signed 32-bit integer. Any other text has no number.
std::optional<int> ParseDecimal(std::string_view text);

}  // namespace mf
