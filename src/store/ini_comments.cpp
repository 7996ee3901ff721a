#include "store/ini_comments.h"

#include <QList>

namespace mf {
namespace {

// The key a line sets, as QSettings names it: a key in the section `[Group]` is
// "Group/key", one before any section or in `[General]` is top-level; a backslash in a key
// stands for a slash.
QString FullKey(const QByteArray& section, const QByteArray& key) {
  QString name = QString::fromUtf8(key.trimmed());
  name.replace(u'\\', u'/');
  if (section.isEmpty() || section == "General") return name;
  return QString::fromUtf8(section) + u'/' + name;
}

// Where the comment of a value starts: its first `;` outside double quotes, a backslash
// escaping the character after it; -1 when there is none.
qsizetype CommentStart(const QByteArray& value) {
  bool quoted = false;
  for (qsizetype i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\') {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ';' && !quoted) {
      return i;
    }
  }
  return -1;
}

}  // namespace

std::optional<QString> CommentAfterValue(const QByteArray& file, const QString& key) {
  std::optional<QString> comment;
  QByteArray section;
  bool found = false;
  for (QByteArray line : file.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[')) {
      const qsizetype end = trimmed.indexOf(']');
      section = trimmed.mid(1, end < 0 ? -1 : end - 1).trimmed();
      continue;
    }
    if (trimmed.startsWith(';') || trimmed.startsWith('#')) continue;
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || FullKey(section, line.left(equals)) != key) continue;
    // The last line that sets the key is the one read.
    found = true;
    const QByteArray value = line.mid(equals + 1);
    const qsizetype start = CommentStart(value);
    const QByteArray after = start < 0 ? QByteArray() : value.mid(start + 1).trimmed();
    comment = after.isEmpty() ? std::nullopt : std::optional(QString::fromUtf8(after));
  }
  return found ? comment : std::nullopt;
}

}  // namespace mf
