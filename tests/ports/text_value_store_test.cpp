/*
 * Exercises the TextValueStore base through MemoryStore, an in-memory subclass whose overrides log
 * their calls and can be told to fail. Before Open, reads return the default and writes touch
 * nothing. Open calls CreatePlace, and a failed open is tried again at the next write. ReadInteger
 * parses text, falls back on the default for a missing or unparsable value, and throws DeviceError
 * for a value of another kind. A write the store already holds at least as high is no failure.
 */
#include "ports/text_value_store.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/device_error.h"

namespace mf {
namespace {

// A place in memory that can be told to be missing, to refuse being made or to refuse writes.
class MemoryStore final : public TextValueStore {
 public:
  bool can_create = true;
  bool refuses_writes = false;
  // std::less<> allows find with a string_view without building a std::string.
  std::map<std::string, StoredText, std::less<>> values;
  // The overridden calls in order, each read naming its value.
  std::vector<std::string> calls;

 private:
  bool CreatePlace() override {
    calls.push_back("create");
    return can_create;
  }
  std::optional<StoredText> ReadValue(std::string_view name) override {
    calls.push_back("read " + std::string(name));
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  // Keeps is asked first, so a value already held at least as high returns AlreadyHigher even when
  // writes are refused; the refused-write test relies on that.
  WriteOutcome WriteUnlessKept(std::string_view name, int value, std::string& reason) override {
    if (Keeps(name, value)) return WriteOutcome::AlreadyHigher;
    if (refuses_writes) {
      reason = "refused";
      return WriteOutcome::Failed;
    }
    values[std::string(name)] = StoredText{StoredText::Kind::Text, std::to_string(value)};
    return WriteOutcome::Written;
  }
};

// Runs act and returns the DeviceError's message, or "(none)" when nothing is thrown. Exceptions
// of other types pass through.
std::string ErrorOf(const std::function<void()>& act) {
  try {
    act();
  } catch (const DeviceError& e) {
    return e.what();
  }
  return "(none)";
}

TEST(TextValueStore, NeverOpenedItIsNeverTouched) {
  MemoryStore store;
  store.values["Hiscore1"] = {StoredText::Kind::Text, "250"};
  EXPECT_EQ(store.ReadInteger("Hiscore1", 7), 7);
  EXPECT_NO_THROW(store.WriteInteger("Hiscore1", 300));
  EXPECT_TRUE(store.calls.empty());
  EXPECT_EQ(store.values["Hiscore1"].text, "250");
}

TEST(TextValueStore, ReadsANumberTheDefaultOrTheWrongTypesMessage) {
  MemoryStore store;
  store.values["Hiscore1"] = {StoredText::Kind::Text, "250"};
  store.values["Hiscore2"] = {StoredText::Kind::Text, "abc"};
  store.values["Other"] = {StoredText::Kind::Other, "250"};
  store.Open();
  EXPECT_TRUE(store.IsOpen());
  EXPECT_EQ(store.ReadInteger("Hiscore1", 7), 250);
  EXPECT_EQ(store.ReadInteger("Hiscore2", 7), 7);
  EXPECT_EQ(store.ReadInteger("Missing", 7), 7);
  // A value of Kind::Other is not read as the default; it throws with the value's name in the
  // message.
  EXPECT_EQ(ErrorOf([&] { store.ReadInteger("Other", 7); }), "Invalid data type for 'Other'");
}

TEST(TextValueStore, AFailedOpenIsTriedAgainAtEveryWrite) {
  MemoryStore store;
  store.can_create = false;
  store.Open();
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(store.ReadInteger("Hiscore1", 0), 0);
  EXPECT_EQ(ErrorOf([&] { store.WriteInteger("HiScore1", 10); }),
            "Failed to set data for 'HiScore1'");
  EXPECT_TRUE(store.values.empty());
  store.can_create = true;
  EXPECT_NO_THROW(store.WriteInteger("HiScore1", 10));
  EXPECT_TRUE(store.IsOpen());
  EXPECT_EQ(store.values["HiScore1"].text, "10");
  // The place gone since: the write fails and the store counts as not open.
  store.can_create = false;
  EXPECT_EQ(ErrorOf([&] { store.WriteInteger("HiScore1", 20); }),
            "Failed to set data for 'HiScore1'");
  // A write whose CreatePlace fails leaves the store counted as not open, even though it was open
  // before.
  EXPECT_FALSE(store.IsOpen());
}

TEST(TextValueStore, ARefusedWriteFailsWithTheNameWrittenAndAKeptValueIsNoFailure) {
  MemoryStore store;
  store.Open();
  store.values["HiScore1"] = {StoredText::Kind::Text, "500"};
  store.refuses_writes = true;
  EXPECT_NO_THROW(store.WriteInteger("HiScore1", 260));
  EXPECT_EQ(ErrorOf([&] { store.WriteInteger("HiScore1", 600); }),
            "Failed to set data for 'HiScore1'");
  EXPECT_EQ(store.values["HiScore1"].text, "500");
}

}  // namespace
}  // namespace mf
