#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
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
//
// A settings file larger than the store reads (1 MiB) is neither read nor written: each read
// throws a DeviceError saying so, and the values keep their defaults; a write fails as any
// write that cannot be done, leaving the file as it is.
//
// The device tells a failed write in its own words, which name neither the file nor the
// reason; `tell_failure`, if given, is told them in one line: "the high score is not stored:
// HiScore1=120 could not be written to /home/a/.config/Quillon/Moneyfall.conf (Permission
// denied)".
class SettingsHighScoreStore final : public TextValueStore {
 public:
  using FailureTeller = std::function<void(const QString& line)>;
  explicit SettingsHighScoreStore(FailureTeller tell_failure = {})
      : tell_failure_(std::move(tell_failure)) {}

  // Where the values live: the INI file's path, or the registry path on Windows.
  static QString Location();

 private:
  bool CreatePlace() override;
  std::optional<StoredText> ReadValue(std::string_view name) override;
  WriteOutcome WriteUnlessKept(std::string_view name, int value, std::string& reason) override;
  std::optional<std::string> Unreadable() override;
  void WriteFailed(std::string_view name, int value, std::string_view reason) override;

  FailureTeller tell_failure_;
};

}  // namespace mf
