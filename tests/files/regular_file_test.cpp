// Outside files are opened only where a regular file is, and read only up to a limit.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "files/regular_file.h"
#include "support/temp_folder.h"

namespace mf::testing {
namespace {

namespace fs = std::filesystem;
using Status = RegularFile::Status;

class RegularFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  TempFolder temp_{"mf_files"};
  const fs::path& dir_ = temp_.Path();
};

// Each case makes something under the name "value" in a fresh folder and gives the path.
struct KindCase {
  const char* what;
  std::function<fs::path(const fs::path& dir)> make;
  Status status;
};

TEST_F(RegularFileTest, OnlyARegularFileIsOpenedAndNothingElseBlocksOrOpens) {
  const KindCase cases[] = {
      {"a regular file",
       [](const fs::path& d) {
         std::ofstream(d / "value") << "12";
         return d / "value";
       },
       Status::Opened},
#ifndef _WIN32
      // Windows' file system has no FIFOs, and making a link there needs a privilege.
      {"a link to a regular file",
       [](const fs::path& d) {
         std::ofstream(d / "real") << "12";
         fs::create_symlink(d / "real", d / "value");
         return d / "value";
       },
       Status::Opened},
      {"a dangling link",
       [](const fs::path& d) {
         fs::create_symlink(d / "gone", d / "value");
         return d / "value";
       },
       Status::Missing},
      // Opening a FIFO for reading would wait for a writer for good.
      {"a FIFO",
       [](const fs::path& d) {
         EXPECT_EQ(mkfifo((d / "value").c_str(), 0600), 0);
         return d / "value";
       },
       Status::NotRegular},
      {"a link to a FIFO",
       [](const fs::path& d) {
         EXPECT_EQ(mkfifo((d / "fifo").c_str(), 0600), 0);
         fs::create_symlink(d / "fifo", d / "value");
         return d / "value";
       },
       Status::NotRegular},
#endif
      {"nothing", [](const fs::path& d) { return d / "value"; }, Status::Missing},
      {"a folder",
       [](const fs::path& d) {
         fs::create_directory(d / "value");
         return d / "value";
       },
       Status::NotRegular},
      {"a name under a regular file",
       [](const fs::path& d) {
         std::ofstream(d / "plain") << "x";
         return d / "plain" / "value";
       },
#ifdef _WIN32
       // Windows finds no such path where POSIX finds no folder to look in.
       Status::Missing},
#else
       Status::Unreadable},
#endif
      // Names are UTF-8 text, whatever the system's own code page.
      {"a name beyond ASCII",
       [](const fs::path& d) {
         const fs::path name = d / fs::path(u8"Sch\u00e4tze \u20ac");
         std::ofstream(name) << "12";
         return name;
       },
       Status::Opened},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    RegularFile file = RegularFile::Open(c.make(dir_).string());
    EXPECT_EQ(file.status(), c.status);
    EXPECT_EQ(file.opened(), c.status == Status::Opened);
    if (file.opened()) {
      EXPECT_EQ(file.size(), 2u);
      EXPECT_EQ(file.ReadAtMost(2), "12");
    } else {
      EXPECT_EQ(file.ReadAtMost(100), std::nullopt);
    }
  }
}

TEST_F(RegularFileTest, ReadsTheWholeFileOnlyWithinTheLimit) {
  const std::string bytes(10000, 'x');
  const std::string path = Write("big", bytes);
  EXPECT_EQ(RegularFile::Open(path).ReadAtMost(10000), bytes);
  EXPECT_EQ(RegularFile::Open(path).ReadAtMost(9999), std::nullopt);
  EXPECT_EQ(RegularFile::Open(Write("empty", "")).ReadAtMost(0), "");

  // A file that grew after it was opened is read to its new end, within the limit.
  const std::string grown = Write("grown", "12");
  RegularFile small = RegularFile::Open(grown);
  RegularFile large = RegularFile::Open(grown);
  std::ofstream(grown, std::ios::app) << std::string(5000, 'y');
  EXPECT_EQ(small.ReadAtMost(100), std::nullopt);
  EXPECT_EQ(large.ReadAtMost(5002), "12" + std::string(5000, 'y'));
}

TEST_F(RegularFileTest, AReleasedDescriptorStaysOpenForItsNewOwner) {
  const std::string path = Write("value", "42");
  int fd = -1;
  {
    RegularFile file = RegularFile::Open(path);
    fd = file.Release();
    EXPECT_EQ(file.ReadAtMost(10), std::nullopt) << "the file no longer reads through it";
  }
  char buffer[4] = {};
  EXPECT_EQ(::read(fd, buffer, sizeof buffer), 2);
  EXPECT_EQ(std::string(buffer, 2), "42");
  EXPECT_EQ(::close(fd), 0);
}

}  // namespace
}  // namespace mf::testing
