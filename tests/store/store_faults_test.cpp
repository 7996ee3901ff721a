// The store under faults: writes that cannot complete, lock files left by killed writers
// or put in the way, settings files that are not files, and a file the user cannot write.
// A write that fails throws its message and leaves the stored values as they were; nothing
// blocks for long.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "store/program_settings.h"
#include "store_fixture.h"

namespace mf {
namespace {

const std::string kWriteFailed = "Failed to set data for 'HiScore1'";
const std::string kStored = "[General]\nHiScore1=15\nHiScore2=99\n";

// --- Writes that cannot complete --------------------------------------------------------

struct SizeLimit {
  const char* what;
  rlim_t bytes;
};

class FileSizeLimitTest : public SettingsHighScoreStoreTest,
                          public ::testing::WithParamInterface<SizeLimit> {};

// RLIMIT_FSIZE binds root too: the writer may not grow a file past the limit. With 1024
// bytes its lock file still fits but the new settings file does not.
TEST_P(FileSizeLimitTest, TheWriteFailsAndTheFileStays) {
  const std::string stored = "[General]\nHiScore1=250\nNote=" + std::string(2000, 'x') + "\n";
  WriteConf(stored.substr(std::string("[General]\n").size()));
  const rlim_t bytes = GetParam().bytes;
  QProcess* writer = StartWriter("HiScore1", 300, 1, [bytes] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  ASSERT_TRUE(writer->waitForFinished(30000));
  EXPECT_EQ(writer->exitCode(), 1);
  EXPECT_EQ(writer->readAllStandardError().toStdString(), kWriteFailed);
  // The program's line names the file.
  EXPECT_NE(writer->readAllStandardOutput().toStdString().find("could not be written to " +
                                                               ConfFile().string() + " ("),
            std::string::npos);
  delete writer;
  EXPECT_EQ(ReadText(ConfFile()), stored);
}

INSTANTIATE_TEST_SUITE_P(Limits, FileSizeLimitTest,
                         ::testing::Values(SizeLimit{"NothingGrows", 0},
                                           SizeLimit{"TheLockButNotTheFile", 1024}),
                         [](const auto& info) { return std::string(info.param.what); });

// A settings file larger than the store reads is neither read nor written: the reads say so
// in one sentence naming the file, the values keep their defaults, and the file, with the
// high scores in it, stays as it is. One of exactly the limit is read and written.
TEST_F(SettingsHighScoreStoreTest, ASettingsFileOverTheLimitIsToldAndLeftAsItIs) {
  for (const std::size_t size : {std::size_t{1} << 20, (std::size_t{1} << 20) + 1}) {
    SCOPED_TRACE(size);
    const std::string head = "[General]\nHiScore1=1230\nNote=";
    const std::string stored = head + std::string(size - head.size() - 1, 'x') + "\n";
    ASSERT_EQ(stored.size(), size);
    WriteConf(stored.substr(std::string("[General]\n").size()));
    store_.Open();
    if (size == std::size_t{1} << 20) {
      EXPECT_EQ(store_.ReadInteger("Hiscore1", 0), 1230);
      store_.WriteInteger("HiScore1", 1500);
      EXPECT_EQ(store_.ReadInteger("Hiscore1", 0), 1500);
      continue;
    }
    const std::string told = "The settings file " + ConfFile().string() +
                             " is larger than 1 MiB, so the high scores in it are not read and "
                             "none is written to it.";
    for (const char* name : {"Hiscore1", "Hiscore2"}) {
      try {
        store_.ReadInteger(name, 0);
        ADD_FAILURE() << name << " was read";
      } catch (const DeviceError& e) {
        EXPECT_EQ(e.what(), told);
      }
    }
    EXPECT_THROW(store_.WriteInteger("HiScore1", 5000), DeviceError);
    EXPECT_FALSE(WriteSetting("View/Zoom", "2"));
    EXPECT_EQ(ReadText(ConfFile()), stored);
  }
}

// A 16 KB tmpfs as the config folder, the settings file on it and the rest filled but for a
// few free pages. Needs root to mount.
struct FreePages {
  int pages;
  bool written;
};

class NearlyFullDiskTest : public SettingsHighScoreStoreTest,
                           public ::testing::WithParamInterface<FreePages> {
 protected:
  void SetUp() override {
    SettingsHighScoreStoreTest::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "mounting a tiny tmpfs needs root";
    fs::create_directories(config_);
    if (mount("tmpfs", config_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) {
      EXPECT_EQ(umount2(config_.c_str(), MNT_DETACH), 0) << std::strerror(errno);
    }
    SettingsHighScoreStoreTest::TearDown();
  }
  // Fills the file system with one-page files, then frees `pages` of them.
  void LeaveFreePages(int pages) {
    const std::string page(4096, 'f');
    int count = 0;
    for (;; ++count) {
      const std::string name = (config_ / ("fill" + std::to_string(count))).string();
      const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      ASSERT_GE(fd, 0);
      const bool full = write(fd, page.data(), page.size()) != static_cast<ssize_t>(page.size());
      close(fd);
      if (full) {
        fs::remove(name);
        break;
      }
    }
    ASSERT_GE(count, pages);
    for (int i = 0; i < pages; ++i) fs::remove(config_ / ("fill" + std::to_string(i)));
  }
  bool mounted_ = false;
};

TEST_P(NearlyFullDiskTest, AWriteThatDoesNotFitKeepsBothScores) {
  WriteConf("HiScore1=15\nHiScore2=99\n");
  LeaveFreePages(GetParam().pages);
  const BoundedCall write = CallWithin([](auto& store) { store.WriteInteger("HiScore1", 20); });
  ASSERT_TRUE(write.returned);
  if (GetParam().written) {
    EXPECT_EQ(write.error, std::nullopt);
    EXPECT_EQ(ReadText(ConfFile()), "[General]\nHiScore1=20\nHiScore2=99\n");
  } else {
    EXPECT_EQ(write.error, kWriteFailed);
    EXPECT_EQ(ReadText(ConfFile()), kStored);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, NearlyFullDiskTest,
                         ::testing::Values(FreePages{0, false}, FreePages{1, false},
                                           FreePages{2, true}),
                         [](const auto& info) {
                           return std::to_string(info.param.pages) + "FreePages";
                         });

// --- Lock files ------------------------------------------------------------------------

// A process id that was in use and is now free.
pid_t GonePid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// What stands at the lock's name before the write, and whether the write gets through.
struct LockCase {
  const char* what;
  std::function<std::shared_ptr<void>(const std::string& lock)> lay;
  bool written;
};

class LockLitterTest : public SettingsHighScoreStoreTest,
                       public ::testing::WithParamInterface<LockCase> {};

// The wait is printed as a figure; the only bound asserted is that the write returns at all.
TEST_P(LockLitterTest, TheWriteWaitsBrieflyAndClearsTheLitter) {
  WriteConf("HiScore1=15\nHiScore2=99\n");
  const std::string lock = ConfFile().string() + ".lock";
  const std::shared_ptr<void> holder = GetParam().lay(lock);
  const BoundedCall write = CallWithin([](auto& store) { store.WriteInteger("HiScore1", 300); });
  ASSERT_TRUE(write.returned) << "the write hangs";
  std::printf("[  figure  ] GUI-thread wait, %s: %lld ms\n", GetParam().what,
              static_cast<long long>(write.waited.count()));
  if (GetParam().written) {
    EXPECT_EQ(write.error, std::nullopt);
    EXPECT_EQ(ReadText(ConfFile()), "[General]\nHiScore1=300\nHiScore2=99\n");
    for (const auto& entry : fs::directory_iterator(ConfFile().parent_path())) {
      EXPECT_EQ(entry.path().filename(), "Moneyfall.conf") << "left behind";
    }
  } else {
    EXPECT_EQ(write.error, kWriteFailed);
    EXPECT_EQ(ReadText(ConfFile()), kStored);
    EXPECT_TRUE(fs::exists(fs::symlink_status(lock))) << "what stood there was removed";
  }
}

// The names Qt gives the lock and the removal locks it takes while breaking it: the whole
// chain fits 33 removal locks within a file name's 255 bytes.
std::vector<std::string> LockChain(const std::string& lock) {
  std::vector<std::string> chain{lock};
  while (fs::path(chain.back() + ".rmlock").filename().string().size() <= 255)
    chain.push_back(chain.back() + ".rmlock");
  return chain;
}

std::string GoneOwner() {
  return std::to_string(GonePid()) + "\nstore_writer\n" +
         QSysInfo::machineHostName().toStdString() + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockLitterTest,
    ::testing::Values(LockCase{"a folder named Moneyfall.conf.lock",
                               [](const std::string& lock) {
                                 fs::create_directory(lock);
                                 return nullptr;
                               },
                               false},
                      LockCase{"a FIFO at the lock's name",
                               [](const std::string& lock) {
                                 mkfifo(lock.c_str(), 0600);
                                 return nullptr;
                               },
                               false},
                      LockCase{"a FIFO at the removal lock's name",
                               [](const std::string& lock) {
                                 WriteFile(lock, GoneOwner());
                                 mkfifo((lock + ".rmlock").c_str(), 0600);
                                 return nullptr;
                               },
                               false},
                      LockCase{"a lock held by a live copy",
                               [](const std::string& lock) {
                                 auto held =
                                     std::make_shared<QLockFile>(QString::fromStdString(lock));
                                 EXPECT_TRUE(held->tryLock(0));
                                 return held;
                               },
                               false},
                      LockCase{"a 33-level chain of removal locks of a gone writer",
                               [](const std::string& lock) {
                                 const std::vector<std::string> chain = LockChain(lock);
                                 EXPECT_EQ(chain.size(), 34u);
                                 for (const std::string& name : chain) WriteFile(name, GoneOwner());
                                 return nullptr;
                               },
                               true},
                      LockCase{"a fresh 33-level chain of removal locks full of garbage",
                               [](const std::string& lock) {
                                 for (const std::string& name : LockChain(lock))
                                   WriteFile(name, "\x01garbage");
                                 return nullptr;
                               },
                               true},
                      LockCase{"a fresh lock full of garbage",
                               [](const std::string& lock) {
                                 WriteFile(lock, std::string(300, '\xA5'));
                                 return nullptr;
                               },
                               true},
                      LockCase{"an empty lock of a writer killed before writing its name",
                               [](const std::string& lock) {
                                 WriteFile(lock, "");
                                 return nullptr;
                               },
                               true}),
    [](const auto& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// --- What killed writers leave ------------------------------------------------------------

// A writer killed between writing its new file and renaming it over the settings file leaves
// that file under the store's own temporary name; the next write, holding the lock, removes
// it. Anything else stays, however alike its name.
TEST_F(SettingsHighScoreStoreTest, AWriteRemovesTheNewFilesOfKilledWriters) {
  WriteConf("HiScore1=15\nHiScore2=99\n");
  const std::string conf = ConfFile().string();
  const std::vector<std::string> leftovers{conf + ".hiscore-Ab12Cd", conf + ".hiscore-zzzzzz"};
  const std::vector<std::string> others{conf + ".Ab12Cd", conf + ".hiscore-Ab12C",
                                        conf + ".hiscore-Ab12Cde", conf + ".hiscore-Ab12Cd.bak",
                                        (dir_ / "Moneyfall.conf.hiscore-Ab12Cd").string()};
  for (const std::string& name : leftovers) WriteFile(name, kStored);
  for (const std::string& name : others) WriteFile(name, kStored);
  fs::create_directory(conf + ".hiscore-folder");
  store_.Open();
  store_.WriteInteger("HiScore1", 20);
  EXPECT_EQ(ReadText(ConfFile()), "[General]\nHiScore1=20\nHiScore2=99\n");
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(name)) << name;
  for (const std::string& name : others) EXPECT_TRUE(fs::exists(name)) << name;
  EXPECT_TRUE(fs::is_directory(conf + ".hiscore-folder"));
}

// A writer killed while QSettings worked on its private copy of the file leaves that copy
// (and QSettings' lock beside it) in the user's runtime folder; a later write removes the
// ones a minute old, never a copy that may be in use.
TEST_F(SettingsHighScoreStoreTest, AWriteRemovesThePrivateCopiesOfKilledWriters) {
  WriteConf("HiScore1=15\nHiScore2=99\n");
  const fs::path stale_copy = RuntimeFolder() / "moneyfall-settings-Ab12Cd.conf";
  const fs::path stale_lock = RuntimeFolder() / "moneyfall-settings-Ab12Cd.conf.lock";
  const fs::path fresh_copy = RuntimeFolder() / "moneyfall-settings-Ef34Gh.conf";
  const fs::path other = RuntimeFolder() / "other-program.conf";
  for (const fs::path& file : {stale_copy, stale_lock, fresh_copy, other}) {
    WriteFile(file.string(), kStored);
  }
  for (const fs::path& file : {stale_copy, stale_lock, other}) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  }
  store_.Open();
  store_.WriteInteger("HiScore1", 20);
  EXPECT_EQ(ReadText(ConfFile()), "[General]\nHiScore1=20\nHiScore2=99\n");
  EXPECT_FALSE(fs::exists(stale_copy));
  EXPECT_FALSE(fs::exists(stale_lock));
  EXPECT_TRUE(fs::exists(fresh_copy));
  EXPECT_TRUE(fs::exists(other));
}

// --- Settings files that are not files ---------------------------------------------------

struct OddNode {
  const char* what;
  bool via_symlink;
};

class OddNodeTest : public SettingsHighScoreStoreTest,
                    public ::testing::WithParamInterface<OddNode> {
 protected:
  // Makes the node in the test's own folder: a FIFO, a folder, or a character device like
  // the null device (root only).
  bool Make(const fs::path& path) {
    const std::string kind = GetParam().what;
    if (kind == "FIFO") return mkfifo(path.c_str(), 0600) == 0;
    if (kind == "folder") return fs::create_directory(path);
    return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  }
  bool IsStill(const fs::path& path) {
    const std::string kind = GetParam().what;
    const fs::file_status status = fs::status(path);
    if (kind == "FIFO") return fs::is_fifo(status);
    if (kind == "folder") return fs::is_directory(status);
    return fs::is_character_file(status);
  }
};

// Read as defaults without blocking; a write fails with its message and leaves the node (and
// the symlink to it) as they were.
TEST_P(OddNodeTest, ReadsAsDefaultsAndIsNeverReplaced) {
  fs::create_directories(ConfFile().parent_path());
  const fs::path node = GetParam().via_symlink ? dir_ / "node" : ConfFile();
  if (!Make(node)) GTEST_SKIP() << "cannot make a " << GetParam().what << " here (needs root?)";
  if (GetParam().via_symlink) fs::create_symlink(node, ConfFile());
  auto read = std::make_shared<int>(0);
  const BoundedCall start = CallWithin([read](auto& store) {
    *read = store.ReadInteger("Hiscore1", 7) + store.ReadInteger("Hiscore2", 0);
  });
  ASSERT_TRUE(start.returned) << "opening and reading hang";
  EXPECT_EQ(start.error, std::nullopt);
  EXPECT_EQ(*read, 7);
  const BoundedCall write = CallWithin([](auto& store) { store.WriteInteger("HiScore1", 300); });
  ASSERT_TRUE(write.returned) << "the write hangs";
  EXPECT_EQ(write.error, kWriteFailed);
  EXPECT_TRUE(IsStill(node));
  EXPECT_EQ(fs::is_symlink(ConfFile()), GetParam().via_symlink);
}

INSTANTIATE_TEST_SUITE_P(Nodes, OddNodeTest,
                         ::testing::Values(OddNode{"FIFO", false}, OddNode{"FIFO", true},
                                           OddNode{"folder", false}, OddNode{"folder", true},
                                           OddNode{"device", false}, OddNode{"device", true}),
                         [](const auto& info) {
                           return std::string(info.param.what) +
                                  (info.param.via_symlink ? "ViaSymlink" : "");
                         });

// People keep their configs as symlinks: the write goes to the file the link names, and the
// link stays.
TEST_F(SettingsHighScoreStoreTest, ASymlinkedSettingsFileIsWrittenWhereItPoints) {
  fs::create_directories(ConfFile().parent_path());
  const fs::path real = dir_ / "dotfiles" / "moneyfall.conf";
  fs::create_directories(real.parent_path());
  WriteFile(real.string(), kStored);
  fs::create_symlink(fs::relative(real, ConfFile().parent_path()), ConfFile());
  store_.Open();
  EXPECT_EQ(store_.ReadInteger("Hiscore2", 0), 99);
  store_.WriteInteger("HiScore1", 20);
  EXPECT_TRUE(fs::is_symlink(ConfFile()));
  EXPECT_EQ(ReadText(real), "[General]\nHiScore1=20\nHiScore2=99\n");
}

// --- A settings file the user may not write ----------------------------------------------

// Runs the store writer as a normal user: root ignores mode bits, so as root it runs as
// nobody through setpriv.
class ReadOnlyFileTest : public SettingsHighScoreStoreTest {
 protected:
  std::optional<QStringList> AsNormalUser(const QStringList& args) {
    if (geteuid() != 0) return QStringList{STORE_WRITER} + args;
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (setpriv.isEmpty()) return std::nullopt;
    return QStringList{setpriv, "--reuid=65534", "--regid=65534", "--clear-groups", STORE_WRITER} +
           args;
  }
};

TEST_F(ReadOnlyFileTest, ItsValuesReadAndOnlyAWriteFails) {
  WriteConf("HiScore1=15\nHiScore2=99\n");
  fs::permissions(ConfFile(),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Everyone may pass through the folders and make the lock file; the file itself is 0444.
  for (const fs::path& folder : {dir_, config_}) fs::permissions(folder, fs::perms::all);
  fs::permissions(ConfFile().parent_path(), fs::perms::all);
  const auto read = AsNormalUser({"read", "Hiscore1"});
  if (!read) GTEST_SKIP() << "running as root without setpriv: no normal user to run as";
  QProcess reader;
  reader.start(read->front(), read->mid(1));
  ASSERT_TRUE(reader.waitForFinished(10000));
  EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
  EXPECT_EQ(reader.readAllStandardOutput().toStdString(), "15");
  const auto write = AsNormalUser({"HiScore1", "20", "1"});
  QProcess writer;
  writer.start(write->front(), write->mid(1));
  ASSERT_TRUE(writer.waitForFinished(10000));
  EXPECT_EQ(writer.exitCode(), 1);
  // The device's own words in its box, and the file and the reason in the program's line.
  EXPECT_EQ(writer.readAllStandardError().toStdString(), kWriteFailed);
  EXPECT_EQ(writer.readAllStandardOutput().toStdString(),
            "the high score is not stored: HiScore1=20 could not be written to " +
                ConfFile().string() + " (Permission denied)\n");
  EXPECT_EQ(ReadText(ConfFile()), kStored);
}

}  // namespace
}  // namespace mf
