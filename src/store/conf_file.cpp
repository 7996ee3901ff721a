#include "store/conf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "files/regular_file.h"

namespace mf {
namespace {

// The name a write gives its new file beside the settings file until the rename.
constexpr char kNewFileInfix[] = ".hiscore-";
constexpr char kNewFileRandom[] = "XXXXXX";

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now; false when the close reports an error (a delayed write failing, say).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Makes the rename itself last; the data was synced before it.
void SyncFolder(const QString& file) {
  const Fd dir(::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                      O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

bool WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

// Only writers holding the store's lock make files of this name, so one found while the lock
// is held is whole or torn by a kill, and never anybody's work in progress.
void RemoveLeftovers(const QString& path) {
  const QFileInfo conf(path);
  const QString prefix = conf.fileName() + QLatin1String(kNewFileInfix);
  const qsizetype length = prefix.size() + qsizetype(sizeof kNewFileRandom) - 1;
  QDirIterator it(conf.absolutePath(),
                  QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  while (it.hasNext()) {
    const QString leftover = it.next();
    const QString name = it.fileName();
    if (name.size() == length && name.startsWith(prefix)) QFile::remove(leftover);
  }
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
  if (file.size() > kLargestConf) return {Status::TooLarge, {}};
  const std::optional<std::string> bytes = file.ReadAtMost(kLargestConf);
  if (!bytes) return {Status::Unreadable, {}};
  return {Status::Regular, QByteArray::fromStdString(*bytes)};
}

bool ConfTooLarge(const QString& path) {
  const RegularFile file = RegularFile::Open(QFile::encodeName(path).toStdString());
  return file.opened() && file.size() > kLargestConf;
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

bool ReplaceConf(const QString& path, const QByteArray& bytes, int* error) {
  // The errno of the step that failed, kept before later calls change it.
  const auto failed = [error] {
    if (error != nullptr) *error = errno;
    return false;
  };
  RemoveLeftovers(path);
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  // A file its user may not write is not replaced, though its folder would allow it.
  if (::stat(name.constData(), &st) != 0 || ::access(name.constData(), W_OK) != 0) return failed();
  QByteArray temporary = name + kNewFileInfix + kNewFileRandom;
  Fd file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) return failed();
  // Every step checked: a full disk shows at the write, the sync or the close.
  const bool written = WriteAll(file.get(), bytes) &&
                       ::fchmod(file.get(), st.st_mode & 07777) == 0 &&
                       ::fdatasync(file.get()) == 0 && file.Close();
  if (!written || ::rename(temporary.constData(), name.constData()) != 0) {
    failed();
    ::unlink(temporary.constData());
    return false;
  }
  SyncFolder(path);
  return true;
}

}  // namespace mf
