// The values in $XDG_CONFIG_HOME/Quillon/Moneyfall.conf, in Qt's INI format, read and
// written by the store itself: QSettings' own writer replaces the file even after a failed
// write and waits for its lock without a bound.
#include <QFileInfo>
#include <QStandardPaths>
#include <chrono>

#include "store/conf_file.h"
#include "store/ini_text.h"
#include "store/store_lock.h"
#include "store/stored_values.h"

namespace mf {
namespace {

// The longest the GUI thread waits for another copy of the program to finish its write.
constexpr std::chrono::milliseconds kLockBudget(1000);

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
  return FindIniValue(conf.bytes, name);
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
  if (IsAtLeast(FindIniValue(conf.bytes, name), value)) return WriteOutcome::AlreadyHigher;
  const QByteArray updated = WithIniValue(conf.bytes, name, QByteArray::number(value));
  return ReplaceConf(target, updated) ? WriteOutcome::Written : WriteOutcome::Failed;
}

}  // namespace mf
