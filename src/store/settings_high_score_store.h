#pragma once

#include <QString>
#include <functional>
#include <string_view>

#include "game/high_score_store.h"

namespace mf {

// The high scores in the user's settings, organisation "Quillon", application "Moneyfall":
// on Windows the registry key HKEY_CURRENT_USER\Software\Quillon\Moneyfall itself, elsewhere
// the INI file $XDG_CONFIG_HOME/Quillon/Moneyfall.conf as QSettings names and formats it.
// Values are decimal text.
//
// Value names are matched without regard to case, as the registry does, so "Hiscore1" reads
// the value written as "HiScore1" on every platform.
//
// A write stores the score only when it is higher than the value stored at that moment, so
// another copy of the program's higher score stays. A write that fails leaves the stored
// values as they were and throws; it never waits more than about a second for another copy.
//
// A settings file larger than the store reads (1 MiB) is neither read nor written: each read
// throws a DeviceError saying so, and the values keep their defaults; a write fails as any
// write that cannot be done, leaving the file as it is.
//
// A store whose Open failed reads every value as its default; a write then tries to create
// the store again and fails with its message if it still cannot. A store that was never
// opened is never touched: reads give the default and writes do nothing.
//
// The device tells a failed write in its own words, which name neither the file nor the
// reason; `tell_failure`, if given, is told them in one line: "the high score is not stored:
// HiScore1=120 could not be written to /home/a/.config/Quillon/Moneyfall.conf (Permission
// denied)".
class SettingsHighScoreStore : public HighScoreStore {
 public:
  using FailureTeller = std::function<void(const QString& line)>;
  explicit SettingsHighScoreStore(FailureTeller tell_failure = {})
      : tell_failure_(std::move(tell_failure)) {}

  void Open() override;
  int ReadInteger(std::string_view name, int default_value) override;
  void WriteInteger(std::string_view name, int value) override;

  bool IsOpen() const { return state_ == State::Open; }
  // Where the values live: the INI file's path, or the registry path on Windows.
  static QString Location();

 private:
  enum class State { NeverOpened, OpenFailed, Open };

  // Tells the failure, then throws the device's error.
  [[noreturn]] void WriteFailed(std::string_view name, int value, const QString& reason);

  FailureTeller tell_failure_;
  State state_ = State::NeverOpened;
};

}  // namespace mf
