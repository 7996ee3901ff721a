// The program's handheld as the program wires it: its clock follows real time, and a state
// saved on it loads back exactly.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/program_parts.h"
#include "program_folders.h"
#include "support/device_look.h"

namespace mf::testing {
namespace {

using std::chrono::milliseconds;
using ProgramClock = ProgramFolders;

// The handheld's bytes as they stand, its clock not first brought up to the time now.
std::vector<std::uint8_t> StandingState(Handheld& h) {
  return StateSerializer::Save([&h](StateSerializer& s) { h.Serialize(s); });
}

void RunFor(int ms) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The handheld as the program wires it, its clock following real time: a state saved in a
// game comes back byte for byte, and the game runs on from the state's moment.
TEST_F(ProgramClock, AStateSavedOnTheProgramsHandheldLoadsBackExactly) {
  ProgramParts parts(MONEYFALL_BUILD_DIR);
  parts.errors.SetShowBoxes(false);
  Handheld& h = parts.handheld;
  h.ButtonDown(El::Puls_Modo);
  h.ButtonUp(El::Puls_Modo);
  h.KeyDown(Key::Right);
  h.KeyUp(Key::Right);
  RunFor(1500);
  ASSERT_TRUE(h.Variables().Play_Active) << "the game runs";
  const std::vector<std::uint8_t> saved = h.SaveState();
  const std::string look = DeviceLook(h);
  const TimePoint saved_at = h.Now();
  RunFor(700);
  ASSERT_NE(DeviceLook(h), look) << "the game went on";

  std::string why;
  ASSERT_TRUE(h.LoadState(saved, &why)) << why;
  EXPECT_EQ(StandingState(h), saved);
  EXPECT_EQ(DeviceLook(h), look);
  // The clock goes on from the state's moment, not from where it stood before the load.
  RunFor(300);
  const TimePoint ran = parts.driver.Now() - saved_at;
  EXPECT_GE(ran, milliseconds(300));
  EXPECT_LT(ran, milliseconds(650));
  EXPECT_LE(h.Now(), parts.driver.Now());
  EXPECT_GE(h.Now(), saved_at + milliseconds(200)) << "the ticks came";
  EXPECT_TRUE(parts.errors.Pending().isEmpty());
}

}  // namespace
}  // namespace mf::testing
