// The values in the registry key HKEY_CURRENT_USER\Software\Quillon\Moneyfall through
// QSettings' native format. The registry writes each value whole and matches names without
// regard to case by itself.
#include <QSettings>

#include "store/stored_values.h"

namespace mf {
namespace {

QSettings OpenSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillon"),
                   QStringLiteral("Moneyfall"));
}

}  // namespace

QString StoreLocation() {
  return OpenSettings().fileName();
}

bool CreateStoredValues() {
  return OpenSettings().isWritable();
}

// The registry key has no size of its own to refuse.
std::optional<QString> UnreadStore() {
  return std::nullopt;
}

QVariantMap ReadStoredValues() {
  const QSettings settings = OpenSettings();
  QVariantMap values;
  for (const QString& key : settings.allKeys()) values.insert(key, settings.value(key));
  return values;
}

std::optional<QByteArray> StoredFileBytes() {
  return std::nullopt;
}

std::optional<StoredValue> ReadStoredValue(const QString& name) {
  QSettings settings = OpenSettings();
  if (!settings.contains(name)) return std::nullopt;
  return StoredValueOf(settings.value(name));
}

WriteOutcome WriteIfHigher(const QString& name, int value, QString* reason) {
  if (KeepsStored(AsStoredText(ReadStoredValue(name)), value)) return WriteOutcome::AlreadyHigher;
  QSettings settings = OpenSettings();
  settings.setValue(name, QString::number(value));
  settings.sync();
  if (settings.status() == QSettings::NoError) return WriteOutcome::Written;
  if (reason != nullptr) *reason = QStringLiteral("the registry refused the value");
  return WriteOutcome::Failed;
}

bool WriteStoredSetting(const QString& key, const QString& text) {
  QSettings settings = OpenSettings();
  settings.setValue(key, text);
  settings.sync();
  return settings.status() == QSettings::NoError;
}

bool RemoveStoredValues(const QStringList& names) {
  QSettings settings = OpenSettings();
  for (const QString& name : names) settings.remove(name);
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace mf
