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

// The face at a ratio of 3 takes 12 MB; this leaves room for ratios beyond 16.
constexpr std::uint64_t kLargestCopy = 512u << 20;

quint64 Checksum(const char* data, qsizetype size) {
  quint64 hash = 0xcbf29ce484222325ull;
  qsizetype i = 0;
  for (; i + 8 <= size; i += 8) {
    quint64 word;
    std::memcpy(&word, data + i, 8);
    hash = (hash ^ word) * 0x100000001b3ull;
  }
  for (; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(data[i])) * 0x100000001b3ull;
  return hash;
}

void PutWord(QByteArray& out, quint32 v) {
  const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  out.append(bytes, 4);
}

void PutText(QByteArray& out, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  PutWord(out, static_cast<quint32>(utf8.size()));
  out.append(utf8);
}

class Reader {
 public:
  Reader(const char* data, qsizetype size) : data_(data), size_(size) {}
  bool Bytes(qsizetype n, const char** out) {
    if (n < 0 || size_ - at_ < n) return false;
    *out = data_ + at_;
    at_ += n;
    return true;
  }
  bool Word(quint32* v) {
    const char* p;
    if (!Bytes(4, &p)) return false;
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    *v = u[0] | (u[1] << 8) | (u[2] << 16) | (quint32(u[3]) << 24);
    return true;
  }
  bool Text(QString* text) {
    quint32 n;
    const char* p;
    if (!Word(&n) || !Bytes(n, &p)) return false;
    *text = QString::fromUtf8(p, n);
    return true;
  }

 private:
  const char* data_;
  qsizetype size_;
  qsizetype at_ = 0;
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
  // Only a plain file is read: a folder, a device or a pipe in its place is no copy, nor is a
  // file larger than the face's pictures at any ratio a screen has.
  RegularFile copy = RegularFile::Open(QFile::encodeName(FileFor(set, scale)).toStdString());
  if (!copy.opened() || copy.size() > kLargestCopy) return std::nullopt;
  // Read by Qt into a buffer of the copy's size, left unfilled until the read: the face at a
  // ratio of 3 is 12 MB.
  const auto size = static_cast<qint64>(copy.size());
  const int fd = copy.Release();
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return std::nullopt;
  }
  const QByteArray all = file.read(size + 1);
  // Cut short or grown since it was looked at: being written by someone else.
  if (all.size() != size) return std::nullopt;
  if (all.size() < qsizetype(sizeof kMagic) + 8) return std::nullopt;
  const qsizetype body = all.size() - 8;
  quint64 stored;
  std::memcpy(&stored, all.constData() + body, 8);
  if (stored != Checksum(all.constData(), body)) return std::nullopt;

  Reader in(all.constData(), body);
  const char* magic;
  QString key;
  quint32 count;
  if (!in.Bytes(sizeof kMagic, &magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 ||
      !in.Text(&key) || key != Key(set, scale, sources_) || !in.Word(&count))
    return std::nullopt;
  std::vector<NamedPicture> pictures;
  for (quint32 i = 0; i < count; ++i) {
    NamedPicture picture;
    quint32 width, height, format;
    const char* pixels;
    if (!in.Text(&picture.name) || !in.Word(&width) || !in.Word(&height) || !in.Word(&format))
      return std::nullopt;
    const auto f = static_cast<QImage::Format>(format);
    if (width > 16384 || height > 16384 || !Storable(f)) return std::nullopt;
    if (width > 0 && height > 0) {
      QImage image(int(width), int(height), f);
      const qsizetype line = qsizetype(width) * 4;
      if (image.isNull() || !in.Bytes(line * height, &pixels)) return std::nullopt;
      for (int y = 0; y < int(height); ++y) std::memcpy(image.scanLine(y), pixels + y * line, line);
      picture.image = std::move(image);
    }
    pictures.push_back(std::move(picture));
  }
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
  const quint64 sum = Checksum(out.constData(), out.size());
  out.append(reinterpret_cast<const char*>(&sum), 8);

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
