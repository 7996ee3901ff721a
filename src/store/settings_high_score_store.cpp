/*
 * Adapts the platform store functions to the TextValueStore port. Each override turns the port's
 * std::string_view name into a QString and forwards the call, then turns the result back into
 * std::string. WriteFailed builds its one-line message only when a teller was given.
 */
#include "store/settings_high_score_store.h"

#include "store/stored_values.h"

namespace mf {
namespace {

// Passes the view's length explicitly, since a string_view need not end in a null.
QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString SettingsHighScoreStore::Location() {
  return StoreLocation();
}

bool SettingsHighScoreStore::CreatePlace() {
  return CreateStoredValues();
}

std::optional<StoredText> SettingsHighScoreStore::ReadValue(std::string_view name) {
  return AsStoredText(ReadStoredValue(ToQString(name)));
}

WriteOutcome SettingsHighScoreStore::WriteUnlessKept(std::string_view name, int value,
                                                     std::string& reason) {
  QString why;
  const WriteOutcome outcome = WriteIfHigher(ToQString(name), value, &why);
  // Always overwritten: `why` starts empty and is set only on a failure, so a successful write
  // leaves `reason` empty.
  reason = why.toStdString();
  return outcome;
}

std::optional<std::string> SettingsHighScoreStore::Unreadable() {
  if (const std::optional<QString> unread = UnreadStore()) return unread->toStdString();
  return std::nullopt;
}

void SettingsHighScoreStore::WriteFailed(std::string_view name, int value,
                                         std::string_view reason) {
  if (tell_failure_)
    tell_failure_(
        QStringLiteral("the high score is not stored: %1=%2 could not be written to %3 (%4)")
            .arg(ToQString(WrittenName(name)))
            .arg(value)
            .arg(Location(), ToQString(reason)));
}

}  // namespace mf
