#pragma once

#include <array>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/control.h"
#include "face/elements.h"

namespace mf::testing {

// The one script of a player's controls every front end's conformance test plays
// (tests/conformance/script.txt), and the face each step leaves (expected.txt).
struct ScriptStep {
  std::optional<Control> control;  // none: only a wait
  bool press = false;
  int wait_ms = 0;
  std::string line;
};

inline std::vector<ScriptStep> ReadConformanceScript() {
  std::ifstream in(MONEYFALL_CONFORMANCE_DIR "/script.txt");
  if (!in) throw std::runtime_error("no conformance script");
  std::vector<ScriptStep> steps;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string action, name;
    ScriptStep step{std::nullopt, false, 0, line};
    words >> action;
    if (action != "wait") {
      words >> name;
      step.control = ControlNamed(name);
      step.press = action == "press";
      if (!step.control || (action != "press" && action != "release"))
        throw std::runtime_error("a bad line in the conformance script: " + line);
    }
    if (!(words >> step.wait_ms)) throw std::runtime_error("no wait in: " + line);
    steps.push_back(step);
  }
  return steps;
}

// The face's pictures the script's steps change, read after each step: the pictured buttons
// (hidden while pressed; the sound switch's upper picture hidden when the sound is off), the
// mode's marks (TIME, GAME A, GAME B: a mode stepped twice by one press shows there) and the
// man's three places. A front end may read them off its frames.
inline constexpr std::array kConformanceElements{
    El::Puls_Modo, El::Puls_ACL, El::Puls_SoundOn, El::Im_Puls_Sx, El::Im_Puls_Dx, El::Im_Time,
    El::Im_Game1,  El::Im_Game2, El::Im_Man1,      El::Im_Man2,    El::Im_Man3,
};

// One line per step: the step, then the names of the elements that show.
inline std::string ConformanceLine(const ScriptStep& step, const std::function<bool(El)>& shows) {
  std::string out = step.line + ":";
  for (const El e : kConformanceElements)
    if (shows(e)) out += " " + std::string(Info(e).name);
  return out;
}

inline std::vector<std::string> ExpectedConformance() {
  std::ifstream in(MONEYFALL_CONFORMANCE_DIR "/expected.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

}  // namespace mf::testing
