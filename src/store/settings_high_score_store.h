#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "ports/text_value_store.h"

namespace mf {

// The high scores in the user's settings, organisation "Quillon", application "Moneyfall":
// on Windows the registry key HKEY_CURRENT_USER\Software\Quillon\Moneyfall itself, elsewhere
// the INI file $XDG_CONFIG_HOME/Quillon/Moneyfall.conf as QSettings names and formats it.
// Values are decimal text, read exactly as QSettings reads them.
//
// Value names are matched without regard to case, as the registry does, so "Hiscore1" reads
// the value written as "HiScore1" on every platform.
//
// The opening, retrying and failing, the reading of a number and the never-lower rule are the
// ports' (TextValueStore); a write compares and writes under the file's lock, and never waits
// more than about a second for another copy.
class SettingsHighScoreStore final : public TextValueStore {
 public:
  // Where the values live: the INI file's path, or the registry path on Windows.
  static QString Location();

 private:
  bool CreatePlace() override;
  std::optional<StoredText> ReadValue(std::string_view name) override;
  WriteOutcome WriteUnlessKept(std::string_view name, int value) override;
};

}  // namespace mf
