// The command line: which argument asks for what, and the answers to --help and --version.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "store/settings_high_score_store.h"

namespace mf {
namespace {

struct ArgsCase {
  std::vector<const char*> args;  // after the program's name
  CommandLineRequest want;
};

std::vector<const char*> Argv(const std::vector<const char*>& args) {
  std::vector<const char*> argv{"moneyfall"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(nullptr);
  return argv;
}

TEST(CommandLine, AsksForHelpOrVersionOnlyByThoseOptions) {
  using R = CommandLineRequest;
  const ArgsCase cases[] = {
      {{}, R::Run},
      {{"--help"}, R::Help},
      {{"-h"}, R::Help},
      {{"--version"}, R::Version},
      {{"game.txt", "--version"}, R::Version},
      {{"--version", "--help"}, R::Version},
      {{"--help", "--version"}, R::Help},
      {{"--", "--help"}, R::Run},
      {{"-platform", "xcb"}, R::Run},
      {{"--helpme", "--Version", "-v", "help", "--help=all", "-"}, R::Run},
  };
  for (const auto& c : cases) {
    const auto argv = Argv(c.args);
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    EXPECT_EQ(ReadCommandLine(int(argv.size()) - 1, argv.data()), c.want) << "[" << shown << "]";
  }
}

struct Answer {
  std::optional<int> code;
  std::string out, err;
};

Answer Ask(const std::vector<const char*>& args) {
  const auto argv = Argv(args);
  std::ostringstream out, err;
  const auto code = AnswerCommandLine(int(argv.size()) - 1, argv.data(), out, err);
  return {code, out.str(), err.str()};
}

TEST(CommandLine, VersionPrintsTheProductAndItsVersion) {
  const Answer a = Ask({"--version"});
  EXPECT_EQ(a.code, 0);
  EXPECT_EQ(a.out, "Moneyfall Simulator 2.00\n");
  EXPECT_EQ(a.err, "");
}

TEST(CommandLine, HelpTellsTheKeysAndWhereTheHighScoresAre) {
  const Answer a = Ask({"--help"});
  EXPECT_EQ(a.code, 0);
  EXPECT_EQ(a.err, "");
  EXPECT_EQ(a.out.rfind("Usage: moneyfall [--help | --version]\n", 0), 0u) << a.out;
  const std::string location = SettingsHighScoreStore::Location().toStdString();
  ASSERT_FALSE(location.empty());
  const std::string parts[] = {"Moneyfall Simulator 2.00",
                               "Left, Right arrow keys",
                               "mode button",
                               "ACL",
                               "right click",
                               "Gamepad",
                               "right stick pressed in  ACL",
                               location};
  for (const std::string& part : parts)
    EXPECT_NE(a.out.find(part), std::string::npos) << "the usage lacks " << part;
}

TEST(CommandLine, RunningTheGameAnswersNothing) {
  const Answer a = Ask({"-platform", "xcb"});
  EXPECT_EQ(a.code, std::nullopt);
  EXPECT_EQ(a.out, "");
  EXPECT_EQ(a.err, "");
}

// An output that takes nothing, as a full disk or a closed pipe would.
struct RefusingBuffer : std::streambuf {
  int overflow(int) override { return traits_type::eof(); }
};

TEST(CommandLine, AnAnswerThatCannotBeWrittenSaysSoAndFails) {
  for (const char* option : {"--help", "--version"}) {
    const auto argv = Argv({option});
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::ostringstream err;
    EXPECT_EQ(AnswerCommandLine(2, argv.data(), out, err), 1) << option;
    EXPECT_EQ(err.str(), "moneyfall: cannot write to the standard output\n") << option;
  }
}

}  // namespace
}  // namespace mf
