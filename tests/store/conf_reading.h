// What QSettings reads in a settings file, and the high score the device makes of it: the
// judge the store's own reading is held against.
#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>
#include <QVariantMap>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/high_score_store.h"
#include "ports/stored_text.h"
#include "store/settings_high_score_store.h"
#include "store/stored_values.h"

namespace mf {

// Every key of the file with the value QSettings reads under it (it refuses an empty key).
inline QVariantMap QtReads(const std::filesystem::path& file) {
  const QSettings qt(QString::fromStdString(file.string()), QSettings::IniFormat);
  QVariantMap values;
  for (const QString& key : qt.allKeys())
    if (!key.isEmpty()) values.insert(key, qt.value(key));
  return values;
}

// How the device reads the value QSettings has under `key` when it asks for `asked`: the
// number, "none" (no value, or a text that is no number), or the error text.
inline std::string DeviceReading(const QVariantMap& qt, const QString& key,
                                 std::string_view asked) {
  if (!qt.contains(key)) return "none";
  const QVariant value = qt.value(key);
  QString text;
  if (value.typeId() == QMetaType::QStringList) {
    text = value.toStringList().join(u',');
  } else if (value.typeId() == QMetaType::QString) {
    text = value.toString();
  } else {
    return InvalidDataType(asked).what();
  }
  const std::optional<int> number = StoredNumber(text.toStdString());
  return number ? std::to_string(*number) : "none";
}

// The same, as the store reads it.
inline std::string StoreReading(SettingsHighScoreStore& store, std::string_view name) {
  constexpr int kNone = -424242;
  try {
    const int value = store.ReadInteger(name, kNone);
    return value == kNone ? "none" : std::to_string(value);
  } catch (const DeviceError& e) {
    return e.what();
  }
}

// Every key QSettings reads in either file reads the same in `after` as in `before`, with
// the same type, but for the keys in `changed`, which read as given there.
inline void ExpectSameReadings(const std::filesystem::path& before,
                               const std::filesystem::path& after, const QVariantMap& changed) {
  const QSettings old_file(QString::fromStdString(before.string()), QSettings::IniFormat);
  const QSettings new_file(QString::fromStdString(after.string()), QSettings::IniFormat);
  QStringList keys = old_file.allKeys() + new_file.allKeys() + changed.keys();
  keys.removeAll(QString());
  keys.removeDuplicates();
  for (const QString& key : keys) {
    const QVariant expected = changed.contains(key) ? changed.value(key) : old_file.value(key);
    const QVariant found = new_file.value(key);
    EXPECT_TRUE(found.typeId() == expected.typeId() && found == expected)
        << key.toStdString() << ": " << found.toString().toStdString() << " (" << found.typeName()
        << ") for " << expected.toString().toStdString() << " (" << expected.typeName() << ")";
  }
}

}  // namespace mf
