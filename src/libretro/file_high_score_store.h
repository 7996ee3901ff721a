#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "ports/text_value_store.h"

namespace mf::libretro {

// The high scores as two small text files in a folder of the frontend's save folder, one per
// value, named as the values are written ("HiScore1", "HiScore2"), holding the number as
// decimal text. A name matches as the store port says, whatever its case; a file's text is a
// value held on its own (HeldValueText: a byte-order mark, blanks and final line ends are no
// part of it); something other than a plain file under the name is a value of the wrong type.
// A write replaces the file atomically (a new temporary file of an unguessable name, flushed
// to disk, renamed over it). The opening, retrying and failing and the never-lower rule are
// the ports' (TextValueStore); a store with no folder at all reads nothing and fails every
// write.
class FileHighScoreStore final : public TextValueStore {
 public:
  explicit FileHighScoreStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

 private:
  bool CreatePlace() override;
  std::optional<StoredText> ReadValue(std::string_view name) override;
  WriteOutcome WriteUnlessKept(std::string_view name, int value, std::string& reason) override;

  std::filesystem::path folder_;
};

}  // namespace mf::libretro
