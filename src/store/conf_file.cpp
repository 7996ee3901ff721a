#include "store/conf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "files/regular_file.h"

namespace mf {
namespace {

constexpr std::size_t kLargestConf = 1 << 20;

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Makes the rename itself last; the data was synced before it.
void SyncFolder(const QString& file) {
  const Fd dir(::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                      O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

ConfContents ReadConf(const QString& path) {
  using Status = ConfContents::Status;
  RegularFile file = RegularFile::Open(QFile::encodeName(path).toStdString());
  switch (file.status()) {
    case RegularFile::Status::Missing:
      return {Status::Missing, {}};
    case RegularFile::Status::NotRegular:
      return {Status::NotRegular, {}};
    case RegularFile::Status::Unreadable:
      return {Status::Unreadable, {}};
    case RegularFile::Status::Opened:
      break;
  }
  const std::optional<std::string> bytes = file.ReadAtMost(kLargestConf);
  if (!bytes) return {Status::Unreadable, {}};
  return {Status::Regular, QByteArray::fromStdString(*bytes)};
}

bool CreateConf(const QString& path) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  const QByteArray name = QFile::encodeName(path);
  // O_EXCL: only where nothing at all is, not even a dangling symlink.
  const Fd created(
      ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666));
  struct stat st {};
  return ::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReplaceConf(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // An uncommitted QSaveFile is discarded when it goes: every early return keeps the old
  // file. QSaveFile's own sync ignores errors, hence the checked fdatasync.
  if (file.write(bytes) != bytes.size() || !file.flush() || ::fdatasync(file.handle()) != 0)
    return false;
  if (!file.commit()) return false;
  SyncFolder(path);
  return true;
}

}  // namespace mf
