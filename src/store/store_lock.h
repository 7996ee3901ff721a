#pragma once

#include <QLockFile>
#include <QString>
#include <chrono>

namespace mf {

// The lock that serialises writers of the settings file: Qt's lock file `<file>.lock`, the
// one QSettings takes too. Taking it waits at most a bounded time and clears what writers
// killed mid-write leave behind: a lock file nobody holds, and the chain of `.rmlock` files
// Qt builds while breaking such locks. Held until the object goes.
class StoreLock {
 public:
  explicit StoreLock(const QString& conf_path);
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // True when the lock is held. False at once when something other than a regular file
  // stands at a lock's name (a folder, say), or after `budget` when a live writer keeps it.
  bool Acquire(std::chrono::milliseconds budget);

 private:
  QString path_;
  QLockFile lock_;
};

}  // namespace mf
