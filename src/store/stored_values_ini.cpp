// The values in $XDG_CONFIG_HOME/Quillon/Moneyfall.conf, in Qt's INI format, read and
// written by QSettings on private copies (qsettings_ini) while the store itself handles the
// real file: QSettings' own writer replaces the file even after a failed write and waits for
// its lock without a bound.
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <utility>

#include "store/conf_file.h"
#include "store/qsettings_ini.h"
#include "store/store_lock.h"
#include "store/stored_values.h"

namespace mf {
namespace {

// The longest the GUI thread waits for another copy of the program to finish its write.
constexpr std::chrono::milliseconds kLockBudget(1000);

std::optional<StoredValue> ValueFor(const QVariantMap& values, const QString& name) {
  const std::optional<QString> key = KeyFor(values, name);
  if (!key) return std::nullopt;
  return StoredValueOf(values.value(*key));
}

}  // namespace

QString StoreLocation() {
  // Where QSettings keeps organisation "Quillon", application "Moneyfall". Not asked of a
  // QSettings: making one reads the file, and a FIFO in its place would block.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Quillon/Moneyfall.conf");
}

bool CreateStoredValues() {
  return CreateConf(StoreLocation());
}

std::optional<QString> UnreadStore() {
  const QString location = StoreLocation();
  if (!ConfTooLarge(location)) return std::nullopt;
  return QStringLiteral("The settings file %1 is larger than %2 MiB, so the high scores in it "
                        "are not read and none is written to it.")
      .arg(location)
      .arg(kLargestConf >> 20);
}

QVariantMap ReadStoredValues() {
  const ConfContents conf = ReadConf(StoreLocation());
  if (conf.status != ConfContents::Status::Regular) return {};
  return ReadIni(conf.bytes).value_or(QVariantMap());
}

std::optional<QByteArray> StoredFileBytes() {
  ConfContents conf = ReadConf(StoreLocation());
  if (conf.status != ConfContents::Status::Regular) return std::nullopt;
  return std::move(conf.bytes);
}

std::optional<StoredValue> ReadStoredValue(const QString& name) {
  return ValueFor(ReadStoredValues(), name);
}

namespace {

// Replaces the file with `edit`'s version of its bytes, under the lock; `edit` gives nothing
// when the file cannot take the change. Already means the file needs no change. A failure
// says why in `reason`, if given.
enum class EditOutcome { Written, Already, Failed };
EditOutcome EditConf(const std::function<std::optional<QByteArray>(
                         const QVariantMap&, const QByteArray&, bool& already)>& edit,
                     QString* reason = nullptr) {
  const auto failed = [reason](const QString& why) {
    if (reason != nullptr) *reason = why;
    return EditOutcome::Failed;
  };
  const QString location = StoreLocation();
  StoreLock lock(location);
  if (!lock.Acquire(kLockBudget)) return failed(QStringLiteral("its lock file could not be taken"));
  // A symlinked settings file is written where it points, and only if that is a file.
  const QString target = QFileInfo(location).canonicalFilePath();
  if (target.isEmpty()) return failed(QStringLiteral("it does not exist"));
  const ConfContents conf = ReadConf(target);
  if (conf.status == ConfContents::Status::NotRegular)
    return failed(QStringLiteral("it is not a regular file"));
  if (conf.status != ConfContents::Status::Regular)
    return failed(QStringLiteral("it cannot be read"));
  // The same reading as at start: what is compared is what the device would show.
  const std::optional<QVariantMap> values = ReadIni(conf.bytes);
  if (!values) return failed(QStringLiteral("its settings cannot be read"));
  bool already = false;
  const std::optional<QByteArray> updated = edit(*values, conf.bytes, already);
  if (already) return EditOutcome::Already;
  if (!updated)
    return failed(QStringLiteral("its other values could not be written back as they read"));
  int error = 0;
  if (ReplaceConf(target, *updated, &error)) return EditOutcome::Written;
  return failed(QString::fromLocal8Bit(std::strerror(error)));
}

}  // namespace

WriteOutcome WriteIfHigher(const QString& name, int value, QString* reason) {
  switch (EditConf(
      [&](const QVariantMap& values, const QByteArray& bytes, bool& already) {
        already = KeepsStored(AsStoredText(ValueFor(values, name)), value);
        return already ? std::nullopt : WithIniValue(bytes, name, QString::number(value));
      },
      reason)) {
    case EditOutcome::Written:
      return WriteOutcome::Written;
    case EditOutcome::Already:
      return WriteOutcome::AlreadyHigher;
    case EditOutcome::Failed:
      break;
  }
  return WriteOutcome::Failed;
}

bool WriteStoredSetting(const QString& key, const QString& text) {
  return EditConf([&](const QVariantMap& values, const QByteArray& bytes, bool& already) {
           const auto stored = values.find(key);
           already = stored != values.end() && stored->typeId() == QMetaType::QString &&
                     stored->toString() == text;
           return already ? std::nullopt : WithIniSetting(bytes, key, text);
         }) != EditOutcome::Failed;
}

bool RemoveStoredValues(const QStringList& names) {
  return EditConf([&](const QVariantMap& values, const QByteArray& bytes, bool& already) {
           already = std::none_of(names.begin(), names.end(), [&](const QString& name) {
             return KeyFor(values, name).has_value();
           });
           return already ? std::nullopt : WithoutIniValues(bytes, names);
         }) != EditOutcome::Failed;
}

}  // namespace mf
