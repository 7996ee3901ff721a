// A small file is replaced whole, in one step, or not at all.
#include "files/durable_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"

namespace mf::testing {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class DurableFileTest : public ::testing::Test {
 protected:
  TempFolder temp_{"mf_durable"};
  const fs::path& dir_ = temp_.Path();
};

TEST_F(DurableFileTest, TheNewTextTakesTheOldFilesPlaceAndNothingElseStays) {
  std::ofstream(dir_ / "value") << "old text, longer than the new";
  const fs::path temporary = TemporaryFor(dir_ / "value");
  EXPECT_EQ(temporary.parent_path(), dir_);
  EXPECT_NE(temporary.filename(), "value");

  ASSERT_TRUE(WriteDurably(temporary, "250"));
  EXPECT_EQ(Read(dir_ / "value"), "old text, longer than the new") << "not replaced yet";
  ASSERT_TRUE(ReplaceDurably(temporary, dir_ / "value"));
  EXPECT_EQ(Read(dir_ / "value"), "250");
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  // A first value: nothing was there before.
  ASSERT_TRUE(WriteDurably(TemporaryFor(dir_ / "first"), "40"));
  ASSERT_TRUE(ReplaceDurably(TemporaryFor(dir_ / "first"), dir_ / "first"));
  EXPECT_EQ(Read(dir_ / "first"), "40");
}

TEST_F(DurableFileTest, FailuresLeaveWhatWasThere) {
  EXPECT_FALSE(WriteDurably(dir_ / "no folder" / "value", "1"));
  EXPECT_FALSE(fs::exists(dir_ / "no folder"));

  // A folder under the name is never replaced by a file.
  fs::create_directory(dir_ / "value");
  const fs::path temporary = TemporaryFor(dir_ / "value");
  ASSERT_TRUE(WriteDurably(temporary, "1"));
  EXPECT_FALSE(ReplaceDurably(temporary, dir_ / "value"));
  EXPECT_TRUE(fs::is_directory(dir_ / "value"));
  EXPECT_EQ(Read(temporary), "1");

  EXPECT_FALSE(ReplaceDurably(dir_ / "gone", dir_ / "other"));
  EXPECT_FALSE(fs::exists(dir_ / "other"));
}

}  // namespace
}  // namespace mf::testing
