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

// Reads the whole file as raw bytes so contents compare exactly; a file that cannot be opened
// reads as empty text.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each test gets its own temporary folder; dir_ is declared after temp_, so it binds to a path
// that already exists.
class DurableFileTest : public ::testing::Test {
 protected:
  TempFolder temp_{"mf_durable"};
  const fs::path& dir_ = temp_.Path();
};

TEST_F(DurableFileTest, TheNewTextTakesTheOldFilesPlaceAndNothingElseStays) {
  std::ofstream(dir_ / "value") << "old text, longer than the new";
  // The temporary is written beside the target in the same folder, and the target keeps its old,
  // longer text until ReplaceDurably is called.
  const auto temporary = WriteTemporaryDurably(dir_ / "value", "250");
  ASSERT_TRUE(temporary.has_value());
  EXPECT_EQ(temporary->parent_path(), dir_);
  EXPECT_EQ(Read(*temporary), "250");
  EXPECT_EQ(Read(dir_ / "value"), "old text, longer than the new") << "not replaced yet";
  ASSERT_TRUE(ReplaceDurably(*temporary, dir_ / "value"));
  EXPECT_EQ(Read(dir_ / "value"), "250");
  // One entry left in the folder means the temporary took the target's place rather than staying
  // behind as a second file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  // A first value: nothing was there before.
  const auto first = WriteTemporaryDurably(dir_ / "first", "40");
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(ReplaceDurably(*first, dir_ / "first"));
  EXPECT_EQ(Read(dir_ / "first"), "40");
}

TEST_F(DurableFileTest, ANameAlreadyTakenIsNeverWrittenThrough) {
  std::ofstream(dir_ / "taken") << "keep";
  // An existing name is reported as NameTaken and its contents stay "keep".
  EXPECT_EQ(WriteNewFileDurably(dir_ / "taken", "1"), NewFile::NameTaken);
  EXPECT_EQ(Read(dir_ / "taken"), "keep");
  EXPECT_EQ(WriteNewFileDurably(dir_ / "new", "1"), NewFile::Written);
  EXPECT_EQ(Read(dir_ / "new"), "1");
}

TEST_F(DurableFileTest, FailuresLeaveWhatWasThere) {
  // A missing parent folder makes the write fail without creating that folder.
  EXPECT_EQ(WriteTemporaryDurably(dir_ / "no folder" / "value", "1"), std::nullopt);
  EXPECT_FALSE(fs::exists(dir_ / "no folder"));

  // A folder under the name is never replaced by a file.
  fs::create_directory(dir_ / "value");
  const auto temporary = WriteTemporaryDurably(dir_ / "value", "1");
  ASSERT_TRUE(temporary.has_value());
  // Replacing a folder fails; both the folder and the temporary's text survive.
  EXPECT_FALSE(ReplaceDurably(*temporary, dir_ / "value"));
  EXPECT_TRUE(fs::is_directory(dir_ / "value"));
  EXPECT_EQ(Read(*temporary), "1");

  // A source that does not exist fails and creates nothing at the target.
  EXPECT_FALSE(ReplaceDurably(dir_ / "gone", dir_ / "other"));
  EXPECT_FALSE(fs::exists(dir_ / "other"));
}

}  // namespace
}  // namespace mf::testing
