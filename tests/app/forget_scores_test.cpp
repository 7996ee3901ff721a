// --forget-scores' question on the terminal: only a yes forgets, and every outcome is told.
#include "app/forget_scores.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

namespace mf {
namespace {

// The prompt every run writes to `out` before reading anything; each expected output below starts
// with it.
constexpr const char* kQuestion =
    "Forget the high scores of game A and game B stored in /c/Moneyfall.conf? [y/N] ";

// Only the first line is the answer. "y" or "yes" in any letter case counts, with spaces or a
// trailing carriage return around it, so "maybe\nyes" is still no. `newline` marks input that
// ended before a line break ("y", "", "nope"); the output then ends the question's line itself
// before the outcome.
TEST(ForgetScores, OnlyAYesForgetsAndTheOutcomeIsTold) {
  const struct {
    const char* input;
    bool forgets;
    bool newline;  // the input ended without ending the question's line
  } cases[] = {
      {"y\n", true, false},     {"yes\n", true, false},      {"Y\n", true, false},
      {"YES\n", true, false},   {"  yes \r\n", true, false}, {"y", true, true},
      {"n\n", false, false},    {"no\n", false, false},      {"\n", false, false},
      {"yess\n", false, false}, {"y e s\n", false, false},   {"maybe\nyes\n", false, false},
      {"", false, true},        {"nope", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.input)));
    std::istringstream in(c.input);
    std::ostringstream out, err;
    int calls = 0;
    // The callback stands for the forgetting: `calls` shows whether it ran, and returning true
    // reports that the store was written.
    const int code = ForgetScoresOnRequest("/c/Moneyfall.conf", in, out, err, [&] {
      ++calls;
      return true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(calls, c.forgets ? 1 : 0);
    EXPECT_EQ(out.str(), std::string(kQuestion) + (c.newline ? "\n" : "") +
                             (c.forgets ? "The high scores of game A and game B are forgotten.\n"
                                        : "Nothing changed.\n"));
    EXPECT_EQ(err.str(), "");
  }
}

// An input that never ends (a device, a pipe that keeps writing), counting what was taken.
class EndlessZeros : public std::streambuf {
 public:
  // The number of calls to `uflow`; the test bounds it to show that reading stops on its own.
  std::size_t taken = 0;

 protected:
  // Each time, a one-character get area holding `zero_` is set up, and no end of file is ever
  // returned, so the stream never runs dry.
  int_type underflow() override {
    setg(&zero_, &zero_, &zero_ + 1);
    return traits_type::to_int_type(zero_);
  }
  // Counted here and then refilled through `underflow`, so each call hands back a zero character.
  int_type uflow() override {
    ++taken;
    return underflow();
  }

 private:
  char zero_ = '\0';
};

// The callback adds a failure if it runs at all. The endless input must end with "Nothing
// changed." and no forgetting.
TEST(ForgetScores, OnlyAShortLineIsReadAndALongerOneIsNo) {
  EndlessZeros zeros;
  std::istream endless(&zeros);
  std::ostringstream out, err;
  const auto refuse = [] {
    ADD_FAILURE() << "forgotten";
    return true;
  };
  EXPECT_EQ(ForgetScoresOnRequest("/c/Moneyfall.conf", endless, out, err, refuse), 0);
  // 65 allows for the 64 characters a line may hold, plus one more that shows the line is longer.
  EXPECT_LE(zeros.taken, 65U);
  EXPECT_EQ(out.str(), std::string(kQuestion) + "Nothing changed.\n");
  // A yes within 64 characters counts; one character more is no.
  for (const std::size_t spaces : {61, 62}) {
    // 61 spaces plus "yes" make 64 characters before the newline, which counts as yes; 62 spaces
    // make 65, which is no.
    std::istringstream in(std::string(spaces, ' ') + "yes\n");
    int calls = 0;
    ForgetScoresOnRequest("/c/Moneyfall.conf", in, out, err, [&] { return ++calls > 0; });
    EXPECT_EQ(calls, spaces == 61 ? 1 : 0) << spaces;
  }
}

// A failed write gives exit code 1. `out` keeps only the question, and the reason goes to `err`
// with the program's name in front.
TEST(ForgetScores, AStoreThatCannotBeWrittenFailsWithTheReason) {
  std::istringstream in("yes\n");
  std::ostringstream out, err;
  EXPECT_EQ(ForgetScoresOnRequest("/c/Moneyfall.conf", in, out, err, [] { return false; }), 1);
  EXPECT_EQ(out.str(), kQuestion);
  EXPECT_EQ(err.str(),
            "moneyfall: the high scores were not forgotten: /c/Moneyfall.conf could not be "
            "written\n");
}

}  // namespace
}  // namespace mf
