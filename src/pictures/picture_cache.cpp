#include "pictures/picture_cache.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "files/regular_file.h"

namespace mf {

namespace {

// A picture file: the magic, the key it was written for, the pictures, then a checksum of
// everything before it. Numbers are little-endian 32-bit words, pixels as Qt keeps them.
constexpr char kMagic[8] = {'M', 'F', 'P', 'I', 'C', 'S', '0', '1'};
constexpr qint64 kChecksumSize = 8;

// FNV-1a over the data's 64-bit words, then its last bytes one by one; fed
// in pieces of any size, it sums as if fed the whole at once.
class Checksum {
 public:
  void Add(const char* data, qsizetype size) {
    for (; size > 0 && pending_ > 0; ++data, --size) Push(*data);
    for (; size >= 8; data += 8, size -= 8) AddWord(data);
    for (; size > 0; ++data, --size) Push(*data);
  }
  quint64 Value() const {
    quint64 hash = hash_;
    for (int i = 0; i < pending_; ++i)
      hash = (hash ^ static_cast<unsigned char>(word_[i])) * kPrime;
    return hash;
  }

 private:
  static constexpr quint64 kPrime = 0x100000001b3ull;
  void Push(char byte) {
    word_[pending_++] = byte;
    if (pending_ == 8) AddWord(word_);
  }
  void AddWord(const char* bytes) {
    quint64 word;
    std::memcpy(&word, bytes, 8);
    hash_ = (hash_ ^ word) * kPrime;
    pending_ = 0;
  }

  quint64 hash_ = 0xcbf29ce484222325ull;
  char word_[8] = {};
  int pending_ = 0;
};

void PutWord(QByteArray& out, quint32 v) {
  const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  out.append(bytes, 4);
}

void PutText(QByteArray& out, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  PutWord(out, static_cast<quint32>(utf8.size()));
  out.append(utf8);
}

// Reads a copy from its start, summing what it reads. Every part is checked against what is
// left of the file before memory is taken for it, so a copy is read only as far as what it
// says it holds makes sense: a file of zeros ends at the magic, a copy grown past its pictures
// at its end, and none is read whole into memory first.
class CopyReader {
 public:
  CopyReader(QFile& file, qint64 size) : file_(file), left_(size) {}
  qint64 Left() const { return left_ - kChecksumSize; }
  bool Bytes(char* out, qint64 n) {
    if (n < 0 || n > Left() || file_.read(out, n) != n) return false;
    left_ -= n;
    sum_.Add(out, n);
    return true;
  }
  bool Word(quint32* v) {
    unsigned char u[4];
    if (!Bytes(reinterpret_cast<char*>(u), 4)) return false;
    *v = u[0] | (u[1] << 8) | (u[2] << 16) | (quint32(u[3]) << 24);
    return true;
  }
  bool Text(QString* text) {
    quint32 n;
    if (!Word(&n) || n > Left()) return false;
    QByteArray utf8(qsizetype(n), Qt::Uninitialized);
    if (!Bytes(utf8.data(), n)) return false;
    *text = QString::fromUtf8(utf8);
    return true;
  }
  // At the checksum, which sums all that was read, and nothing after it: a copy cut short or
  // grown since it was looked at is being written by someone else.
  bool AtIntactEnd() {
    quint64 stored;
    char past;
    return left_ == kChecksumSize &&
           file_.read(reinterpret_cast<char*>(&stored), kChecksumSize) == kChecksumSize &&
           file_.read(&past, 1) == 0 && stored == sum_.Value();
  }

