#include "libretro/file_high_score_store.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "libretro/score_folder.h"
#include "support/temp_folder.h"

namespace mf::libretro {
namespace {

namespace fs = std::filesystem;

// What an editor that marks its files as UTF-8 puts before the text.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

class FileHighScoreStoreTest : public ::testing::Test {
 protected:
  // Binary: Windows' text mode would write each "\n" as "\r\n".
  void Store(const std::string& text) {
    std::ofstream(folder_ / "HiScore1", std::ios::binary) << text;
  }
  std::string Stored() const {
    std::ifstream in(folder_ / "HiScore1", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  testing::TempFolder temp_{"mf_libretro_store"};
  const fs::path& folder_ = temp_.Path();
};

// Two copies of the game may share a save folder: the one that read a lower score at its start
// must not lower what the other stored since.
TEST_F(FileHighScoreStoreTest, AWriteNeverLowersTheStoredScore) {
  struct Case {
    std::optional<std::string> stored;
    int written;
    std::string expected;
  };
  const Case cases[] = {
      {std::nullopt, 40, "40"}, {"250", 40, "250"}, {"250", 250, "250"},
      {"40", 250, "250"},       {"x1", 40, "40"},   {"-5", 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(none)") + " then " + std::to_string(c.written));
    fs::remove(folder_ / "HiScore1");
    if (c.stored) Store(*c.stored);
    FileHighScoreStore store(folder_);
    store.Open();
    store.WriteInteger("HiScore1", c.written);
    EXPECT_EQ(Stored(), c.expected);
    EXPECT_EQ(store.ReadInteger("HiScore1", -1), std::stoi(c.expected));
  }
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// One value per name whatever its case. Where the file system ignores case (Windows), the
// old name is the new file's own, which must stay.
TEST_F(FileHighScoreStoreTest, AValueStoredUnderAnotherCaseIsReplacedByOneFile) {
  std::ofstream(folder_ / "hiscore1") << "40";
  FileHighScoreStore store(folder_);
  store.Open();
  store.WriteInteger("HiScore1", 250);
  EXPECT_EQ(store.ReadInteger("HiScore1", -1), 250);
  ASSERT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  EXPECT_EQ(Stored(), "250");
}

// Files written by `echo` or an editor: a byte-order mark, blanks and the last line's ends are
// no part of the number, and a lower score does not replace the number they hold.
TEST_F(FileHighScoreStoreTest, AValueReadsAsTheDesktopReadsItAndALowerScoreLeavesIt) {
  struct Case {
    std::string stored;
    int read;  // -1: no number
  };
  const Case cases[] = {
      {"500\n", 500},
      {"500\r\n", 500},
      {kByteOrderMark + "500", 500},
      {"500 \n", 500},
      {"500\n\n", 500},
      {"500\r\r\n", 500},
      {" \t500\t\n", 500},
      {std::string("500\n\0x", 6), 500},
      {"50\n0", -1},
      {"\n", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.stored));
    Store(c.stored);
    FileHighScoreStore store(folder_);
    store.Open();
    EXPECT_EQ(store.ReadInteger("HiScore1", -1), c.read);
    store.WriteInteger("HiScore1", 260);
    EXPECT_EQ(Stored(), c.read >= 260 ? c.stored : "260");
  }
}

// The file is read whole, however many blanks stand around the number; a file longer than the
// desktop's whole settings file may be holds none.
TEST_F(FileHighScoreStoreTest, BlanksOfAnyLengthAroundTheNumberAreRead) {
  Store(std::string(1000, ' ') + "500" + std::string(1000, ' ') + "\n");
  FileHighScoreStore store(folder_);
  store.Open();
  EXPECT_EQ(store.ReadInteger("HiScore1", -1), 500);
  Store("500" + std::string(std::size_t{1} << 20, ' '));
  EXPECT_EQ(store.ReadInteger("HiScore1", -1), -1);
}

#ifndef _WIN32
// Windows' file system has no FIFOs, and making a link there needs a privilege.
// The temporary file's name is the store's own: whatever already stands at a name it might
// choose (here the name each process used before) is never opened, written through or in the
// way of the write.
TEST_F(FileHighScoreStoreTest, SomethingAtAnOldTemporaryNameIsLeftAloneAndTheWriteSucceeds) {
  const fs::path old_name = folder_ / (".HiScore1." + std::to_string(::getpid()) + ".new");
  {
    SCOPED_TRACE("a FIFO");
    ASSERT_EQ(::mkfifo(old_name.c_str(), 0644), 0);
    // A reader holds the FIFO open, so that writing into it would not block but show.
    const int reader = ::open(old_name.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FileHighScoreStore store(folder_);
    store.Open();
    EXPECT_NO_THROW(store.WriteInteger("HiScore1", 40));
    EXPECT_EQ(Stored(), "40");
    char byte;
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "something was written into the FIFO";
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(old_name)));
    fs::remove(old_name);
  }
  {
    SCOPED_TRACE("a link to another file");
    const fs::path other = folder_ / "other";
    std::ofstream(other) << "keep";
    fs::create_symlink(other, old_name);
    FileHighScoreStore store(folder_);
    store.Open();
    EXPECT_NO_THROW(store.WriteInteger("HiScore1", 50));
    EXPECT_EQ(Stored(), "50");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder_ / "HiScore1")));
    std::ifstream in(other);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(old_name)));
  }
  // Nothing else is left behind: the score, the other file and the link.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 3);
}
#endif

TEST(ScoreFolder, IsTheCoresFolderInTheFrontendsUnlessTheFrontendAlreadyGaveThatOne) {
  const std::pair<fs::path, fs::path> cases[] = {
      {"/saves", "/saves/Moneyfall"},
      {"/saves/", "/saves/Moneyfall"},
      {"/saves/Moneyfall", "/saves/Moneyfall"},
      {"/saves/Moneyfall/", "/saves/Moneyfall"},
      {"/saves/moneyfall", "/saves/moneyfall/Moneyfall"},
      {"", ""},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(ScoreFolder(given), expected) << given;
}

}  // namespace
}  // namespace mf::libretro
