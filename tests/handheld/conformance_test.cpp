// The conformance script played on the handheld itself, through Handheld::Press and Release:
// the face each step leaves is the one every front end's own input must leave too.
// MONEYFALL_WRITE_CONFORMANCE=1 writes it into tests/conformance/expected.txt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/conformance_script.h"
#include "support/handheld_rig.h"

namespace mf::testing {
namespace {

TEST(Conformance, TheScriptLeavesTheExpectedFaceOnTheHandheld) {
  HandheldRig r;
  std::vector<std::string> got;
  for (const ScriptStep& step : ReadConformanceScript()) {
    if (step.control) step.press ? r.h.Press(*step.control) : r.h.Release(*step.control);
    r.Advance(step.wait_ms);
    got.push_back(ConformanceLine(step, [&](El e) { return r.h.Face().Visible(e); }));
  }
  if (std::getenv("MONEYFALL_WRITE_CONFORMANCE")) {
    std::ofstream out(MONEYFALL_CONFORMANCE_DIR "/expected.txt");
    out << "# The face after each step of script.txt: the elements that show.\n";
    for (const auto& line : got) out << line << '\n';
  }
  EXPECT_EQ(got, ExpectedConformance());
}

}  // namespace
}  // namespace mf::testing
