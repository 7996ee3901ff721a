#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

#include "store/stored_values.h"

namespace mf {

// The value named `name` in the [General] section (or before any section), as Qt's INI
// format reads it: a text, a list of texts (an unquoted comma; its text is the list as
// stored), or a value of another type (@ByteArray(...), @Variant(...), @Rect(...), ...).
// Names are compared without regard to case; an exactly matching name wins over
// differently cased ones.
std::optional<StoredValue> FindIniValue(QByteArrayView file, QStringView name);

// The file with `name=text` in the [General] section: the first line whose name matches
// without regard to case is replaced, every other such line is dropped, and the value is
// added to the section when there was none. Every other byte of the file stays as it was.
// `name` and `text` must be plain (letters, digits, a sign): they are written as they are.
QByteArray WithIniValue(QByteArrayView file, QStringView name, QByteArrayView text);

}  // namespace mf
