#include "store/settings_high_score_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <string>

#include "game/device_error.h"
#include "store/decimal_text.h"

namespace mf {
namespace {

// One QSettings per operation: Qt shares the parsed file between them, and each starts with
// a clean status, so a failure is never reported twice.
QSettings OpenSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillon"),
                   QStringLiteral("Moneyfall"));
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The stored key that names `name` when case is ignored; an exact match wins over others.
std::optional<QString> FindKey(const QStringList& keys, const QString& name) {
  if (keys.contains(name)) return name;
  for (const QString& key : keys) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return key;
  }
  return std::nullopt;
}

DeviceError WriteFailure(std::string_view name) {
  return DeviceError("Failed to set data for '" + std::string(name) + "'");
}

}  // namespace

QString SettingsHighScoreStore::Location() {
  return OpenSettings().fileName();
}

bool SettingsHighScoreStore::CreateStore() {
  QSettings settings = OpenSettings();
  // isWritable() creates the missing folders (or the registry key) and proves the store can
  // be written; the INI file itself is then created empty, as a new registry key would be.
  if (!settings.isWritable()) return false;
#ifndef Q_OS_WIN
  QFile file(settings.fileName());
  if (!file.exists() && !file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
#endif
  return true;
}

void SettingsHighScoreStore::Open() {
  state_ = CreateStore() ? State::Open : State::OpenFailed;
}

int SettingsHighScoreStore::ReadInteger(std::string_view name, int default_value) {
  if (state_ != State::Open) return default_value;
  QSettings settings = OpenSettings();
  const std::optional<QString> key = FindKey(settings.childKeys(), ToQString(name));
  if (!key) return default_value;
  const QVariant stored = settings.value(*key);
  if (stored.typeId() != QMetaType::QString) {
    throw DeviceError("Invalid data type for '" + std::string(name) + "'");
  }
  QString text = stored.toString();
  // The registry's text ends at its first zero character.
  if (const qsizetype zero = text.indexOf(QChar(u'\0')); zero >= 0) text.truncate(zero);
  return ParseDecimal(text.toStdString()).value_or(default_value);
}

void SettingsHighScoreStore::WriteInteger(std::string_view name, int value) {
  if (state_ == State::NeverOpened) return;
  // A store that could not be created at start gets another chance at every write; the
  // folder may also have gone since.
  if (!CreateStore()) {
    state_ = State::OpenFailed;
    throw WriteFailure(name);
  }
  state_ = State::Open;
  const QString wanted = ToQString(name);
  QSettings settings = OpenSettings();
  // One value per name whatever its case: a differently-cased old value goes in the same
  // atomic rewrite of the file.
  for (const QString& key : settings.childKeys()) {
    if (key != wanted && key.compare(wanted, Qt::CaseInsensitive) == 0) settings.remove(key);
  }
  settings.setValue(wanted, QString::number(value));
  settings.sync();
  if (settings.status() != QSettings::NoError) throw WriteFailure(name);
}

}  // namespace mf
