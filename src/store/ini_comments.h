#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace mf {

// The text a line of a Qt INI file holds after a `;` outside quotes, which QSettings reads as
// the start of a comment and so never gives back: for `key` ("Group/name", or a top-level
// name) the text after the `;` on the last line that sets it, trimmed; nothing when that line
// has none, or only spaces there, or no line sets the key.
std::optional<QString> CommentAfterValue(const QByteArray& file, const QString& key);

}  // namespace mf
