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

bool SettingsHighScoreStore::CreatePlace() {
  return CreateStoredValues();
}

std::optional<StoredText> SettingsHighScoreStore::ReadValue(std::string_view name) {
  return AsStoredText(ReadStoredValue(ToQString(name)));
}

WriteOutcome SettingsHighScoreStore::WriteUnlessKept(std::string_view name, int value) {
  return WriteIfHigher(ToQString(name), value);
}

}  // namespace mf