 private:
  QFile& file_;
  qint64 left_;
  Checksum sum_;
};

QString Key(const QString& set, qreal scale, const QString& sources) {
  // Ratios differ in the thousandths at most (1.25, 1.333, 1.75).
  return QStringLiteral("%1-%2-%3").arg(set).arg(std::lround(scale * 1000)).arg(sources);
}

bool Storable(QImage::Format f) {
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
         f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

PictureCache::PictureCache(QString folder, QString sources)
    : folder_(std::move(folder)), sources_(std::move(sources)) {}

QString PictureCache::UserFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
         QStringLiteral("/Quillon/Moneyfall");
}

QString PictureCache::FileFor(const QString& set, qreal scale) const {
  return folder_ + '/' + Key(set, scale, sources_) + QStringLiteral(".pictures");
}

std::optional<std::vector<NamedPicture>> PictureCache::Load(const QString& set, qreal scale) const {
  // Only a plain file is read: a folder, a device or a pipe in its place is no copy.
  RegularFile copy = RegularFile::Open(QFile::encodeName(FileFor(set, scale)).toStdString());
  if (!copy.opened()) return std::nullopt;
  const auto size = static_cast<qint64>(copy.size());
  const int fd = copy.Release();
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return std::nullopt;
  }
  CopyReader in(file, size);
  char magic[sizeof kMagic];
  QString key;
  quint32 count;
  if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 ||
      !in.Text(&key) || key != Key(set, scale, sources_) || !in.Word(&count))
    return std::nullopt;
  std::vector<NamedPicture> pictures;
  for (quint32 i = 0; i < count; ++i) {
    NamedPicture picture;
    quint32 width, height, format;
    if (!in.Text(&picture.name) || !in.Word(&width) || !in.Word(&height) || !in.Word(&format))
      return std::nullopt;
    const auto f = static_cast<QImage::Format>(format);
    const qint64 bytes = qint64(width) * height * 4;
    if (width > 16384 || height > 16384 || !Storable(f) || bytes > in.Left()) return std::nullopt;
    if (width > 0 && height > 0) {
      // Read straight into the picture: its 32-bit lines follow one another unpadded, as stored.
      QImage image(int(width), int(height), f);
      if (image.isNull() || image.sizeInBytes() != bytes ||
          !in.Bytes(reinterpret_cast<char*>(image.bits()), bytes))
        return std::nullopt;
      picture.image = std::move(image);
    }
    pictures.push_back(std::move(picture));
  }
  if (!in.AtIntactEnd()) return std::nullopt;
  return pictures;
}

bool PictureCache::Store(const QString& set, qreal scale,
                         const std::vector<NamedPicture>& pictures) const {
  QByteArray out(kMagic, sizeof kMagic);
  PutText(out, Key(set, scale, sources_));
  PutWord(out, static_cast<quint32>(pictures.size()));
  for (const auto& picture : pictures) {
    QImage image = picture.image;
    if (!image.isNull() && !Storable(image.format()))
      image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
    PutText(out, picture.name);
    PutWord(out, static_cast<quint32>(image.width()));
    PutWord(out, static_cast<quint32>(image.height()));
    PutWord(out, static_cast<quint32>(image.isNull() ? QImage::Format_RGB32 : image.format()));
    for (int y = 0; y < image.height(); ++y)
      out.append(reinterpret_cast<const char*>(image.constScanLine(y)),
                 qsizetype(image.width()) * 4);
  }
  Checksum checksum;
  checksum.Add(out.constData(), out.size());
  const quint64 sum = checksum.Value();
  out.append(reinterpret_cast<const char*>(&sum), kChecksumSize);

  // Written beside and renamed into place, so a reader never sees half a file; not synced to
  // the disk, since a copy cut short by a crash fails its checksum and is made again.
  if (!QDir().mkpath(folder_)) return false;
  const QString path = FileFor(set, scale);
  QTemporaryFile file(folder_ + QStringLiteral("/XXXXXX.part"));
  if (!file.open() || file.write(out) != out.size() || !file.flush()) return false;
  if (std::rename(QFile::encodeName(file.fileName()).constData(),
                  QFile::encodeName(path).constData()) != 0)
    return false;
  file.setAutoRemove(false);
  // Copies of this set at this ratio made from older sources are of no further use.
  const QString mine = QFileInfo(path).fileName();
  const QString prefix = QStringLiteral("%1-%2-").arg(set).arg(std::lround(scale * 1000));
  for (const QString& old : QDir(folder_).entryList({prefix + "*.pictures"}, QDir::Files))
    if (old != mine) QFile::remove(folder_ + '/' + old);
  return true;
}

}  // namespace mf
