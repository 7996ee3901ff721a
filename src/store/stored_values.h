#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "ports/stored_text.h"

namespace mf {

// The platform's side of the store: the INI file on Linux and other Unix systems, the
// registry on Windows. Names are matched without regard to case.
struct StoredValue {
  enum class Kind { Text, Other };
  Kind kind = Kind::Text;
  QString text;
};

// Where the values live: the INI file's path, or the registry path on Windows.
QString StoreLocation();
// Makes the store exist (its folder and an empty file, or the registry key); true when it
// can be read afterwards.
bool CreateStoredValues();
// Why a store that is there is not read at all, as one sentence naming it (a settings file
// too large to read); nothing when it is read, or is not there.
std::optional<QString> UnreadStore();
// The value stored under `name`, or nothing when there is none or the store cannot be read.
std::optional<StoredValue> ReadStoredValue(const QString& name);
// Every value stored ("Group/name" outside the top level), as QSettings reads them; empty
// when the store cannot be read.
QVariantMap ReadStoredValues();

// The store's bytes as they stand, when it is a file that can be read (the INI file); nothing
// for the registry.
std::optional<QByteArray> StoredFileBytes();

// A value as QSettings reads it: a text, a list of texts (its text is the list joined by
// commas, as stored), or a value of another type.
StoredValue StoredValueOf(const QVariant& stored);

// The value as the ports' rules read it (ports/stored_text.h): its text in UTF-8.
std::optional<StoredText> AsStoredText(const std::optional<StoredValue>& stored);

// Stores `value` under `name` unless the value stored there now stays (KeepsStored): two
// copies of the program never lower each other's high score. On a failure `reason` (if given)
// says why in a few words ("Permission denied").
WriteOutcome WriteIfHigher(const QString& name, int value, QString* reason = nullptr);

// Sets a setting of the program (a top-level name, or "Group/name") to `text`, whatever
// stood there; every other value stays as it reads. False when the store could not be
// written, which then stays as it was.
bool WriteStoredSetting(const QString& key, const QString& text);

// Removes every spelling of the names; false when the store could not be written.
bool RemoveStoredValues(const QStringList& names);

}  // namespace mf
