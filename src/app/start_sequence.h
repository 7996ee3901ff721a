#pragma once

namespace mf {

// The program: checks for a display, creates the device face, the splash window and the
// About window in that order, runs until the face is closed or Exit is chosen.
int RunProgram(int argc, char** argv);

}  // namespace mf
