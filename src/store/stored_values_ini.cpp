// The values in $XDG_CONFIG_HOME/Quillon/Moneyfall.conf, in Qt's INI format, read and
// written by QSettings on private copies (qsettings_ini) while the store itself handles the
// real file: QSettings' own writer replaces the file even after a failed write and waits for
// its lock without a bound.
#include <QFileInfo>
#include <QStandardPaths>
#include <chrono>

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

std::optional<StoredValue> ReadStoredValue(const QString& name) {
  const ConfContents conf = ReadConf(StoreLocation());
  if (conf.status != ConfContents::Status::Regular) return std::nullopt;
  const std::optional<QVariantMap> values = ReadIni(conf.bytes);
  if (!values) return std::nullopt;
  return ValueFor(*values, name);
}

WriteOutcome WriteIfHigher(const QString& name, int value) {
  const QString location = StoreLocation();
  StoreLock lock(location);
  if (!lock.Acquire(kLockBudget)) return WriteOutcome::Failed;
  // A symlinked settings file is written where it points, and only if that is a file.
  const QString target = QFileInfo(location).canonicalFilePath();
  if (target.isEmpty()) return WriteOutcome::Failed;
  const ConfContents conf = ReadConf(target);
  if (conf.status != ConfContents::Status::Regular) return WriteOutcome::Failed;
  // The same reading as at start: what is compared is what the device would show.
  const std::optional<QVariantMap> values = ReadIni(conf.bytes);
  if (!values) return WriteOutcome::Failed;
  if (IsAtLeast(ValueFor(*values, name), value)) return WriteOutcome::AlreadyHigher;
  const std::optional<QByteArray> updated = WithIniValue(conf.bytes, name, QString::number(value));
  if (!updated) return WriteOutcome::Failed;
  return ReplaceConf(target, *updated) ? WriteOutcome::Written : WriteOutcome::Failed;
}

}  // namespace mf
