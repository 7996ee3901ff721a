#include "store/settings_high_score_store.h"

#include "store/stored_values.h"

namespace mf {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
  if (const std::optional<QString> unread = UnreadStore()) throw DeviceError(unread->toStdString());
  const std::optional<StoredValue> stored = ReadStoredValue(ToQString(name));
  if (!stored) return default_value;
  if (stored->kind != StoredValue::Kind::Text) {
    throw InvalidDataType(name);
  }
  return ParseStoredNumber(stored->text).value_or(default_value);
}

void SettingsHighScoreStore::WriteInteger(std::string_view name, int value) {
  if (state_ == State::NeverOpened) return;
  // A store that could not be created at start gets another chance at every write; the
  // folder may also have gone since.
  if (!CreateStoredValues()) {
    state_ = State::OpenFailed;
    WriteFailed(name, value, QStringLiteral("it cannot be created"));
  }
  state_ = State::Open;
  QString reason;
  if (WriteIfHigher(ToQString(name), value, &reason) == WriteOutcome::Failed)
    WriteFailed(name, value, reason);
}

void SettingsHighScoreStore::WriteFailed(std::string_view name, int value, const QString& reason) {
  if (tell_failure_)
    tell_failure_(
        QStringLiteral("the high score is not stored: %1=%2 could not be written to %3 (%4)")
            .arg(ToQString(WrittenName(name)))
            .arg(value)
            .arg(Location(), reason));
  throw FailedToSetData(name);
}

}  // namespace mf
