#include "ports/stored_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace mf {
namespace {

using namespace std::string_literals;

// Every stored text through the one reading, both ways a store hands it over: as a value held
// on its own (a file of the libretro core, a string in the page's storage) and as the text of
// a value the settings already took from its line (the desktop: QSettings' reading, the
// registry's text).
TEST(StoredText, ReadsAsTheSettingsFileReadsAValueOnItsLine) {
  struct Case {
    std::string text;
    std::optional<int> held;   // StoredNumber(HeldValueText(text))
    std::optional<int> value;  // StoredNumber(text)
  };
  const std::optional<int> none;
  const std::string mark = "\xEF\xBB\xBF";  // UTF-8's byte-order mark
  const Case cases[] = {
      {"500", 500, 500},
      {mark + "500", 500, none},
      {"500 \n", 500, none},
      {"500\n\n", 500, none},
      {"500\r\r\n", 500, none},
      {"500\r\n", 500, none},
      {"500\r", 500, none},
      {"500 ", 500, none},
      {" \t500\t \r\n", 500, none},
      {mark + " 500\n", 500, none},
      {" 250", 250, 250},
      {"\t5", 5, none},
      {"-7\r\n", -7, none},
      {"+5", 5, 5},
      {"2147483647\n", INT_MAX, none},
      {"-2147483648", INT_MIN, INT_MIN},
      // The text ends at its first zero, also where a crash left zeros after the line end.
      {"12\0 34"s, 12, 12},
      {"500\n\0\0\0"s, 500, none},
      {'\0' + "500"s, none, none},
      // No number.
      {"", none, none},
      {"\n", none, none},
      {" \t\r\n", none, none},
      {"\n500", none, none},
      {"50\n0", none, none},
      {"500\n600\n", none, none},
      {mark + mark + "500", none, none},
      {mark.substr(0, 2) + "500", none, none},
      {"\v500", none, none},
      {"500\f", none, none},
      {"500\xC2\xA0", none, none},
      {"2.5e2", none, none},
      {"abc", none, none},
      {"- 7", none, none},
      {"2147483648", none, none},
      {"-2147483649\n", none, none},
      {"99999999999999999999999", none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(StoredNumber(HeldValueText(c.text)), c.held);
    EXPECT_EQ(StoredNumber(c.text), c.value);
  }
}

TEST(StoredText, AStoredNumberAtLeastAsHighStays) {
  struct Case {
    std::optional<StoredText> stored;
    int written;
    bool kept;
  };
  const StoredText::Kind text = StoredText::Kind::Text;
  const Case cases[] = {
      {std::nullopt, 40, false},
      {StoredText{text, "250"}, 40, true},
      {StoredText{text, "250"}, 250, true},
      {StoredText{text, "250"}, 260, false},
      {StoredText{text, "-5"}, -5, true},
      {StoredText{text, "-5"}, 0, false},
      {StoredText{text, "x1"}, -100, false},
      {StoredText{text, ""}, INT_MIN, false},
      {StoredText{StoredText::Kind::Other, "900"}, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.stored ? c.stored->text : "(none)") + " then " + std::to_string(c.written));
    EXPECT_EQ(KeepsStored(c.stored, c.written), c.kept);
  }
}

}  // namespace
}  // namespace mf
