/*
 * Gives the program its settings as text through the stored-values layer. ReadSetting looks a key
 * up anew on each call. ReadSettingsOnce and ReadSettingCommentsOnce take their snapshot when
 * called and answer every later key from it. Values of any kind other than text read as absent.
 * The writers first make sure the store exists and stop when that fails.
 */
#include "store/program_settings.h"

#include <QStringList>

#include "game/high_score_store.h"
#include "store/ini_comments.h"
#include "store/stored_values.h"

namespace mf {

std::optional<QString> ReadSetting(const QString& key) {
  const std::optional<StoredValue> stored = ReadStoredValue(key);
  if (!stored || stored->kind != StoredValue::Kind::Text) return std::nullopt;
  return stored->text;
}

SettingReader ReadSettingsOnce() {
  return [values = ReadStoredValues()](const QString& key) -> std::optional<QString> {
    const auto stored = values.find(key);
    if (stored == values.end()) return std::nullopt;
    const StoredValue value = StoredValueOf(*stored);
    if (value.kind != StoredValue::Kind::Text) return std::nullopt;
    return value.text;
  };
}

SettingReader ReadSettingCommentsOnce() {
  return [file = StoredFileBytes()](const QString& key) -> std::optional<QString> {
    if (!file) return std::nullopt;
    return CommentAfterValue(*file, key);
  };
}

bool WriteSetting(const QString& key, const QString& text) {
  return CreateStoredValues() && WriteStoredSetting(key, text);
}

bool ForgetHighScores() {
  QStringList names;
  for (const HighScoreName& name : kHighScoreNames)
    names.append(
        QString::fromUtf8(name.written.data(), static_cast<qsizetype>(name.written.size())));
  return CreateStoredValues() && RemoveStoredValues(names);
}

bool ReadTrueOrFalse(const SettingReader& read, const QString& key,
                     const std::function<void(const QString&)>& warn) {
  const auto text = read(key);
  // A missing key or exactly "false" gives false without a warning. Any other text except exactly
  // "true" warns, so "True" warns and gives false.
  if (!text || *text == QLatin1String("false")) return false;
  if (*text == QLatin1String("true")) return true;
  warn(QStringLiteral("%1: \"%2\" is neither true nor false; it keeps its default false")
           .arg(key, *text));
  return false;
}

}  // namespace mf
