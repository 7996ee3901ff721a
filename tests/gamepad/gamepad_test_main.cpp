/*
 * Runs the gamepad tests, calling KeepToVirtualPads before Google Test starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/no_real_pads.h"

int main(int argc, char** argv) {
  mf::testing::KeepToVirtualPads();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
