// The cache of rendered pictures: what it gives back, when it gives nothing, and that a
// damaged or unwritable cache is only ever a miss.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "pictures/picture_cache.h"

namespace mf {
namespace {

std::vector<NamedPicture> SomePictures() {
  QImage photo(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) photo.setPixel(x, y, qRgb(x * 30, y * 40, 99));
  QImage segment(3, 4, QImage::Format_ARGB32);
  segment.fill(qRgba(0, 0, 0, 0));
  segment.setPixel(1, 2, qRgba(0, 0, 0, 255));
  QImage mono(9, 2, QImage::Format_Mono);  // stored as 32-bit pixels
  mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  mono.fill(1);
  return {{"Im_Base", photo}, {"Im_Man1", segment}, {"Im_Empty", QImage()}, {"Im_Time", mono}};
}

class PictureCacheTest : public ::testing::Test {
 protected:
  QTemporaryDir folder;
  PictureCache cache{folder.path() + "/Quillon/Moneyfall", "abc123"};

  void Damage(const std::function<void(QByteArray&)>& change) {
    QFile file(cache.FileFor("face", 1.25));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    change(bytes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
};

TEST_F(PictureCacheTest, GivesBackWhatWasStoredPixelForPixel) {
  const auto stored = SomePictures();
  ASSERT_TRUE(cache.Store("face", 1.25, stored));
  const auto loaded = cache.Load("face", 1.25);
  ASSERT_TRUE(loaded.has_value());
  ASSERT_EQ(loaded->size(), stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    EXPECT_EQ((*loaded)[i].name, stored[i].name);
    EXPECT_EQ((*loaded)[i].image.isNull(), stored[i].image.isNull());
    if (stored[i].image.isNull()) continue;
    const QImage want = stored[i].image.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ((*loaded)[i].image.convertToFormat(QImage::Format_ARGB32), want)
        << stored[i].name.toStdString();
  }
}

TEST_F(PictureCacheTest, IsKeyedByRatioAndSources) {
  ASSERT_TRUE(cache.Store("face", 1.25, SomePictures()));
  EXPECT_FALSE(cache.Load("face", 1.75).has_value());
  EXPECT_FALSE(cache.Load("splash", 1.25).has_value());
  const PictureCache newer(folder.path() + "/Quillon/Moneyfall", "def456");
  EXPECT_NE(newer.FileFor("face", 1.25), cache.FileFor("face", 1.25));
  EXPECT_FALSE(newer.Load("face", 1.25).has_value());
  EXPECT_NE(cache.FileFor("face", 1.25), cache.FileFor("face", 1.75));
  // A file renamed to another key is not taken for it: the key is inside too.
  ASSERT_TRUE(QFile::copy(cache.FileFor("face", 1.25), newer.FileFor("face", 1.25)));
  EXPECT_FALSE(newer.Load("face", 1.25).has_value());
}

TEST_F(PictureCacheTest, NewSourcesReplaceTheOldCopyOfTheSameRatio) {
  ASSERT_TRUE(cache.Store("face", 1.25, SomePictures()));
  ASSERT_TRUE(cache.Store("face", 2.0, SomePictures()));
  const PictureCache newer(folder.path() + "/Quillon/Moneyfall", "def456");
  ASSERT_TRUE(newer.Store("face", 1.25, SomePictures()));
  EXPECT_FALSE(QFileInfo::exists(cache.FileFor("face", 1.25)));
  EXPECT_TRUE(QFileInfo::exists(cache.FileFor("face", 2.0)));
  EXPECT_TRUE(newer.Load("face", 1.25).has_value());
}

TEST_F(PictureCacheTest, ADamagedCopyIsAMissAndIsMadeAgain) {
  const std::pair<const char*, std::function<void(QByteArray&)>> damages[] = {
      {"cut short", [](QByteArray& b) { b.chop(b.size() / 3); }},
      {"one byte changed", [](QByteArray& b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 0x10); }},
      {"empty", [](QByteArray& b) { b.clear(); }},
      {"other bytes", [](QByteArray& b) { b.fill('x'); }},
      {"checksum changed", [](QByteArray& b) { b[b.size() - 1] = char(b[b.size() - 1] ^ 1); }},
  };
  for (const auto& [what, change] : damages) {
    ASSERT_TRUE(cache.Store("face", 1.25, SomePictures()));
    Damage(change);
    EXPECT_FALSE(cache.Load("face", 1.25).has_value()) << what;
    EXPECT_TRUE(cache.Store("face", 1.25, SomePictures())) << what;
    EXPECT_TRUE(cache.Load("face", 1.25).has_value()) << what;
  }
}

TEST_F(PictureCacheTest, AnUnusableFolderOrFileIsOnlyAMiss) {
  // The cache folder's place taken by a plain file: nothing can be written under it.
  QFile blocker(folder.path() + "/Quillon");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(cache.Store("face", 1.25, SomePictures()));
  EXPECT_FALSE(cache.Load("face", 1.25).has_value());

  // A folder where the copy should be: not read, not replaced, no harm.
  const PictureCache other(folder.path() + "/elsewhere", "abc123");
  ASSERT_TRUE(QDir().mkpath(other.FileFor("face", 1.25)));
  EXPECT_FALSE(other.Load("face", 1.25).has_value());
  EXPECT_FALSE(other.Store("face", 1.25, SomePictures()));
  EXPECT_TRUE(QFileInfo(other.FileFor("face", 1.25)).isDir());
  EXPECT_TRUE(QDir(folder.path() + "/elsewhere").entryList({"*.part"}, QDir::Files).isEmpty())
      << "a half-written copy was left behind";
}

TEST_F(PictureCacheTest, AFileInPlaceOfTheCopyThatCannotBeOneIsAMissAndIsReplaced) {
  const std::pair<const char*, std::function<bool(const QByteArray&)>> impostors[] = {
      // Reading it would wait for a writer for good.
      {"a FIFO", [](const QByteArray& path) { return mkfifo(path.constData(), 0600) == 0; }},
      // 64 GB of holes, as a damaged file system can leave: reading it whole would fail to
      // find the memory and end the program.
      {"a file far too large",
       [](const QByteArray& path) {
         const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         const bool made = fd >= 0 && ::ftruncate(fd, off_t{64} << 30) == 0;
         if (fd >= 0) ::close(fd);
         return made;
       }},
  };
  ASSERT_TRUE(QDir().mkpath(folder.path() + "/Quillon/Moneyfall"));
  for (const auto& [what, make] : impostors) {
    SCOPED_TRACE(what);
    const QByteArray path = QFile::encodeName(cache.FileFor("face", 1.25));
    QFile::remove(cache.FileFor("face", 1.25));
    ASSERT_TRUE(make(path));
    EXPECT_FALSE(cache.Load("face", 1.25).has_value());
    EXPECT_TRUE(cache.Store("face", 1.25, SomePictures()));
    EXPECT_TRUE(cache.Load("face", 1.25).has_value());
  }
}

// Bytes this thread has read through system calls so far.
std::uint64_t BytesReadByThisThread() {
  QFile io("/proc/thread-self/io");
  if (!io.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toULongLong();
  return 0;
}

// A copy is read only as far as what it says it holds makes sense: a damaged file much larger
// than the pictures is a miss without being read whole (at 512 MB it once held the splash back
// for seconds and took as much memory).
TEST_F(PictureCacheTest, ACopyLargerThanWhatItHoldsIsAMissWithoutBeingReadWhole) {
  constexpr off_t kLarge = off_t{64} << 20;
  const std::pair<const char*, bool> cases[] = {
      {"holes only", false},
      {"a copy followed by holes", true},
  };
  ASSERT_TRUE(QFileInfo::exists("/proc/thread-self/io")) << "no count of the bytes read";
  for (const auto& [what, copy_first] : cases) {
    SCOPED_TRACE(what);
    QFile::remove(cache.FileFor("face", 1.25));
    if (copy_first) {
      ASSERT_TRUE(cache.Store("face", 1.25, SomePictures()));
    } else {
      ASSERT_TRUE(QDir().mkpath(folder.path() + "/Quillon/Moneyfall"));
    }
    const QByteArray path = QFile::encodeName(cache.FileFor("face", 1.25));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, kLarge), 0);
    ::close(fd);

    const std::uint64_t before = BytesReadByThisThread();
    EXPECT_FALSE(cache.Load("face", 1.25).has_value());
    EXPECT_LT(BytesReadByThisThread() - before, std::uint64_t{1} << 20);
    EXPECT_TRUE(cache.Store("face", 1.25, SomePictures()));
    EXPECT_TRUE(cache.Load("face", 1.25).has_value());
  }
}

}  // namespace
}  // namespace mf
