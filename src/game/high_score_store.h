#pragma once

#include <string_view>

namespace mf {

// The per-user store of the two high scores ("HiScore1" for game A, "HiScore2" for game B),
// kept as decimal text.
class HighScoreStore {
 public:
  virtual ~HighScoreStore() = default;
  // Opens the store, creating it when missing. Reports nothing: a store that cannot be
  // opened reads every value as its default.
  virtual void Open() = 0;
  // The stored number, or `default_value` when there is none or its text is not a number.
  // Throws DeviceError "Invalid data type for '<name>'" for a value that is not text.
  virtual int ReadInteger(std::string_view name, int default_value) = 0;
  // Stores the number as decimal text, unless the value stored at that moment (by another
  // copy of the program, say) is a number at least as high. Throws DeviceError
  // "Failed to set data for '<name>'" and leaves the stored values as they were when the
  // store cannot be written.
  virtual void WriteInteger(std::string_view name, int value) = 0;
};

}  // namespace mf
