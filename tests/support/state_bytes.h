// Reading a save state's bytes in tests: each variable and timer follows its name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace mf::testing {

// Where a named field's value begins: after a length byte and the name.
inline std::size_t ByteAfterName(const std::vector<std::uint8_t>& state, const std::string& name) {
  std::string key(1, static_cast<char>(name.size()));
  key += name;
  const auto at = std::search(state.begin(), state.end(), key.begin(), key.end());
  EXPECT_NE(at, state.end()) << name;
  return static_cast<std::size_t>(at - state.begin()) + key.size();
}

}  // namespace mf::testing
