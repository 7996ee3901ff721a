#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace mf {

// Qt's INI format as QSettings itself reads and writes it, on private copies of the bytes
// in a folder of this process's own under the temporary folder: the reading is Qt's by
// construction, and QSettings' writer, which replaces its file even after a failed write,
// only ever replaces a copy.

// Every key QSettings can read in the file ("section/key" outside [General]) with the value
// it reads there; nothing when no private copy could be made.
std::optional<QVariantMap> ReadIni(const QByteArray& file);

// The top-level key that holds `name` by the store port's rule: names compared without
// regard to case, the written spelling first, else the first in QSettings' key order.
std::optional<QString> KeyFor(const QVariantMap& values, const QString& name);

// The file as QSettings writes it with `name` set to `text` at the top level and every other
// spelling of `name` gone. Nothing when QSettings would not read each of the file's other
// keys back with the same type and value (a value it reads but cannot write, say), when the
// file holds a key QSettings reads under no name of its own (one beginning or ending with a
// slash, or holding two together), or when no private copy could be made. Removes the copies that
// writers killed while they worked left in the copies' folder.
std::optional<QByteArray> WithIniValue(const QByteArray& file, const QString& name,
                                       const QString& text);

// The file as QSettings writes it with the key (a top-level name, or "Group/name") set to
// `text`, under the same checks as WithIniValue.
std::optional<QByteArray> WithIniSetting(const QByteArray& file, const QString& key,
                                         const QString& text);

// The file as QSettings writes it without any top-level spelling of the names, under the
// same checks as WithIniValue.
std::optional<QByteArray> WithoutIniValues(const QByteArray& file, const QStringList& names);

}  // namespace mf
