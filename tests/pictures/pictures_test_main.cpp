#include <gtest/gtest.h>

#include <QGuiApplication>

#include "support/private_runtime_dir.h"

int main(int argc, char** argv) {
  // Offscreen unless told otherwise: listing the tests needs no display either.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const mf::testing::PrivateRuntimeDir runtime;
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
