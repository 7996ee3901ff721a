#include "store/qsettings_ini.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <functional>
#include <string>

#include "game/high_score_store.h"

namespace mf {
namespace {

// A copy of the bytes in a new file (mode 0600, a name of its own: QSettings keeps what it
// read of a file by its name), removed when the object goes. It is made in the user's runtime
// folder where there is one: private, and in memory, so QSettings' sync of a rewritten copy
// costs nothing; else in the temporary folder. Not in a folder of its own: removing a folder
// costs milliseconds on some file systems, and start-up reads twice.
class PrivateCopy {
 public:
  explicit PrivateCopy(const QByteArray& bytes) {
    for (const QString& folder : {qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath()}) {
      if (folder.isEmpty()) continue;
      file_.setFileTemplate(folder + QStringLiteral("/moneyfall-settings-XXXXXX.conf"));
      if (file_.open()) break;
    }
    written_ = file_.isOpen() && file_.write(bytes) == bytes.size() && file_.flush();
  }
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;

  // The copy's path; empty when it could not be written whole.
  QString Path() const { return written_ ? file_.fileName() : QString(); }

 private:
  QTemporaryFile file_;
  bool written_ = false;
};

// The copies, and QSettings' lock files beside them, of writers killed while they worked: a
// copy lives for milliseconds, so one a minute old is nobody's.
void RemoveStaleCopies(const QString& folder) {
  const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-60);
  QDirIterator it(folder, {QStringLiteral("moneyfall-settings-*")},
                  QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  while (it.hasNext()) {
    const QString copy = it.next();
    if (it.fileInfo().lastModified().toUTC() < stale) QFile::remove(copy);
  }
}

// Keys QSettings reads under their own name: it takes slashes at either end or doubled
// away from a key it is asked for, and refuses an empty one.
bool Readable(const QString& key) {
  return !key.isEmpty() && !key.startsWith(u'/') && !key.endsWith(u'/') &&
         !key.contains(QStringLiteral("//"));
}

// Every key QSettings reads under its own name, with the value it reads. `all_readable`, if
// given, tells whether those are all the file's keys but a line with no key: QSettings would
// write any other (a key with a slash at either end, or two together) back under another name
// or not at all.
QVariantMap ValuesIn(const QString& path, bool* all_readable = nullptr) {
  const QSettings settings(path, QSettings::IniFormat);
  QVariantMap values;
  if (all_readable) *all_readable = true;
  for (const QString& key : settings.allKeys()) {
    if (Readable(key))
      values.insert(key, settings.value(key));
    else if (all_readable && !key.isEmpty())
      *all_readable = false;
  }
  return values;
}

// Same keys, each of the same type and equal. A value QSettings reads as nothing (a type
// this process cannot load, among others) cannot be shown to survive, so it never matches.
bool SameValues(const QVariantMap& a, const QVariantMap& b) {
  if (a.keys() != b.keys()) return false;
  for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
    if (!x->isValid() || x->typeId() != y->typeId() || *x != *y) return false;
  return true;
}

bool IsTopLevel(const QString& key) {
  return !key.contains(u'/');
}

}  // namespace

std::optional<QVariantMap> ReadIni(const QByteArray& file) {
  const PrivateCopy copy(file);
  if (copy.Path().isEmpty()) return std::nullopt;
  return ValuesIn(copy.Path());
}

std::optional<QString> KeyFor(const QVariantMap& values, const QString& name) {
  const std::string wanted = name.toStdString();
  const QString written = QString::fromStdString(std::string(WrittenName(wanted)));
  if (values.contains(written)) return written;
  for (auto it = values.keyBegin(); it != values.keyEnd(); ++it)
    if (IsTopLevel(*it) && SameValueName(it->toStdString(), wanted)) return *it;
  return std::nullopt;
}

namespace {

// The file as QSettings writes it after `edit` changed it and the values it should then
// read; nothing unless a copy read back gives exactly those values.
std::optional<QByteArray> EditedIni(const QByteArray& file,
                                    const std::function<void(QSettings&, QVariantMap&)>& edit) {
  const PrivateCopy copy(file);
  if (copy.Path().isEmpty()) return std::nullopt;
  RemoveStaleCopies(QFileInfo(copy.Path()).absolutePath());
  bool all_readable = false;
  QVariantMap expected = ValuesIn(copy.Path(), &all_readable);
  if (!all_readable) return std::nullopt;
  {
    QSettings settings(copy.Path(), QSettings::IniFormat);
    edit(settings, expected);
    // A format error in what it read stays in the status; whether the write happened is
    // for the reading back to tell.
    settings.sync();
    if (settings.status() == QSettings::AccessError) return std::nullopt;
  }
  QFile written(copy.Path());
  if (!written.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = written.readAll();
  // Read back from a copy of its own, as the next start will read it.
  const PrivateCopy check(bytes);
  if (check.Path().isEmpty() || !SameValues(expected, ValuesIn(check.Path()))) return std::nullopt;
  return bytes;
}

// Removes every top-level spelling of `name` but `keep`.
void RemoveSpellings(QSettings& settings, QVariantMap& expected, const QString& name,
                     const QString& keep) {
  const std::string wanted = name.toStdString();
  for (const QString& key : settings.childKeys()) {
    if (key != keep && SameValueName(key.toStdString(), wanted)) {
      settings.remove(key);
      expected.remove(key);
    }
  }
}

}  // namespace

std::optional<QByteArray> WithIniValue(const QByteArray& file, const QString& name,
                                       const QString& text) {
  return EditedIni(file, [&](QSettings& settings, QVariantMap& expected) {
    RemoveSpellings(settings, expected, name, name);
    settings.setValue(name, text);
    expected.insert(name, text);
  });
}

std::optional<QByteArray> WithIniSetting(const QByteArray& file, const QString& key,
                                         const QString& text) {
  return EditedIni(file, [&](QSettings& settings, QVariantMap& expected) {
    settings.setValue(key, text);
    expected.insert(key, text);
  });
}

std::optional<QByteArray> WithoutIniValues(const QByteArray& file, const QStringList& names) {
  return EditedIni(file, [&](QSettings& settings, QVariantMap& expected) {
    for (const QString& name : names) RemoveSpellings(settings, expected, name, QString());
  });
}

}  // namespace mf
