#include "app/command_line.h"
#include "app/start_sequence.h"

int main(int argc, char** argv) {
  if (const auto answered = mf::AnswerCommandLine(argc, argv)) return *answered;
  return mf::RunProgram(argc, argv);
}
