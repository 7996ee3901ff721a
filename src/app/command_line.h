#pragma once

#include <iostream>
#include <optional>
#include <string>

namespace mf {

// The device takes no arguments. For the desktop's habits the program answers --help (or -h)
// and --version without opening a window, so without a display; "--" ends the options, and
// every other argument is ignored, as the device ignores them.
enum class CommandLineRequest { Run, Help, Version };

// The first --help, -h or --version before any "--" decides.
CommandLineRequest ReadCommandLine(int argc, const char* const* argv);

// "Moneyfall Simulator 2.00"
std::string VersionText();

// What the program is, its keys and mouse controls, and where the high scores are kept.
std::string UsageText(const std::string& high_scores_file);

// Answers --help or --version on `out` and gives the exit code: 0, or 1 with the reason on
// `err` when the answer could not be written. Gives nothing when the program is to run.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv,
                                     std::ostream& out = std::cout, std::ostream& err = std::cerr);

}  // namespace mf
