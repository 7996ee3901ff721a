#include "store/settings_high_score_store.h"

#include <string>

#include "game/device_error.h"
#include "store/stored_values.h"

namespace mf {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

DeviceError WriteFailure(std::string_view name) {
  return DeviceError("Failed to set data for '" + std::string(name) + "'");
}

}  // namespace

QString SettingsHighScoreStore::Location() {
  return StoreLocation();
}

void SettingsHighScoreStore::Open() {
  state_ = CreateStoredValues() ? State::Open : State::OpenFailed;
}

int SettingsHighScoreStore::ReadInteger(std::string_view name, int default_value) {
  if (state_ == State::NeverOpened) return default_value;
  const std::optional<StoredValue> stored = ReadStoredValue(ToQString(name));
  if (!stored) return default_value;
  if (stored->kind != StoredValue::Kind::Text) {
    throw DeviceError("Invalid data type for '" + std::string(name) + "'");
  }
  return ParseStoredNumber(stored->text).value_or(default_value);
}

void SettingsHighScoreStore::WriteInteger(std::string_view name, int value) {
  if (state_ == State::NeverOpened) return;
  // A store that could not be created at start gets another chance at every write; the
  // folder may also have gone since.
  if (!CreateStoredValues()) {
    state_ = State::OpenFailed;
    throw WriteFailure(name);
  }
  state_ = State::Open;
  if (WriteIfHigher(ToQString(name), value) == WriteOutcome::Failed) throw WriteFailure(name);
}

}  // namespace mf
