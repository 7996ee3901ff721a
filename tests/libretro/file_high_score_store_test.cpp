#include "libretro/file_high_score_store.h"

#include <gtest/gtest.h>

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

class FileHighScoreStoreTest : public ::testing::Test {
 protected:
  void Store(const std::string& text) { std::ofstream(folder_ / "HiScore1") << text; }
  std::string Stored() const {
    std::ifstream in(folder_ / "HiScore1");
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
