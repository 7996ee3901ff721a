#pragma once

#include <filesystem>
#include <string_view>

#include "game/high_score_store.h"

namespace mf::libretro {

// The high scores as two small text files in a folder of the frontend's save folder, one per
// value, named as the values are written ("HiScore1", "HiScore2"), holding the number as
// decimal text. Reading follows the desktop store: a name matches as the store port says,
// whatever its case, the text ends at its first zero byte, less a final line end (LF, CR LF or
// CR), and must be a whole decimal number, otherwise the default is read; something other than
// a plain file under the name is a value of the wrong type. A write replaces the file
// atomically (a new temporary file of an unguessable name, flushed to disk, renamed over it). A
// store whose folder could not be made reads defaults and tries again at every write; a store
// with no folder at all reads defaults and fails every write.
class FileHighScoreStore final : public HighScoreStore {
 public:
  explicit FileHighScoreStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

  void Open() override;
  int ReadInteger(std::string_view name, int default_value) override;
  void WriteInteger(std::string_view name, int value) override;

 private:
  enum class State { NeverOpened, OpenFailed, Open };
  bool CreateFolder() const;

  std::filesystem::path folder_;
  State state_ = State::NeverOpened;
};

}  // namespace mf::libretro
