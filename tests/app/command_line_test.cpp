// The command line: which argument asks for what, the view it chooses, the refusals, and the
// answers to --help and --version.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "store/settings_high_score_store.h"

namespace mf {
namespace {

// Builds the argv that main would get: the program's name, the arguments, then a null. Callers
// pass size minus one as the count, so {"--help"} gives a count of 2.
std::vector<const char*> Argv(const std::vector<const char*>& args) {
  std::vector<const char*> argv{"moneyfall"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(nullptr);
  return argv;
}

// Brackets each argument so that an empty one still shows in a failure's trace: {"", "-"} gives
// "[] [-] ".
std::string Shown(const std::vector<const char*>& args) {
  std::string shown;
  for (const char* a : args) shown += std::string("[") + a + "] ";
  return shown;
}

struct Answer {
  CommandLine line;
  std::optional<int> code;
  std::string out, err;
};

// Reads the line, then answers it with string streams in place of the console, so the code,
// standard output and standard error can be compared; `input` feeds the answer's standard input.
Answer Ask(const std::vector<const char*>& args, const std::string& input = {}) {
  const auto argv = Argv(args);
  Answer a;
  a.line = ReadCommandLine(int(argv.size()) - 1, argv.data());
  // --forget-scores is left out here: it would touch the user's own store (its own tests run
  // the program with a private one).
  if (a.line.request == CommandLineRequest::ForgetScores) return a;
  std::ostringstream out, err;
  std::istringstream in(input);
  // An empty code means the program goes on to run; a number is the exit status.
  a.code = AnswerCommandLine(a.line, out, err, in);
  a.out = out.str();
  a.err = err.str();
  return a;
}

// Options left unset stay empty, as when the command line names none.
ViewChoices View(std::optional<ZoomStep> zoom, std::optional<bool> full_screen = std::nullopt,
                 std::optional<bool> on_top = std::nullopt) {
  return {zoom, full_screen, on_top};
}

// A row's view and error default to nothing chosen and no message, and most rows leave them so.
struct Case {
  std::vector<const char*> args;  // after the program's name
  CommandLineRequest request;
  ViewChoices view = {};
  std::string err = {};  // the line on standard error, for a refused command line
};

TEST(CommandLine, EachArgumentAsksForWhatItNamesOrIsRefusedInOneLine) {
  using R = CommandLineRequest;
  using Z = ZoomStep;
  // The list of steps that every zoom refusal quotes, kept once so the rows below stay short.
  const std::string steps = "1, 1.5, 2, 3 or fit";
  // The rows show the order rules. The first of --help and --version wins, and nothing after it is
  // read. A view option before it is still taken. A refusal comes from the first bad argument,
  // even when --help follows it. After --, every argument is a plain one and is refused.
  const Case cases[] = {
      {{}, R::Run},
      {{"--help"}, R::Help},
      {{"-h"}, R::Help},
      {{"--version"}, R::Version},
      {{"--version", "--help"}, R::Version},
      {{"--help", "--version"}, R::Help},
      // An answer comes at once: what follows it is not read.
      {{"--help", "--no-such"}, R::Help},
      {{"--zoom", "2", "--version"}, R::Version, View(Z::X2)},
      {{"--forget-scores"}, R::ForgetScores},
      {{"--forget-scores", "--zoom", "3"}, R::ForgetScores, View(Z::X3)},
      // The view: every step, both spellings, the last of a repeated option.
      {{"--zoom", "1"}, R::Run, View(Z::X1)},
      {{"--zoom", "1.5"}, R::Run, View(Z::X1_5)},
      {{"--zoom=2"}, R::Run, View(Z::X2)},
      {{"--zoom", "3"}, R::Run, View(Z::X3)},
      {{"--zoom=fit"}, R::Run, View(Z::Fit)},
      // As the keys' help writes the steps.
      {{"--zoom", "2x"}, R::Run, View(Z::X2)},
      {{"--zoom=1.5x"}, R::Run, View(Z::X1_5)},
      {{"--zoom", "1x"}, R::Run, View(Z::X1)},
      {{"--zoom", "2", "--zoom=1.5"}, R::Run, View(Z::X1_5)},
      {{"--fullscreen"}, R::Run, View(std::nullopt, true)},
      {{"--on-top"}, R::Run, View(std::nullopt, std::nullopt, true)},
      {{"--on-top", "--zoom", "fit", "--fullscreen"}, R::Run, View(Z::Fit, true, true)},
      {{"--"}, R::Run},
      {{"--fullscreen", "--"}, R::Run, View(std::nullopt, true)},
      // Refusals, each where it stands.
      {{"--x"}, R::Refuse, {}, "moneyfall: unknown option '--x' (try --help)"},
      {{"--zoom", "2", "-v"}, R::Refuse, {}, "moneyfall: unknown option '-v' (try --help)"},
      {{"--helpme"}, R::Refuse, {}, "moneyfall: unknown option '--helpme' (try --help)"},
      {{"--Version"}, R::Refuse, {}, "moneyfall: unknown option '--Version' (try --help)"},
      {{"--help=all"}, R::Refuse, {}, "moneyfall: option '--help' takes no value (try --help)"},
      {{"--fullscreen=yes"},
       R::Refuse,
       {},
       "moneyfall: option '--fullscreen' takes no value (try --help)"},
      {{"--no-such", "--help"},
       R::Refuse,
       {},
       "moneyfall: unknown option '--no-such' (try --help)"},
      // Qt's own options are the program's unknown ones: they never reach the toolkit.
      {{"-platform", "xcb"}, R::Refuse, {}, "moneyfall: unknown option '-platform' (try --help)"},
      {{"-display", ":0"}, R::Refuse, {}, "moneyfall: unknown option '-display' (try --help)"},
      {{"--zoom"}, R::Refuse, {}, "moneyfall: --zoom needs a step: " + steps + " (try --help)"},
      {{"--zoom", "4"},
       R::Refuse,
       {},
       "moneyfall: --zoom takes " + steps + ", not '4' (try --help)"},
      {{"--zoom="}, R::Refuse, {}, "moneyfall: --zoom takes " + steps + ", not '' (try --help)"},
      {{"--zoom", "FIT"},
       R::Refuse,
       {},
       "moneyfall: --zoom takes " + steps + ", not 'FIT' (try --help)"},
      {{"--zoom", "fitx"},
       R::Refuse,
       {},
       "moneyfall: --zoom takes " + steps + ", not 'fitx' (try --help)"},
      {{"--zoom", "2xx"},
       R::Refuse,
       {},
       "moneyfall: --zoom takes " + steps + ", not '2xx' (try --help)"},
      {{"--zoom", "x"},
       R::Refuse,
       {},
       "moneyfall: --zoom takes " + steps + ", not 'x' (try --help)"},
      {{"--zoom", "--fullscreen"},
       R::Refuse,
       {},
       "moneyfall: --zoom takes " + steps + ", not '--fullscreen' (try --help)"},
      // The handheld opens no file: an argument that is not an option is a mistake.
      {{"game.txt"}, R::Refuse, {}, "moneyfall: unexpected argument 'game.txt' (try --help)"},
      {{"game.txt", "--version"},
       R::Refuse,
       {},
       "moneyfall: unexpected argument 'game.txt' (try --help)"},
      {{"--zoom", "2", "3"}, R::Refuse, {}, "moneyfall: unexpected argument '3' (try --help)"},
      {{"-"}, R::Refuse, {}, "moneyfall: unexpected argument '-' (try --help)"},
      {{""}, R::Refuse, {}, "moneyfall: unexpected argument '' (try --help)"},
      {{"--", "--help"}, R::Refuse, {}, "moneyfall: unexpected argument '--help' (try --help)"},
  };
  // A refusal must exit with 2, write nothing to standard output and write exactly its one line to
  // standard error. Every other row's view must match and its standard error stay empty; a run
  // must also have no code and no output. Help and version text are checked by the tests below,
  // and ForgetScores has no answer because Ask stops before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.args));
    const Answer a = Ask(c.args);
    EXPECT_EQ(a.line.request, c.request);
    if (c.request == CommandLineRequest::Refuse) {
      EXPECT_EQ(a.code, 2);
      EXPECT_EQ(a.err, c.err + "\n");
      EXPECT_EQ(a.out, "");
      continue;
    }
    EXPECT_EQ(a.line.view.zoom, c.view.zoom);
    EXPECT_EQ(a.line.view.full_screen, c.view.full_screen);
    EXPECT_EQ(a.line.view.on_top, c.view.on_top);
    EXPECT_EQ(a.err, "");
    if (c.request == CommandLineRequest::Run) {
      EXPECT_EQ(a.code, std::nullopt);
      EXPECT_EQ(a.out, "");
    }
  }
}

// The version answer exits with 0 and writes one line on standard output.
TEST(CommandLine, VersionPrintsTheProductAndItsVersion) {
  const Answer a = Ask({"--version"});
  EXPECT_EQ(a.code, 0);
  EXPECT_EQ(a.out, "Moneyfall Simulator 2.00\n");
  EXPECT_EQ(a.err, "");
}

// Every option, then the keys, then the files, in that order, each on a line of its own.
TEST(CommandLine, HelpListsTheOptionsThenTheKeysThenTheFiles) {
  const Answer a = Ask({"--help"});
  EXPECT_EQ(a.code, 0);
  EXPECT_EQ(a.err, "");
  // rfind from position 0 can match only at the start, so this is a starts-with check.
  EXPECT_EQ(a.out.rfind("Usage: moneyfall [OPTION]...\nMoneyfall Simulator 2.00: ", 0), 0u)
      << a.out;
  // The store's path is looked up as the program does; the check below looks for it on a line of
  // its own under Files, so an empty path stops the test first.
  const std::string location = SettingsHighScoreStore::Location().toStdString();
  ASSERT_FALSE(location.empty());
  const std::string in_order[] = {
      "\nOptions:\n",
      "\n  --zoom STEP ",
      "1, 1.5, 2, 3, or fit",
      "\n  --fullscreen ",
      "\n  --on-top ",
      "\n  --forget-scores ",
      "\n  -h, --help ",
      "\n  --version ",
      "\n  -- ",
      "\nKeys and mouse",
      "\n  Return, Enter, Space ",
      "\n  Left, Right arrow keys ",
      "\n  M, mode button",
      "\n  A, ACL",
      "\n  S, SOUND / OFF",
      "\n  P, Pause ",
      "\n  right click",
      "\n  F1 ",
      "\n  F2 ",
      "\n  F3 ",
      "\n  Esc ",
      "\n  Ctrl++ (or Ctrl+=), Ctrl+-",
      "\n  Ctrl+0 ",
      "\n  F11 ",
      "\n  Ctrl+T ",
      "\n  Ctrl+Up, Ctrl+Down ",
      "\nGamepad",
      "\n  D-pad, left stick ",
      "\n  Start, A (bottom) ",
      "\n  left shoulder (LB) ",
      "\n  Y (top button) ",
      "\nFiles:\n",
      "\n  " + location + "\n",
      "HiScore1 game A",
      "readme.txt",
      "\nSettings",
      "\n  [View] Zoom, FullScreen, OnTop\n",
      "\n  [Keys] ",
      "\n  [Pause] WhenMinimised ",
      "\n  [Sound] Volume ",
      "\n  [Exit] AskDuringGame ",
  };
  // Each part is searched from just past where the previous one was found, so the parts must
  // appear in this order. A missing part is reported, and the search goes on from the last place
  // found.
  std::size_t at = 0;
  for (const std::string& part : in_order) {
    const std::size_t found = a.out.find(part, at);
    EXPECT_NE(found, std::string::npos) << "the usage lacks [" << part << "] after " << at << ":\n"
                                        << a.out;
    if (found != std::string::npos) at = found + 1;
  }
  // Kept to a terminal's 80 columns, the usage's own path aside.
  std::istringstream lines(a.out);
  // A line holding the store's path is exempt, since the path's length depends on the user's
  // system.
  for (std::string line; std::getline(lines, line);)
    if (line.find(location) == std::string::npos) {
      EXPECT_LE(line.size(), 80u) << line;
    }
}

// An output that takes nothing, as a full disk or a closed pipe would.
struct RefusingBuffer : std::streambuf {
  // Returning eof from overflow makes every write to the stream fail, so the ostream built on it
  // sets badbit.
  int overflow(int) override { return traits_type::eof(); }
};

TEST(CommandLine, AnAnswerThatCannotBeWrittenSaysSoAndFails) {
  for (const char* option : {"--help", "--version"}) {
    const auto argv = Argv({option});
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::ostringstream err;
    std::istringstream in;
    // The count is 2, the program's name and the option without the closing null. A write that
    // fails must give exit code 1 and the one error line.
    EXPECT_EQ(AnswerCommandLine(ReadCommandLine(2, argv.data()), out, err, in), 1) << option;
    EXPECT_EQ(err.str(), "moneyfall: cannot write to the standard output\n") << option;
  }
}

}  // namespace
}  // namespace mf
