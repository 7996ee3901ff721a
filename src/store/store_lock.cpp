#include "store/store_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <QThread>
#include <chrono>

namespace mf {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// A live writer holds a flock() on its lock file from a moment after creating it; one that
// nobody holds and that is this old was left by a writer that died.
constexpr auto kLitterAge = milliseconds(500);
constexpr auto kRetry = milliseconds(20);
constexpr qsizetype kLongestName = 255;

// The lock file and its chain of removal locks, shortest name first, as far as names go.
QList<QByteArray> LockNames(const QString& lock_path) {
  QList<QByteArray> names;
  const QString folder = QFileInfo(lock_path).absolutePath() + '/';
  QByteArray leaf = QFile::encodeName(QFileInfo(lock_path).fileName());
  for (; leaf.size() <= kLongestName; leaf += ".rmlock")
    names.append(QFile::encodeName(folder) + leaf);
  return names;
}

std::chrono::nanoseconds AgeOf(const struct stat& st) {
  const auto modified = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
  return std::chrono::system_clock::now() - modified;
}

// Whether the lock file names a process of this machine that has ended.
bool OwnerIsGone(int fd) {
  char text[512] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return false;
  const QList<QByteArray> lines = QByteArray(text, got).split('\n');
  bool ok = false;
  const qint64 pid = lines.value(0).toLongLong(&ok);
  if (!ok || pid <= 0) return false;
  const QByteArray host = lines.value(2);
  if (!host.isEmpty() && host != QSysInfo::machineHostName().toUtf8()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the lock file at `name` when no writer holds it and it is litter: its owner has
// ended, or it is at least `unheld_for` old (a lock being taken is unheld for a moment). The flock
// held while checking and unlinking keeps two clearers, and Qt's own stale-lock removal, from
// removing a lock someone has just taken.
void ClearIfLitter(const QByteArray& name, std::chrono::nanoseconds unheld_for) {
  const int fd =
      ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  struct stat named {};
  const bool litter =
      ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      (OwnerIsGone(fd) || AgeOf(opened) >= unheld_for) && ::lstat(name.constData(), &named) == 0 &&
      named.st_ino == opened.st_ino && named.st_dev == opened.st_dev;
  if (litter) ::unlink(name.constData());
  ::close(fd);
}

// False when something other than a regular file takes a lock's name: Qt would wait on it
// for ever, or block reading it.
bool OnlyFilesAt(const QList<QByteArray>& names) {
  for (const QByteArray& name : names) {
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
  }
  return true;
}

}  // namespace

StoreLock::StoreLock(const QString& conf_path)
    : path_(conf_path + ".lock"), lock_(conf_path + ".lock") {}

bool StoreLock::Acquire(milliseconds budget) {
  const auto deadline = steady_clock::now() + budget;
  const QList<QByteArray> names = LockNames(path_);
  while (true) {
    if (!OnlyFilesAt(names)) return false;
    // Deepest removal lock first: each one guards the breaking of the one before it.
    for (auto name = names.crbegin(); name != names.crend(); ++name)
      ClearIfLitter(*name, kLitterAge);
    if (lock_.tryLock(0)) {
      // Nobody breaks a lock that is held: every removal lock nobody holds is litter now.
      for (auto name = names.crbegin(); name + 1 != names.crend(); ++name)
        ClearIfLitter(*name, std::chrono::nanoseconds::zero());
      return true;
    }
    if (lock_.error() != QLockFile::LockFailedError) return false;
    if (steady_clock::now() + kRetry > deadline) return false;
    QThread::msleep(static_cast<unsigned long>(kRetry.count()));
  }
}

}  // namespace mf
