#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "game/device_error.h"

namespace mf {

// The two stored values and the spellings the device uses for them: it reads each under
// one and writes it under the other, as the handheld's software did.
//
// Every store matches names without regard to case, as the registry the device kept them in
// does, so "Hiscore1" finds the value written as "HiScore1". Where a store holds several
// names that differ only in case, the one spelled as written is the value (failing that, the
// first in the store's own order): a read at start and a write's comparison see one value.
struct HighScoreName {
  std::string_view read;
  std::string_view written;
};
// Game A's (Mode 1), then game B's (Mode 2).
inline constexpr std::array<HighScoreName, 2> kHighScoreNames{
    {{"Hiscore1", "HiScore1"}, {"Hiscore2", "HiScore2"}}};

inline bool SameValueName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// The spelling a value is written under: a high score's written name for any spelling of it,
// any other name as it is.
inline std::string_view WrittenName(std::string_view name) {
  for (const HighScoreName& entry : kHighScoreNames)
    if (SameValueName(name, entry.written)) return entry.written;
  return name;
}

// The device's two failures of a store, named by the value as the device asked for it.
inline DeviceError InvalidDataType(std::string_view name) {
  return DeviceError("Invalid data type for '" + std::string(name) + "'");
}
inline DeviceError FailedToSetData(std::string_view name) {
  return DeviceError("Failed to set data for '" + std::string(name) + "'");
}

// The per-user store of the two high scores, kept as decimal text.
class HighScoreStore {
 public:
  virtual ~HighScoreStore() = default;
  // Opens the store, creating it when missing. Reports nothing: a store that cannot be
  // opened reads every value as its default.
  virtual void Open() = 0;
  // The stored number, or `default_value` when there is none or its text is not a number.
  // Throws InvalidDataType(name) for a value that is not text, or a DeviceError saying why
  // when the store is there but is not read at all.
  virtual int ReadInteger(std::string_view name, int default_value) = 0;
  // Stores the number as decimal text, unless the value stored at that moment (by another
  // copy of the program, say) is a number at least as high. Throws FailedToSetData(name)
  // and leaves the stored values as they were when the store cannot be written.
  virtual void WriteInteger(std::string_view name, int value) = 0;
};

}  // namespace mf
