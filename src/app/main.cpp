#include "app/command_line.h"
#include "app/start_sequence.h"

int main(int argc, char** argv) {
  const mf::CommandLine command_line = mf::ReadCommandLine(argc, argv);
  if (const auto answered = mf::AnswerCommandLine(command_line)) return *answered;
  return mf::RunProgram(argc > 0 ? argv[0] : nullptr, command_line.view);
}
