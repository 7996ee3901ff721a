#pragma once

#include <iostream>
#include <optional>
#include <string>

#include "app/view_choices.h"

namespace mf {

// The device takes no arguments. For the desktop's habits the program takes options: the
// view's choices for the run, and requests answered without opening a window, so without a
// display: --help, --version, --forget-scores. "--" ends the options.
enum class CommandLineRequest {
  Run,           // open the splash window, with the view's choices
  Help,          // print the usage and exit 0
  Version,       // print the version and exit 0
  ForgetScores,  // ask on the terminal, forget the high scores, exit
  Refuse,        // a line on standard error and exit 2
};

struct CommandLine {
  CommandLineRequest request = CommandLineRequest::Run;
  ViewChoices view;
  // Why the command line is refused: the whole line for standard error, without its newline.
  std::string problem;
};

// Reads the options from left to right. --help, -h and --version answer at once, whatever
// follows; an unknown option, a --zoom without a known step or any argument that is not an
// option (before or after "--": the handheld opens no file) refuses the command line where it
// stands. Of repeated view options the last counts; --forget-scores leaves the view's
// options unused.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// "Moneyfall Simulator 2.00"
std::string VersionText();

// The options, then the keys and mouse controls, then the files, the high scores' among them.
std::string UsageText(const std::string& high_scores_file);

// What main does with a command line that is not Run: prints the usage or the version on
// `out`, the refusal on `err`, or asks on `out` and reads the answer from `in` to forget the
// high scores. Gives the exit code: 0 answered, 1 a failure (its reason on `err`), 2 a refused
// command line. Gives nothing when the program is to run.
std::optional<int> AnswerCommandLine(const CommandLine& command_line, std::ostream& out = std::cout,
                                     std::ostream& err = std::cerr, std::istream& in = std::cin);

}  // namespace mf
