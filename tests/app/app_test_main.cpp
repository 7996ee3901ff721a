#include <gtest/gtest.h>

#include <QApplication>

#include "support/no_real_pads.h"
#include "support/private_runtime_dir.h"

int main(int argc, char** argv) {
  // The windows are tested offscreen: no display is needed, also when tests are listed.
  // A suite that needs a screen of a given size names the offscreen screens' description.
#ifdef MONEYFALL_TEST_SCREENS
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" MONEYFALL_TEST_SCREENS);
#endif
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // PLAY opens the sound: on SDL's silent driver, so no sound card or server is needed.
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  // The gamepad tests' pads are SDL's virtual ones.
  mf::testing::KeepToVirtualPads();
  const mf::testing::PrivateRuntimeDir runtime;
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
