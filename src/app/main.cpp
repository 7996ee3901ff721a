#include "app/command_line.h"
#include "app/home_folder.h"
#include "app/start_sequence.h"

#include <iostream>

int main(int argc, char** argv) {
  // Before anything reads it, and before the first thread.
  mf::SettleHomeFolder(std::cerr);
  const mf::CommandLine command_line = mf::ReadCommandLine(argc, argv);
  if (const auto answered = mf::AnswerCommandLine(command_line)) return *answered;
  return mf::RunProgram(argc > 0 ? argv[0] : nullptr, command_line.view);
}
